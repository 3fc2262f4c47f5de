#include "arrange/arrange.h"
#include "drawing/diagram.h"
#include "drawing/recordingcanvas.h"
#include "generator/generator.h"
#include "readability/readability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <link.h>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {
namespace {

using Kind = CollisionKind;

// A grammar analysed and placed on the grid of a picture, measured with the recording canvas.
struct Placed {
    explicit Placed(const GrammarLines &lines, int width = 284, int height = 284)
        : width(width), height(height) {
        analyse(lines, automaton);
        drawDiagram({canvas, width, height}, automaton.stateTable, automaton.transitionTable,
                    automaton.log);
    }
    std::vector<Collision> collisions() {
        return findCollisions(automaton.stateTable, automaton.transitionTable, width, height,
                              canvas);
    }
    Arrangement arrange() {
        return arrangeDiagram(automaton.stateTable, automaton.transitionTable, width, height,
                              canvas);
    }

    int width;
    int height;
    Automaton automaton;
    RecordingCanvas canvas;
};

struct ScoreCase {
    const char *name;
    GrammarLines lines;
    std::vector<Collision> expected;
};

class Score : public testing::TestWithParam<ScoreCase> {};

TEST_P(Score, FindsExactlyTheKnownCollisionsOnTheGrid) {
    Placed placed(GetParam().lines);
    EXPECT_EQ(placed.collisions(), GetParam().expected);
}

// Rows of the default grammar: transitions 0 A-># "#,a", 1 A->B, 2 A->C "b", 3 B->E "a,b,a",
// 4 B->C, 5 C->C, 6 C->E, 7 E->B "t" (a bow); states 0 A, 1 B, 2 C, 3 E, 4 #.
INSTANTIATE_TEST_SUITE_P(
    Grammars, Score,
    testing::Values(
        ScoreCase{"DefaultGrammar",
                  {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"},
                  {{Kind::EdgeThroughState, 2, -1, 1, -1}, // A->C runs through B
                   {Kind::EdgeThroughState, 7, -1, 0, -1}, // the bow E->B cuts A's corner
                   {Kind::LabelOnState, 2, -1, 1, -1},     // "b" lies under B
                   {Kind::LabelOnState, 7, -1, 0, -1},     // "t" lies under A
                   {Kind::LabelOnLabel, 3, 0, -1, -1}}},   // "a,b,a" covers "#,a"
        ScoreCase{"EdgeOverTheMiddleState",
                  {"A->aC", "B->b", "C->c"},
                  {{Kind::EdgeThroughState, 0, -1, 1, -1}, {Kind::LabelOnState, 0, -1, 1, -1}}},
        ScoreCase{"LoopLabelOnTheNextArrowsLabel",
                  {"A->aA|bB", "B->b"},
                  {{Kind::LabelOnLabel, 1, 0, -1, -1}}},
        ScoreCase{"NoCollisions", {"A->aB", "B->b"}, {}},
        // The drawing stops at A->Z; C->A, which would run through B, is never drawn.
        ScoreCase{"EdgesAfterTheStopAreNotDrawn", {"A->aZ", "B->b", "C->aA"}, {}},
        ScoreCase{"TenStatesLeaveThePicture",
                  {"A->aB", "B->aC", "C->aD", "D->aE", "E->aF", "F->aG", "G->aH", "H->aI", "I->aJ",
                   "J->a"},
                  {{Kind::StateOutside, -1, -1, 9, -1}, {Kind::StateOutside, -1, -1, 10, -1}}}),
    [](const testing::TestParamInfo<ScoreCase> &info) { return std::string(info.param.name); });

TEST(ScoreGeometry, CountsOverlappingStatesAndFollowsAMovedState) {
    Placed placed({"A->aB", "B->b"});
    DiagramGeometry geometry(placed.automaton.stateTable, placed.automaton.transitionTable, 284,
                             284, placed.canvas);
    EXPECT_EQ(geometry.score(), 0);
    geometry.setPosition(1, {50, 40}); // B over A
    EXPECT_EQ(geometry.collisions(), (std::vector<Collision>{{Kind::LabelOnState, 0, -1, 0, -1},
                                                             {Kind::LabelOnState, 0, -1, 1, -1},
                                                             {Kind::StatesOverlap, -1, -1, 0, 1}}));
    geometry.setPosition(1, {115, 35});
    EXPECT_EQ(geometry.score(), 0);
}

// Moving a state in the geometry must give what a geometry of the moved tables gives: the
// start arrow follows state 0, a bow and a loop follow their ends, and an arrow into a state
// on pixel (0, 0) gains the arrow to the far corner, and loses it when the state leaves.
TEST(ScoreGeometry, AMovedStateGivesWhatTheMovedTablesGive) {
    Placed placed({"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"});
    DiagramGeometry moved(placed.automaton.stateTable, placed.automaton.transitionTable, 284, 284,
                          placed.canvas);
    StateTable states = placed.automaton.stateTable;
    const std::vector<std::pair<int, Point>> steps{
        {1, {0, 0}}, {0, {200, 200}}, {2, {150, 60}}, {3, {40, 120}}, {1, {115, 35}}};
    for (const auto &[row, centre] : steps) {
        moved.setPosition(row, centre);
        states.setCell(ColX, row, std::to_string(centre.x));
        states.setCell(ColY, row, std::to_string(centre.y));
        DiagramGeometry fresh(states, placed.automaton.transitionTable, 284, 284, placed.canvas);
        EXPECT_EQ(moved.collisions(), fresh.collisions()) << "row " << row;
        EXPECT_EQ(moved.extent(), fresh.extent()) << "row " << row;
    }
}

// The start arrow is drawn from the picture's corner wherever its state stands: across the
// diagram it crosses edges and runs through their labels, and each counts; near its own state,
// where the edges that end there meet its head, nothing does.
TEST(ScoreGeometry, CountsWhatTheStartArrowCrossesAndCovers) {
    Placed placed({"A->aB", "B->b"}); // edges 0 A->B "a", 1 B-># "b"; states 0 A, 1 B, 2 #
    DiagramGeometry geometry(placed.automaton.stateTable, placed.automaton.transitionTable, 284,
                             284, placed.canvas);
    geometry.setPositions({{200, 200}, {40, 160}, {160, 40}});
    // B-># runs along x + y = 200, across the arrow's diagonal at (100, 100), its label there.
    EXPECT_EQ(geometry.collisions(),
              (std::vector<Collision>{{Kind::ArrowCrossesEdge, 1, -1, -1, -1},
                                      {Kind::ArrowOnLabel, 1, -1, -1, -1}}));
    // A at the corner: the arrow is short and crosses nothing, though A->B starts beside it.
    geometry.setPositions({{35, 35}, {160, 40}, {40, 160}});
    EXPECT_EQ(geometry.score(), 0);
    // The edge into A along the arrow's own line meets it only at A, which does not count.
    geometry.setPositions({{120, 120}, {220, 220}, {250, 60}});
    EXPECT_EQ(geometry.score(), 0);
}

TEST(ScoreGeometry, FitHoldsEveryStateAndLabelWithTheMargin) {
    Placed placed({"A->aA|bB", "B->b"});
    DiagramGeometry geometry(placed.automaton.stateTable, placed.automaton.transitionTable, 284,
                             284, placed.canvas);
    // The state # at 195 reaches furthest right, A's loop label highest (above A's box).
    const std::optional<PixelBox> extent = geometry.extent();
    ASSERT_TRUE(extent);
    EXPECT_EQ(*extent, (PixelBox{20, 17, 210, 50}));
    EXPECT_EQ(fittedSize(geometry), (Point{230, 70}));

    geometry.setPosition(1, {4000, 35});
    EXPECT_EQ(fittedSize(geometry), (Point{2000, 70}));
}

std::vector<GrammarLines> exampleGrammars() {
    return {{"S->aA|#", "A->bS|b"},
            {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"},
            {"A->aA|bB", "B->bB|aA|#"},
            {"A->Ba|Cb", "B->Ab|#", "C->Ca|a"},
            {"A->aB|bC", "B->aZ", "C->c"}};
}

TEST(Arrange, LeavesNoCollisionOnTheExampleGrammars) {
    for (const GrammarLines &lines : exampleGrammars()) {
        Placed placed(lines);
        const Arrangement a = placed.arrange();
        applyPositions(placed.automaton.stateTable, a.positions);
        placed.width = a.width;
        placed.height = a.height;
        EXPECT_EQ(a.score, 0) << lines.front();
        EXPECT_EQ(placed.collisions(), std::vector<Collision>{}) << lines.front();
    }
}

// Arrange put the start state of this generated grammar far from the corner, its arrow across
// an edge: the score counts the arrow now, and the layouts turned over are tried too.
TEST(Arrange, PutsTheStartStateWhereItsArrowCrossesNothing) {
    Placed placed({"A->cF|c|a", "B->Hb|cD", "C->#|#", "D->", "E->#|a", "F->cG|aE|#|aJ", "G->b|bA",
                   "H->b|#|bA", "I->aE|bF", "J->Da|Fa"});
    const Arrangement a = placed.arrange();
    applyPositions(placed.automaton.stateTable, a.positions);
    placed.width = a.width;
    placed.height = a.height;
    EXPECT_EQ(placed.collisions(), std::vector<Collision>{});
    EXPECT_EQ(a.score, 0);
}

// Of two arrangements as readable, the one whose start state stands nearer the corner wins: a
// state reached by every other one is put first rather than last, its arrow short.
TEST(Arrange, OfLayoutsAsReadableTakesTheShorterStartArrow) {
    Placed placed({"A->aA|bB", "B->aC|bB", "C->aC|bA|#"});
    const Arrangement a = placed.arrange();
    EXPECT_EQ(a.score, 0);
    EXPECT_LT(std::hypot(a.positions[0].x, a.positions[0].y), double(ArrangeStep))
        << a.positions[0].x << "," << a.positions[0].y << " " << a.setting;
}

bool graphvizLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info *info, std::size_t, void *data) {
            if (std::string_view(info->dlpi_name).find("libgvc.so") != std::string_view::npos)
                *static_cast<bool *>(data) = true;
            return 0;
        },
        &found);
    return found;
}

