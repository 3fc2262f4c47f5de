#pragma once

#include "analysis/grammar.h"
#include "drawing/canvas.h"
#include "layout/plan.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace rgfa {

//! The picture the diagram is drawn on: a canvas and its size in pixels.
struct Picture {
    Canvas &canvas;
    int width;
    int height;
};

//! Side of a square state and diameter of a circular one.
inline constexpr float StateSize = 30.0f;
//! Distance from an arrow's tip back to its head base.
inline constexpr float HeadLength = 10.0f;
//! Full width of an arrow head.
inline constexpr float HeadWidth = 6.0f;

//! Writes a label in a silver rounded box centred on (x, y); nothing for an empty text.
void drawEdgeLabel(Canvas &canvas, float x, float y, std::string_view text);
//! Draws a straight arrow from (x1, y1) to the border of the square of side `stateSize`
//! centred on (x2, y2), with its label box halfway between the two points.
void drawArrowToBox(Canvas &canvas, float x1, float y1, float x2, float y2, float headLength,
                    float headWidth, float stateSize, std::string_view label);
//! Draws a straight arrow from (x1, y1) to the border of the circle of diameter `stateSize`
//! centred on (x2, y2), with its label box halfway between the two points.
void drawArrowToCircle(Canvas &canvas, float x1, float y1, float x2, float y2, float headLength,
                       float headWidth, float stateSize, std::string_view label);
//! Draws the later edge of an opposite pair as a bow `bowHeight` pixels to the left of the
//! direction of travel, with its label box at the top of the bow.
void drawOppositeArrow(Canvas &canvas, float x1, float y1, float x2, float y2, float headLength,
                       float headWidth, float stateSize, std::string_view labels, int bowHeight);
//! Draws an edge from the state at (x, y) to itself as a loop reaching `loopReach` pixels to
//! the right, with its label box at the far end.
void drawLoop(Canvas &canvas, float x, float y, float headLength, float headWidth, float stateSize,
              std::string_view labels, int loopReach);

//! Draws one edge of a plan with the routine its route names, as the picture draws it; nothing
//! for an edge that names no state. A far-corner arrow goes towards the picture's size.
void drawPlannedEdge(const Picture &picture, const DiagramPlan &plan, const PlannedEdge &edge);

//! Draws the start arrow from the top-left corner into state row 0 of a plan, if it has one.
void drawPlannedStartArrow(Canvas &canvas, const DiagramPlan &plan);

//! Carries out a plan: the start arrow, every edge up to the plan's stop and then, without a
//! stop, the states. At the stop it appends the stop's line to the log. Throws
//! std::runtime_error at the plan's fault, when the drawing gets that far.
void drawPlan(const Picture &picture, const DiagramPlan &plan, MessageLog &log);

//! Places the states that have no position (the layout pass), plans the diagram and draws it.
//! Appends at most one line to the log, where an edge names no state at one of its ends.
//! Throws std::runtime_error when a position or kind cell holds no valid integer.
void drawDiagram(const Picture &picture, StateTable &states, const TransitionTable &transitions,
                 MessageLog &log);

//! How large the states of a diagram are drawn: all of one size, or each grown to hold its
//! name (drawPlanGrownToNames).
enum class StateSizing { Fixed, GrownToNames };

//! Draws again, over a finished diagram, the transition rows `edges` and then the states of the
//! rows `states`, each as the diagram draws it; rows that name no state are passed over. Drawn
//! through a RecolouringCanvas, this makes a path stand out.
void drawHighlight(const Picture &picture, const StateTable &states,
                   const TransitionTable &transitions, std::span<const int> edges,
                   std::span<const int> stateRows, StateSizing sizing = StateSizing::Fixed);

//! A finished diagram planned once, with its states' sizes, to draw parts of it again over it:
//! drawHighlight plans the whole diagram at each call, which a picture of hundreds of coloured
//! groups cannot afford.
class PlannedDiagram {
public:
    //! Plans the diagram of the tables, its states sized as `sizing` says, measured on `metrics`.
    PlannedDiagram(const StateTable &states, const TransitionTable &transitions, StateSizing sizing,
                   Canvas &metrics);
    std::size_t stateCount() const;
    //! Draws the transition rows `edges` and then the states of the rows `stateRows` as
    //! drawHighlight does.
    void draw(const Picture &picture, std::span<const int> edges,
              std::span<const int> stateRows) const;

private:
    DiagramPlan m_plan;
    std::vector<int> m_grown;
    bool m_grownToNames;
};

//! The colours of the states and moves of a word being stepped, over a finished diagram.
inline constexpr Color StepInk{0, 70, 210};
inline constexpr Color StepBox{180, 200, 245};
//! The colours of a derived word's path, in the window and on the page.
inline constexpr Color PathInk{0, 130, 0};
inline constexpr Color PathBox{170, 225, 170};
//! The colours of a refused word's runs up to where they stop.
inline constexpr Color StopInk{200, 0, 0};
inline constexpr Color StopBox{240, 190, 190};

//! Draws a path over a finished diagram in colours of its own, `ink` for black and `labelBox`
//! for the label boxes' silver: the arrows of the transition rows `edges` go under the states,
//! as in the diagram, and the states of the rows `stateRows` over them. Rows that name no
//! state are passed over.
void drawMarkedPath(const Picture &picture, const StateTable &states,
                    const TransitionTable &transitions, std::span<const int> edges,
                    std::span<const int> stateRows, Color ink, Color labelBox,
                    StateSizing sizing = StateSizing::Fixed);

//! Paints the picture white inside a one-pixel black frame, with the pen and brush as they
//! stand (the drawing always leaves a black pen and a white brush).
void clearPicture(const Picture &picture);

//! The picture's part of a redraw: clears it, analyses the grammar and draws the diagram.
void redraw(const Picture &picture, const GrammarLines &lines, Automaton &automaton);

} // namespace rgfa
