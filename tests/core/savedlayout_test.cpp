// The text of a layout kept beside a grammar, and its fit to the grammar's states.
#include "layout/layout.h"
#include "layout/savedlayout.h"

#include <gtest/gtest.h>

#include <string>

using namespace rgfa;

namespace {

// Only the names are filled in, so the position cells hold nothing usable until placeStates or
// applyLayout writes them. The names become rows in the order given, and layoutFit depends on that
// order.
StateTable tableOf(std::initializer_list<const char *> names) {
    StateTable states;
    states.setRowCount(static_cast<int>(names.size()));
    int row = 0;
    for (const char *name : names)
        states.setCell(ColName, row++, name);
    return states;
}

const std::string Kept = "RG-FA layout 1\nsize 300 200\nstates 3\nA 50 150\nB -20 60\n# 150 100\n";

} // namespace

TEST(SavedLayout, TextReadsBackAsTheSameLayout) {
    const SavedLayout layout{300, 200, {{"A", 50, 150}, {"B", -20, 60}, {"#", 150, 100}}, {}};
    EXPECT_EQ(layoutText(layout), Kept);
    const LayoutReading reading = readLayoutText(Kept);
    EXPECT_EQ(reading.issue.kind, LayoutIssue::Kind::None);
    ASSERT_TRUE(reading.layout);
    EXPECT_EQ(*reading.layout, layout);
}

// The name becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct ReadCase {
    const char *name;
    std::string text;
    LayoutIssue issue;
};

class LayoutText : public testing::TestWithParam<ReadCase> {};

TEST_P(LayoutText, IsReadOrRefusedWithItsIssue) {
    const LayoutReading reading = readLayoutText(GetParam().text);
    // The issue is compared as a whole, so a wrong line or count fails the case even when the kind
    // is right. A layout must come back exactly when the kind is None.
    EXPECT_EQ(reading.issue, GetParam().issue);
    EXPECT_EQ(reading.layout.has_value(), GetParam().issue.kind == LayoutIssue::Kind::None);
}

// Lines are counted from 1, and a missing line is reported by the number it would have had: the
// header alone gives bad(2), where the size line belongs.
LayoutIssue bad(int line) {
    LayoutIssue issue;
    issue.kind = LayoutIssue::Kind::BadLine;
    issue.line = line;
    return issue;
}

LayoutIssue partial(int expected, int found) {
    LayoutIssue issue;
    issue.kind = LayoutIssue::Kind::Partial;
    issue.expected = expected;
    issue.found = found;
    return issue;
}

LayoutIssue notALayout() {
    LayoutIssue issue;
    issue.kind = LayoutIssue::Kind::NotALayout;
    return issue;
}

