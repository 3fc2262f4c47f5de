#pragma once

#include "analysis/automaton.h"

#include <optional>

namespace rgfa {

//! Gives every StateTable row with an empty X or Y cell its slot on the grid of a picture
//! `width` pixels wide: 80 pixels a step from a 20-pixel margin, as many a line as fit (at
//! least one). A slot depends on the row number alone; filled cells are kept.
void placeStates(int width, StateTable &states);

//! The last StateTable row whose state holds the point (x, y) strictly inside its 30 by 30
//! box, or nothing. Throws std::runtime_error, as textToInt does, for a position cell
//! without an integer.
std::optional<int> stateAt(const StateTable &states, int x, int y);

} // namespace rgfa
