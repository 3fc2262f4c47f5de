#include "automaton.h"

namespace rgfa {

void TransitionTable::reset() {
    m_count = 0;
    m_rowOfPair.clear();
    m_nameIds.clear();
    m_names.clear();
}

std::uint64_t TransitionTable::pairKey(int fromId, int toId) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(fromId)) << 32) |
           static_cast<std::uint32_t>(toId);
}

int TransitionTable::intern(std::string_view name) {
    if (auto it = m_nameIds.find(name); it != m_nameIds.end())
        return it->second;
    const int id = static_cast<int>(m_names.size());
    m_names.emplace_back(name);
    m_nameIds.emplace(m_names.back(), id);
    return id;
}

int TransitionTable::findRow(std::string_view from, std::string_view to) const {
    const auto f = m_nameIds.find(from);
    const auto t = m_nameIds.find(to);
    if (f == m_nameIds.end() || t == m_nameIds.end())
        return -1;
    const auto row = m_rowOfPair.find(pairKey(f->second, t->second));
    return row == m_rowOfPair.end() ? -1 : row->second;
}

void TransitionTable::add(int fromId, std::string_view label, int toId) {
    const std::string_view shown = label.empty() ? std::string_view("#") : label;
    const auto [it, isNew] = m_rowOfPair.try_emplace(pairKey(fromId, toId), m_count);
    const int row = it->second;
    if (isNew) {
        ++m_count;
        m_cells.setCell(ColFrom, row, m_names[static_cast<std::size_t>(fromId)]);
        m_cells.setCell(ColTo, row, m_names[static_cast<std::size_t>(toId)]);
        m_cells.setCell(ColLabels, row, std::string(shown));
        return;
    }
    m_cells.appendToCell(ColLabels, row, ",");
    m_cells.appendToCell(ColLabels, row, shown);
}

} // namespace rgfa
