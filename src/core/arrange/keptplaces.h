#pragma once

#include "analysis/automaton.h"
#include "drawing/canvas.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! The places of an automaton's states in a view of RG-FA's own (the DFA window's, the page's
//! automaton panel's), kept by the states' names while the grammar changes. Such a view is not
//! the grammar's picture: it is arranged as soon as its set of states changes, so that states
//! named by sets, such as {A,S}, and their labels do not sit on one another; a state dragged by
//! hand stays where it was put until an arrangement asked for by hand.
class KeptPlaces {
public:
    //! Writes the kept places into the X and Y cells of the states that have one.
    void apply(StateTable &states) const;
    //! Whether `states` are another set of names than the one last arranged.
    bool newStates(const StateTable &states) const;
    //! As newStates, and takes `states` as the set arranged.
    bool takeNewStates(const StateTable &states);
    //! Keeps an arrangement's `positions`, one a row of `states`. Arranged by itself, the states
    //! dragged by hand keep their places; arranged by hand, every state moves.
    void arranged(const StateTable &states, const std::vector<Point> &positions, bool byHand);
    //! The state `name` dragged by hand to (x, y).
    void drag(std::string_view name, int x, int y);

private:
    std::map<std::string, Point, std::less<>> m_places;
    std::set<std::string, std::less<>> m_pinned;
    std::set<std::string, std::less<>> m_arranged;
};

} // namespace rgfa
