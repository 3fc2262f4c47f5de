#pragma once

#include "analysis/automaton.h"

#include <optional>
#include <string>
#include <vector>

namespace rgfa {

// The plan of a diagram: what the picture draws, read from the tables after the layout pass,
// before any canvas is involved. drawDiagram carries it out; the TikZ and DOT writers, the
// notes on a grammar and `rgfa-cli analyze` read it.

//! How a state is outlined: accepting (AcceptingKind) as a square, others as a circle, or none.
enum class StateShape { Box, Circle, None };

//! One StateTable row as the picture shows it.
struct PlannedState {
    std::string name;                    //!< the Name cell, written in the middle of the state
    int x = 0;                           //!< centre, pixels from the picture's left edge
    int y = 0;                           //!< centre, pixels from the picture's top edge
    StateShape shape = StateShape::None; //!< the outline, by the Kind cell's text
};

//! Which routine draws a TransitionTable row, or why none does.
enum class EdgeRoute {
    ToBox,    //!< a straight arrow to the border of the target's square (accepting target)
    ToCircle, //!< a straight arrow to the border of the target's circle (other target)
    Bow,      //!< the later edge of an opposite pair, bowed to the left of its direction
    Loop,     //!< an edge from a state to itself, a loop to the right of it
    NotDrawn, //!< the target's Kind is neither AcceptingKind nor NonAcceptingKind: no arrow
    Missing,  //!< an end names no state; the picture stops at the first such row
};

//! Whether a route draws an arrow to its target; the writers leave out the edges that do not.
inline bool isDrawn(EdgeRoute route) {
    return route != EdgeRoute::NotDrawn && route != EdgeRoute::Missing;
}

//! Why the picture stops.
enum class StopReason {
    MissingTo,   //!< no state is named as the edge's To (checked first)
    MissingFrom, //!< no state is named as the edge's From
};

//! One TransitionTable row in use, with the StateTable rows of its ends.
struct PlannedEdge {
    std::string from;                      //!< the From cell
    std::string to;                        //!< the To cell
    std::string labels;                    //!< the Labels cell, "a,b" for two labels
    int fromState = -1;                    //!< row of the first state named From, or -1
    int toState = -1;                      //!< row of the first state named To, or -1
    EdgeRoute route = EdgeRoute::NotDrawn; //!< the routine that draws it
    int pairedEdge = -1;                   //!< for a Bow: the earlier row running the other way
    bool toFarCorner = false; //!< target on pixel (0, 0): an arrow to the far corner comes first
    std::optional<StopReason> missing; //!< for a Missing edge: the end that names no state
    //! Returns the name that has no state, for a Missing edge.
    const std::string &missingName() const {
        return missing == StopReason::MissingFrom ? from : to;
    }
};

//! Where the picture stops: the first row with an end that names no state. The edges before
//! it are drawn; it, the edges after it and the states are not.
struct DrawingStop {
    int edge = 0;                              //!< the TransitionTable row
    StopReason reason = StopReason::MissingTo; //!< which end is missing
    std::string name;                          //!< the name that has no state
};

//! A step of the picture, in the order the picture takes them.
enum class PlanStep {
    StartArrow, //!< the arrow into state row 0
    Edge,       //!< a TransitionTable row, in row order
    State,      //!< a StateTable row, in row order, after every edge
};

//! The first position or kind cell that holds no integer, where the picture meets it.
struct CellFault {
    PlanStep step = PlanStep::StartArrow; //!< the step that reads it
    int index = 0;                        //!< the row of that step (0 for the start arrow)
    std::string message;                  //!< "'<text>' is not a valid integer value"
};

//! The diagram as the picture draws it, in picture pixels (x to the right, y downwards).
struct DiagramPlan {
    std::vector<PlannedState> states; //!< every StateTable row
    bool startArrow = false;          //!< whether the start arrow points at state row 0
    std::vector<PlannedEdge> edges;   //!< every TransitionTable row in use
    std::optional<DrawingStop> stop;  //!< where the picture stops, if it does
    std::optional<CellFault> fault;   //!< a cell without an integer; positions read as 0
};

//! The stop rule: the first row in use whose To, or else whose From, names no state; the first
//! state row of a name stands for it.
std::optional<DrawingStop> findDrawingStop(const StateTable &states,
                                           const TransitionTable &transitions);

//! The log line the picture writes where it stops: "[Error! Don't find 'Z']".
std::string stopLogLine(const DrawingStop &stop);

//! Reads the tables after the layout pass and decides how each state and each edge is drawn.
//! Unlike the picture it goes on past the stop, so that exports keep every edge. Never throws
//! for a bad cell: it records the first one the picture would meet in `fault`.
DiagramPlan planDiagram(const StateTable &states, const TransitionTable &transitions);

//! Moves state `row` of a plan to the centre (x, y), as a new position in its row would, so
//! that the plan stays the one the moved tables give: edges into it gain or lose their
//! far-corner arrow. Throws std::out_of_range for a row the plan does not have.
void movePlannedState(DiagramPlan &plan, int row, int x, int y);

//! Throws std::runtime_error with the fault's message when the plan has one.
void requireNoFault(const DiagramPlan &plan);

} // namespace rgfa
