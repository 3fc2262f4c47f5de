// The picture of the automaton window, drawn on the GUI thread when a result arrives: the
// tables of the automaton and the drawing on the bitmap canvas.
#include "blowupgrammar.h"
#include "conversions/dfa.h"
#include "drawing/diagram.h"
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

} // namespace