// Linked in, Graphviz was loaded and relocated at every start of both programs, though few
// runs arrange. The check runs in a fresh process, where nothing has arranged yet.
TEST(ArrangeDeathTest, GraphvizIsLoadedByTheFirstArrangementOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (graphvizLoaded())
                std::_Exit(1);
            Placed placed(exampleGrammars().front());
            placed.arrange();
            std::_Exit(graphvizLoaded() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Arrange, KeepsTheMarginsAndTheGridStepAndGrowsThePicture) {
    RandomSequence random;
    Placed placed(generateGrammar(12, 3, random));
    const Arrangement a = placed.arrange();
    ASSERT_EQ(a.positions.size(), 13u);
    applyPositions(placed.automaton.stateTable, a.positions);
    DiagramGeometry geometry(placed.automaton.stateTable, placed.automaton.transitionTable, a.width,
                             a.height, placed.canvas);
    const PixelBox extent = *geometry.extent();
    EXPECT_GE(extent.left, ArrangeMargin);
    EXPECT_GE(extent.top, ArrangeMargin);
    EXPECT_TRUE(extent.left == ArrangeMargin || extent.top == ArrangeMargin);
    // Thirteen states a grid step apart need more than the 284 by 284 picture: it grew to hold
    // everything and shrank nowhere.
    EXPECT_GE(a.width, 284);
    EXPECT_GE(a.height, 284);
    EXPECT_GT(a.width * a.height, 284 * 284);
    EXPECT_LE(extent.right, a.width);
    EXPECT_LE(extent.bottom, a.height);
    EXPECT_EQ(a.score, geometry.score());

    // Each state's nearest neighbour is about a grid step away: half a step at least, and
    // never more than twice the step.
    for (std::size_t i = 0; i < a.positions.size(); ++i) {
        double nearest = 1e9;
        for (std::size_t j = 0; j < a.positions.size(); ++j) {
            if (i != j)
                nearest = std::min(nearest, std::hypot(a.positions[i].x - a.positions[j].x,
                                                       a.positions[i].y - a.positions[j].y));
        }
        EXPECT_GE(nearest, ArrangeStep / 2.0) << i;
        EXPECT_LE(nearest, ArrangeStep * 2.0) << i;
    }
}

// The layout library keeps global state; arrangements run at once on two threads must still
// come out as one alone does, and the same every time.
TEST(Arrange, IsTheSameOnEveryRunAndFromSeveralThreads) {
    RandomSequence random;
    const GrammarLines lines = generateGrammar(10, 3, random);
    Placed placed(lines);
    const Arrangement alone = placed.arrange();
    const auto arrangeCopy = [&lines] { return Placed(lines).arrange(); };
    auto first = std::async(std::launch::async, arrangeCopy);
    auto second = std::async(std::launch::async, arrangeCopy);
    for (const Arrangement &a : {first.get(), second.get(), placed.arrange()}) {
        EXPECT_EQ(a.positions, alone.positions);
        EXPECT_EQ(a.setting, alone.setting);
        EXPECT_EQ(a.width, alone.width);
    }
}

} // namespace
} // namespace rgfa
