// The notes on a grammar of about 1.4 million rules, as large as the commands read (16 MiB of
// "A->aB|bC|c" lines), from the grammar and tables the analysis already made.
#include "analysis/grammar.h"
#include "words/grammarnote.h"
#include "words/lineargrammar.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_NotesOf16MiBGrammar(benchmark::State &state) {
    const std::string line = "A->aB|bC|c";
    const rgfa::GrammarLines lines((std::size_t{16} << 20) / (line.size() + 2), line);
    rgfa::Automaton automaton;
    rgfa::analyse(lines, automaton);
    const rgfa::LinearGrammar grammar(lines);
    for (auto _ : state) {
        const auto notes =
            rgfa::grammarNotes(lines, grammar, automaton.stateTable, automaton.transitionTable);
        benchmark::DoNotOptimize(notes.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

} // namespace

BENCHMARK(BM_NotesOf16MiBGrammar)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
