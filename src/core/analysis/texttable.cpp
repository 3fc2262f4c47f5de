#include "texttable.h"

#include <algorithm>

namespace rgfa {

namespace {
const std::string emptyCell;
}

TextTable::TextTable(int columns, int rows) : m_columns(std::max(columns, 1)) {
    setRowCount(rows);
}

void TextTable::setRowCount(int rows) {
    m_rowCount = std::max(rows, 0);
}

const std::string &TextTable::cell(int column, int row) const {
    if (row < 0 || column < 0 || column >= m_columns)
        return emptyCell;
    const std::size_t at = index(column, row);
    return at < m_cells.size() ? m_cells[at] : emptyCell;
}

std::string *TextTable::slot(int column, int row) {
    if (row < 0 || column < 0 || column >= m_columns)
        return nullptr;
    const std::size_t at = index(column, row);
    if (at >= m_cells.size())
        m_cells.resize((static_cast<std::size_t>(row) + 1) * static_cast<std::size_t>(m_columns));
    return &m_cells[at];
}

void TextTable::reserveRows(int rows) {
    m_cells.reserve(static_cast<std::size_t>(std::max(rows, 0)) *
                    static_cast<std::size_t>(m_columns));
}

void TextTable::setCell(int column, int row, std::string text) {
    if (std::string *s = slot(column, row))
        *s = std::move(text);
}

void TextTable::appendToCell(int column, int row, std::string_view text) {
    if (std::string *s = slot(column, row))
        s->append(text);
}

} // namespace rgfa
