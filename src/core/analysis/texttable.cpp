#include "texttable.h"
#include "hugepages.h"

#include <algorithm>
#include <cstring>

namespace rgfa {

TextTable::TextTable(int columns, int rows) : m_columns(std::max(columns, 1)) {
    setRowCount(rows);
}

void TextTable::setRowCount(int rows) {
    m_rowCount = std::max(rows, 0);
}

std::uint32_t TextTable::longIndex(const Cell &cell) const {
    std::uint32_t at = 0;
    std::memcpy(&at, cell.bytes.data(), sizeof at);
    return at;
}

std::string_view TextTable::cell(int column, int row) const {
    if (row < 0 || column < 0 || column >= m_columns)
        return {};
    const std::size_t at = index(column, row);
    if (at >= m_cells.size())
        return {};
    const Cell &c = m_cells[at];
    if (c.size == Long)
        return m_long[longIndex(c)];
    return {c.bytes.data(), c.size};
}

TextTable::Cell *TextTable::slot(int column, int row) {
    if (row < 0 || column < 0 || column >= m_columns)
        return nullptr;
    const std::size_t at = index(column, row);
    if (at >= m_cells.size())
        m_cells.resize((static_cast<std::size_t>(row) + 1) * static_cast<std::size_t>(m_columns));
    return &m_cells[at];
}

void TextTable::reserveRows(int rows) {
    const std::size_t cells =
        static_cast<std::size_t>(std::max(rows, 0)) * static_cast<std::size_t>(m_columns);
    if (cells <= m_cells.capacity())
        return;
    m_cells.reserve(cells);
    adviseHugePages(m_cells.data(), m_cells.capacity() * sizeof(Cell));
}

// Gives a cell a string of its own, its text moved there; the string may move when another
// is added, so a caller copies a text that might be one of them first.
std::string &TextTable::makeLong(Cell &cell) {
    if (cell.size == Long)
        return m_long[longIndex(cell)];
    std::uint32_t at = 0;
    if (!m_freeLong.empty()) {
        at = m_freeLong.back();
        m_freeLong.pop_back();
    } else {
        at = static_cast<std::uint32_t>(m_long.size());
        m_long.emplace_back();
    }
    std::string &text = m_long[at];
    text.assign(cell.bytes.data(), cell.size);
    cell.size = Long;
    std::memcpy(cell.bytes.data(), &at, sizeof at);
    return text;
}

void TextTable::makeShort(Cell &cell, std::string_view text) {
    const bool wasLong = cell.size == Long;
    const std::uint32_t at = wasLong ? longIndex(cell) : 0;
    // The text may view the cell's own long string, which is freed only once it is copied.
    // An empty view may have no data at all, which memmove must not be given.
    if (!text.empty())
        std::memmove(cell.bytes.data(), text.data(), text.size());
    cell.size = static_cast<std::uint32_t>(text.size());
    if (wasLong) {
        std::string().swap(m_long[at]);
        m_freeLong.push_back(at);
    }
}

// True when writing `size` bytes into the cell may move other cells, so that a text viewing
// one of them has to be copied first.
bool TextTable::movesCells(std::size_t at, std::size_t size) const {
    if (at >= m_cells.size())
        return true;
    return size > InlineBytes && m_cells[at].size != Long && m_freeLong.empty();
}

void TextTable::setCell(int column, int row, std::string_view text) {
    std::string copy;
    if (movesCells(index(column, row), text.size())) {
        copy.assign(text);
        text = copy;
    }
    Cell *c = slot(column, row);
    if (!c)
        return;
    if (text.size() <= InlineBytes)
        makeShort(*c, text);
    else
        makeLong(*c).assign(text.data(), text.size());
}

void TextTable::appendToCell(int column, int row, std::string_view text) {
    std::string copy;
    if (movesCells(index(column, row), cell(column, row).size() + text.size())) {
        copy.assign(text);
        text = copy;
    }
    Cell *c = slot(column, row);
    if (!c)
        return;
    if (c->size != Long && c->size + text.size() <= InlineBytes) {
        if (!text.empty())
            std::memmove(c->bytes.data() + c->size, text.data(), text.size());
        c->size += static_cast<std::uint32_t>(text.size());
        return;
    }
    makeLong(*c).append(text);
}

} // namespace rgfa
