#include "drawing/diagram.h"
#include "drawing/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace rgfa {
namespace {

// The pieces of a drawn curve, as the tests look at them.
struct Curve {
    std::vector<CanvasCall> ellipses;
    std::optional<Point> moveTo;
    std::vector<Point> lineTos;
    std::vector<CanvasCall> polygons;
    std::vector<CanvasCall> roundRects;
};

Curve curveOf(const RecordingCanvas &canvas) {
    Curve curve;
    for (const CanvasCall &call : canvas.calls()) {
        if (call.kind == CallKind::Ellipse)
            curve.ellipses.push_back(call);
        else if (call.kind == CallKind::MoveTo)
            curve.moveTo = call.points.at(0);
        else if (call.kind == CallKind::LineTo)
            curve.lineTos.push_back(call.points.at(0));
        else if (call.kind == CallKind::Polygon)
            curve.polygons.push_back(call);
        else if (call.kind == CallKind::RoundRect)
            curve.roundRects.push_back(call);
    }
    return curve;
}

CanvasCall roundRect(int x1, int y1, int x2, int y2) {
    return {CallKind::RoundRect, {{x1, y1}, {x2, y2}}, {}, {}};
}

struct BowCase {
    const char *name;
    float x1, y1, x2, y2;
    Point firstLineTo;
    std::size_t sweepPoints; // LineTo calls up to and including the stop point
    Point stop;              // the last LineTo
    Point entry;             // the head's first polygon point
    Point tip;               // half a pixel short of the stop point
    CanvasCall labelBox;     // label "ab": 11 pixels either side, 8 above and below
};

class OppositeArrowTest : public testing::TestWithParam<BowCase> {};

TEST_P(OppositeArrowTest, SweepsToTheStopPointThenDrawsHeadAndLabel) {
    const BowCase &c = GetParam();
    RecordingCanvas canvas;
    drawOppositeArrow(canvas, c.x1, c.y1, c.x2, c.y2, 10, 6, 30, "ab", 40);
    const Curve curve = curveOf(canvas);

    ASSERT_TRUE(curve.moveTo);
    EXPECT_EQ(*curve.moveTo, (Point{int(c.x1), int(c.y1)}));
    ASSERT_EQ(curve.lineTos.size(), c.sweepPoints) << canvas.transcript();
    EXPECT_EQ(curve.lineTos.front(), c.firstLineTo);
    EXPECT_EQ(curve.lineTos.back(), c.stop);
    ASSERT_EQ(curve.polygons.size(), 1u) << canvas.transcript();
    EXPECT_EQ(curve.polygons[0].points.at(0), c.entry);
    EXPECT_EQ(curve.polygons[0].points.at(3), c.tip);
    EXPECT_EQ(curve.roundRects, std::vector<CanvasCall>{c.labelBox});
    EXPECT_EQ(canvas.calls().front().kind, CallKind::MoveTo) << "the bow sets no colours first";
    EXPECT_EQ(canvas.colors(), (CanvasColors{Black, White, Black}));
}

INSTANTIATE_TEST_SUITE_P(
    Bows, OppositeArrowTest,
    testing::Values(
        // Stop near (113.3, 197.1), entry near (120.6, 192.9); label on (140, 150).
        BowCase{"downward_bows_right",
                100,
                100,
                100,
                200,
                {100, 100},
                29,
                {113, 197},
                {120, 192},
                {113, 196},
                roundRect(129, 142, 151, 158)},
        // Label on (60, 150).
        BowCase{"upward_bows_left",
                100,
                200,
                100,
                100,
                {100, 200},
                29,
                {86, 102},
                {79, 107},
                {86, 103},
                roundRect(49, 142, 71, 158)},
        // Label on (160, 60).
        BowCase{"rightward_bows_up",
                100,
                100,
                220,
                100,
                {100, 99},
                29,
                {216, 86},
                {211, 79},
                {216, 86},
                roundRect(149, 52, 171, 68)},
        // The first sweep point's x is just below 220; label on (160, 140).
        BowCase{"leftward_bows_down",
                220,
                100,
                100,
                100,
                {219, 100},
                29,
                {103, 113},
                {108, 120},
                {103, 113},
                roundRect(149, 132, 171, 148)},
        // First point about (100.04, 99.91); stop near (203.1, 136.7); label near (168.0, 89.3).
        BowCase{"oblique_rightward_bows_up",
                100,
                100,
                200,
                150,
                {100, 99},
                29,
                {203, 136},
                {202, 128},
                {203, 136},
                roundRect(156, 81, 178, 97)},
        // Label near (131.9, 160.7), below the chord from (200, 150) to (100, 100).
        BowCase{"oblique_leftward_bows_down",
                200,
                150,
                100,
                100,
                {200, 149},
                29,
                {96, 113},
                {97, 122},
                {96, 113},
                roundRect(120, 152, 142, 168)}),
    [](const testing::TestParamInfo<BowCase> &info) { return std::string(info.param.name); });

TEST(OppositeArrow, EqualCentresDrawNothing) {
    RecordingCanvas canvas;
    drawOppositeArrow(canvas, 100, 100, 100, 100, 10, 6, 30, "ab", 40);
    EXPECT_TRUE(canvas.calls().empty()) << canvas.transcript();
}

TEST(OppositeArrow, CentresCloserThanTheInnerRadiusGiveOnlyAStubAndTheLabel) {
    RecordingCanvas canvas;
    drawOppositeArrow(canvas, 100, 100, 110, 100, 10, 6, 30, "ab", 40);
    const Curve curve = curveOf(canvas);
    // The first point is both entry and stop point, so the head has no length.
    EXPECT_EQ(curve.lineTos, (std::vector<Point>{{100, 99}}));
    EXPECT_TRUE(curve.polygons.empty()) << canvas.transcript();
    EXPECT_EQ(curve.roundRects, std::vector<CanvasCall>{roundRect(94, 52, 116, 68)});
}

struct HighBowCase {
    const char *name;
    float x1, y1, x2, y2;
};

class HighBowTest : public testing::TestWithParam<HighBowCase> {};

// A bow this high passes beside the target without coming within its inner radius; the label
// still belongs to the edge and is drawn.
TEST_P(HighBowTest, SweepWithoutStopPointStillGetsItsLabel) {
    const HighBowCase &c = GetParam();
    RecordingCanvas canvas;
    drawOppositeArrow(canvas, c.x1, c.y1, c.x2, c.y2, 10, 6, 30, "ab", 400);
    const Curve curve = curveOf(canvas);
    EXPECT_EQ(curve.lineTos.size(), 32u);
    EXPECT_TRUE(curve.polygons.empty()) << "the last point is the entry point or none is";
    EXPECT_EQ(curve.roundRects.size(), 1u) << canvas.transcript();
    EXPECT_EQ(canvas.colors(), (CanvasColors{Black, White, Black}));
}

INSTANTIATE_TEST_SUITE_P(Bows, HighBowTest,
                         testing::Values(HighBowCase{"downward", 100, 100, 100, 200},
                                         HighBowCase{"upward", 100, 200, 100, 100},
                                         HighBowCase{"rightward", 100, 100, 220, 100},
                                         HighBowCase{"leftward", 220, 100, 100, 100},
                                         HighBowCase{"oblique_rightward", 100, 100, 200, 150},
                                         HighBowCase{"oblique_leftward", 200, 150, 100, 100}),
                         [](const testing::TestParamInfo<HighBowCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(OppositeArrow, SweepWithoutStopPointHeadsFromTheEntryToTheLastPoint) {
    RecordingCanvas canvas;
    // A head length of 100 widens the outer radius to 115, so the entry comes early.
    drawOppositeArrow(canvas, 100, 100, 100, 200, 100, 6, 30, "ab", 400);
    const Curve curve = curveOf(canvas);
    ASSERT_EQ(curve.lineTos.size(), 32u);
    ASSERT_EQ(curve.polygons.size(), 1u) << canvas.transcript();
    const Point entry = curve.polygons[0].points.at(0);
    EXPECT_NE(std::find(curve.lineTos.begin(), curve.lineTos.end(), entry), curve.lineTos.end());
    EXPECT_NE(entry, curve.lineTos.back());
    const Point tip = curve.polygons[0].points.at(3);
    EXPECT_LE(std::abs(tip.x - curve.lineTos.back().x), 1);
    EXPECT_LE(std::abs(tip.y - curve.lineTos.back().y), 1);
    EXPECT_EQ(curve.roundRects.size(), 1u);
}

struct LoopCase {
    const char *name;
    const char *labels;
    int reach;
    std::size_t sweepPoints;
    Point stop;
    Point entry;
    std::vector<CanvasCall> labelBox;
};

class LoopTest : public testing::TestWithParam<LoopCase> {};

TEST_P(LoopTest, StateAt200x200) {
    const LoopCase &c = GetParam();
    RecordingCanvas canvas;
    drawLoop(canvas, 200, 200, 10, 6, 30, c.labels, c.reach);
    const Curve curve = curveOf(canvas);

    // Small circles around the start point (199, 190) and the centre, corners as given.
    EXPECT_EQ(curve.ellipses,
              (std::vector<CanvasCall>{{CallKind::Ellipse, {{201, 192}, {197, 188}}, {}, {}},
                                       {CallKind::Ellipse, {{202, 202}, {198, 198}}, {}, {}}}));
    EXPECT_EQ(curve.moveTo, (Point{199, 190}));
    ASSERT_EQ(curve.lineTos.size(), c.sweepPoints) << canvas.transcript();
    EXPECT_EQ(curve.lineTos.back(), c.stop);
    ASSERT_EQ(curve.polygons.size(), 1u);
    EXPECT_EQ(curve.polygons[0].points.at(0), c.entry);
    EXPECT_EQ(curve.roundRects, c.labelBox);
    EXPECT_EQ(canvas.colors(), (CanvasColors{Black, White, Black}));
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    testing::Values(
        // Stop near (213.2, 198.4), 13.3 from the centre; entry near (223.6, 196.6); label
        // point near (239.3, 191.0) but no box for the empty text.
        LoopCase{"empty_label", "", 40, 29, {213, 198}, {223, 196}, {}},
        // Label 30 pixels wide: box centred near (254.2, 189.5); stop near (213.0, 198.6),
        // exactly 212.95, so it is drawn at x 212.
        LoopCase{"label_30_pixels_wide",
                 "abcde",
                 55,
                 30,
                 {212, 198},
                 {223, 197},
                 {roundRect(234, 181, 274, 197)}}),
    [](const testing::TestParamInfo<LoopCase> &info) { return std::string(info.param.name); });

TEST(Loop, OutgoingHalfIsNeverEntryNorStop) {
    RecordingCanvas canvas;
    // With no reach every sweep point lies on the chord, within 10 pixels of the centre: only
    // the 17th point, the first with t below 3.14, may stop the sweep.
    drawLoop(canvas, 200, 200, 10, 6, 30, "a", 0);
    const Curve curve = curveOf(canvas);
    EXPECT_EQ(curve.lineTos.size(), 17u) << canvas.transcript();
    EXPECT_TRUE(curve.polygons.empty()) << "entry and stop point coincide";
    EXPECT_EQ(curve.roundRects.size(), 1u);
}

TEST(Loop, LoopWithoutStopPointStillGetsItsLabel) {
    RecordingCanvas canvas;
    drawLoop(canvas, 200, 200, 10, 6, 30, "ab", 400);
    const Curve curve = curveOf(canvas);
    EXPECT_EQ(curve.lineTos.size(), 32u);
    EXPECT_TRUE(curve.polygons.empty()) << canvas.transcript();
    EXPECT_EQ(curve.roundRects.size(), 1u);
    EXPECT_EQ(canvas.colors(), (CanvasColors{Black, White, Black}));
}

} // namespace
} // namespace rgfa
