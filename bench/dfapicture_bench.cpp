// The picture of the automaton window, drawn on the GUI thread when a result arrives: the
// tables of the automaton and the drawing on the bitmap canvas.
#include "blowupgrammar.h"
#include "conversions/dfa.h"
#include "conversions/grammarconversions.h"
#include "conversions/steppictures.h"
#include "drawing/diagram.h"
#include "layout/layout.h"
#include "marks/stepmarks.h"
#include "picturefont.h"
#include "rastercanvas.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void drawDfa(benchmark::State &state, const rgfa::Dfa &dfa) {
    QString error;
    const auto font = rgfa::loadPictureFont(error);
    if (!font) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    rgfa::RasterCanvas canvas(*font, 420, 420);
    const rgfa::Picture picture{canvas, 420, 420};
    for (auto _ : state) {
        rgfa::StateTable states;
        rgfa::TransitionTable transitions;
        rgfa::dfaTables(dfa, states, transitions);
        rgfa::MessageLog log;
        rgfa::clearPicture(picture);
        rgfa::drawDiagram(picture, states, transitions, log);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["states"] = dfa.size();
}

// 512 states, each with two moves.
void BM_DrawBlowUpDfa(benchmark::State &state) {
    drawDfa(state, rgfa::buildDfa(rgfa::LinearGrammar(rgfa::test::blowUpGrammar(8))).dfa);
}
BENCHMARK(BM_DrawBlowUpDfa)->Unit(benchmark::kMillisecond);

// The largest automaton the window gets: 1,000 states over 26 letters, a move for each.
void BM_DrawDfaOfTheLimit(benchmark::State &state) {
    rgfa::Dfa dfa;
    dfa.alphabet = "abcdefghijklmnopqrstuvwxyz";
    for (int s = 0; s < 1000; ++s) {
        dfa.names.push_back("{S" + std::to_string(s) + "}");
        dfa.accepting.push_back(s % 3 == 0 ? 1 : 0);
        for (int c = 0; c < 26; ++c)
            dfa.moves.push_back((s * 7 + c * 13 + 1) % 1000);
    }
    drawDfa(state, dfa);
}
BENCHMARK(BM_DrawDfaOfTheLimit)->Unit(benchmark::kMillisecond);

// The Steps view's picture of the minimisation's last round of the 512-state automaton: every
// state in the colour of its class, 512 classes. Drawn on the GUI thread at each step.
void BM_DrawLastRoundOfBlowUp(benchmark::State &state) {
    QString error;
    const auto font = rgfa::loadPictureFont(error);
    if (!font) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const rgfa::GrammarConversions c =
        rgfa::convertGrammar(rgfa::LinearGrammar(rgfa::test::blowUpGrammar(8)),
                             rgfa::Completeness::Partial, rgfa::StepRecording::On);
    rgfa::StateTable placed;
    rgfa::TransitionTable transitions;
    rgfa::dfaTables(c.dfa.dfa, placed, transitions);
    rgfa::RasterCanvas canvas(*font, 2000, 2000);
    const rgfa::Picture picture{canvas, 2000, 2000};
    rgfa::placeStates(2000, placed);
    const std::size_t last = c.rounds.rounds.size() - 1;
    for (auto _ : state) {
        rgfa::StepPicture step;
        rgfa::roundPicture(c.dfa.dfa, c.rounds, last, step);
        rgfa::clearPicture(picture);
        rgfa::drawStepPicture(picture, step, placed);
        benchmark::DoNotOptimize(canvas.image().constBits());
        state.counters["classes"] = static_cast<double>(step.classes.size());
    }
}
BENCHMARK(BM_DrawLastRoundOfBlowUp)->Unit(benchmark::kMillisecond);

} // namespace
