// The two builders on grammars from a few lines to 100,000 lines with distinct left parts.
#include "analysis/grammar.h"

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

} // namespace

BENCHMARK(BM_DefaultGrammar);
BENCHMARK(BM_GeneratedStyle30Rules);
BENCHMARK(BM_DistinctLeftParts)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
