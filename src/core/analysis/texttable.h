#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! A grid of text cells: a cell never written reads as empty text, and rows that drop out
//! below the row count keep their cells for when the table grows again.
class TextTable {
public:
    //! Makes a table of `columns` columns and `rows` rows, every cell empty.
    explicit TextTable(int columns, int rows = 0);

    //! Returns the number of columns.
    int columnCount() const { return m_columns; }
    //! Returns the number of rows in the table (rows beyond it still hold their cells).
    int rowCount() const { return m_rowCount; }
    //! Sets the row count; cells of rows that drop out are kept. Negative counts read as 0.
    void setRowCount(int rows);

    //! Returns the text of a cell; any cell never written, inside or outside the table, is
    //! empty. The view lasts until the table is next changed.
    std::string_view cell(int column, int row) const;
    //! Makes room for `rows` rows at once, so that filling them moves no cell.
    void reserveRows(int rows);
    //! Writes the text of a cell, growing the storage (not the row count) as needed. The text
    //! may be a view of a cell of this table.
    void setCell(int column, int row, std::string_view text);
    //! Appends to the text of a cell in place, so that a growing cell costs linear time.
    void appendToCell(int column, int row, std::string_view text);

private:
    // A table of a million rows holds millions of short cells (numbers, one-letter names): a
    // cell keeps up to InlineBytes bytes itself, so that those cost no allocation and 16 bytes
    // each; a longer text lives in a string of its own, which the cell names by number.
    static constexpr std::size_t InlineBytes = 12;
    static constexpr std::uint32_t Long = 0xFFFFFFFF;
    struct Cell {
        std::uint32_t size = 0; // Long for a text held in m_long
        std::array<char, InlineBytes> bytes{};
    };

    Cell *slot(int column, int row);
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(column);
    }
    bool movesCells(std::size_t at, std::size_t size) const;
    std::uint32_t longIndex(const Cell &cell) const;
    std::string &makeLong(Cell &cell);
    void makeShort(Cell &cell, std::string_view text);

    int m_columns;
    int m_rowCount = 0;
    // Row after row, one record a cell; it may hold more rows than m_rowCount.
    std::vector<Cell> m_cells;
    std::vector<std::string> m_long;
    std::vector<std::uint32_t> m_freeLong; // strings of m_long no cell uses
};

} // namespace rgfa
