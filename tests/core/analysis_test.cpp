/*
 * Checks how the analysis turns rule lines into a state table, a transition table, the grammar
 * fields and a log entry. Small helpers copy rows and columns into plain vectors, so that one
 * comparison covers contents and order together. Parameterised suites feed short grammars, many of
 * them malformed, to one builder each, while tests on an Automaton run the whole analysis
 * repeatedly to see what a rebuild resets and what it keeps. The rest covers typed characters,
 * line splitting, UTF-8 and moving a table.
 */
#include "analysis/grammar.h"
#include "analysis/utf8.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace rgfa {
namespace {

const GrammarLines defaultGrammar = {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"};

// Labels stay one comma-joined string, so a comparison also notices a changed order or a repeated
// label. The defaulted operator lets whole vectors of edges be compared.
struct Edge {
    std::string from, to, labels;
    bool operator==(const Edge &) const = default;
};

// gtest finds this by argument-dependent lookup, which is why it stands in the namespace of Edge;
// without it a failed comparison would print raw bytes.
std::ostream &operator<<(std::ostream &os, const Edge &e) {
    return os << "{" << e.from << "->" << e.to << " : " << e.labels << "}";
}

// Copies every row into owned strings, so the result outlives later changes to the table; the move
// test relies on that. Rows keep their order, which the comparisons therefore check too.
std::vector<Edge> edgesOf(const TransitionTable &t) {
    std::vector<Edge> edges;
    for (int r = 0; r < t.count(); ++r)
        edges.push_back({std::string(t.from(r)), std::string(t.to(r)), std::string(t.labels(r))});
    return edges;
}

std::vector<Edge> edgesOf(const GrammarLines &lines) {
    TransitionTable t;
    buildTransitionTable(lines, t);
    return edgesOf(t);
}

std::vector<std::string> column(const StateTable &s, int col) {
    std::vector<std::string> cells;
    for (int r = 0; r < s.rowCount(); ++r)
        cells.emplace_back(s.cell(col, r));
    return cells;
}

TEST(Analysis, DefaultGrammarGivesTheWorkedExample) {
    Automaton a;
    analyse(defaultGrammar, a);
    EXPECT_EQ(a.fields.n, "A,B,C,E");
    EXPECT_EQ(a.fields.t, "a,b,t");
    EXPECT_EQ(a.fields.s, "A");
    const StateTable &s = a.stateTable;
    EXPECT_EQ(column(s, ColIndex), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(column(s, ColName), (std::vector<std::string>{"A", "B", "C", "E", "#"}));
    EXPECT_EQ(column(s, ColKind), (std::vector<std::string>{"1", "2", "2", "2", "1"}));
    EXPECT_EQ(column(s, ColX), (std::vector<std::string>(5, ""))) << "the analysis never places";
    // B->aE|bE|aC|aE opens the row B to E with a, adds b, opens B to C with a, then adds the
    // second aE to the first row: "a,b,a". Labels thus repeat, and rows follow the first
    // occurrence of their pair.
    EXPECT_EQ(edgesOf(a.transitionTable), (std::vector<Edge>{{"A", "#", "#,a"},
                                                             {"A", "B", "a"},
                                                             {"A", "C", "b"},
                                                             {"B", "E", "a,b,a"},
                                                             {"B", "C", "a"},
                                                             {"C", "C", "b"},
                                                             {"C", "E", "b"},
                                                             {"E", "B", "t"}}));
    ASSERT_EQ(a.log.lines().size(), 1u);
    EXPECT_TRUE(
        std::regex_match(a.log.lines()[0], std::regex(R"(\[file1\] \[Time:\d\d:\d\d:\d\d\])")))
        << a.log.lines()[0];
}

struct KindCase {
    const char *line;
    int kind;
};

class ClassifyRuleTest : public testing::TestWithParam<KindCase> {};

TEST_P(ClassifyRuleTest, GivesTheKind) {
    EXPECT_EQ(classifyRule(GetParam().line), GetParam().kind) << GetParam().line;
}

// One alternative of kind 1 decides the line: "aB" alone gives 2, "aB|#" gives 1. "#" counts only
// when it stands alone, so "a#" and "##" give 2, and a byte such as 0xE0 is not taken for a
// letter.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ClassifyRuleTest,
    testing::Values(KindCase{"A->#", 1}, KindCase{"A->a", 1}, KindCase{"A->abc", 1},
                    KindCase{"A->|a", 1}, KindCase{"A->aB", 2}, KindCase{"A->a#", 2},
                    KindCase{"A->##", 2}, KindCase{"A->", 2}, KindCase{"A->a>", 2},
                    KindCase{"A->>a", 1}, KindCase{"A->aB|#", 1}, KindCase{"A->B|aB|Ba", 2},
                    KindCase{"A->aB||b", 1}, KindCase{"A->\xE0", 2}, KindCase{"A->#a|ab", 1}));

// The editor's key filter, shared by the window and the page.
TEST(MayType, TakesTheGrammarsAlphabetAndEditingKeysOnly) {
    // Enter arrives as carriage return 13, while line feed 10 is refused. With char32_t a
    // character past the BMP is a single value.
    const struct {
        const char *name;
        char32_t character;
        bool typed;
    } cases[] = {
        {"upper-case letter", U'Q', true},
        {"lower-case letter", U'z', true},
        {"empty word", U'#', true},
        {"arrow's dash", U'-', true},
        {"arrow's head", U'>', true},
        {"bar", U'|', true},
        {"Enter", 13, true},
        {"Backspace", 8, true},
        {"Delete", 127, true},
        {"digit", U'1', false},
        {"space", U' ', false},
        {"line feed", 10, false},
        {"Cyrillic letter", U'ж', false},
        {"letter beyond ASCII", U'é', false},
        {"character past the BMP", U'😀', false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mayType(c.character), c.typed) << c.name;
}

TEST(AddUniqueSymbol, JoinsOnlyNewSymbols) {
    EXPECT_EQ(addUniqueSymbol("", "a"), "a");
    EXPECT_EQ(addUniqueSymbol("a,b", "b"), "a,b");
    EXPECT_EQ(addUniqueSymbol("a,b", "c"), "a,b,c");
}

struct StateCase {
    const char *name;
    GrammarLines lines;
    std::vector<std::string> names;
    std::string n, t, s;
};

class BuildStateTableTest : public testing::TestWithParam<StateCase> {};

TEST_P(BuildStateTableTest, GivesRowsAndFields) {
    const StateCase &c = GetParam();
    StateTable s;
    GrammarFields f;
    MessageLog log;
    buildStateTable(c.lines, s, f, log);
    EXPECT_EQ(column(s, ColName), c.names);
    EXPECT_EQ(f.n, c.n);
    EXPECT_EQ(f.t, c.t);
    EXPECT_EQ(f.s, c.s);
    EXPECT_EQ(log.lines().size(), 1u) << "every build logs exactly once";
    // The closing row carries its own row number and kind 1 in every case. For the empty grammar
    // it is the only row, so last is 0 and its index "0".
    const int last = s.rowCount() - 1;
    EXPECT_EQ(s.cell(ColIndex, last), std::to_string(last));
    EXPECT_EQ(s.kind(last), "1");
}

// Terms are gathered even from lines that make no row: nothing in NoRuleLines is a rule, yet the
// small letters give "a,b,x,y,z". Rows are not merged, so two rules for A yield "A,A", and the
// start is the left side of the first rule, whatever its letter.
INSTANTIATE_TEST_SUITE_P(
    Rows, BuildStateTableTest,
    testing::Values(
        StateCase{"EmptyGrammar", {}, {"#"}, "", "", ""},
        StateCase{
            "NoRuleLines", {"AB->a", "a->b", "A-a", "A>a", "xyz"}, {"#"}, "", "a,b,x,y,z", ""},
        StateCase{"FirstRuleIsTheStart", {"B->a", "A->b"}, {"B", "A", "#"}, "B,A", "a,b", "B"},
        StateCase{"EmptyAndShortLinesPassedOver",
                  {"A->a", "", "B", "B->b"},
                  {"A", "B", "#"},
                  "A,B",
                  "a,b",
                  "A"},
        StateCase{"RepeatedLeftSide", {"A->a", "A->bA"}, {"A", "A", "#"}, "A,A", "a,b", "A"},
        StateCase{"TermsInOrderOfFirstOccurrence",
                  {"B->cA", "A->ab|c"},
                  {"B", "A", "#"},
                  "B,A",
                  "c,a,b",
                  "B"},
        StateCase{
            "HighBytesAreNoLetters", {"\xC0->a", "A->\xE0\xFFz"}, {"A", "#"}, "A", "a,z", "A"}),
    [](const testing::TestParamInfo<StateCase> &info) { return std::string(info.param.name); });

TEST(BuildStateTable, PositionsBelongToRowNumbersAndSurviveShrinking) {
    Automaton a;
    analyse({"A->a", "B->b", "C->c"}, a);
    for (int r = 0; r < 4; ++r) {
        a.stateTable.setCell(ColX, r, std::to_string(100 + r));
        a.stateTable.setCell(ColY, r, std::to_string(200 + r));
    }
    analyse({"B->b", "C->c"}, a); // the first rule removed
    EXPECT_EQ(column(a.stateTable, ColName), (std::vector<std::string>{"B", "C", "#"}));
    // B stands in row 0 now and so shows 100, which was set while A stood there.
    EXPECT_EQ(column(a.stateTable, ColX), (std::vector<std::string>{"100", "101", "102"}));
    EXPECT_EQ(a.stateTable.x(3), "103") << "the row that dropped out keeps its position";
    analyse({"A->a", "B->b", "C->c"}, a);
    EXPECT_EQ(a.stateTable.y(3), "203") << "and gets it back when the table grows";
    // The log is not cleared by a new analysis, unlike the transitions: three runs, three entries.
    EXPECT_EQ(a.log.lines().size(), 3u);
}

struct EdgeCase {
    const char *name;
    GrammarLines lines;
    std::vector<Edge> edges;
};

class BuildTransitionTableTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(BuildTransitionTableTest, GivesTheEdges) {
    EXPECT_EQ(edgesOf(GetParam().lines), GetParam().edges);
}

// A capital in front turns the edge round: "Ba" in a rule for A runs from B to A, and "BD" does
// the same with D as the label. An alternative without a label gets "#", as A->B shows. "A|a|b"
// has no arrow, so its right side starts at the first bar while the whole line serves as the left
// side.
INSTANTIATE_TEST_SUITE_P(
    Edges, BuildTransitionTableTest,
    testing::Values(
        EdgeCase{"RepeatedLabelsKept", {"A->a|a"}, {{"A", "#", "a,a"}}},
        EdgeCase{"EmptyWordTwice", {"A->#|#"}, {{"A", "#", "#,#"}}},
        EdgeCase{"LabelOrderFollowsAlternatives",
                 {"A->a|#", "B->#|a"},
                 {{"A", "#", "a,#"}, {"B", "#", "#,a"}}},
        EdgeCase{"RightAndLeftLinearGiveOppositeEdges",
                 {"A->aB|Ba"},
                 {{"A", "B", "a"}, {"B", "A", "a"}}},
        EdgeCase{"UnitRuleHasNoLabel", {"A->B"}, {{"A", "B", "#"}}},
        EdgeCase{"TwoLowercaseLetters", {"A->ab"}, {{"A", "b", "a"}}},
        EdgeCase{"TwoUppercaseLetters", {"A->BD"}, {{"B", "A", "D"}}},
        EdgeCase{"EmptyAlternativesGiveNothing",
                 {"A->|a", "B->a||b", "C->a|"},
                 {{"A", "#", "a"}, {"B", "#", "a,b"}, {"C", "#", "a"}}},
        EdgeCase{"NoAlternativesOrTooLong", {"A->", "A->aBc", "A->a>b", "abc"}, {}},
        EdgeCase{"NoRuleLineStillGivesEdges", {"AB->a"}, {{"AB", "#", "a"}}},
        EdgeCase{"LinesWithTheSameLeftSideMerge", {"A->aB", "A->bB"}, {{"A", "B", "a,b"}}},
        EdgeCase{"RightSideStartsAtFirstBar", {"A|a|b"}, {{"A|a|b", "#", "a,b"}}},
        EdgeCase{"OddSingleCharacterHasEmptyTarget", {"A->-"}, {{"A", "", "#"}}},
        EdgeCase{
            "NonLetterFirstGivesNoEdgeAnywhere", {"A->#a|>a|-B", "B->a|#a"}, {{"B", "#", "a"}}},
        EdgeCase{"PairsKeepOrderOfFirstOccurrence",
                 {"A->aB|bC", "B->aA", "A->cB"},
                 {{"A", "B", "a,c"}, {"A", "C", "b"}, {"B", "A", "a"}}}),
    [](const testing::TestParamInfo<EdgeCase> &info) { return std::string(info.param.name); });

TEST(ExtractAlternativePart, LabelsAndTargets) {
    struct Row {
        const char *alternative, *label, *target;
    };
    // Part 1 is the label, part 2 the target. An empty label is what the edges above show as "#".
    // The parts alone do not make an edge: "#a" yields "a" and "#" here, but no row in a
    // transition table.
    for (const Row &r :
         {Row{"a", "a", "#"}, Row{"#", "", "#"}, Row{"B", "", "B"}, Row{"aB", "a", "B"},
          Row{"Ba", "a", "B"}, Row{"#a", "a", "#"}, Row{"", "", ""}, Row{"-", "", ""},
          Row{"#bc", "", "#"}, Row{"abc", "", ""}}) {
        EXPECT_EQ(extractAlternativePart(r.alternative, 1), r.label) << r.alternative;
        EXPECT_EQ(extractAlternativePart(r.alternative, 2), r.target) << r.alternative;
    }
}

TEST(Analyse, ResetsTheTransitionsEveryTime) {
    Automaton a;
    analyse(defaultGrammar, a);
    analyse(defaultGrammar, a);
    EXPECT_EQ(a.transitionTable.count(), 8);
    // The count alone would not show a missing reset, because a repeated pair joins its old row;
    // the labels would, as "#,a,#,a".
    EXPECT_EQ(a.transitionTable.labels(0), "#,a") << "a second build must not add labels again";
}

// A member-wise move assignment freed the target's pool before the index that lives in it.
TEST(TransitionTable, MoveAssignmentIntoALiveTableFreesItsIndexBeforeItsPool) {
    // The target needs names of its own, so that its index already occupies the pool when the move
    // replaces both.
    TransitionTable target;
    buildTransitionTable(GrammarLines{"P->xQ|yR", "Q->zP"}, target);
    TransitionTable source;
    buildTransitionTable(defaultGrammar, source);
    const auto expected = edgesOf(source);

    target = std::move(source);
    EXPECT_EQ(edgesOf(target), expected);
    EXPECT_EQ(target.findRow("A", "B"), 1);
    EXPECT_EQ(target.findRow("P", "Q"), -1) << "the old names went with the old index";
    // The moved index keeps working in the moved pool.
    target.add(target.intern("E"), "u", target.intern("A"));
    EXPECT_EQ(target.labels(target.findRow("E", "A")), "u");

    source = std::move(target); // a moved-from table takes a table again
    // E to A was a new pair, as the default grammar only has E to B, hence one row more than the
    // eight copied.
    EXPECT_EQ(source.count(), static_cast<int>(expected.size()) + 1);
}

TEST(SplitLines, EveryLineEndEndsALine) {
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (GrammarLines{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n"), (GrammarLines{"a"}));
    EXPECT_EQ(splitLines("a\n\nb"), (GrammarLines{"a", "", "b"}));
    EXPECT_EQ(splitLines("\r\r"), (GrammarLines{"", ""}));
    // The length 5 is given because a plain literal would end at the zero byte; the splitter must
    // keep that byte inside the line.
    EXPECT_EQ(splitLines(std::string("A->\0a", 5)), (GrammarLines{std::string("A->\0a", 5)}));
    EXPECT_TRUE(splitLines("").empty());
}

} // namespace
} // namespace rgfa

namespace rgfa {
namespace {

// The page hands the core its text as UTF-8: every character comes back as written, of one to
// four bytes.
TEST(Utf8, DecodesWhatAppendUtf8Writes) {
    // S takes one byte, ε and Ж two, the arrow three and U+1F600 four, so each length of encoding
    // occurs.
    const std::u32string text = U"S→aA|ε Ж\u00A0\U0001F600#";
    std::string utf8;
    for (const char32_t c : text)
        appendUtf8(utf8, c);
    EXPECT_EQ(decodeUtf8(utf8), text);
    EXPECT_EQ(decodeUtf8(""), U"");
}

} // namespace
} // namespace rgfa
