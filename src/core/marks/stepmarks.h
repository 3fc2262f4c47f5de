#pragma once

#include "analysis/automaton.h"
#include "conversions/steppictures.h"
#include "drawing/diagram.h"

#include <cstddef>

// How the picture of a construction's step is drawn, for the window and the page alike.

namespace rgfa {

//! The colour of a class of the minimisation by its number, over and over for many classes.
Color classColour(std::size_t cls);

//! Draws a step of a construction: each state where `placed` (the automaton's own picture) has
//! it, the states it does not have beside them, every state grown to hold its name; the
//! minimisation's classes in their colours, the set worked and its move marked.
void drawStepPicture(const Picture &picture, StepPicture &step, const StateTable &placed);

} // namespace rgfa
