#include "blowupgrammar.h"
#include "conversions/dfa.h"
#include "conversions/regularexpression.h"
#include "conversions/steps.h"
#include "generator/generator.h"
#include "sentences/sentences.h"
#include "words/wordcheck.h"

#include <benchmark/benchmark.h>

#include <string>

namespace rgfa {
namespace {

// A grammar of the generator with 30 nonterminals and 30 terminals, every "Ba" turned to "aB"
// so that it is right-linear.
GrammarLines generated30() {
    RandomSequence random;
    GrammarLines lines = generateGrammar(30, 30, random);
    for (std::string &line : lines) {
        // The first alternative starts at index 3, after a head and "->".
        for (std::size_t k = 3; k + 1 < line.size(); ++k) {
            const bool alternativeStart = line[k - 1] == '>' || line[k - 1] == '|';
            const bool pairEnd = k + 2 == line.size() || line[k + 2] == '|';
            // Only alternatives of exactly two characters are swapped: "A->Ba|c" becomes
            // "A->aB|c". A swapped pair is not turned back, because at the next k the character
            // before is a letter, not '>' or '|'.
            if (alternativeStart && pairEnd && isNonterminal(line[k]) && isTerminal(line[k + 1]))
                std::swap(line[k], line[k + 1]);
        }
    }
    return lines;
}

void BM_Dfa30(benchmark::State &state) {
    const LinearGrammar grammar(generated30());
    for (auto _ : state)
        benchmark::DoNotOptimize(buildDfa(grammar));
    const DfaBuild build = buildDfa(grammar);
    state.counters["states"] = build.dfa.size();
    // Tells the time of a complete build from that of one that ended with a problem.
    state.counters["stopped"] = build.problem ? 1 : 0;
}
BENCHMARK(BM_Dfa30)->Unit(benchmark::kMillisecond);

void BM_Minimize30(benchmark::State &state) {
    const DfaBuild build = buildDfa(LinearGrammar(generated30()));
    for (auto _ : state)
        benchmark::DoNotOptimize(minimizeDfa(build.dfa));
    state.counters["states"] = minimizeDfa(build.dfa).size();
}
BENCHMARK(BM_Minimize30)->Unit(benchmark::kMillisecond);

void BM_Regex30(benchmark::State &state) {
    // The automaton and its minimum are made once here, so only the expression is timed.
    const Dfa minimal = minimizeDfa(buildDfa(LinearGrammar(generated30())).dfa);
    for (auto _ : state)
        benchmark::DoNotOptimize(regularExpression(minimal));
    const ExpressionBuild e = regularExpression(minimal);
    state.counters["characters"] = static_cast<double>(e.length);
    state.counters["stopped"] = e.problem ? 1 : 0;
}
BENCHMARK(BM_Regex30)->Unit(benchmark::kMillisecond);

// The whole chain the window runs at a keystroke: automaton, minimum, expression.
void BM_AllOfIt30(benchmark::State &state) {
    // Reading the grammar stays outside the measured chain.
    const LinearGrammar grammar(generated30());
    for (auto _ : state) {
        const Dfa minimal = minimizeDfa(buildDfa(grammar).dfa);
        benchmark::DoNotOptimize(regularExpression(minimal));
    }
}
BENCHMARK(BM_AllOfIt30)->Unit(benchmark::kMillisecond);

// k = 8 completes with 512 states; k = 9 (1,024) and k = 12 (8,192) stop at the limit.
void BM_BlowUpDfa(benchmark::State &state) {
    // The count is 2 to the power k + 1, so each step of k doubles it.
    const LinearGrammar grammar(test::blowUpGrammar(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(buildDfa(grammar));
    const DfaBuild build = buildDfa(grammar);
    state.counters["states"] = build.dfa.size();
    state.counters["stopped"] = build.problem ? 1 : 0;
}
BENCHMARK(BM_BlowUpDfa)->Arg(8)->Arg(9)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_BlowUpMinimize(benchmark::State &state) {
    // 8 is the largest argument above that builds completely, so the minimizer gets the whole
    // automaton.
    const DfaBuild build = buildDfa(LinearGrammar(test::blowUpGrammar(8)));
    for (auto _ : state)
        benchmark::DoNotOptimize(minimizeDfa(build.dfa));
}
BENCHMARK(BM_BlowUpMinimize)->Unit(benchmark::kMillisecond);

// The expression of the 512-state minimum grows past the limit: the time to find that out.
void BM_BlowUpRegex(benchmark::State &state) {
    const Dfa minimal = minimizeDfa(buildDfa(LinearGrammar(test::blowUpGrammar(8))).dfa);
    for (auto _ : state)
        benchmark::DoNotOptimize(regularExpression(minimal));
    // Should be 1 here; 0 would mean that the expression was completed and the time is of other
    // work.
    state.counters["stopped"] = regularExpression(minimal).problem ? 1 : 0;
}
BENCHMARK(BM_BlowUpRegex)->Unit(benchmark::kMillisecond);

// The grammars of the largest file the commands read (16 MiB) whose automaton would be a chain
// of millions of states: one word of 16,000,000 a's, and 15,000 alternatives of 990 a's and a
// letter. Both are refused before the automaton is built. The whole command, reading the file
// included, is timed with /usr/bin/time -v (see the note at the end of this file).
GrammarLines longChain() {
    return {"S->" + std::string(16'000'000, 'a')};
}

GrammarLines longAlternatives() {
    std::string line = "S->";
    line.reserve(15'000 * 992 + 3);
    for (int k = 0; k < 15'000; ++k) {
        if (k > 0)
            line += '|';
        line += std::string(990, 'a');
        line += static_cast<char>('b' + k % 25);
    }
    return {line};
}

void BM_LongChainDfa(benchmark::State &state) {
    const LinearGrammar grammar(state.range(0) == 0 ? longChain() : longAlternatives());
    for (auto _ : state)
        benchmark::DoNotOptimize(buildDfa(grammar));
    state.counters["stopped"] = buildDfa(grammar).problem ? 1 : 0;
}
BENCHMARK(BM_LongChainDfa)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// `check aaa` on the chain: only the rules a word of three letters can use are split.
void BM_LongChainCheck(benchmark::State &state) {
    const LinearGrammar grammar(state.range(0) == 0 ? longChain() : longAlternatives());
    for (auto _ : state)
        benchmark::DoNotOptimize(checkWord(grammar, "aaa"));
}
BENCHMARK(BM_LongChainCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The steps of each construction, recorded (1) or not (0), on the largest grammars they take:
// the 512 states of (a|b)*a(a|b)^8 and a chain of 300 letters, whose rounds and eliminations
// are the longest within StepsTextLimit. With 2, the table is written too.
GrammarLines stepsGrammar(std::int64_t which) {
    return which == 0 ? test::blowUpGrammar(8) : GrammarLines{"S->" + std::string(300, 'a')};
}

void BM_SubsetSteps(benchmark::State &state) {
    const LinearGrammar grammar(stepsGrammar(state.range(0)));
    const Sentences sentences;
    for (auto _ : state) {
        SubsetRecord record;
        const DfaBuild build =
            buildDfa(grammar, Completeness::Partial, state.range(1) > 0 ? &record : nullptr);
        if (state.range(1) > 1)
            benchmark::DoNotOptimize(
                formatTable(sentences.subsetTable(build.dfa, record), TableFormat::Text));
        benchmark::DoNotOptimize(build);
    }
}
BENCHMARK(BM_SubsetSteps)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void BM_MinimisationSteps(benchmark::State &state) {
    const Dfa dfa = buildDfa(LinearGrammar(stepsGrammar(state.range(0)))).dfa;
    const Sentences sentences;
    for (auto _ : state) {
        MinimisationRecord record;
        const Dfa minimal = minimizeDfa(dfa, state.range(1) > 0 ? &record : nullptr);
        if (state.range(1) > 1)
            benchmark::DoNotOptimize(
                formatTable(sentences.minimisationTable(record), TableFormat::Text));
        benchmark::DoNotOptimize(minimal);
    }
}
BENCHMARK(BM_MinimisationSteps)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void BM_EliminationSteps(benchmark::State &state) {
    const Dfa minimal = minimizeDfa(buildDfa(LinearGrammar(stepsGrammar(state.range(0)))).dfa);
    const Sentences sentences;
    for (auto _ : state) {
        EliminationRecord record;
        const ExpressionBuild e =
            regularExpression(minimal, state.range(1) > 0 ? &record : nullptr);
        if (state.range(1) > 1)
            benchmark::DoNotOptimize(
                formatTable(sentences.eliminationTable(record), TableFormat::Text));
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EliminationSteps)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rgfa

// The whole commands on those grammars as files (chain.rg-fa, alternatives.rg-fa):
//   /usr/bin/time -v rgfa-cli dfa chain.rg-fa       (also regex, equiv chain.rg-fa chain.rg-fa,
//   /usr/bin/time -v rgfa-cli check chain.rg-fa aaa  and the same on alternatives.rg-fa)
// "Elapsed (wall clock) time" and "Maximum resident set size" give the time and peak memory.
