#include "drawing/diagram.h"
#include "drawing/pixels.h"
#include "drawing/recolouringcanvas.h"

#include "drawing/grownstates.h"
#include "layout/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>

namespace rgfa {

namespace {

constexpr int HalfState = 15;

// Half the side or diameter of state `row`: HalfState unless grown to its name.
int halfOf(const std::vector<int> *halves, int row) {
    return halves ? (*halves)[static_cast<std::size_t>(row)] : HalfState;
}

// The side or diameter the arrow routines take: StateSize unless grown.
float sizeOf(const std::vector<int> *halves, int row) {
    return halves ? static_cast<float>(2 * halfOf(halves, row)) : StateSize;
}

// Half a label's width plus the gap that keeps a label box clear of the curve's other end.
std::int64_t labelReach(Canvas &canvas, std::string_view labels) {
    return canvas.textWidth(labels) / 2 + 10;
}

} // namespace

namespace {

void drawSizedEdge(const Picture &picture, const DiagramPlan &plan, const PlannedEdge &edge,
                   const std::vector<int> *halves) {
    Canvas &canvas = picture.canvas;
    if (edge.route == EdgeRoute::Missing)
        return;
    const PlannedState &source = plan.states[static_cast<std::size_t>(edge.fromState)];
    const PlannedState &target = plan.states[static_cast<std::size_t>(edge.toState)];
    const float sx = static_cast<float>(source.x);
    const float sy = static_cast<float>(source.y);
    const float tx = static_cast<float>(target.x);
    const float ty = static_cast<float>(target.y);
    if (edge.route == EdgeRoute::Bow) {
        const std::int64_t bow =
            labelReach(canvas, plan.edges[static_cast<std::size_t>(edge.pairedEdge)].labels) +
            labelReach(canvas, edge.labels);
        drawOppositeArrow(canvas, sx, sy, tx, ty, HeadLength, HeadWidth,
                          sizeOf(halves, edge.toState), edge.labels, clampToInt(bow));
        return;
    }
    // A target dragged onto the top-left pixel gets one more arrow, towards the far corner.
    if (edge.toFarCorner)
        drawArrowToBox(canvas, sx, sy, static_cast<float>(picture.width),
                       static_cast<float>(picture.height), HeadLength, HeadWidth, StateSize,
                       edge.labels);
    switch (edge.route) {
    case EdgeRoute::ToBox:
        drawArrowToBox(canvas, sx, sy, tx, ty, HeadLength, HeadWidth, sizeOf(halves, edge.toState),
                       edge.labels);
        break;
    case EdgeRoute::Loop:
        drawLoop(canvas, sx, sy, HeadLength, HeadWidth, sizeOf(halves, edge.fromState), edge.labels,
                 clampToInt(labelReach(canvas, edge.labels) + 2 * halfOf(halves, edge.fromState)));
        break;
    case EdgeRoute::ToCircle:
        drawArrowToCircle(canvas, sx, sy, tx, ty, HeadLength, HeadWidth,
                          sizeOf(halves, edge.toState), edge.labels);
        break;
    case EdgeRoute::Bow:
    case EdgeRoute::NotDrawn:
    case EdgeRoute::Missing:
        break;
    }
}

void drawSizedStartArrow(Canvas &canvas, const DiagramPlan &plan, const std::vector<int> *halves) {
    const PlannedState &first = plan.states.front();
    const float x = static_cast<float>(first.x);
    const float y = static_cast<float>(first.y);
    if (first.shape == StateShape::Box)
        drawArrowToBox(canvas, 0.0f, 0.0f, x, y, HeadLength, HeadWidth, sizeOf(halves, 0), "");
    else if (first.shape == StateShape::Circle)
        drawArrowToCircle(canvas, 0.0f, 0.0f, x, y, HeadLength, HeadWidth, sizeOf(halves, 0), "");
}

} // namespace

void drawPlannedEdge(const Picture &picture, const DiagramPlan &plan, const PlannedEdge &edge) {
    drawSizedEdge(picture, plan, edge, nullptr);
}

void drawPlannedStartArrow(Canvas &canvas, const DiagramPlan &plan) {
    drawSizedStartArrow(canvas, plan, nullptr);
}

namespace {

void drawState(Canvas &canvas, const PlannedState &state, int half = HalfState) {
    const std::int64_t left = std::int64_t{state.x} - half;
    const std::int64_t top = std::int64_t{state.y} - half;
    const int x1 = clampToInt(left);
    const int y1 = clampToInt(top);
    const int x2 = clampToInt(std::int64_t{state.x} + half);
    const int y2 = clampToInt(std::int64_t{state.y} + half);
    if (state.shape == StateShape::Box)
        canvas.rectangle(x1, y1, x2, y2);
    else if (state.shape == StateShape::Circle)
        canvas.ellipse(x1, y1, x2, y2);
    const std::int64_t w = canvas.textWidth(state.name);
    const std::int64_t h = canvas.textHeight(state.name);
    canvas.textOut(clampToInt(left + (2 * half - w) / 2), clampToInt(top + (2 * half - h) / 2),
                   state.name);
}

// Throws the plan's fault when the picture meets it at this step.
void checkStep(const DiagramPlan &plan, PlanStep step, int index) {
    if (plan.fault && plan.fault->step == step && plan.fault->index == index)
        throw std::runtime_error(plan.fault->message);
}

void drawSizedPlan(const Picture &picture, const DiagramPlan &plan, MessageLog &log,
                   const std::vector<int> *halves) {
    checkStep(plan, PlanStep::StartArrow, 0);
    drawSizedStartArrow(picture.canvas, plan, halves);
    for (int edge = 0; edge < static_cast<int>(plan.edges.size()); ++edge) {
        checkStep(plan, PlanStep::Edge, edge);
        if (plan.stop && plan.stop->edge == edge) {
            log.append(LogKind::MissingState, stopLogLine(*plan.stop));
            return;
        }
        drawSizedEdge(picture, plan, plan.edges[static_cast<std::size_t>(edge)], halves);
    }
    // The states go last, over the ends of the arrows, with the black pen, white brush and
    // black font that every arrow routine leaves behind.
    for (int row = 0; row < static_cast<int>(plan.states.size()); ++row) {
        checkStep(plan, PlanStep::State, row);
        drawState(picture.canvas, plan.states[static_cast<std::size_t>(row)], halfOf(halves, row));
    }
}

} // namespace

void drawPlan(const Picture &picture, const DiagramPlan &plan, MessageLog &log) {
    drawSizedPlan(picture, plan, log, nullptr);
}

std::vector<int> grownHalfSizes(const DiagramPlan &plan, Canvas &metrics) {
    // A circle holds the name's box when its diameter is the box's diagonal, a square when its
    // side is the name's width; a few pixels more keep the outline off the letters, more in a
    // square, whose sides run close along them.
    constexpr std::int64_t CirclePadding = 4;
    constexpr std::int64_t SquarePadding = 8;
    std::vector<int> halves;
    halves.reserve(plan.states.size());
    for (const PlannedState &state : plan.states) {
        const std::int64_t w = metrics.textWidth(state.name);
        const std::int64_t h = metrics.textHeight(state.name);
        const std::int64_t needed =
            state.shape == StateShape::Circle
                ? static_cast<std::int64_t>(std::ceil(std::hypot(double(w), double(h)))) +
                      CirclePadding
                : w + SquarePadding;
        halves.push_back(
            clampToInt(std::clamp<std::int64_t>((needed + 1) / 2, HalfState, MaxGrownHalf)));
    }
    return halves;
}

void drawPlanGrownToNames(const Picture &picture, const DiagramPlan &plan, MessageLog &log) {
    const std::vector<int> halves = grownHalfSizes(plan, picture.canvas);
    drawSizedPlan(picture, plan, log, &halves);
}

void drawDiagram(const Picture &picture, StateTable &states, const TransitionTable &transitions,
                 MessageLog &log) {
    placeStates(picture.width, states);
    drawPlan(picture, planDiagram(states, transitions), log);
}

PlannedDiagram::PlannedDiagram(const StateTable &states, const TransitionTable &transitions,
                               StateSizing sizing, Canvas &metrics)
    : m_plan(planDiagram(states, transitions)),
      m_grownToNames(sizing == StateSizing::GrownToNames) {
    requireNoFault(m_plan);
    if (m_grownToNames)
        m_grown = grownHalfSizes(m_plan, metrics);
}

std::size_t PlannedDiagram::stateCount() const {
    return m_plan.states.size();
}

void PlannedDiagram::draw(const Picture &picture, std::span<const int> edges,
                          std::span<const int> stateRows) const {
    const std::vector<int> *halves = m_grownToNames ? &m_grown : nullptr;
    for (const int edge : edges) {
        if (edge >= 0 && static_cast<std::size_t>(edge) < m_plan.edges.size())
            drawSizedEdge(picture, m_plan, m_plan.edges[static_cast<std::size_t>(edge)], halves);
    }
    for (const int row : stateRows) {
        if (row >= 0 && static_cast<std::size_t>(row) < m_plan.states.size())
            drawState(picture.canvas, m_plan.states[static_cast<std::size_t>(row)],
                      halfOf(halves, row));
    }
}

void drawHighlight(const Picture &picture, const StateTable &states,
                   const TransitionTable &transitions, std::span<const int> edges,
                   std::span<const int> stateRows, StateSizing sizing) {
    PlannedDiagram(states, transitions, sizing, picture.canvas).draw(picture, edges, stateRows);
}

void drawMarkedPath(const Picture &picture, const StateTable &states,
                    const TransitionTable &transitions, std::span<const int> edges,
                    std::span<const int> stateRows, Color ink, Color labelBox, StateSizing sizing) {
    // Planned once for its three layers; the recolouring canvas measures as the picture's does.
    const PlannedDiagram planned(states, transitions, sizing, picture.canvas);
    RecolouringCanvas highlight(picture.canvas, ink, labelBox);
    const Picture highlighted{highlight, picture.width, picture.height};
    std::vector<int> everyState(planned.stateCount());
    std::iota(everyState.begin(), everyState.end(), 0);
    // States are drawn in the colours the arrows leave behind, which later drawing relies on.
    const auto arrowColours = [](Canvas &target) {
        target.setPenColor(Black);
        target.setBrushColor(White);
        target.setFontColor(Black);
    };
    // The diagram leaves its own black pen: taken through the recolouring canvas, so that the
    // first edge's first line is in the path's colour too, not only those after a colour is set.
    arrowColours(highlight);
    planned.draw(highlighted, edges, {});
    arrowColours(picture.canvas);
    planned.draw(picture, {}, everyState);
    arrowColours(highlight);
    planned.draw(highlighted, {}, stateRows);
    arrowColours(picture.canvas);
}

void clearPicture(const Picture &picture) {
    // The box leaves out its larger corner, so the frame's last column is width - 1 and its last
    // row is height - 1.
    picture.canvas.rectangle(0, 0, picture.width, picture.height);
}

void redraw(const Picture &picture, const GrammarLines &lines, Automaton &automaton) {
    clearPicture(picture);
    analyse(lines, automaton);
    drawDiagram(picture, automaton.stateTable, automaton.transitionTable, automaton.log);
}

} // namespace rgfa
