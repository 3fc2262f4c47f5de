#pragma once

#include "analysis/automaton.h"
#include "drawing/canvas.h"
#include "layout/picturesize.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! The distance the arrangement aims for between neighbouring states: the grid step.
inline constexpr int ArrangeStep = 80;
//! The least gap between a state and the picture's left or top edge.
inline constexpr int ArrangeMargin = 20;
//! The largest picture side the arrangement grows the picture to.
inline constexpr int ArrangeMaxSide = MaxPictureSide;

//! New positions for every state and the picture size they need.
struct Arrangement {
    std::vector<Point> positions; //!< the centre of each StateTable row
    int width = 0;                //!< the picture's width, grown when the states need it
    int height = 0;               //!< the picture's height, likewise
    std::string setting;          //!< the layout that won, such as "dot LR"
    int score = 0;                //!< its readability score on that picture
};

//! A point of a Graphviz layout, in points, y upwards.
struct GraphPoint {
    double x = 0.0;
    double y = 0.0;
};

//! Lays out a graph written in DOT with one of Graphviz's engines ("dot", "neato", "circo",
//! "fdp") and returns the centres of its nodes n0, n1, ... up to `nodeCount`. The desktop opens
//! Graphviz's library for it (graphvizLayout); the page runs Graphviz compiled to WebAssembly.
//! Throws std::runtime_error when the layout fails.
using GraphLayout = std::function<std::vector<GraphPoint>(std::string_view engine,
                                                          const std::string &dot, int nodeCount)>;

//! Arranges the states with the layouts `layOut` makes: tries several engines and settings,
//! scales each so that neighbouring states are about ArrangeStep apart, moves states out of
//! what still collides and keeps the layout with the best readability score. The result keeps
//! every state and label at least ArrangeMargin from the left and top edges. The tables are
//! read after the layout pass; `metrics` gives text sizes, as for DiagramGeometry. The same
//! tables, size, metrics and layouts always give the same arrangement.
//! Throws std::runtime_error when a cell holds no valid integer or the layout library fails.
//! When `stop` is given and becomes true, the work ends after the layout that runs, with no
//! positions.
Arrangement arrangeDiagram(const StateTable &states, const TransitionTable &transitions, int width,
                           int height, Canvas &metrics, const GraphLayout &layOut,
                           const std::atomic<bool> *stop = nullptr);

//! Graphviz's layout library, opened at the first layout rather than linked.
GraphLayout graphvizLayout();

//! Arranges the states with Graphviz's layout library, as above. Safe to call from any thread.
Arrangement arrangeDiagram(const StateTable &states, const TransitionTable &transitions, int width,
                           int height, Canvas &metrics, const std::atomic<bool> *stop = nullptr);

//! Writes the positions into the StateTable's X and Y cells, row by row.
void applyPositions(StateTable &states, const std::vector<Point> &positions);

} // namespace rgfa
