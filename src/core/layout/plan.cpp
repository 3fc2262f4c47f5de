/*
 * Turns the state and transition tables into a plan of what to draw, without drawing it.
 * planDiagram reads the start state, then plans an edge per transition and a state per row,
 * resolving names to rows through one shared index. A cell without a number does not end the
 * planning: the first is kept as the plan's fault, which requireNoFault later turns into an
 * exception. The first transition with a missing end is kept separately as the stop, and planning
 * goes on past it.
 */
#include "layout/plan.h"
#include "analysis/cellnumber.h"
#include "analysis/statekind.h"

#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace rgfa {

namespace {

// Several rows may share a name; the first of them stands for it.
class FirstRows {
public:
    // try_emplace leaves an existing key alone, so for rows named p, q, p the name p stays at row
    // 0.
    explicit FirstRows(const StateTable &states) {
        for (int row = 0; row < states.rowCount(); ++row)
            m_rows.try_emplace(states.name(row), row);
    }
    int operator()(std::string_view name) const {
        const auto it = m_rows.find(name);
        return it == m_rows.end() ? -1 : it->second;
    }

private:
    // The keys are views, not copies, so the names they refer to must stay in place and unchanged
    // while this index is used.
    std::unordered_map<std::string_view, int> m_rows;
};

// The stop rule: an end with no state has no position to draw from or to, the To end checked
// first.
std::optional<StopReason> missingEnd(int fromRow, int toRow) {
    if (toRow < 0)
        return StopReason::MissingTo;
    if (fromRow < 0)
        return StopReason::MissingFrom;
    return std::nullopt;
}

StateShape shapeOf(std::string_view kind) {
    if (kind == AcceptingKind)
        return StateShape::Box;
    if (kind == NonAcceptingKind)
        return StateShape::Circle;
    return StateShape::None;
}

// Reads cells as numbers for one step; a cell that holds none reads as 0 and the first such
// cell of the whole plan is kept as its fault.
class CellReader {
public:
    CellReader(std::optional<CellFault> &fault, PlanStep step, int index)
        : m_fault(fault), m_step(step), m_index(index) {}
    int operator()(std::string_view text) const {
        try {
            return textToInt(text);
        } catch (const std::runtime_error &error) {
            if (!m_fault)
                m_fault = CellFault{m_step, m_index, error.what()};
            return 0;
        }
    }

private:
    std::optional<CellFault> &m_fault;
    PlanStep m_step;
    int m_index;
};

// A straight edge whose target sits on pixel (0, 0) gets an arrow to the far corner first.
bool aimsAtFarCorner(EdgeRoute route, int targetX, int targetY) {
    // A target whose x and y cells both hold no number also counts as (0, 0), since CellReader
    // gives 0 for each.
    const bool straight =
        route == EdgeRoute::ToBox || route == EdgeRoute::ToCircle || route == EdgeRoute::NotDrawn;
    return straight && targetX == 0 && targetY == 0;
}

PlannedEdge planEdge(const StateTable &states, const TransitionTable &transitions,
                     const FirstRows &firstRow, int row, std::optional<CellFault> &fault) {
    PlannedEdge edge;
    edge.from = transitions.from(row);
    edge.to = transitions.to(row);
    edge.labels = transitions.labels(row);
    edge.fromState = firstRow(edge.from);
    edge.toState = firstRow(edge.to);

    // Cells are read in row order, as a scan of the table meets them, so that a cell that
    // holds no number is the same one a scan would report.
    const CellReader read(fault, PlanStep::Edge, row);
    int targetX = 0;
    int targetY = 0;
    int targetKind = 0;
    // The source's numbers are discarded; they are read only so that a bad cell there is recorded
    // as the fault.
    const auto readSource = [&] {
        read(states.x(edge.fromState));
        read(states.y(edge.fromState));
    };
    const auto readTarget = [&] {
        targetX = read(states.x(edge.toState));
        targetY = read(states.y(edge.toState));
        targetKind = read(states.kind(edge.toState));
    };
    // The end with the lower state row is read first: for an edge from row 3 to row 1 the target's
    // cells come before the source's. An end without a state is skipped, but the other is still
    // read, so its fault is kept even when the edge turns out Missing.
    if (edge.fromState >= 0 && (edge.toState < 0 || edge.fromState <= edge.toState)) {
        readSource();
        if (edge.toState >= 0)
            readTarget();
    } else {
        if (edge.toState >= 0)
            readTarget();
        if (edge.fromState >= 0)
            readSource();
    }

    edge.missing = missingEnd(edge.fromState, edge.toState);
    if (edge.missing) {
        edge.route = EdgeRoute::Missing;
        return edge;
    }
    const bool selfLoop = edge.from == edge.to;
    const int reverse = transitions.findRow(edge.to, edge.from);
    // Only the later row of an opposite pair bows: with A to B in row 0 and B to A in row 1, row 0
    // stays straight and row 1 gets Bow with pairedEdge 0.
    if (reverse >= 0 && reverse < row && !selfLoop) {
        edge.route = EdgeRoute::Bow;
        edge.pairedEdge = reverse;
        return edge;
    }
    if (selfLoop)
        edge.route = EdgeRoute::Loop;
    else if (targetKind == 1)
        edge.route = EdgeRoute::ToBox;
    else if (targetKind == 2)
        edge.route = EdgeRoute::ToCircle;
    else
        edge.route = EdgeRoute::NotDrawn;
    edge.toFarCorner = aimsAtFarCorner(edge.route, targetX, targetY);
    return edge;
}

} // namespace

