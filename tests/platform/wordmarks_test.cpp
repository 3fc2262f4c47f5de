#include "analysis/grammar.h"
#include "marks/wordmarks.h"
#include "rastercanvas.h"
#include "testfont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rgfa {
namespace {

struct MarksCase {
    const char *name;
    const char *grammar;
    const char *word;
    WordMarks marks;
};

void PrintTo(const MarksCase &c, std::ostream *os) {
    *os << c.name;
}

// The picture as it was drawn before each edge and state was kept once: every pass of the word
// drawn, in order.
void drawEveryPass(const Picture &picture, const Automaton &automaton, const LinearGrammar &grammar,
                   const WordCheck &check) {
    if (const std::optional<PathRows> rows =
            shownPath(check, automaton.stateTable, automaton.transitionTable)) {
        drawMarkedPath(picture, automaton.stateTable, automaton.transitionTable, rows->edges,
                       rows->states, PathInk, PathBox);
        return;
    }
    if (stopShown(check, automaton.stateTable, automaton.transitionTable)) {
        const RunTrail trail = check.run->trail();
        const PathRows rows = runRows(grammar, automaton.transitionTable, check.run->automaton(),
                                      trail.states, trail.edges);
        drawMarkedPath(picture, automaton.stateTable, automaton.transitionTable, rows.edges,
                       rows.states, StopInk, StopBox);
    }
}

class WordMarksPicture : public ::testing::TestWithParam<MarksCase> {};

// A word that passes an edge many times draws it once: the picture must stay the one that
// drawing every pass gives, in the window and on the page. It once did not: the first line of
// the first edge kept the diagram's black pen, and only a second pass drew it in the path's
// colour.
TEST_P(WordMarksPicture, IsThePictureOfEveryPassDrawn) {
    const MarksCase &c = GetParam();
    const GrammarLines lines = splitLines(c.grammar);
    const LinearGrammar grammar(lines);
    const WordCheck check = checkWord(grammar, c.word);
    std::vector<QImage> pictures;
    for (const bool everyPass : {true, false}) {
        RasterCanvas canvas(testFont(), 284, 284);
        Automaton automaton;
        const Picture picture{canvas, 284, 284};
        redraw(picture, lines, automaton);
        EXPECT_EQ(wordMarks(automaton, &grammar, check, nullptr), c.marks);
        if (everyPass)
            drawEveryPass(picture, automaton, grammar, check);
        else
            drawWordMarks(picture, automaton, &grammar, check, nullptr);
        pictures.push_back(canvas.image());
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Words, WordMarksPicture,
    ::testing::Values(MarksCase{"loop_passed_often", "S->aS|b", "aaaaaaab", WordMarks::Path},
                      MarksCase{"cycle_passed_often", "S->aA|b\nA->bS", "abababb", WordMarks::Path},
                      MarksCase{"crossing_edges_passed_in_turn", "S->aA|bB|c\nA->aB|bS\nB->aS|bA",
                                "abababbaabc", WordMarks::Path},
                      MarksCase{"left_linear_word_shows_no_path", "S->Aa|b\nA->Sb", "bbababa",
                                WordMarks::None},
                      MarksCase{"refused_word_stopping_after_a_cycle", "S->aA|b\nA->bS", "ababaa",
                                WordMarks::Stop},
                      MarksCase{"no_word", "S->aS|b", "", WordMarks::None}),
    [](const ::testing::TestParamInfo<MarksCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rgfa
