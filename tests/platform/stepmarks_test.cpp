#include "blowupgrammar.h"
#include "conversions/grammarconversions.h"
#include "conversions/steppictures.h"
#include "drawing/recolouringcanvas.h"
#include "layout/layout.h"
#include "marks/stepmarks.h"
#include "rastercanvas.h"
#include "testfont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rgfa {
namespace {

struct RoundsCase {
    const char *name;
    GrammarLines grammar;
};

void PrintTo(const RoundsCase &c, std::ostream *os) {
    *os << c.name;
}

class RoundPicture : public ::testing::TestWithParam<RoundsCase> {};

// The minimisation's picture colours each class of a round; the diagram is planned once for all
// the classes, and the picture must stay the one that drawing each class as a highlight of its
// own gives (which took seconds for hundreds of classes on the window's GUI thread).
TEST_P(RoundPicture, IsEachClassDrawnAsItsOwnHighlight) {
    const GrammarConversions c =
        convertGrammar(LinearGrammar(GetParam().grammar), Completeness::Partial, StepRecording::On);
    ASSERT_FALSE(c.dfa.problem);
    StateTable placed;
    TransitionTable transitions;
    dfaTables(c.dfa.dfa, placed, transitions);
    constexpr int Side = 900;
    placeStates(Side, placed);
    ASSERT_GE(c.rounds.rounds.size(), 2u);
    for (std::size_t round = 0; round < c.rounds.rounds.size(); ++round) {
        StepPicture step;
        roundPicture(c.dfa.dfa, c.rounds, round, step);
        ASSERT_FALSE(step.classes.empty());
        ASSERT_TRUE(step.markedStates.empty() && step.markedEdges.empty());
        RasterCanvas drawn(testFont(), Side, Side);
        drawStepPicture({drawn, Side, Side}, step, placed);

        // The same picture with each class drawn over the diagram on its own.
        RasterCanvas expected(testFont(), Side, Side);
        StepPicture bare;
        roundPicture(c.dfa.dfa, c.rounds, round, bare);
        bare.classes.clear();
        drawStepPicture({expected, Side, Side}, bare, placed);
        for (std::size_t k = 0; k < step.classes.size(); ++k) {
            RecolouringCanvas colour(expected, classColour(k), StepBox);
            colour.setPenColor(Black);
            colour.setBrushColor(White);
            colour.setFontColor(Black);
            drawHighlight({colour, Side, Side}, bare.states, bare.transitions, {}, step.classes[k],
                          StateSizing::GrownToNames);
        }
        EXPECT_TRUE(drawn.image() == expected.image()) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RoundPicture,
    ::testing::Values(RoundsCase{"ends_in_ab", {"S->aS|bS|aA", "A->b"}},
                      RoundsCase{"equal_states_merged", {"S->aA|bB", "A->aA|#", "B->aB|#"}},
                      RoundsCase{"sixteen_classes", test::blowUpGrammar(3)}),
    [](const ::testing::TestParamInfo<RoundsCase> &info) { return info.param.name; });

} // namespace
} // namespace rgfa
