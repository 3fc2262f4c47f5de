// JFLAP documents into grammars and positions, and pictures back into documents.

#include "analysis/grammar.h"
#include "export/jffwriter.h"
#include "jflap/jflap.h"
#include "layout/savedlayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace rgfa {
namespace {

using Lines = std::vector<std::string>;
using Kind = JflapProblem::Kind;
using Document = JflapDocument;

Document automaton(std::vector<Document::State> states,
                   std::vector<Document::Transition> transitions) {
    Document document;
    document.type = Document::Type::Automaton;
    document.line = 2;
    document.states = std::move(states);
    document.transitions = std::move(transitions);
    return document;
}

// The values are listed in the order of the fields of Document::State, so a change of that order
// must be followed here. Note that initial comes before accepting in the arguments, and that a
// line of 0 is left where a case does not check lines.
Document::State state(std::string id, std::string name, float x, float y, bool initial = false,
                      bool accepting = false, int line = 0) {
    return {std::move(id), std::move(name), x, y, true, initial, accepting, line};
}

Document grammar(std::vector<std::pair<std::string, std::string>> productions) {
    Document document;
    document.type = Document::Type::Grammar;
    document.line = 2;
    int line = 3;
    for (auto &[left, right] : productions)
        document.productions.push_back({left, right, line++});
    return document;
}

// The lines are expected in the order in which each left side first appears in the document, not
// in alphabetical order.
struct GrammarCase {
    const char *name;
    Document document;
    Lines lines;
};

class JflapGrammar : public ::testing::TestWithParam<GrammarCase> {};

// A reported problem ends the test at once, since the lines would then say nothing. A grammar
// without renamed symbols carries no places, so no layout may come with it.
TEST_P(JflapGrammar, BecomesTheseLines) {
    const JflapImport imported = importJflap(GetParam().document);
    ASSERT_FALSE(imported.problem) << imported.problem.subject;
    EXPECT_EQ(imported.lines, GetParam().lines);
    EXPECT_FALSE(imported.layout);
}

// In the first case S->aS appears twice and is written once, the later S->bA joins the line of the
// first S, and the empty right side of A becomes "#". The last case keeps B in front of A, because
// the first line's left side is the start symbol.
INSTANTIATE_TEST_SUITE_P(
    Files, JflapGrammar,
    ::testing::Values(GrammarCase{"RightLinearGroupedByLeftSide",
                                  grammar({{"S", "aS"}, {"A", ""}, {"S", "bA"}, {"S", "aS"}}),
                                  {"S->aS|bA", "A->#"}},
                      GrammarCase{"LeftLinearWithUnitAndWord",
                                  grammar({{"S", "Sa"}, {"S", "A"}, {"A", "abc"}}),
                                  {"S->Sa|A", "A->abc"}},
                      GrammarCase{"StartIsTheFirstLeftSide",
                                  grammar({{"B", "a"}, {"A", "bB"}}),
                                  {"B->a", "A->bB"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The layout starts with the picture's width and height. In these cases each is the farthest place
// plus a margin of 35, but at least 284 and at most 2000: a rightmost "#" at 420 gives 455, while
// one at 220 would give 255 and so gets 284.
struct AutomatonCase {
    const char *name;
    Document document;
    Lines lines;
    SavedLayout layout;
};

class JflapAutomaton : public ::testing::TestWithParam<AutomatonCase> {};

// The layout is dereferenced only after the assertion that it exists. On a mismatch its text form
// is printed, which is easier to compare with the case than the raw structure.
TEST_P(JflapAutomaton, BecomesTheseLinesAndPlaces) {
    const AutomatonCase &c = GetParam();
    const JflapImport imported = importJflap(c.document);
    ASSERT_FALSE(imported.problem) << imported.problem.subject;
    EXPECT_EQ(imported.lines, c.lines);
    ASSERT_TRUE(imported.layout);
    EXPECT_EQ(*imported.layout, c.layout) << layoutText(*imported.layout);
}

// In the first case the label "bc" needs a state D between B (200, 60) and C (340, 120), placed
// halfway at (270, 90), and "#" stands 80 to the right of C at 420. In the second, S at (-40, 20)
// is moved to the margin (35, 35), so every place shifts by (75, 15). In the shrunk case "#"
// counts in the span: 3860 + 80 = 3940 is pressed into the 1930 between the margins, which puts B
// at 35 + 1890 = 1925 and "#" at 1965.
INSTANTIATE_TEST_SUITE_P(
    Files, JflapAutomaton,
    ::testing::Values(
        // No accepting state without moves: "#" is placed right of the others.
        AutomatonCase{
            "ChainAndEmptyMove",
            automaton({state("0", "q0", 60, 120, true), state("1", "q1", 200.5f, 60),
                       state("2", "q2", 340, 120, false, true)},
                      {{"0", "1", "a"}, {"1", "2", "bc"}, {"0", "2", ""}, {"2", "2", "a"}}),
            {"A->aB|C", "B->bD", "C->aC|#", "D->cC"},
            {455,
             284,
             {{"A", 60, 120}, {"B", 200, 60}, {"C", 340, 120}, {"D", 270, 90}, {"#", 420, 120}},
             {}}},
        // Letters are kept; the accepting state without moves out is "#"; the layout is moved
        // in from beyond the corner.
        AutomatonCase{
            "LettersKeptSinkIsFinal",
            automaton({state("7", "S", -40, 20, true), state("8", "B", 100, 20),
                       state("9", "done", 240, 90, false, true)},
                      {{"7", "8", "a"}, {"8", "8", "b"}, {"8", "9", "c"}, {"7", "9", ""}}),
            {"S->aB|#", "B->bB|c"},
            {350, 284, {{"S", 35, 35}, {"B", 175, 35}, {"#", 315, 105}}, {}}},
        // The initial state stays first even when the file lists it later; a repeated letter
        // name gives way to a free letter.
        AutomatonCase{
            "InitialFirstAndRepeatedNames",
            automaton({state("a", "A", 100, 100, false, true), state("b", "A", 200, 100, true)},
                      {{"b", "a", "x"}, {"a", "b", "y"}}),
            {"A->xB", "B->yA|#"},
            {315, 284, {{"A", 200, 100}, {"B", 100, 100}, {"#", 280, 100}}, {}}},
        // A state without moves that does not accept would be a rule without alternatives:
        // it goes, with the moves into it, and so does the state whose only move led there.
        AutomatonCase{
            "DeadEndsLeftOut",
            automaton({state("0", "q0", 60, 60, true), state("1", "dead", 140, 60),
                       state("2", "before", 140, 140), state("3", "end", 220, 60, false, true)},
                      {{"0", "1", "a"}, {"0", "2", "b"}, {"2", "1", "a"}, {"0", "3", "c"}}),
            {"A->c"},
            {284, 284, {{"A", 60, 60}, {"#", 220, 60}}, {}}},
        // Dead ends listed in the order of the chain into them go all the same; a loop of
        // states with moves stays, as each has a move left, beside a word that is accepted.
        AutomatonCase{
            "DeadEndChainInItsOrderGoesLoopStays",
            automaton({state("0", "q0", 60, 60, true), state("1", "c1", 140, 60),
                       state("2", "c2", 220, 60), state("3", "c3", 300, 60),
                       state("4", "end", 60, 140, false, true), state("5", "l1", 140, 140),
                       state("6", "l2", 220, 140)},
                      {{"0", "1", "a"},
                       {"1", "2", "a"},
                       {"2", "3", "a"},
                       {"0", "4", "c"},
                       {"0", "5", "b"},
                       {"5", "6", "b"},
                       {"6", "5", "b"}}),
            {"A->c|bB", "B->bC", "C->bB"},
            {284, 284, {{"A", 60, 60}, {"B", 140, 140}, {"C", 220, 140}, {"#", 60, 140}}, {}}},
        // A layout wider than the largest picture is shrunk into it.
        AutomatonCase{
            "ShrunkIntoTheLargestPicture",
            automaton({state("0", "p", 0, 0, true), state("1", "r", 3860, 0, false, true)},
                      {{"0", "1", "a"}, {"1", "1", "a"}}),
            {"A->aB", "B->aB|#"},
            {2000, 284, {{"A", 35, 35}, {"B", 1925, 35}, {"#", 1965, 35}}, {}}},
        // A layout that fits but lies past the largest picture is moved back into it.
        AutomatonCase{
            "MovedBackFromPastTheLargestPicture",
            automaton({state("0", "p", 5000, 100, true), state("1", "r", 5100, 100, false, true)},
                      {{"0", "1", "a"}, {"1", "1", "a"}}),
            {"A->aB", "B->aB|#"},
            {2000, 284, {{"A", 1785, 100}, {"B", 1885, 100}, {"#", 1965, 100}}, {}}},
        // A chain between places at the ends of the float range: its state once stood at a
        // place that overflowed, and the picture's places came out of no number.
        AutomatonCase{
            "ChainBetweenTheEndsOfTheFloats",
            automaton({state("0", "p", 3e38f, 60, true), state("1", "r", -3e38f, 60, false, true)},
                      {{"0", "1", "ab"}}),
            {"A->aB", "B->b"},
            {2000, 284, {{"A", 1965, 60}, {"B", 1000, 60}, {"#", 35, 60}}, {}}},
        // Places far past any int: once cast without a bound.
        AutomatonCase{"PlacesPastAnyNumberOfPixels",
                      automaton({state("0", "p", 1e30f, 1e30f, true),
                                 state("1", "r", 1e30f, -1e30f, false, true)},
                                {{"0", "1", "a"}, {"1", "1", "a"}}),
                      {"A->aB", "B->aB|#"},
                      {2000, 2000, {{"A", 1965, 1965}, {"B", 1965, 35}, {"#", 1965, 35}}, {}}}),
    [](const auto &info) { return std::string(info.param.name); });

struct ProblemCase {
    const char *name;
    Document document;
    Kind kind;
    int line;
};

class JflapProblemOf : public ::testing::TestWithParam<ProblemCase> {};

// An import that reports a problem must hand out no lines, so a caller cannot load half a grammar
// by mistake.
TEST_P(JflapProblemOf, IsFoundWithItsLine) {
    const JflapImport imported = importJflap(GetParam().document);
    EXPECT_EQ(imported.problem.kind, GetParam().kind);
    EXPECT_EQ(imported.problem.line, GetParam().line);
    EXPECT_TRUE(imported.lines.empty());
}

// A chain of `count` states, each moving on to the next, the last accepting with a loop: each
// needs a letter of its own.
Document manyStates(int count) {
    std::vector<Document::State> states;
    std::vector<Document::Transition> moves;
    for (int i = 0; i < count; ++i) {
        states.push_back(state(std::to_string(i), "", 50, 50, i == 0, i == count - 1));
        // The minimum turns the last state's move back onto itself. Without that loop the last
        // state would be an accepting one without moves, which becomes "#" and takes no letter,
        // and the chain would need one letter fewer than count.
        moves.push_back({std::to_string(i), std::to_string(std::min(i + 1, count - 1)), "a"});
    }
    return automaton(states, moves);
}

// An accepting state with a loop on each of 27 signs that are no letters, and on "a": only 25
// letters are free for 27 symbols.
Document manySymbols() {
    // The letter "a" belongs to the file itself and is kept, which is what brings the free letters
    // down from 26 to 25.
    std::vector<Document::Transition> moves{{"0", "0", "a"}};
    // Ten digits and sixteen signs make 26 symbols, still one short of the 27 that the case needs.
    const std::string signs = "0123456789!$%*+-.:;=?@^_~|";
    for (const char c : signs)
        moves.push_back({"0", "0", std::string(1, c)});
    // This symbol takes two bytes in UTF-8, so it cannot go through the loop over single chars. It
    // must be counted as one symbol, not as two.
    moves.push_back({"0", "0", "\xCE\xB1"}); // α
    return automaton({state("0", "p", 1, 1, true, true)}, moves);
}

// Where two states clash, the line expected is that of the second, as with 9 for the second
// initial state and 7 for the repeated id. A loop reading 27 letters needs 26 states between its
// ends, which with the state itself makes 27, one more than there are letters. The two NoWord
// cases differ in the dead state: in one it has no move at all, in the other a loop keeps it
// supplied with moves but still leads to no accepting state.
INSTANTIATE_TEST_SUITE_P(
    Files, JflapProblemOf,
    ::testing::Values(
        ProblemCase{"NoInitialState", automaton({state("0", "q", 1, 1, false, true, 4)}, {}),
                    Kind::NoInitialState, 2},
        ProblemCase{"SecondInitialState",
                    automaton({state("0", "p", 1, 1, true, false, 4),
                               state("1", "q", 1, 1, true, false, 9)},
                              {}),
                    Kind::SeveralInitialStates, 9},
        ProblemCase{"RepeatedId",
                    automaton({state("0", "p", 1, 1, true, false, 4),
                               state("0", "q", 1, 1, false, false, 7)},
                              {}),
                    Kind::RepeatedId, 7},
        ProblemCase{"MoveIntoNoState",
                    automaton({state("0", "p", 1, 1, true, false, 4)}, {{"0", "5", "a", 11}}),
                    Kind::UnknownState, 11},
        ProblemCase{"CapitalRead",
                    automaton({state("0", "p", 1, 1, true, true, 4)}, {{"0", "0", "aB", 8}}),
                    Kind::CapitalSymbol, 8},
        ProblemCase{"SpaceInARead",
                    automaton({state("0", "p", 1, 1, true, true, 4)}, {{"0", "0", "a b", 8}}),
                    Kind::BadSymbol, 8},
        ProblemCase{"MoreSymbolsThanFreeLetters", manySymbols(), Kind::TooManySymbols, 2},
        ProblemCase{"NotANumberForAPlace",
                    automaton({state("0", "p", std::nanf(""), 1, true, true, 4)}, {}),
                    Kind::BadNumber, 4},
        ProblemCase{"InfiniteY",
                    automaton({state("0", "p", 1, 1, true, true, 4),
                               state("1", "q", 1, -INFINITY, false, true, 6)},
                              {{"0", "1", "a"}}),
                    Kind::BadNumber, 6},
        ProblemCase{"TwentySevenStates", manyStates(27), Kind::TooManyStates, 2},
        ProblemCase{
            "ChainsPastTheLetters",
            automaton({state("0", "p", 1, 1, true, true)}, {{"0", "0", std::string(27, 'a')}}),
            Kind::TooManyStates, 2},
        ProblemCase{"NoProductions", grammar({}), Kind::NoProductions, 2},
        ProblemCase{
            "InitialLeadsOnlyToADeadEnd",
            automaton({state("0", "p", 1, 1, true), state("1", "q", 1, 1)}, {{"0", "1", "a"}}),
            Kind::NoWord, 2},
        ProblemCase{"DeadCycleAcceptsNoWord",
                    automaton({state("0", "p", 1, 1, true), state("1", "q", 1, 1)},
                              {{"0", "1", "a"}, {"1", "1", "a"}}),
                    Kind::NoWord, 2},
        ProblemCase{"TwoNonterminals", grammar({{"S", "a"}, {"S", "AB"}}), Kind::BadProduction, 4},
        ProblemCase{"NonterminalInTheMiddle", grammar({{"S", "aBc"}}), Kind::BadProduction, 3},
        ProblemCase{"LongLeftSide", grammar({{"SA", "a"}}), Kind::BadProduction, 3},
        ProblemCase{"SpaceInAProduction", grammar({{"S", "a S"}}), Kind::BadSymbol, 3}),
    [](const auto &info) { return std::string(info.param.name); });

// The refusal names how many symbols want a letter and how many letters are free: all of the
// file's symbols, also those given a letter before the letters ran out. A word of several such
// symbols counts each of them once.
TEST(JflapProblemOf, TooManySymbolsCountsEverySymbolThatIsNoLetter) {
    Document document = manySymbols();
    // This word adds nothing to the count, as "0" and α are already among the 27. Its "z" is a
    // letter the file now uses, so together with "a" it leaves 26 - 2 = 24 letters free.
    document.transitions.push_back({"0", "0", "0\xCE\xB1z"});
    const JflapImport imported = importJflap(document);
    ASSERT_EQ(imported.problem.kind, Kind::TooManySymbols);
    EXPECT_EQ(imported.problem.count, 27u); // 26 signs and α
    EXPECT_EQ(imported.problem.limit, 24u); // a and z are the file's own
}

// An accepting state without moves becomes "#" and stands at the end of the places, so it is not
// among the leading ones. In the case with a way through a third state, q0 and q1 come first and
// q2 is "#", which gives 2.
struct ChainCase {
    const char *name;
    Document document;
    std::size_t named; //!< the places of the file's own states, which come first, and "#"
};

class JflapChain : public ::testing::TestWithParam<ChainCase> {};

// The states a longer label's chain adds stand apart from every state and from each other:
// they were once put on the straight way between the ends, which for a loop is the state
// itself and for a label each way is the same place twice.
TEST_P(JflapChain, StatesStandClearOfEveryOther) {
    // The test looks at every pair of places in which at least one belongs to a state added for a
    // longer label. It relies on the import listing the file's own states before the added ones.
    const JflapImport imported = importJflap(GetParam().document);
    ASSERT_FALSE(imported.problem) << imported.problem.subject;
    ASSERT_TRUE(imported.layout);
    const auto &places = imported.layout->places;
    // Tells an added state by its position in the list, since its name is a letter like that of
    // any other state. The "#" has to be excluded by name because it follows the added states.
    const auto chain = [&](std::size_t k) {
        return k >= GetParam().named && places[k].name != "#";
    };
    // Without an added state at this index the loops below could pass without comparing anything,
    // so each case needs a label of more than one letter.
    ASSERT_TRUE(chain(GetParam().named));
    // Starting b after a visits each pair once and never compares a place with itself. Pairs of
    // the file's own states are skipped, because the file may put them as close as it likes, even
    // on the same spot.
    for (std::size_t a = 0; a < places.size(); ++a)
        for (std::size_t b = a + 1; b < places.size(); ++b)
            if (chain(a) || chain(b)) {
                // The distance is measured between the two places, and 35 itself is still
                // accepted. The check does not end the test, so one run lists all the pairs that
                // are too close, with the layout beside them.
                EXPECT_GE(std::hypot(places[a].x - places[b].x, places[a].y - places[b].y), 35)
                    << places[a].name << " and " << places[b].name << "\n"
                    << layoutText(*imported.layout);
            }
}

// Each case makes the plain halfway point unusable. Labels "ab", "cd" and "ef" between the same
// two states would all put their added state at (200, 100), and in the case with a third state q1
// already stands there. Ends 10 apart leave no room between them. In the last case two labels of
// four letters and a loop of two add 3 + 3 + 1 = 7 states around a single point.
INSTANTIATE_TEST_SUITE_P(
    Files, JflapChain,
    ::testing::Values(
        ChainCase{
            "LoopOfThreeLetters",
            automaton({state("0", "q0", 100, 100, true), state("1", "q1", 220, 100, false, true)},
                      {{"0", "0", "abc"}, {"0", "1", "a"}}),
            2},
        ChainCase{"LoopOfManyLettersOnTheAcceptingState",
                  automaton({state("0", "q0", 100, 100, true, true)}, {{"0", "0", "abcdefgh"}}), 1},
        ChainCase{
            "LabelsBothWaysBetweenOnePair",
            automaton({state("0", "q0", 100, 100, true), state("1", "q1", 300, 100, false, true)},
                      {{"0", "1", "ab"}, {"1", "0", "cd"}, {"0", "1", "ef"}}),
            2},
        ChainCase{"WayThroughAThirdState",
                  automaton({state("0", "q0", 100, 100, true), state("1", "q1", 200, 100),
                             state("2", "q2", 300, 100, false, true)},
                            {{"0", "2", "ab"}, {"0", "1", "a"}, {"1", "2", "b"}}),
                  2},
        ChainCase{
            "EndsCloserThanAState",
            automaton({state("0", "q0", 100, 100, true), state("1", "q1", 110, 100, false, true)},
                      {{"0", "1", "abc"}}),
            1},
        ChainCase{"EveryStateOnOnePlace",
                  automaton({state("0", "q0", 0, 0, true), state("1", "q1", 0, 0, false, true)},
                            {{"0", "1", "abcd"}, {"1", "0", "abcd"}, {"1", "1", "ab"}}),
                  2}),
    [](const auto &info) { return std::string(info.param.name); });

// The renamings are listed in the order in which letters were given out, each as the new letter
// and the symbol it stands for.
struct RenamingCase {
    const char *name;
    Document document;
    Lines lines;
    std::vector<SymbolRenaming> renamed;
};

class JflapRenaming : public ::testing::TestWithParam<RenamingCase> {};

// Symbols that are no letters become free letters in the order they appear, kept in the layout
// beside the grammar; λ and ε are the empty word.
TEST_P(JflapRenaming, GivesFreeLettersKeptInTheLayout) {
    // Checks the renaming as the import reports it and again as the layout stores it, then makes
    // sure that the layout still belongs to the grammar that came out.
    const RenamingCase &c = GetParam();
    const JflapImport imported = importJflap(c.document);
    ASSERT_FALSE(imported.problem) << imported.problem.subject;
    EXPECT_EQ(imported.lines, c.lines);
    EXPECT_EQ(imported.renamed, c.renamed);
    // Without renamed symbols there is nothing that a layout would have to keep, so the checks on
    // it are left out.
    if (c.renamed.empty())
        return;
    // A grammar document has no places and normally gets no layout. Once symbols are renamed it
    // must have one all the same, as the layout is what carries the symbols along.
    ASSERT_TRUE(imported.layout);
    EXPECT_EQ(imported.layout->symbols, c.renamed);
    // The layout is held against the state table that analysing the imported lines produces, and a
    // default LayoutIssue means that nothing is wrong. This would catch a layout whose states are
    // not those of the grammar.
    Automaton tables;
    analyse(imported.lines, tables);
    EXPECT_EQ(layoutFit(*imported.layout, tables.stateTable), LayoutIssue{});
}

// In the first case "1" is met before "0". The letter "a" is taken by the file although it appears
// only in the second move, so "1" becomes b and "0" becomes c, and the later "1" gets b again. In
// the second case the word "01" becomes "ab" first and is then split by the added state C, giving
// A->aC and C->bB.
INSTANTIATE_TEST_SUITE_P(
    Files, JflapRenaming,
    ::testing::Values(
        RenamingCase{
            "DigitsAfterTheLettersUsed",
            automaton({state("0", "q0", 50, 50, true), state("1", "q1", 150, 50, false, true)},
                      {{"0", "1", "1"}, {"0", "0", "a"}, {"1", "1", "0"}, {"1", "1", "1"}}),
            {"A->bB|aA", "B->cB|bB|#"},
            {{'b', "1"}, {'c', "0"}}},
        RenamingCase{
            "WordOfDigitsIsAChain",
            automaton({state("0", "q0", 50, 50, true), state("1", "q1", 250, 50, false, true)},
                      {{"0", "1", "01"}, {"1", "1", "0"}}),
            {"A->aC", "B->aB|#", "C->bB"},
            {{'a', "0"}, {'b', "1"}}},
        RenamingCase{"LambdaAndEpsilonAreTheEmptyWord",
                     automaton({state("0", "q0", 50, 50, true), state("1", "q1", 150, 50),
                                state("2", "q2", 250, 50, false, true)},
                               {{"0", "1", "\xCE\xBB"}, {"1", "2", "\xCE\xB5"}, {"2", "2", "a"}}),
                     {"A->B", "B->C", "C->aC|#"},
                     {}},
        RenamingCase{"SignsAndOtherAlphabets",
                     automaton({state("0", "q0", 50, 50, true, true)},
                               {{"0", "0", "+"}, {"0", "0", "\xCE\xB1"}}),
                     {"A->aA|bA|#"},
                     {{'a', "+"}, {'b', "\xCE\xB1"}}},
        RenamingCase{"GrammarOfDigitsGetsTheGridsLayout",
                     grammar({{"S", "0S"}, {"S", "1"}, {"S", "\xCE\xBB"}}),
                     {"S->aS|b|#"},
                     {{'a', "0"}, {'b', "1"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// The counterpart of the case with 27 states: 26 use up the alphabet exactly. Each state has a
// move, so each gives a line of its own and none is turned into "#".
TEST(JflapAutomaton, TwentySixStatesStillFit) {
    const JflapImport imported = importJflap(manyStates(26));
    EXPECT_FALSE(imported.problem);
    EXPECT_EQ(imported.lines.size(), 26u);
}

// Places the states of an import's grammar by its layout, as loading the grammar does.
Automaton placed(const JflapImport &imported) {
    // The order matters: analysing the lines creates the rows of the state table, and only then
    // can the layout be fitted and its places be written into them.
    Automaton tables;
    analyse(imported.lines, tables);
    // GoogleTest's ASSERT macros need a function that returns nothing, so the missing layout is
    // recorded with EXPECT and the function then returns by hand, before the layout is
    // dereferenced.
    EXPECT_TRUE(imported.layout);
    if (!imported.layout)
        return tables;
    // The fit is checked before the places are applied, so that a mismatch shows up here and not
    // as a strange picture later in the calling test.
    EXPECT_EQ(layoutFit(*imported.layout, tables.stateTable), LayoutIssue{});
    applyLayout(*imported.layout, tables.stateTable);
    return tables;
}

TEST(JflapPicture, AnImportedAutomatonComesBackWithTheSameGrammarAndPlaces) {
    // The label "bc" makes the first import add a state, and q2 accepts while having moves, so "#"
    // gets a place of its own. Both are ordinary states in the picture, which makes the way back
    // harder than for a plain automaton.
    const JflapImport first = importJflap(automaton(
        {state("0", "q0", 60, 120, true), state("1", "q1", 200, 60),
         state("2", "q2", 340, 120, false, true)},
        {{"0", "1", "a"}, {"1", "2", "bc"}, {"0", "2", ""}, {"2", "2", "a"}, {"2", "0", "b"}}));
    ASSERT_FALSE(first.problem);
    const Automaton tables = placed(first);
    // The document is built from the filled tables alone and takes nothing from the first import
    // directly. Whatever the second import finds must therefore have passed through the diagram.
    const Document picture = planJflap(planDiagram(tables.stateTable, tables.transitionTable));
    const JflapImport second = importJflap(picture);
    ASSERT_FALSE(second.problem);
    // The grammar comes back unchanged because the picture's states are already named by single
    // letters, which an import keeps, and because "#" is again an accepting state without moves.
    EXPECT_EQ(second.lines, first.lines);
    ASSERT_TRUE(second.layout);
    EXPECT_EQ(second.layout->places, first.layout->places);
}

TEST(JflapPicture, EdgesIntoNoStateAreLeftOutAndLabelsSplit) {
    Automaton tables;
    // Neither B nor Z has a rule, so neither has a state in the picture, and the moves into them
    // must go. What remains are the three ways from A to "#": reading a, reading b and reading
    // nothing.
    analyse({"A->a|b|aB|Z|#"}, tables);
    // The table holds its cells as text, so the places are written as numbers in text form. Rows
    // are set 80 apart to keep the states from covering each other.
    for (int row = 0; row < tables.stateTable.rowCount(); ++row) {
        tables.stateTable.setCell(ColX, row, "40");
        tables.stateTable.setCell(ColY, row, std::to_string(40 + 80 * row));
    }
    const Document picture = planJflap(planDiagram(tables.stateTable, tables.transitionTable));
    ASSERT_EQ(picture.states.size(), 2u);
    EXPECT_TRUE(picture.states[0].initial);
    EXPECT_TRUE(picture.states[1].accepting);
    EXPECT_EQ(picture.states[1].name, "#");
    std::vector<std::string> reads;
    for (const Document::Transition &t : picture.transitions) {
        // States in the picture are identified by their position, so "0" is A and "1" is "#". The
        // names are not used as ids.
        EXPECT_EQ(t.from, "0");
        EXPECT_EQ(t.to, "1");
        reads.push_back(t.read);
    }
    // One move is expected for each symbol, in the order of the alternatives, and the empty
    // alternative comes out as an empty read.
    EXPECT_EQ(reads, (std::vector<std::string>{"a", "b", ""}));
}

TEST(JflapPicture, WithoutAFinalStateTheSquaresAccept) {
    // The DFA window's picture: states named by sets, accepting ones square.
    StateTable states;
    states.setRowCount(2);
    // The columns are name, x, y and kind. No state is named exactly "#", so the kind has to
    // decide: the row with "1" is expected to accept and the row with "2" is not. The "#" within
    // {A,#} is only part of a set's name.
    const char *rows[][4] = {{"{S}", "40", "40", "2"}, {"{A,#}", "120", "40", "1"}};
    for (int row = 0; row < 2; ++row) {
        states.setCell(ColName, row, rows[row][0]);
        states.setCell(ColX, row, rows[row][1]);
        states.setCell(ColY, row, rows[row][2]);
        states.setCell(ColKind, row, rows[row][3]);
    }
    TransitionTable transitions;
    // Transitions refer to states by interned names, so these texts must match the names in the
    // state table exactly.
    transitions.add(transitions.intern("{S}"), "a", transitions.intern("{A,#}"));
    const Document picture = planJflap(planDiagram(states, transitions));
    ASSERT_EQ(picture.states.size(), 2u);
    // Nothing in the tables marks the start besides the order of the rows, so the first row is the
    // one expected to be initial.
    EXPECT_TRUE(picture.states[0].initial);
    EXPECT_FALSE(picture.states[0].accepting);
    EXPECT_TRUE(picture.states[1].accepting);
    EXPECT_EQ(picture.states[1].x, 120);
    ASSERT_EQ(picture.transitions.size(), 1u);
    EXPECT_EQ(picture.transitions[0].read, "a");
}

// The DFA window's picture of an imported grammar moves on letters that stand for the file's
// symbols: the file gets the symbols back.
TEST(JflapPicture, ADfasLettersAreWrittenAsTheImportsSymbols) {
    StateTable states;
    states.setRowCount(2);
    const char *rows[][4] = {{"{S}", "40", "40", "2"}, {"{A}", "120", "40", "1"}};
    for (int row = 0; row < 2; ++row) {
        states.setCell(ColName, row, rows[row][0]);
        states.setCell(ColX, row, rows[row][1]);
        states.setCell(ColY, row, rows[row][2]);
        states.setCell(ColKind, row, rows[row][3]);
    }
    TransitionTable transitions;
    // The label holds two letters, one with a renaming and one without, so that both ways through
    // the writer are taken. The renaming of b has no use in this picture and must not disturb it.
    transitions.add(transitions.intern("{S}"), "a,c", transitions.intern("{A}"));
    const std::string text =
        writeJflap(planDiagram(states, transitions), {nullptr, {{'a', "0"}, {'b', "1"}}});
    // The letter a is written as "0", the symbol it stands for, while c has no entry and stays as
    // it is. The last check makes sure that a was replaced and not merely written in addition to
    // "0".
    EXPECT_NE(text.find("<read>0</read>"), std::string::npos) << text;
    EXPECT_NE(text.find("<read>c</read>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<read>a</read>"), std::string::npos) << text;
}

TEST(JflapPicture, BytesAboveAsciiAreDecodedAndControlsWrittenAsTheirCode) {
    Automaton tables;
    // The grammar is analysed only to get a state table with rows for A and "#". The name and the
    // transitions are then replaced by hand, since a grammar line could not give a state a name
    // with a control character in it.
    analyse({"A->a|\xE9"}, tables);
    for (int row = 0; row < tables.stateTable.rowCount(); ++row) {
        tables.stateTable.setCell(ColX, row, "40");
        tables.stateTable.setCell(ColY, row, std::to_string(40 + 80 * row));
    }
    tables.stateTable.setCell(ColName, 0, "A\x01");
    // The old transitions still start from "A", which no longer names a row, so they are dropped
    // and the move is added again under the new name.
    tables.transitionTable.reset();
    tables.transitionTable.add(tables.transitionTable.intern("A\x01"), "a,\xE9",
                               tables.transitionTable.intern("#"));
    // Windows-1251 reads 0xE9 as "й".
    const ByteDecoder cyrillic = [](unsigned char byte) {
        // Any other byte above ASCII would come out as the replacement character U+FFFD, so a
        // wrongly passed byte would show in the text.
        return byte == 0xE9 ? char32_t{0x439} : char32_t{0xFFFD};
    };
    const std::string text =
        jflapText(planJflap(planDiagram(tables.stateTable, tables.transitionTable), cyrillic));
    // The control character becomes its code in angle brackets, <01>, and the brackets are then
    // escaped like any others in an attribute. The decoded letter U+0439 is expected as its UTF-8
    // bytes D0 B9.
    EXPECT_NE(text.find("name=\"A&lt;01&gt;\""), std::string::npos) << text;
    EXPECT_NE(text.find("<read>\xD0\xB9</read>"), std::string::npos) << text;
    // XML 1.0 does not allow this control character even in escaped form, so the raw byte must not
    // appear anywhere in the text.
    EXPECT_EQ(text.find('\x01'), std::string::npos) << text;
}

TEST(JflapPicture, APlanWithAFaultIsNotWritten) {
    Automaton tables;
    analyse({"A->a"}, tables);
    // Only this cell is no number. The other three places are valid, so the exception can come
    // from nothing else in the tables.
    tables.stateTable.setCell(ColX, 0, "left");
    tables.stateTable.setCell(ColY, 0, "40");
    tables.stateTable.setCell(ColX, 1, "120");
    tables.stateTable.setCell(ColY, 1, "40");
    EXPECT_THROW(writeJflap(planDiagram(tables.stateTable, tables.transitionTable)),
                 std::runtime_error);
}

// For a text without a problem the line and the count are both expected to be 0. Otherwise the
// count is the number that went past the limit.
struct MarkupCase {
    const char *name;
    std::string text;
    Kind kind;
    int line;
    std::size_t count;
};

class JflapMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(JflapMarkup, IsLookedThroughBeforeAnyReader) {
    // The function gets the raw text and no parsed document, so it has to tell tags, quoted
    // values, comments and sections apart by itself.
    const JflapProblem problem = crowdedElement(GetParam().text);
    EXPECT_EQ(problem.kind, GetParam().kind) << problem.subject;
    EXPECT_EQ(problem.line, GetParam().line);
    EXPECT_EQ(problem.count, GetParam().count);
}

// Each attribute gets a name of its own, as XML forbids the same name twice on one element. A
// count of 2 gives " a0='1' a1='1'", with the leading space that separates it from the tag's name.
std::string attributes(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "='1'";
    return text;
}

std::string repeated(const std::string &part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// The limit is 256 for attributes and for depth, and 256 itself still passes. Quoted values may
// hold "=" and even ">" without adding attributes or ending the tag. In the depth case the outer s
// and 256 nested elements make 257, and none of them is closed, so the depth must be noticed from
// the opening tags alone. The last text has 2000 elements inside s but never goes deeper than 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, JflapMarkup,
    ::testing::Values(
        MarkupCase{"AttributesAtTheLimit", "<s>\n<note" + attributes(256) + "/></s>", Kind::None, 0,
                   0},
        MarkupCase{"AttributesPastTheLimit", "<s>\n\n<note" + attributes(257) + "/></s>",
                   Kind::CrowdedElement, 3, 257},
        MarkupCase{"EqualSignsInValuesAreNoAttributes",
                   "<s><state id=\"" + repeated("=", 1000) + "\" name='=>='/></s>", Kind::None, 0,
                   0},
        MarkupCase{"CommentsAndSectionsArePassedOver",
                   "<s><!-- <a " + repeated("b= ", 300) + "> --><![CDATA[<c " +
                       repeated("d= ", 300) + ">]]><?p " + repeated("e= ", 300) + "?></s>",
                   Kind::None, 0, 0},
        MarkupCase{"DepthAtTheLimit", repeated("<a>", 256) + repeated("</a>", 256), Kind::None, 0,
                   0},
        MarkupCase{"DepthPastTheLimit", "<s>\n" + repeated("<a>", 256), Kind::DeepElement, 2, 257},
        MarkupCase{"ElementsSideBySideAreNoDepth", "<s>" + repeated("<a></a><b/>", 1000) + "</s>",
                   Kind::None, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JflapText, EscapesNamesAndWritesEmptyReads) {
    // A single state covers all the special forms: its name holds three characters that need
    // escaping, its x has a fraction, it is both initial and accepting, and its loop reads
    // nothing. The empty read, like the two marks, is written as an element without content.
    Document document = automaton({state("0", "a<&\"b", 1.5f, 2, true, true)}, {{"0", "0", ""}});
    const std::string text = jflapText(document);
    EXPECT_NE(text.find("name=\"a&lt;&amp;&quot;b\""), std::string::npos) << text;
    EXPECT_NE(text.find("<x>1.5</x>"), std::string::npos) << text;
    EXPECT_NE(text.find("<read/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<initial/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<final/>"), std::string::npos) << text;
}

} // namespace
} // namespace rgfa
