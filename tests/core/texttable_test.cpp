#include "analysis/automaton.h"

#include <gtest/gtest.h>

#include <string>

namespace rgfa {
namespace {

TEST(TextTable, CellsNeverWrittenReadEmptyInsideAndOutside) {
    TextTable t(3, 2);
    EXPECT_EQ(t.cell(0, 0), "");
    EXPECT_EQ(t.cell(2, 500), "");
    EXPECT_EQ(t.cell(-1, 0), "");
    EXPECT_EQ(t.cell(3, 0), "");
}

TEST(TextTable, RowsThatDropOutKeepTheirCells) {
    TextTable t(2, 4);
    t.setCell(1, 3, "kept");
    t.setRowCount(1);
    EXPECT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.cell(1, 3), "kept") << "a row beyond the count can still be read";
    t.setRowCount(4);
    EXPECT_EQ(t.cell(1, 3), "kept");
}

// Short cells are held in the record itself and long ones apart: a text crosses between the
// two as it is appended to, rewritten and copied from a view of a cell of the same table.
TEST(TextTable, CellsKeepTheirTextAcrossShortAndLongAndCopiesOfThemselves) {
    TextTable t(2, 1);
    t.setCell(0, 0, "0123456789");
    t.appendToCell(0, 0, ",a");
    t.appendToCell(0, 0, ",b");
    EXPECT_EQ(t.cell(0, 0), "0123456789,a,b");
    const std::string longText(100, 'x');
    t.setCell(1, 0, longText);
    t.setCell(0, 0, "short");
    EXPECT_EQ(t.cell(0, 0), "short");
    EXPECT_EQ(t.cell(1, 0), longText);
    for (int row = 1; row < 200; ++row) {
        t.setCell(1, row, t.cell(1, row - 1)); // the storage grows under the view
        t.setCell(0, row, t.cell(0, row - 1));
    }
    EXPECT_EQ(t.cell(1, 199), longText);
    EXPECT_EQ(t.cell(0, 199), "short");
    t.appendToCell(1, 199, t.cell(1, 199));
    EXPECT_EQ(t.cell(1, 199), longText + longText);
    // Shortened to a view of its own start: the long text must not be freed before it is read.
    t.setCell(1, 199, t.cell(1, 199).substr(0, 5));
    EXPECT_EQ(t.cell(1, 199), "xxxxx");
    // An empty view has no data: nothing may be copied from it.
    t.appendToCell(1, 199, {});
    t.setCell(0, 199, {});
    EXPECT_EQ(t.cell(1, 199), "xxxxx");
    EXPECT_EQ(t.cell(0, 199), "");
}

TEST(StateTable, NeverHasFewerThanOneRow) {
    StateTable s;
    EXPECT_EQ(s.rowCount(), 1);
    s.setRowCount(0);
    EXPECT_EQ(s.rowCount(), 1);
    s.setRowCount(-7);
    EXPECT_EQ(s.rowCount(), 1);
}

TEST(TransitionTable, ResetEmptiesTheRowsInUseButNotTheCells) {
    TransitionTable t;
    t.add(t.intern("A"), "a", t.intern("#"));
    t.reset();
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.findRow("A", "#"), -1);
    EXPECT_EQ(t.from(0), "A") << "old rows stay, unread";
    t.add(t.intern("B"), "", t.intern("B"));
    EXPECT_EQ(t.count(), 1);
    EXPECT_EQ(t.labels(0), "#");
}

} // namespace
} // namespace rgfa
