#pragma once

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

    //! Returns the text of a cell; any cell never written, inside or outside the table, is empty.
    const std::string &cell(int column, int row) const;
    //! Makes room for `rows` rows at once, so that filling them moves no cell.
    void reserveRows(int rows);
    //! Writes the text of a cell, growing the storage (not the row count) as needed.
    void setCell(int column, int row, std::string text);
    //! Appends to the text of a cell in place, so that a growing cell costs linear time.
    void appendToCell(int column, int row, std::string_view text);

private:
    std::string *slot(int column, int row);
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(column);
    }

    int m_columns;
    int m_rowCount = 0;
    // Row after row, one string a cell; it may hold more rows than m_rowCount.
    std::vector<std::string> m_cells;
};

} // namespace rgfa
