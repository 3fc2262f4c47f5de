/*
 * Keeps labelled edges as table rows, one row for each ordered pair of names. Callers intern both
 * names and hand the ids to add, which finds or opens the row through rowOfPair; findRow takes the
 * same path without changing anything. Ids and row numbers hold only until the next reset.
 */
#include "automaton.h"

#include <utility>

namespace rgfa {

TransitionTable &TransitionTable::operator=(TransitionTable &&other) noexcept {
    if (this == &other)
        return *this;
    m_index.reset();
    m_cells = std::move(other.m_cells);
    m_count = std::exchange(other.m_count, 0);
    m_pool = std::move(other.m_pool);
    m_index = std::move(other.m_index);
    return *this;
}

void TransitionTable::reset() {
    // m_cells keeps its old text; add overwrites all three columns when it opens a row again.
    m_count = 0;
    m_index->rowOfPair.clear();
    m_index->nameIds.clear();
    m_index->names.clear();
}

std::uint64_t TransitionTable::pairKey(int fromId, int toId) {
    // The inner casts to 32 bits stop a sign extension from spilling into the other half; ids 1
    // and 2 give 0x100000002.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(fromId)) << 32) |
           static_cast<std::uint32_t>(toId);
}

int TransitionTable::intern(std::string_view name) {
    if (auto it = m_index->nameIds.find(name); it != m_index->nameIds.end())
        return it->second;
    const int id = static_cast<int>(m_index->names.size());
    m_index->names.emplace_back(name.begin(), name.end());
    // The key views the stored copy, since the caller's text may be gone by the next lookup.
    m_index->nameIds.emplace(m_index->names.back(), id);
    return id;
}

int TransitionTable::findRow(std::string_view from, std::string_view to) const {
    const auto f = m_index->nameIds.find(from);
    const auto t = m_index->nameIds.find(to);
    if (f == m_index->nameIds.end() || t == m_index->nameIds.end())
        return -1;
    const auto row = m_index->rowOfPair.find(pairKey(f->second, t->second));
    return row == m_index->rowOfPair.end() ? -1 : row->second;
}

void TransitionTable::add(int fromId, std::string_view label, int toId) {
    const std::string_view shown = label.empty() ? std::string_view("#") : label;
    const auto [it, isNew] = m_index->rowOfPair.try_emplace(pairKey(fromId, toId), m_count);
    const int row = it->second;
    if (isNew) {
        ++m_count;
        const auto &from = m_index->names[static_cast<std::size_t>(fromId)];
        const auto &to = m_index->names[static_cast<std::size_t>(toId)];
        m_cells.setCell(ColFrom, row, from);
        m_cells.setCell(ColTo, row, to);
        m_cells.setCell(ColLabels, row, shown);
        return;
    }
    // Labels "a" then "b" read "a,b"; a repeated label is listed again.
    m_cells.appendToCell(ColLabels, row, ",");
    m_cells.appendToCell(ColLabels, row, shown);
}

} // namespace rgfa
