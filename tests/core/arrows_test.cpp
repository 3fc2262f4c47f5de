/*
 * Pins the exact pixels that the straight arrows and edge labels are drawn with, using a canvas
 * that records calls instead of painting. A test draws on a RecordingCanvas and then compares the
 * recorded calls, the colours in force, or both with literal values. One table of arrows runs
 * through a single test body that picks the box or the circle variant. The expected label boxes
 * rest on the recorder's fixed text metrics, 6 pixels a character and 13 high, and on cutting
 * fractions off toward zero, so a change to either shifts the numbers here.
 */
#include "drawing/diagram.h"
#include "drawing/recordingcanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace rgfa {
namespace {

using Polygon = std::array<Point, 6>;

// The last two members, colour and text, stay at their defaults, so comparing whole calls also
// fails if a polygon were recorded with either of them.
CanvasCall polygonCall(const Polygon &points) {
    return {CallKind::Polygon, {points.begin(), points.end()}, {}, {}};
}

TEST(RecordingCanvas, RecordsCallsWithTheColoursInForceAndFixedMetrics) {
    RecordingCanvas canvas;
    EXPECT_EQ(canvas.textWidth("a,b"), 18);
    EXPECT_EQ(canvas.textWidth(""), 0);
    EXPECT_EQ(canvas.textHeight("anything"), 13);
    canvas.setBrushColor(Silver);
    canvas.textOut(3, 4, "a");
    canvas.lineTo(-1, 2);

    // Only the setter and the two drawing calls count; asking for the text width and height leaves
    // no entry.
    ASSERT_EQ(canvas.calls().size(), 3u);
    EXPECT_EQ(canvas.calls()[1], (CanvasCall{CallKind::TextOut, {{3, 4}}, {}, "a"}));
    // The colours at an index are those in force before that call takes effect, so index 0, the
    // setter itself, still reports the white brush.
    EXPECT_EQ(canvas.colorsAt(0).brush, White) << "colours before the setter ran";
    // The order of the three colours is pen, brush, font.
    EXPECT_EQ(canvas.colorsAt(1), (CanvasColors{Black, Silver, Black}));
    EXPECT_EQ(canvas.transcript(),
              "setBrushColor(192, 192, 192)\ntextOut(3, 4, \"a\")\nlineTo(-1, 2)\n");
}

// One arrow from the source centre (x1, y1) to the target centre (x2, y2). The polygon is compared
// point by point, so the order of its six points is part of the expectation.
struct ArrowCase {
    const char *name;
    bool circle;
    float x1, y1, x2, y2;
    // Side of the box or diameter of the circle at the target. The tip stops half of it before the
    // centre: with 30 and a target at x 115, a level arrow coming from the left ends at x 100.
    float stateSize;
    Polygon polygon; // source, head base, wing, tip, wing, head base
};

class StraightArrowTest : public testing::TestWithParam<ArrowCase> {};

TEST_P(StraightArrowTest, DrawsOneBlackPolygonAndLeavesBlackPenAndWhiteBrush) {
    const ArrowCase &c = GetParam();
    RecordingCanvas canvas;
    // Pen and brush start out silver so that the colours checked below cannot simply be the canvas
    // defaults.
    canvas.setPenColor(Silver);
    canvas.setBrushColor(Silver);
    // Drops the recorded setters but keeps the colours they set, so the recorded calls start with
    // the arrow's own.
    canvas.clear();
    // Head length 10 and width 6 hold for every row. In the first row that puts the tip at x 100,
    // the head base at x 90 and the wings at y 35 - 3 = 32 and 35 + 3 = 38.
    if (c.circle)
        drawArrowToCircle(canvas, c.x1, c.y1, c.x2, c.y2, 10, 6, c.stateSize, "");
    else
        drawArrowToBox(canvas, c.x1, c.y1, c.x2, c.y2, 10, 6, c.stateSize, "");

    const std::vector<CanvasCall> polygons = canvas.callsOf(CallKind::Polygon);
    ASSERT_EQ(polygons.size(), 1u) << canvas.transcript();
    EXPECT_EQ(polygons[0], polygonCall(c.polygon));
    // The colours have to be looked up at the polygon's own index: the brush is black while the
    // head is filled but white again once the arrow is finished, so the final state would not show
    // it.
    for (std::size_t i = 0; i < canvas.calls().size(); ++i) {
        if (canvas.calls()[i].kind == CallKind::Polygon) {
            EXPECT_EQ(canvas.colorsAt(i), (CanvasColors{Black, Black, Black}));
        }
    }
    // The silver pen and brush from before are not restored; the arrow leaves black and white
    // whatever it found.
    EXPECT_EQ(canvas.colors(), (CanvasColors{Black, White, Black}));
    EXPECT_TRUE(canvas.callsOf(CallKind::RoundRect).empty()) << "no box for an empty label";
}

// For a box the tip lies on the square's side: from (200, 45) to (115, 35) it is at x 115 + 15 =
// 130 and y 35 + 15 * 10 / 85 = 36.8, drawn as 36. Into the corner from (0, 0), the tip is (20,
// 20), the base 10 pixels back at 20 - 7.07 = 12.93, and the wings 3 pixels to either side at
// (15.05, 10.81) and (10.81, 15.05); cutting the fractions gives the row's numbers.
INSTANTIATE_TEST_SUITE_P(
    Arrows, StraightArrowTest,
    testing::Values(ArrowCase{"horizontal_target_right",
                              false,
                              35,
                              35,
                              115,
                              35,
                              30,
                              {{{35, 35}, {90, 35}, {90, 32}, {100, 35}, {90, 38}, {90, 35}}}},
                    ArrowCase{"vertical_target_below",
                              false,
                              35,
                              35,
                              35,
                              115,
                              30,
                              {{{35, 35}, {35, 90}, {32, 90}, {35, 100}, {38, 90}, {35, 90}}}},
                    ArrowCase{"horizontal_target_left",
                              true,
                              115,
                              35,
                              35,
                              35,
                              30,
                              {{{115, 35}, {60, 35}, {60, 32}, {50, 35}, {60, 38}, {60, 35}}}},
                    ArrowCase{"vertical_target_above",
                              true,
                              35,
                              115,
                              35,
                              35,
                              30,
                              {{{35, 115}, {35, 60}, {32, 60}, {35, 50}, {38, 60}, {35, 60}}}},
                    // A source below the centre by less than half a state meets both tests: the tip
                    // ends on the centre and the head base lies beyond it, away from the source.
                    ArrowCase{"source_just_below_centre",
                              false,
                              35,
                              40,
                              35,
                              35,
                              30,
                              {{{35, 40}, {35, 25}, {32, 25}, {35, 35}, {38, 25}, {35, 25}}}},
                    ArrowCase{"source_just_right_of_centre",
                              true,
                              40,
                              35,
                              35,
                              35,
                              30,
                              {{{40, 35}, {25, 35}, {25, 32}, {35, 35}, {25, 38}, {25, 35}}}},
                    ArrowCase{"start_arrow_into_square_corner",
                              false,
                              0,
                              0,
                              35,
                              35,
                              30,
                              {{{0, 0}, {12, 12}, {15, 10}, {20, 20}, {10, 15}, {12, 12}}}},
                    // The tip lies about (104.4, 104.4), 15 pixels from the centre along the line.
                    ArrowCase{"circle_seen_on_the_diagonal",
                              true,
                              35,
                              35,
                              115,
                              115,
                              30,
                              {{{35, 35}, {97, 97}, {99, 95}, {104, 104}, {95, 99}, {97, 97}}}},
                    ArrowCase{"square_source_right",
                              false,
                              200,
                              45,
                              115,
                              35,
                              30,
                              {{{200, 45}, {139, 37}, {140, 34}, {130, 36}, {139, 40}, {139, 37}}}},
                    ArrowCase{
                        "square_source_below",
                        false,
                        120,
                        100,
                        115,
                        35,
                        30,
                        {{{120, 100}, {116, 59}, {119, 59}, {116, 50}, {113, 60}, {116, 59}}}},
                    ArrowCase{"square_source_left",
                              false,
                              30,
                              40,
                              115,
                              35,
                              30,
                              {{{30, 40}, {90, 36}, {90, 39}, {100, 35}, {89, 33}, {90, 36}}}},
                    ArrowCase{"square_source_above",
                              false,
                              110,
                              0,
                              115,
                              35,
                              30,
                              {{{110, 0}, {111, 10}, {114, 9}, {112, 20}, {108, 10}, {111, 10}}}},
                    ArrowCase{"square_diagonal_right_below_takes_right_side",
                              false,
                              135,
                              55,
                              115,
                              35,
                              30,
                              {{{135, 55}, {137, 57}, {139, 54}, {130, 50}, {134, 59}, {137, 57}}}},
                    ArrowCase{"square_diagonal_left_below_takes_bottom_side",
                              false,
                              95,
                              55,
                              115,
                              35,
                              30,
                              {{{95, 55}, {92, 57}, {95, 59}, {100, 50}, {90, 54}, {92, 57}}}},
                    ArrowCase{"square_diagonal_left_above_takes_left_side",
                              false,
                              95,
                              15,
                              115,
                              35,
                              30,
                              {{{95, 15}, {92, 12}, {95, 10}, {100, 20}, {90, 15}, {92, 12}}}},
                    // State size 1: the tip (29.7, 39.6) is half a pixel short of the target point.
                    ArrowCase{"state_size_one_head_alone",
                              true,
                              0,
                              0,
                              30,
                              40,
                              1,
                              {{{0, 0}, {23, 31}, {26, 29}, {29, 39}, {21, 33}, {23, 31}}}}),
    [](const testing::TestParamInfo<ArrowCase> &info) { return std::string(info.param.name); });

// Coinciding centres leave no direction to point a head in. Both variants share one canvas because
// neither may record a single call.
TEST(StraightArrow, EqualEndsDrawNothingNotEvenTheLabel) {
    RecordingCanvas canvas;
    drawArrowToBox(canvas, 50, 60, 50, 60, 10, 6, 30, "a");
    drawArrowToCircle(canvas, 50, 60, 50, 60, 10, 6, 30, "a");
    EXPECT_TRUE(canvas.calls().empty()) << canvas.transcript();
}

TEST(StraightArrow, LabelBoxSitsHalfwayBetweenTheGivenCentres) {
    RecordingCanvas canvas;
    // The tip ends at x 50, so the middle of the visible shaft would be x 82.5; the label uses the
    // centres alone.
    drawArrowToBox(canvas, 115, 35, 35, 35, 10, 6, 30, "a,b");
    // Midpoint (75, 35), not the middle of the drawn shaft; half width 18 / 2 + 5 = 14,
    // half height 13 / 2 + 2 = 8.
    EXPECT_EQ(canvas.callsOf(CallKind::RoundRect),
              (std::vector<CanvasCall>{{CallKind::RoundRect, {{61, 27}, {89, 43}}, {}, {}}}));
    // The text starts half its size from the midpoint, 75 - 9 = 66 and 35 - 6 = 29, with 13 / 2
    // taken in whole numbers.
    EXPECT_EQ(canvas.callsOf(CallKind::TextOut),
              (std::vector<CanvasCall>{{CallKind::TextOut, {{66, 29}}, {}, "a,b"}}));
}

// Compares the whole sequence, so order counts too: silver must be set before the box is drawn,
// and the reset must come after the text.
TEST(EdgeLabel, TwoLettersAndACommaInASilverBoxThenBlackPenWhiteBrush) {
    RecordingCanvas canvas;
    drawEdgeLabel(canvas, 100, 100, "a,b");
    const std::vector<CanvasCall> expected{
        {CallKind::SetFontColor, {}, Black, {}},
        {CallKind::SetBrushColor, {}, Silver, {}},
        {CallKind::SetPenColor, {}, Silver, {}},
        {CallKind::RoundRect, {{86, 92}, {114, 108}}, {}, {}},
        {CallKind::TextOut, {{91, 94}}, {}, "a,b"},
        {CallKind::SetBrushColor, {}, White, {}},
        {CallKind::SetFontColor, {}, Black, {}},
        {CallKind::SetPenColor, {}, Black, {}},
    };
    EXPECT_EQ(canvas.calls(), expected) << canvas.transcript();
}

// An empty label returns before touching pen or brush, so silver survives. The black pen and white
// brush after an unlabelled arrow therefore cannot come from the label routine.
TEST(EdgeLabel, EmptyTextSetsOnlyTheFontColour) {
    RecordingCanvas canvas;
    canvas.setPenColor(Silver);
    canvas.setBrushColor(Silver);
    canvas.clear();
    drawEdgeLabel(canvas, 100, 100, "");
    EXPECT_EQ(canvas.calls(), (std::vector<CanvasCall>{{CallKind::SetFontColor, {}, Black, {}}}));
    EXPECT_EQ(canvas.colors(), (CanvasColors{Silver, Silver, Black}));
}

// Half the width is 6 / 2 + 5 = 8 and half the height 6 + 2 = 8, so the far corner at 7.5 becomes
// 7.
TEST(EdgeLabel, NegativeFractionsTruncateTowardZero) {
    RecordingCanvas canvas;
    drawEdgeLabel(canvas, -0.5f, -0.5f, "a");
    // -0.5 - 8 = -8.5 gives -8 and -0.5 - 3 = -3.5 gives -3, where rounding down would not.
    EXPECT_EQ(canvas.callsOf(CallKind::RoundRect),
              (std::vector<CanvasCall>{{CallKind::RoundRect, {{-8, -8}, {7, 7}}, {}, {}}}));
    // The text's y is -0.5 - 6 = -6.5, which becomes -6.
    EXPECT_EQ(canvas.callsOf(CallKind::TextOut),
              (std::vector<CanvasCall>{{CallKind::TextOut, {{-3, -6}}, {}, "a"}}));
}

} // namespace
} // namespace rgfa
