/*
 * Keeps state positions under the states' names, so that they survive a table being rebuilt with
 * other rows. An arrangement stores its result through arranged, a drag stores and pins one place,
 * and apply copies the places back into a table. Places of vanished names are not removed, so a
 * state that returns gets its old position.
 */
#include "keptplaces.h"

namespace rgfa {

namespace {

std::set<std::string, std::less<>> namesOf(const StateTable &states) {
    std::set<std::string, std::less<>> names;
    for (int row = 0; row < states.rowCount(); ++row)
        names.emplace(states.name(row));
    return names;
}

} // namespace

void KeptPlaces::apply(StateTable &states) const {
    for (int row = 0; row < states.rowCount(); ++row) {
        const auto at = m_places.find(states.name(row));
        if (at == m_places.end())
            continue;
        states.setCell(ColX, row, std::to_string(at->second.x));
        states.setCell(ColY, row, std::to_string(at->second.y));
    }
}

bool KeptPlaces::newStates(const StateTable &states) const {
    return namesOf(states) != m_arranged;
}

bool KeptPlaces::takeNewStates(const StateTable &states) {
    auto names = namesOf(states);
    if (names == m_arranged)
        return false;
    m_arranged = std::move(names);
    return true;
}

void KeptPlaces::arranged(const StateTable &states, const std::vector<Point> &positions,
                          bool byHand) {
    // The pins go before the loop, so an arrangement by hand overwrites each row's place, while an
    // automatic one skips the names still pinned.
    if (byHand)
        m_pinned.clear();
    for (int row = 0; row < states.rowCount() && static_cast<std::size_t>(row) < positions.size();
         ++row) {
        const std::string name(states.name(row));
        if (m_pinned.contains(name))
            continue;
        m_places[name] = positions[static_cast<std::size_t>(row)];
    }
}

void KeptPlaces::drag(std::string_view name, int x, int y) {
    m_pinned.emplace(name);
    m_places[std::string(name)] = {x, y};
}

} // namespace rgfa
