#pragma once

#include "analysis/automaton.h"

#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! How a state is outlined: a square (Kind 1), a circle (Kind 2) or not at all (any other kind).
enum class StateShape { Box, Circle, None };

//! One StateTable row as the picture shows it.
struct PlannedState {
    std::string name;
    int x = 0;
    int y = 0;
    StateShape shape = StateShape::None;
};

//! Which of the picture's routines draws an edge, or why it draws none.
enum class EdgeRoute {
    Straight, //!< a straight arrow
    Bent,     //!< the later edge of an opposite pair, bowed to the left of its direction
    Loop,     //!< a self-loop, to the right of the state
    Missing,  //!< an end names no state
    Undrawn,  //!< the target's kind is neither 1 nor 2, so the picture draws no arrow
};

//! One TransitionTable row in use, with the StateTable rows of its ends.
struct PlannedEdge {
    int fromState = -1; //!< row of the first state named From, or -1
    int toState = -1;   //!< row of the first state named To, or -1
    std::string from;
    std::string to;
    std::string labels;
    EdgeRoute route = EdgeRoute::Straight;
};

//! The diagram as the picture draws it, in picture pixels (x to the right, y downwards).
struct DiagramPlan {
    std::vector<PlannedState> states;
    std::vector<PlannedEdge> edges;
    //! Whether the start arrow points at state row 0 (drawn only to a square or a circle).
    bool startArrow = false;
};

//! Returns bytes as printable ASCII for a comment line: other bytes as their hexadecimal code in
//! angle brackets ("<E9>").
std::string printableText(std::string_view bytes);

//! Returns why an edge is left out of an export (a Missing or Undrawn edge), in printable ASCII.
std::string leftOutNote(const PlannedEdge &edge);

//! Reads the tables after the layout pass and decides, as the picture does, how each state and
//! each edge is drawn. Unlike the picture it goes on past an edge whose end is missing.
//! Throws std::runtime_error when a position or kind cell holds no valid integer.
DiagramPlan planDiagram(const StateTable &states, const TransitionTable &transitions);

} // namespace rgfa