const LayoutIssue Fine{};
const LayoutIssue NotALayout = notALayout();
const std::string Head = "RG-FA layout 1\nsize 300 200\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutText,
    testing::Values(
        ReadCase{"CrLfLineEnds", "RG-FA layout 1\r\nsize 300 200\r\nstates 1\r\n# 35 35\r\n", Fine},
        ReadCase{"EmptyLinesAfterTheStates", Head + "states 1\n# 35 35\n\n\n", Fine},
        ReadCase{"NoLineBreakAtTheEnd", Head + "states 1\n# 35 35", Fine},
        ReadCase{"EmptyText", "", NotALayout},
        ReadCase{"OtherHeader", "RG-FA layout 2\nsize 300 200\nstates 1\n# 1 1\n", NotALayout},
        ReadCase{"PictureBytes", "\x89PNG\r\n\x1a\n", NotALayout},
        ReadCase{"HeaderAlone", "RG-FA layout 1\n", bad(2)},
        ReadCase{"SizeBelowTheSmallest", "RG-FA layout 1\nsize 4 200\nstates 1\n# 1 1\n", bad(2)},
        ReadCase{"SizeAboveTheLargest", "RG-FA layout 1\nsize 300 2001\nstates 1\n# 1 1\n", bad(2)},
        ReadCase{"SizeWithoutHeight", "RG-FA layout 1\nsize 300\nstates 1\n# 1 1\n", bad(2)},
        ReadCase{"NoStatesLine", Head, bad(3)},
        ReadCase{"NoStatesAtAll", Head + "states 0\n", bad(3)},
        ReadCase{"CountNotANumber", Head + "states many\n# 1 1\n", bad(3)},
        ReadCase{"PositionNotANumber", Head + "states 2\nA 1 1\nB x 1\n", bad(5)},
        ReadCase{"PositionWithAPlus", Head + "states 1\n# +1 1\n", bad(4)},
        ReadCase{"PositionBeyondTheLimit", Head + "states 1\n# 1000001 1\n", bad(4)},
        ReadCase{"PositionBeyondInt", Head + "states 1\n# 1 99999999999\n", bad(4)},
        ReadCase{"TwoSpaces", Head + "states 1\n#  1 1\n", bad(4)},
        ReadCase{"FourWords", Head + "states 1\n# 1 1 1\n", bad(4)},
        ReadCase{"NameWithAControlCharacter", Head + "states 1\n\x01 1 1\n", bad(4)},
        ReadCase{"MoreStatesThanAnnounced", Head + "states 1\n# 1 1\nA 2 2\n", bad(5)},
        ReadCase{"CutAfterTheCount", Head + "states 2\n", partial(2, 0)},
        ReadCase{"CutAfterAState", Head + "states 3\nA 1 1\n", partial(3, 1)},
        ReadCase{"HugeCountCutShort", Head + "states 2000000000\nA 1 1\n", partial(2000000000, 1)},
        ReadCase{"SymbolsOfAnImport", Head + "states 1\n# 1 1\nsymbols 2\na 0\nb \xCE\xBB\n\n",
                 Fine},
        ReadCase{"SymbolsCutShort", Head + "states 1\n# 1 1\nsymbols 2\na 0\n", bad(7)},
        ReadCase{"SymbolOfACapital", Head + "states 1\n# 1 1\nsymbols 1\nA 0\n", bad(6)},
        ReadCase{"LetterRenamedTwice", Head + "states 1\n# 1 1\nsymbols 2\na 0\na 1\n", bad(7)},
        ReadCase{"SymbolWithASpace", Head + "states 1\n# 1 1\nsymbols 1\na 0 1\n", bad(6)},
        ReadCase{"SymbolsTwice", Head + "states 1\n# 1 1\nsymbols 1\na 0\nsymbols 1\nb 1\n",
                 bad(7)},
        ReadCase{"NoSymbolsCounted", Head + "states 1\n# 1 1\nsymbols 0\n", bad(5)}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// The symbols of an imported grammar come after the states, and only when there are some: any
// other layout is the text it always was.
TEST(SavedLayout, SymbolsOfAnImportReadBackAfterTheStates) {
    SavedLayout layout{300, 200, {{"A", 50, 150}, {"#", 150, 100}}, {{'a', "0"}, {'b', "1"}}};
    const std::string text = layoutText(layout);
    EXPECT_EQ(text, Head + "states 2\nA 50 150\n# 150 100\nsymbols 2\na 0\nb 1\n");
    const LayoutReading reading = readLayoutText(text);
    ASSERT_TRUE(reading.layout);
    EXPECT_EQ(*reading.layout, layout);
    // Without symbols the text must end after the states: a line "symbols 0" would be refused on
    // reading.
    layout.symbols.clear();
    EXPECT_EQ(layoutText(layout), Head + "states 2\nA 50 150\n# 150 100\n");
}

TEST(SavedLayout, FitsOnlyTheSameStatesInTheSameOrder) {
    const SavedLayout layout = *readLayoutText(Kept).layout;
    EXPECT_EQ(layoutFit(layout, tableOf({"A", "B", "#"})).kind, LayoutIssue::Kind::None);

    LayoutIssue renamed = layoutFit(layout, tableOf({"A", "C", "#"}));
    EXPECT_EQ(renamed.kind, LayoutIssue::Kind::Stale);
    EXPECT_EQ(renamed.row, 1);
    EXPECT_EQ(renamed.name, "C");
    EXPECT_EQ(renamed.kept, "B");

    // The count is reported ahead of the names: in the longer table row 2 is C where the layout
    // has "#", yet row stays -1, as no single row is to blame. expected is the table's count and
    // found the layout's.
    for (const StateTable &other : {tableOf({"A", "B"}), tableOf({"A", "B", "C", "#"})}) {
        const LayoutIssue counted = layoutFit(layout, other);
        EXPECT_EQ(counted.kind, LayoutIssue::Kind::Stale);
        EXPECT_EQ(counted.row, -1);
        EXPECT_EQ(counted.expected, other.rowCount());
        EXPECT_EQ(counted.found, 3);
    }
}

TEST(SavedLayout, CapturedAndAppliedThroughTheTable) {
    StateTable states = tableOf({"A", "B", "#"});
    // A row the layout pass has not placed yet cannot be kept.
    EXPECT_FALSE(captureLayout(states, 284, 284));
    // At width 284 the three states fit in one row, from 35 in steps of 80: 35, 115, 195. The size
    // in the captured layout is the one passed to captureLayout, so the height 150 comes back as
    // given.
    placeStates(284, states);
    const std::optional<SavedLayout> grid = captureLayout(states, 284, 150);
    ASSERT_TRUE(grid);
    EXPECT_EQ(*grid, (SavedLayout{284, 150, {{"A", 35, 35}, {"B", 115, 35}, {"#", 195, 35}}, {}}));

    applyLayout(*readLayoutText(Kept).layout, states);
    EXPECT_EQ(states.x(1), "-20");
    EXPECT_EQ(states.y(1), "60");
    EXPECT_EQ(states.x(2), "150");

    // A cell a layout cannot hold: no layout rather than a wrong one.
    states.setCell(ColX, 0, "12a");
    EXPECT_FALSE(captureLayout(states, 284, 284));
    // This cell is a number, but the reader already refuses 1000001, so a layout holding it could
    // not be read back from its text.
    states.setCell(ColX, 0, "2000000");
    EXPECT_FALSE(captureLayout(states, 284, 284));
}
