/*
 * Checks how whole automaton diagrams are drawn, by comparing the calls left on a recording canvas
 * with calls built by hand or by running one arrow routine alone. Most tests fill a scene's state
 * and transition tables, draw, and then look at the canvas, the positions written back into the
 * table, and the log. Expected lists follow the drawing order, which is the start arrow into row
 * 0, the edges in row order, and the states last. Expected coordinates rest on a state being 30
 * pixels across and on grid slots 80 pixels apart starting at 35, so a change to either shifts
 * many numbers here.
 */
#include "analysis/cellnumber.h"
#include "analysis/grammar.h"
#include "drawing/diagram.h"
#include "drawing/grownstates.h"
#include "drawing/recordingcanvas.h"
#include "layout/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rgfa {
namespace {

using Calls = std::vector<CanvasCall>;

// The four left-hand sides and the final # give the five states that the state pass test expects.
// The alternative aE stands twice in the rule for B.
const GrammarLines defaultGrammar = {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"};

// What a routine draws on a canvas of its own, to compare with what drawDiagram drew.
Calls recorded(const std::function<void(Canvas &)> &draw) {
    // A fresh canvas keeps these calls apart from those under test. The result is returned by
    // value, so it outlives the canvas.
    RecordingCanvas canvas;
    draw(canvas);
    return canvas.calls();
}

// The two arguments must be different vectors, because inserting a vector's own range into itself
// is undefined.
void append(Calls &calls, const Calls &more) {
    calls.insert(calls.end(), more.begin(), more.end());
}

// A state drawn by the state pass: its shape, then its one-letter name centred in it.
Calls stateCalls(int x, int y, CallKind shape, const std::string &name) {
    // The offsets centre a character 6 wide and 13 high in the 30 pixel box: (30 - 6) / 2 = 12
    // gives x - 15 + 12 = x - 3, and (30 - 13) / 2 = 8 gives y - 15 + 8 = y - 7. They hold for
    // one-letter names only.
    return {{shape, {{x - 15, y - 15}, {x + 15, y + 15}}, {}, {}},
            {CallKind::TextOut, {{x - 3, y - 7}}, {}, name}};
}

// Owns the tables, the log and the canvas that one test draws with. The canvas keeps its calls
// from draw to draw, so a test that compares complete call lists draws once per scene.
struct Scene {
    StateTable states;
    TransitionTable edges;
    MessageLog log;
    RecordingCanvas canvas;
    int width = 300;
    int height = 200;

    // Leaving x or y empty asks the drawing to fill that cell from the grid. Names are not checked
    // for duplicates, so the same name can be added twice and takes two rows.
    void addState(const std::string &name, const std::string &kind, std::string x = "",
                  std::string y = "") {
        // Rows are numbered from 0 in the order of the calls, and row 0 becomes the start state.
        // The table is grown by one row before its cells are set.
        const int row = nextRow++;
        states.setRowCount(row + 1);
        states.setCell(ColIndex, row, std::to_string(row));
        states.setCell(ColName, row, name);
        states.setCell(ColKind, row, kind);
        states.setCell(ColX, row, std::move(x));
        states.setCell(ColY, row, std::move(y));
    }
    // Goes through addTransition instead of writing cells, so a second label between the same two
    // states joins the existing row: a and then e from A to B give one edge labelled "a,e".
    void addEdge(const std::string &from, const std::string &label, const std::string &to) {
        addTransition(edges, from, label, to);
    }
    // Width and height are read at each call, so a test may change them between two draws.
    void draw() { drawDiagram(Picture{canvas, width, height}, states, edges, log); }
    // As the automaton's window draws, each state grown to its name, or as the picture does.
    void drawGrown(bool grow) {
        // Empty position cells are filled before the plan is made from the same table. Both
        // variants then start from an equal plan, and only the last step differs.
        placeStates(width, states);
        const DiagramPlan plan = planDiagram(states, edges);
        if (grow)
            drawPlanGrownToNames(Picture{canvas, width, height}, plan, log);
        else
            drawPlan(Picture{canvas, width, height}, plan, log);
    }
    // Reads the table and not the canvas, so after a draw it shows the positions the drawing
    // stored there.
    Point position(int row) const { return {textToInt(states.x(row)), textToInt(states.y(row))}; }

    int nextRow = 0;
};

struct GridCase {
    const char *name;
    int width;
    // One entry per state. The length of this list also decides how many states the test adds.
    std::vector<Point> positions;
};

class GridTest : public testing::TestWithParam<GridCase> {};

// Slots fill from left to right and then downwards. At width 300, row 3 is the first one on the
// second line, at (35, 115). Widths too small for one state, even negative ones, still give one
// slot per line.
TEST_P(GridTest, PlacesRowsOnSlotsByRowNumber) {
    const GridCase &c = GetParam();
    Scene scene;
    scene.width = c.width;
    // Every state has the same name, which shows that the slot depends on the row number alone.
    for (std::size_t i = 0; i < c.positions.size(); ++i)
        scene.addState("S", "1");
    scene.draw();
    for (std::size_t row = 0; row < c.positions.size(); ++row)
        EXPECT_EQ(scene.position(int(row)), c.positions[row]) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(
    Widths, GridTest,
    testing::Values(GridCase{"three_a_row_at_300",
                             300,
                             {{35, 35}, {115, 35}, {195, 35}, {35, 115}, {115, 115}}},
                    GridCase{"two_a_row_at_180", 180, {{35, 35}, {115, 35}, {35, 115}}},
                    GridCase{"one_a_row_at_100", 100, {{35, 35}, {35, 115}, {35, 195}}},
                    GridCase{"one_a_row_below_100", 99, {{35, 35}, {35, 115}, {35, 195}}},
                    GridCase{"one_a_row_at_5", 5, {{35, 35}, {35, 115}}},
                    GridCase{"one_a_row_at_negative_width", -1000, {{35, 35}, {35, 115}}}),
    [](const testing::TestParamInfo<GridCase> &info) { return std::string(info.param.name); });

// Two states whose boxes overlap: (100, 100) in row 0 and (120, 100) in row 1.
struct HitCase {
    const char *name;
    Point point;
    // Empty when the point hits no state.
    std::optional<int> row;
};

class StateAtTest : public testing::TestWithParam<HitCase> {};

// Around (100, 100) the box runs from 85 to 115, and its edges do not count: 86 and 114 hit, 85
// and 115 miss. The second box runs from 105 to 135 in x, so (110, 100) lies in both and belongs
// to row 1, the state drawn later and therefore on top.
TEST_P(StateAtTest, HitsStrictlyInsideTheBoxAndTheLastRowWins) {
    Scene scene;
    scene.addState("A", "1", "100", "100");
    scene.addState("B", "2", "120", "100");
    EXPECT_EQ(stateAt(scene.states, GetParam().point.x, GetParam().point.y), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Points, StateAtTest,
    testing::Values(HitCase{"centre_of_the_first", {100, 100}, 0},
                    HitCase{"just_inside_the_left_edge", {86, 114}, 0},
                    HitCase{"on_the_left_edge", {85, 100}, std::nullopt},
                    HitCase{"on_the_top_edge", {100, 85}, std::nullopt},
                    HitCase{"on_the_bottom_edge", {100, 115}, std::nullopt},
                    HitCase{"where_both_overlap", {110, 100}, 1},
                    HitCase{"just_inside_the_second_only", {134, 100}, 1},
                    HitCase{"on_the_right_edge_of_the_second", {135, 100}, std::nullopt}),
    [](const testing::TestParamInfo<HitCase> &info) { return std::string(info.param.name); });

// The bad cell throws although the x asked for is a plain number: a state that cannot be placed is
// an error, not a miss.
TEST(StateAt, ThrowsForAPositionWithoutAnInteger) {
    Scene scene;
    scene.addState("A", "1", "x", "100");
    EXPECT_THROW(stateAt(scene.states, 0, 0), std::runtime_error);
}

// Row 1 has the slot (115, 35) but keeps its own x of 60 and takes only the y from the slot.
TEST(DrawDiagram, FillsOnlyEmptyPositionCellsAndKeepsThemAcrossSizes) {
    Scene scene;
    scene.addState("A", "1", "500", "7");
    scene.addState("B", "1", "60", "");
    scene.addState("C", "1");
    scene.draw();
    EXPECT_EQ(scene.position(0), (Point{500, 7}));
    EXPECT_EQ(scene.position(1), (Point{60, 35})) << "only the empty cell is filled";
    EXPECT_EQ(scene.position(2), (Point{195, 35})) << "its own slot, whatever the rows above";

    // At width 99 an empty row 2 would go to (35, 195). Its cells were filled by the first draw,
    // so it stays.
    scene.width = 99;
    scene.draw();
    EXPECT_EQ(scene.position(2), (Point{195, 35})) << "a new picture size moves nothing";
}

struct StartCase {
    const char *name;
    const char *kind;
    bool circle;
};

class StartArrowTest : public testing::TestWithParam<StartCase> {};

// The arrow starts at the picture's corner (0, 0) and carries no label. The kind of row 0 picks
// both the arrow routine and the shape: "1" is a square, "2" a circle.
TEST_P(StartArrowTest, RunsFromTheCornerIntoTheFirstStateByItsKind) {
    Scene scene;
    scene.addState("A", GetParam().kind);
    scene.draw();
    Calls expected = recorded([&](Canvas &c) {
        if (GetParam().circle)
            drawArrowToCircle(c, 0, 0, 35, 35, 10, 6, 30, "");
        else
            drawArrowToBox(c, 0, 0, 35, 35, 10, 6, 30, "");
    });
    append(expected,
           stateCalls(35, 35, GetParam().circle ? CallKind::Ellipse : CallKind::Rectangle, "A"));
    EXPECT_EQ(scene.canvas.calls(), expected) << scene.canvas.transcript();
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartArrowTest,
                         testing::Values(StartCase{"square", "1", false},
                                         StartCase{"circle", "2", true}),
                         [](const testing::TestParamInfo<StartCase> &info) {
                             return std::string(info.param.name);
                         });

// Six edges are added but five are drawn, since the fifth joins row 0. The order of the expected
// calls is therefore the order of the remaining rows, not of the addEdge calls.
TEST(DrawDiagram, EachEdgeGetsTheRoutineForItsShape) {
    Scene scene;
    scene.addState("A", "1");               // (35, 35)
    scene.addState("B", "2");               // (115, 35)
    scene.addState("C", "1");               // (195, 35)
    // No edge leads to this state, so it shows up only in the state pass.
    scene.addState("A", "2", "300", "300"); // a second A: edges use the first
    scene.addEdge("A", "a", "B");           // straight into a circle
    scene.addEdge("B", "b", "A");           // reverse of an earlier row: the bow
    scene.addEdge("A", "c", "A");           // loop
    scene.addEdge("A", "d", "C");           // straight into a square
    scene.addEdge("A", "e", "B");           // merged into row 0
    scene.addEdge("C", "", "A");            // reverse of row 3, label "#"
    scene.draw();

    Calls expected = recorded([](Canvas &c) { drawArrowToBox(c, 0, 0, 35, 35, 10, 6, 30, ""); });
    append(expected,
           recorded([](Canvas &c) { drawArrowToCircle(c, 35, 35, 115, 35, 10, 6, 30, "a,e"); }));
    // Bow height: (18 / 2 + 10) for "a,e" plus (6 / 2 + 10) for "b".
    append(expected,
           recorded([](Canvas &c) { drawOppositeArrow(c, 115, 35, 35, 35, 10, 6, 30, "b", 32); }));
    // Loop reach: 6 / 2 + 10 + 30.
    append(expected, recorded([](Canvas &c) { drawLoop(c, 35, 35, 10, 6, 30, "c", 43); }));
    append(expected,
           recorded([](Canvas &c) { drawArrowToBox(c, 35, 35, 195, 35, 10, 6, 30, "d"); }));
    // The height adds both directions again: 6 / 2 + 10 = 13 for "d" and 13 for "#", together 26.
    append(expected,
           recorded([](Canvas &c) { drawOppositeArrow(c, 195, 35, 35, 35, 10, 6, 30, "#", 26); }));
    append(expected, stateCalls(35, 35, CallKind::Rectangle, "A"));
    append(expected, stateCalls(115, 35, CallKind::Ellipse, "B"));
    append(expected, stateCalls(195, 35, CallKind::Rectangle, "C"));
    append(expected, stateCalls(300, 300, CallKind::Ellipse, "A"));
    EXPECT_EQ(scene.canvas.calls(), expected) << scene.canvas.transcript();
    EXPECT_TRUE(scene.log.lines().empty());
}

// The extra arrow comes before the regular one, has the same label, and uses the box routine
// although the target is a circle. It ends at (300, 200), the scene's width and height.
TEST(DrawDiagram, TargetOnTheTopLeftPixelGetsAnExtraArrowToTheFarCorner) {
    Scene scene;
    scene.addState("A", "1", "100", "100");
    scene.addState("B", "2", "0", "0");
    scene.addEdge("A", "a", "B");
    scene.draw();

    Calls expected = recorded([](Canvas &c) { drawArrowToBox(c, 0, 0, 100, 100, 10, 6, 30, ""); });
    append(expected,
           recorded([](Canvas &c) { drawArrowToBox(c, 100, 100, 300, 200, 10, 6, 30, "a"); }));
    append(expected,
           recorded([](Canvas &c) { drawArrowToCircle(c, 100, 100, 0, 0, 10, 6, 30, "a"); }));
    append(expected, stateCalls(100, 100, CallKind::Rectangle, "A"));
    append(expected, stateCalls(0, 0, CallKind::Ellipse, "B"));
    EXPECT_EQ(scene.canvas.calls(), expected) << scene.canvas.transcript();
}

// Edges are drawn until the first one whose target is not in the table. The label b still appears,
// because the third edge was merged into row 0 before drawing began.
TEST(DrawDiagram, MissingTargetEndsTheDrawingWithOneLogLine) {
    Scene scene;
    scene.addState("A", "1");
    scene.addState("#", "1");
    scene.addEdge("A", "a", "#");
    scene.addEdge("A", "a", "Z");
    scene.addEdge("A", "b", "#");
    scene.draw();

    Calls expected = recorded([](Canvas &c) { drawArrowToBox(c, 0, 0, 35, 35, 10, 6, 30, ""); });
    append(expected,
           recorded([](Canvas &c) { drawArrowToBox(c, 35, 35, 115, 35, 10, 6, 30, "a,b"); }));
    EXPECT_EQ(scene.canvas.calls(), expected) << "no later edge and no state";
    EXPECT_EQ(scene.log.lines(), std::vector<std::string>{"[Error! Don't find 'Z']"});
}

TEST(DrawDiagram, StatePassDrawsLastWithBlackPenWhiteBrushAndBlackFont) {
    Automaton automaton;
    RecordingCanvas canvas;
    redraw(Picture{canvas, 284, 284}, defaultGrammar, automaton);

    const Calls &calls = canvas.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), (CanvasCall{CallKind::Rectangle, {{0, 0}, {284, 284}}, {}, {}}))
        << "the picture is cleared first";
    // Three states a row at 284: A, B, C on the first line, E and # on the second.
    Calls states;
    append(states, stateCalls(35, 35, CallKind::Rectangle, "A"));
    append(states, stateCalls(115, 35, CallKind::Ellipse, "B"));
    append(states, stateCalls(195, 35, CallKind::Ellipse, "C"));
    append(states, stateCalls(35, 115, CallKind::Ellipse, "E"));
    append(states, stateCalls(115, 115, CallKind::Rectangle, "#"));
    // Guards the unsigned subtraction below, which would wrap around if fewer calls were recorded
    // than expected.
    ASSERT_GE(calls.size(), states.size());
    const std::size_t first = calls.size() - states.size();
    EXPECT_EQ(Calls(calls.begin() + std::ptrdiff_t(first), calls.end()), states)
        << canvas.transcript();
    // Colours are compared for each call of the state pass, as the pass must not depend on what
    // the last arrow left set.
    for (std::size_t i = first; i < calls.size(); ++i)
        EXPECT_EQ(canvas.colorsAt(i), (CanvasColors{Black, White, Black})) << toString(calls[i]);
    EXPECT_EQ(automaton.log.lines().size(), 1u) << "only the time line, no error";
}

// The line "abc" holds no rule, so # is the only state. It takes row 0 and with it the start
// arrow.
TEST(DrawDiagram, GrammarWithoutRulesDrawsTheStartArrowIntoTheFinalSquare) {
    Automaton automaton;
    RecordingCanvas canvas;
    redraw(Picture{canvas, 284, 284}, {"abc"}, automaton);
    Calls expected{{CallKind::Rectangle, {{0, 0}, {284, 284}}, {}, {}}};
    append(expected, recorded([](Canvas &c) { drawArrowToBox(c, 0, 0, 35, 35, 10, 6, 30, ""); }));
    append(expected, stateCalls(35, 35, CallKind::Rectangle, "#"));
    EXPECT_EQ(canvas.calls(), expected) << canvas.transcript();
}

struct BadCellCase {
    const char *name;
    int column;
    int row;
    const char *text;
};

class BadCellTest : public testing::TestWithParam<BadCellCase> {};

TEST_P(BadCellTest, CellWithoutAnIntegerThrowsNamingIt) {
    const BadCellCase &c = GetParam();
    Scene scene;
    scene.addState("A", "1");
    scene.addState("B", "2");
    scene.addEdge("A", "a", "B");
    // Overwrites the cell after the scene is built. A position cell that is not empty is not
    // refilled from the grid, so the bad text is still there when it is read.
    scene.states.setCell(c.column, c.row, c.text);
    try {
        scene.draw();
        // FAIL returns from the test body here, so the handler below sees only errors thrown by
        // the drawing.
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(error.what(), "'" + std::string(c.text) + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, BadCellTest,
                         testing::Values(BadCellCase{"x_of_the_start_state", ColX, 0, "abc"},
                                         BadCellCase{"y_of_a_target", ColY, 1, "1e3"},
                                         BadCellCase{"kind_of_a_target", ColKind, 1, "x"}),
                         [](const testing::TestParamInfo<BadCellCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(DrawDiagram, PositionsAtTheEndsOfIntRangeAndHugeLabelsDrawWithoutOverflow) {
    Scene scene;
    scene.width = 5;
    scene.height = 5;
    // The two states are 4294967295 apart on each axis, more than an int can hold, so differences
    // between positions need a wider type.
    scene.addState("A", "1", "2147483647", "-2147483648");
    scene.addState("B", "2", "-2147483648", "2147483647");
    const std::string wide(5000, 'a');
    scene.addEdge("A", wide, "B");
    scene.addEdge("B", wide, "A");
    scene.addEdge("A", wide, "A");
    for (const std::string &label : {std::string("a"), std::string("b")})
        scene.addEdge("B", label, "B");
    scene.draw();

    EXPECT_TRUE(scene.log.lines().empty());
    const Calls rectangles = scene.canvas.callsOf(CallKind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    // Corners are clamped to the int range: 2147483647 - 15 is 2147483632, while adding 15 stays
    // at 2147483647. The smallest int is written as -2147483647 - 1 because 2147483648 does not
    // fit an int literal.
    EXPECT_EQ(rectangles[0].points,
              (std::vector<Point>{{2147483632, -2147483647 - 1}, {2147483647, -2147483633}}));
    const Calls ellipses = scene.canvas.callsOf(CallKind::Ellipse);
    // The loops draw small circles of their own, so only the last ellipse is sure to be state B.
    ASSERT_FALSE(ellipses.empty());
    EXPECT_EQ(ellipses.back().points,
              (std::vector<Point>{{-2147483647 - 1, 2147483632}, {-2147483633, 2147483647}}));
}

// A state of the automaton's window is named by a set such as {B,#}, wider than the 30 pixels
// of a state: grown, it holds its name; a one-letter name keeps the size every picture has.
struct GrowCase {
    const char *name;
    std::string state;
    std::string kind;
    CallKind shape;
    // Applies to the grown drawing only. The diagonal rule gives 33 + 4 = 37 for {B,#}, and half
    // of that, rounded up, is 19.
    int half; // half the side or diameter drawn
};

class GrowTest : public testing::TestWithParam<GrowCase> {};

TEST_P(GrowTest, StateGrowsToItsNameOnlyWhenAsked) {
    const GrowCase &c = GetParam();
    // The same state is drawn both ways in separate scenes, which also proves that the plain
    // drawing keeps 15 whatever the name.
    for (const bool grow : {false, true}) {
        Scene scene;
        scene.addState(c.state, c.kind, "100", "100");
        scene.drawGrown(grow);
        const int half = grow ? c.half : 15;
        const Calls shapes = scene.canvas.callsOf(c.shape);
        ASSERT_FALSE(shapes.empty());
        const CanvasCall &drawn = shapes.back();
        ASSERT_EQ(drawn.points.size(), 2u);
        EXPECT_EQ(drawn.points[0], (Point{100 - half, 100 - half})) << "grow " << grow;
        EXPECT_EQ(drawn.points[1], (Point{100 + half, 100 + half})) << "grow " << grow;
        // The name stays centred in it.
        const Calls texts = scene.canvas.callsOf(CallKind::TextOut);
        ASSERT_FALSE(texts.empty());
        const CanvasCall &name = texts.back();
        const int width = static_cast<int>(c.state.size()) * RecordingCanvas::CharWidth;
        // For {A,B,C}, 42 pixels wide, this gives 75 + (50 - 42) / 2 = 79 when grown and 85 + (30
        // - 42) / 2 = 79 when not: growing moves the border, never the text.
        EXPECT_EQ(name.points[0].x, 100 - half + (2 * half - width) / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, GrowTest,
    testing::Values(
        // A circle holds the name's box by its diagonal: 30 by 13 pixels need 33, and 4 more.
        GrowCase{"set_in_a_circle", "{B,#}", "2", CallKind::Ellipse, 19},
        // A square's side is the name's width and 8 more: 42 + 8.
        GrowCase{"set_in_a_square", "{A,B,C}", "1", CallKind::Rectangle, 25},
        GrowCase{"one_letter_keeps_its_size", "A", "2", CallKind::Ellipse, 15},
        GrowCase{"short_name_in_a_square_keeps_its_size", "q1", "1", CallKind::Rectangle, 15}),
    [](const testing::TestParamInfo<GrowCase> &info) { return std::string(info.param.name); });

// An arrow into a grown circle ends at its border, not inside it.
TEST(DrawDiagram, ArrowEndsAtTheBorderOfAGrownState) {
    // The edge runs to the right along y = 100, so the largest x among the arrow heads is its tip.
    // The start arrow's head lies further left, at the state at x = 40.
    const auto tipOf = [](bool grow) {
        Scene scene;
        scene.addState("S", "2", "40", "100");
        scene.addState("{B,#}", "2", "200", "100");
        scene.addEdge("S", "a", "{B,#}");
        scene.drawGrown(grow);
        int tip = 0;
        for (const CanvasCall &c : scene.canvas.callsOf(CallKind::Polygon))
            for (const Point &p : c.points)
                tip = std::max(tip, p.x);
        return tip;
    };
    // S keeps its size in both drawings, so the tip moves by exactly what the target's radius
    // gains, 4 pixels to the left.
    EXPECT_EQ(tipOf(true), tipOf(false) - (19 - 15));
}

} // namespace
} // namespace rgfa
