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
    if (row < 0 || column < 0 || column >= m_columns ||
        static_cast<std::size_t>(row) >= m_rows.size())
        return emptyCell;
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::string *TextTable::slot(int column, int row) {
    if (row < 0 || column < 0 || column >= m_columns)
        return nullptr;
    const auto r = static_cast<std::size_t>(row);
    if (r >= m_rows.size())
        m_rows.resize(r + 1, std::vector<std::string>(static_cast<std::size_t>(m_columns)));
    return &m_rows[r][static_cast<std::size_t>(column)];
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
