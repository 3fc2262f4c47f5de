// The two builders on grammars from a few lines to 100,000 lines with distinct left parts, and
// all that rgfa-cli analyze works out of a 16 MiB grammar of 1.4 million rules.
#include "analysis/grammar.h"
#include "layout/layout.h"
#include "words/grammarnote.h"
#include "words/lineargrammar.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using rgfa::GrammarLines;

GrammarLines defaultGrammar() {
    return {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"};
}

// A grammar as the generator writes it: 30 rules over 30 nonterminals and 30 terminals.
GrammarLines generatedStyle() {
    GrammarLines lines;
    unsigned x = 12345;
    auto next = [&x](unsigned n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    for (int i = 1; i <= 30; ++i) {
        std::string line = std::string(1, static_cast<char>(64 + i)) + "->";
        for (int p = 0; p < 16; ++p) {
            if (p > 0)
                line += '|';
            line += static_cast<char>('a' + next(30) % 26);
            line += static_cast<char>('A' + next(30) % 26);
        }
        lines.push_back(line);
    }
    return lines;
}

// Lines such as "Q12->a": no rule lines, but each gives an edge from a left part of its own.
GrammarLines distinctLeftParts(int count) {
    GrammarLines lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back("Q" + std::to_string(i) + "->a|bA");
    return lines;
}

void runBuilders(benchmark::State &state, const GrammarLines &lines) {
    rgfa::Automaton automaton;
    for (auto _ : state) {
        rgfa::analyse(lines, automaton);
        benchmark::DoNotOptimize(automaton.transitionTable.count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void BM_DefaultGrammar(benchmark::State &state) {
    runBuilders(state, defaultGrammar());
}
void BM_GeneratedStyle30Rules(benchmark::State &state) {
    runBuilders(state, generatedStyle());
}
void BM_DistinctLeftParts(benchmark::State &state) {
    runBuilders(state, distinctLeftParts(static_cast<int>(state.range(0))));
}

// The text of 16 MiB of "A->aB|bC|c" lines split, both tables built, the states placed on the
// grid of a 284-pixel picture, the grammar read for the notes and the notes made: everything
// rgfa-cli analyze does between reading the file and writing its output.
void BM_Analysis16MiBGrammar(benchmark::State &state) {
    const std::string line = "A->aB|bC|c\n";
    std::string text;
    for (std::size_t i = 0; i < (std::size_t{16} << 20) / (line.size() + 1); ++i)
        text += line;
    std::size_t rows = 0;
    for (auto _ : state) {
        const GrammarLines lines = rgfa::splitLines(text);
        rgfa::Automaton automaton;
        rgfa::analyse(lines, automaton);
        rgfa::placeStates(284, automaton.stateTable);
        const auto notes = rgfa::grammarNotes(lines, rgfa::LinearGrammar(lines),
                                              automaton.stateTable, automaton.transitionTable);
        benchmark::DoNotOptimize(notes.data());
        rows = lines.size();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}

} // namespace

BENCHMARK(BM_DefaultGrammar);
BENCHMARK(BM_GeneratedStyle30Rules);
BENCHMARK(BM_DistinctLeftParts)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis16MiBGrammar)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
