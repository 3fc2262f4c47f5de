/*
 * Turns the state and transition tables into a drawing plan, one entry per row in row order, so an
 * index into the plan is also a table row. States are read first, because each edge looks up its
 * two end names in the map they fill and takes its route from the rows found. The text helpers
 * word why an edge was left out.
 */
#include "export/diagramplan.h"
#include "drawing/pixels.h"

#include <string_view>
#include <unordered_map>

namespace rgfa {

namespace {

StateShape shapeOf(const std::string &kind) {
    if (kind == "1")
        return StateShape::Box;
    if (kind == "2")
        return StateShape::Circle;
    return StateShape::None;
}

} // namespace

std::string printableText(std::string_view bytes) {
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        // Unsigned, so that 0xE9 gives the digit indexes 14 and 9 below rather than a negative
        // one.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
            continue;
        }
        text += '<';
        text += hexDigits[byte >> 4];
        text += hexDigits[byte & 0xF];
        text += '>';
    }
    return text;
}

std::string leftOutNote(const PlannedEdge &edge) {
    std::string note = "left out: the edge from '" + printableText(edge.from) + "' to '" +
                       printableText(edge.to) + "' labelled '" + printableText(edge.labels) + "'; ";
    if (edge.route == EdgeRoute::Undrawn)
        return note + "its target is neither a square nor a circle";
    // When both ends are missing, only the To name is reported.
    return note + "no state is named '" + printableText(edge.toState < 0 ? edge.to : edge.from) +
           "'";
}

DiagramPlan planDiagram(const StateTable &states, const TransitionTable &transitions) {
    DiagramPlan plan;
    // Several rows may share a name; the first of them stands for it, as in the picture.
    std::unordered_map<std::string_view, int> firstRow;
    for (int row = 0; row < states.rowCount(); ++row) {
        plan.states.push_back({states.name(row), textToInt(states.x(row)), textToInt(states.y(row)),
                               shapeOf(states.kind(row))});
        firstRow.try_emplace(states.name(row), row);
    }
    // front() needs at least one state row.
    plan.startArrow = plan.states.front().shape != StateShape::None;

    const auto rowOf = [&](const std::string &name) {
        const auto it = firstRow.find(name);
        return it == firstRow.end() ? -1 : it->second;
    };
    for (int row = 0; row < transitions.count(); ++row) {
        PlannedEdge edge;
        edge.from = transitions.from(row);
        edge.to = transitions.to(row);
        edge.labels = transitions.labels(row);
        edge.fromState = rowOf(edge.from);
        edge.toState = rowOf(edge.to);
        const int reverse = transitions.findRow(edge.to, edge.from);
        // The order of these tests matters: missing ends go first because kind() needs a valid
        // row, and a self-loop is its own reverse pair, so Loop precedes Bent. With A to B in row
        // 0 and B to A in row 3, row 0 stays Straight and row 3 becomes Bent.
        if (edge.fromState < 0 || edge.toState < 0)
            edge.route = EdgeRoute::Missing;
        else if (edge.from == edge.to)
            edge.route = EdgeRoute::Loop;
        else if (reverse >= 0 && reverse < row)
            edge.route = EdgeRoute::Bent;
        else if (const int kind = textToInt(states.kind(edge.toState)); kind != 1 && kind != 2)
            edge.route = EdgeRoute::Undrawn;
        plan.edges.push_back(std::move(edge));
    }
    return plan;
}

} // namespace rgfa