// Applies the same missingEnd rule as planDiagram, so both stop at the same row, but reads no
// position or kind cells.
std::optional<DrawingStop> findDrawingStop(const StateTable &states,
                                           const TransitionTable &transitions) {
    const FirstRows firstRow(states);
    for (int row = 0; row < transitions.count(); ++row) {
        const std::string_view from = transitions.from(row);
        const std::string_view to = transitions.to(row);
        if (const auto reason = missingEnd(firstRow(from), firstRow(to)))
            return DrawingStop{row, *reason,
                               std::string(*reason == StopReason::MissingTo ? to : from)};
    }
    return std::nullopt;
}

std::string stopLogLine(const DrawingStop &stop) {
    return "[Error! Don't find '" + stop.name + "']";
}

DiagramPlan planDiagram(const StateTable &states, const TransitionTable &transitions) {
    DiagramPlan plan;
    const FirstRows firstRow(states);

    // Runs before the loops, so a bad position in state row 0 is reported under StartArrow, not
    // under State.
    const CellReader readStart(plan.fault, PlanStep::StartArrow, 0);
    readStart(states.x(0));
    readStart(states.y(0));
    plan.startArrow = shapeOf(states.kind(0)) != StateShape::None;

    for (int row = 0; row < transitions.count(); ++row) {
        PlannedEdge edge = planEdge(states, transitions, firstRow, row, plan.fault);
        if (!plan.stop && edge.missing)
            plan.stop = DrawingStop{row, *edge.missing, edge.missingName()};
        // Edges are added even after a stop, which keeps indexes in plan.edges equal to transition
        // rows, as pairedEdge needs.
        plan.edges.push_back(std::move(edge));
    }

    for (int row = 0; row < states.rowCount(); ++row) {
        const CellReader read(plan.fault, PlanStep::State, row);
        PlannedState state;
        state.name = states.name(row);
        state.x = read(states.x(row));
        state.y = read(states.y(row));
        state.shape = shapeOf(states.kind(row));
        plan.states.push_back(std::move(state));
    }
    return plan;
}

void movePlannedState(DiagramPlan &plan, int row, int x, int y) {
    // at() throws std::out_of_range for a row outside the plan; a negative one becomes a huge
    // index.
    PlannedState &state = plan.states.at(static_cast<std::size_t>(row));
    state.x = x;
    state.y = y;
    for (PlannedEdge &edge : plan.edges) {
        // Routes do not depend on positions, so only the corner flag of edges ending here can
        // change.
        if (edge.toState == row)
            edge.toFarCorner = aimsAtFarCorner(edge.route, x, y);
    }
}

void requireNoFault(const DiagramPlan &plan) {
    if (plan.fault)
        throw std::runtime_error(plan.fault->message);
}

} // namespace rgfa
