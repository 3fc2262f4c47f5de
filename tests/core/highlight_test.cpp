/*
 * Checks that drawHighlight repeats the diagram's own drawing for chosen rows, with only the
 * colours changed. The fixture analyses a grammar and draws it once, then empties the recording,
 * so what the canvas holds afterwards comes from the highlight alone. Each test makes a second
 * recording as its reference and compares the two.
 */
#include "drawing/diagram.h"
#include "drawing/recolouringcanvas.h"
#include "drawing/recordingcanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace rgfa {
namespace {

// Ink takes the place of black and Box that of silver.
constexpr Color Ink{0, 128, 0};
constexpr Color Box{180, 230, 180};

class Highlight : public testing::Test {
protected:
    // The whole diagram is drawn first because that places the states in the table, which the
    // highlight then reads.
    void SetUp() override {
        analyse({"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"}, automaton);
        drawDiagram(picture, automaton.stateTable, automaton.transitionTable, automaton.log);
        canvas.clear();
    }

    // Must be declared before the picture, which is initialised with it.
    RecordingCanvas canvas;
    Picture picture{canvas, 284, 284};
    Automaton automaton;
};

TEST_F(Highlight, DrawsTheChosenEdgesAndStatesAsTheDiagramDoesInOtherColours) {
    // The same rows drawn plainly, for comparison.
    RecordingCanvas plain;
    Picture plainPicture{plain, 284, 284};
    const std::vector<int> edges{1, 3}; // A to B, B to E
    const std::vector<int> states{0, 1, 3};
    drawHighlight(plainPicture, automaton.stateTable, automaton.transitionTable, edges, states);

    // Passes the calls on to the fixture's canvas with the colours swapped, so the result is
    // recorded there.
    RecolouringCanvas recolouring(canvas, Ink, Box);
    Picture highlighted{recolouring, 284, 284};
    drawHighlight(highlighted, automaton.stateTable, automaton.transitionTable, edges, states);

    // Fatal, because the loop uses one index for both recordings.
    ASSERT_EQ(canvas.calls().size(), plain.calls().size());
    for (std::size_t i = 0; i < plain.calls().size(); ++i) {
        const CanvasCall &call = plain.calls()[i];
        CanvasCall expected = call;
        // Only calls that set a colour may differ; positions, sizes and texts must be equal, and
        // so must colours other than black and silver.
        const bool setsColour = call.kind == CallKind::SetPenColor ||
                                call.kind == CallKind::SetBrushColor ||
                                call.kind == CallKind::SetFontColor;
        if (setsColour && call.color == Black)
            expected.color = Ink;
        if (setsColour && call.color == Silver)
            expected.color = Box;
        EXPECT_EQ(canvas.calls()[i], expected) << i;
    }
    EXPECT_EQ(plain.callsOf(CallKind::Polygon).size(), 2u);
    EXPECT_EQ(plain.callsOf(CallKind::Rectangle).size(), 1u) << "A is a square";
    EXPECT_EQ(plain.callsOf(CallKind::Ellipse).size(), 2u) << "B and E are circles";
}

TEST_F(Highlight, RowsOutsideTheTablesArePassedOver) {
    // Rows outside the tables between rows inside them: only the rows inside are drawn.
    RecordingCanvas inside;
    Picture insidePicture{inside, 284, 284};
    drawHighlight(insidePicture, automaton.stateTable, automaton.transitionTable,
                  std::vector<int>{1}, std::vector<int>{0});
    // Guards the comparison below, which two empty recordings would also pass.
    ASSERT_FALSE(inside.calls().empty());

    // The grammar gives transitions 0 to 7 and states 0 to 4, so 8 and 5 are the first rows past
    // the end.
    const std::vector<int> edges{-1, 1, 8, 1000};
    const std::vector<int> states{-3, 0, 5, 99};
    drawHighlight(picture, automaton.stateTable, automaton.transitionTable, edges, states);
    EXPECT_EQ(canvas.calls(), inside.calls()) << canvas.transcript();
}

} // namespace
} // namespace rgfa
