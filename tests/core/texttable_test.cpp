#include "analysis/automaton.h"

#include <gtest/gtest.h>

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
