// The whole redraw cycle (clear, analyse, draw) on the bitmap canvas, as every keystroke in
// the editor runs it.
#include "diagramexport.h"
#include "drawing/diagram.h"
#include "generator/generator.h"
#include "generator/randomsequence.h"
#include "picturefont.h"
#include "rastercanvas.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const rgfa::GrammarLines DefaultGrammar = {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"};

// A grammar as the generator writes one with `symbols` nonterminals and terminals: rules named
// from "A" on in character-code order, symbols past "Z" and "z" included. The choices follow
// a fixed pattern so that every run draws the same picture.
rgfa::GrammarLines generatedStyleGrammar(int symbols) {
    rgfa::GrammarLines lines;
    for (int i = 1; i <= symbols; ++i) {
        std::string line{static_cast<char>(64 + i)};
        line += "->";
        for (int j = 0; j < 6; ++j) {
            const char terminal = static_cast<char>(97 + (i * 5 + j * 3) % symbols);
            const char nonterminal = static_cast<char>(65 + (i * 11 + j * 7) % symbols);
            if (j > 0)
                line += '|';
            switch ((i + j) % 6) {
            case 0:
            case 2:
            case 5:
                line += {terminal, nonterminal};
                break;
            case 1:
                line += terminal;
                break;
            case 3:
                line += '#';
                break;
            case 4:
                line += {nonterminal, terminal};
                break;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

const QFont &font() {
    static const QFont loaded = [] {
        QString error;
        const auto f = rgfa::loadPictureFont(error);
        if (!f) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        return *f;
    }();
    return loaded;
}

void redrawCycle(benchmark::State &state, const rgfa::GrammarLines &lines, int size) {
    rgfa::RasterCanvas canvas(font(), size, size);
    const rgfa::Picture picture{canvas, size, size};
    // One automaton throughout, as in the window: the states keep their places.
    rgfa::Automaton automaton;
    for (auto _ : state) {
        rgfa::redraw(picture, lines, automaton);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["edges"] = automaton.transitionTable.count();
    // Symbols past "Z" and "z" name no state, and the drawing stops at the first edge to one.
    const auto &log = automaton.log.lines();
    state.counters["stopped"] = !log.empty() && log.back().starts_with("[Error!");
}

void BM_RedrawDefaultGrammar284(benchmark::State &state) {
    redrawCycle(state, DefaultGrammar, 284);
}
BENCHMARK(BM_RedrawDefaultGrammar284)->Unit(benchmark::kMicrosecond);

void BM_RedrawGenerated30x30At2000(benchmark::State &state) {
    redrawCycle(state, generatedStyleGrammar(30), 2000);
}
BENCHMARK(BM_RedrawGenerated30x30At2000)->Unit(benchmark::kMillisecond);

// Letters only, so that every edge and every state is drawn.
void BM_RedrawGenerated26x26At2000(benchmark::State &state) {
    redrawCycle(state, generatedStyleGrammar(26), 2000);
}
BENCHMARK(BM_RedrawGenerated26x26At2000)->Unit(benchmark::kMillisecond);

// One grammar line of 4 MB whose 1.4 million alternatives all lead to the same state: one edge
// with a label of 2.8 million characters, measured for its box and drawn far past the picture.
void BM_RedrawLabelLine4MB(benchmark::State &state) {
    std::string line = "A->aB";
    while (line.size() < 4'000'000)
        line += "|aB";
    redrawCycle(state, {line, "B->#"}, 284);
}
BENCHMARK(BM_RedrawLabelLine4MB)->Unit(benchmark::kMillisecond);

// What "rgfa-cli render --out-dir" does for each of 100 generated 30x30 grammars, in one
// thread: a fresh canvas of 2000x2000, the whole cycle and the PNG written.
void BM_RenderBatchOf100Generated30x30At2000(benchmark::State &state) {
    rgfa::RandomSequence random;
    std::vector<rgfa::GrammarLines> grammars;
    for (int i = 0; i < 100; ++i)
        grammars.push_back(rgfa::generateGrammar(30, 30, random));
    QTemporaryDir dir;
    for (auto _ : state) {
        for (std::size_t i = 0; i < grammars.size(); ++i) {
            rgfa::RasterCanvas canvas(font(), 2000, 2000);
            rgfa::Automaton automaton;
            rgfa::redraw({canvas, 2000, 2000}, grammars[i], automaton);
            const rgfa::DiagramSource source{canvas.image(), font(), automaton.stateTable,
                                             automaton.transitionTable};
            QString error;
            if (!rgfa::exportDiagram(source, rgfa::PictureFormat::Png,
                                     dir.filePath(QStringLiteral("%1.png").arg(i)), error)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RenderBatchOf100Generated30x30At2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
