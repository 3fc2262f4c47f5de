/*
 * Times one batch of 100 generated grammars in two ways. The first makes each grammar and turns it
 * into the bytes of a file, all in memory; the second hands the same kind of bytes on to a store
 * in a temporary folder. Both count items in files, so the gap between their rates is the cost of
 * writing.
 */
#include "filestore.h"
#include "generator/generator.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The largest batch the dialog allows: 100 files of 30 nonterminals and 30 terminals.
constexpr int Files = 100;
constexpr int Symbols = 30;

void generationAlone(benchmark::State &state) {
    rgfa::RandomSequence random;
    for (auto _ : state) {
        for (int k = 1; k <= Files; ++k) {
            const rgfa::GeneratedFile file =
                rgfa::generateFile("bench", k, Symbols, Symbols, random);
            benchmark::DoNotOptimize(rgfa::grammarFileBytes(file.lines));
        }
    }
    state.SetItemsProcessed(state.iterations() * Files);
}
BENCHMARK(generationAlone)->Unit(benchmark::kMillisecond);

void generationAndWriting(benchmark::State &state) {
    QTemporaryDir work;
    // The folder "files" must exist under the root before the batch is written.
    if (!work.isValid() || !QDir(work.path()).mkdir(QStringLiteral("files"))) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const rgfa::FileStore store(work.path());
    const QString name = QStringLiteral("bench");
    rgfa::RandomSequence random;
    // Each iteration uses the same name and the numbers 1 to 100 again.
    for (auto _ : state) {
        for (int k = 1; k <= Files; ++k) {
            const rgfa::GeneratedFile file =
                rgfa::generateFile("bench", k, Symbols, Symbols, random);
            QString error;
            if (!store.writeBatchFile(name, k, rgfa::grammarFileBytes(file.lines), error)) {
                // After SkipWithError the loop must be left explicitly, hence the return.
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Files);
}
BENCHMARK(generationAndWriting)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
