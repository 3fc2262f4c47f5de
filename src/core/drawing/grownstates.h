#pragma once

#include "drawing/diagram.h"
#include "layout/plan.h"

#include <vector>

namespace rgfa {

//! The largest half side or diameter a state grows to, however long its name.
inline constexpr int MaxGrownHalf = 1000;

//! Returns half the side or diameter of each state of `plan` grown to hold its name, such as
//! "{B,#}", as `metrics` measures it: 15, as every state of the picture has, for a name that
//! fits in that.
std::vector<int> grownHalfSizes(const DiagramPlan &plan, Canvas &metrics);

//! Carries out a plan as drawPlan does, each state grown to hold its name and each arrow ending
//! at the border of the grown state: the automaton's window draws its sets of states so.
void drawPlanGrownToNames(const Picture &picture, const DiagramPlan &plan, MessageLog &log);

} // namespace rgfa
