#pragma once

#include "analysis/automaton.h"

namespace rgfa {

//! Gives every StateTable row with an empty X or Y cell its slot on the grid of a picture
//! `width` pixels wide: 80 pixels a step from a 20-pixel margin, as many a line as fit (at
//! least one). A slot depends on the row number alone; filled cells are kept.
void placeStates(int width, StateTable &states);

} // namespace rgfa
