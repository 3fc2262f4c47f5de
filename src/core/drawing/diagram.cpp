#include "drawing/diagram.h"
#include "drawing/pixels.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace rgfa {

namespace {

constexpr int GridStep = 80;
constexpr int Margin = 20;
constexpr int HalfState = 15;

int statesPerRow(int width) {
    const std::int64_t perRow = (std::int64_t{width} - Margin) / GridStep;
    return perRow < 1 ? 1 : clampToInt(perRow);
}

// A slot depends on the row number alone, so rows placed earlier or dragged away do not shift
// the rows after them.
void placeStates(int width, StateTable &states) {
    const int perRow = statesPerRow(width);
    for (int row = 0; row < states.rowCount(); ++row) {
        const std::int64_t column = row % perRow;
        const std::int64_t line = row / perRow;
        if (states.x(row).empty())
            states.setCell(ColX, row,
                           std::to_string(clampToInt(column * GridStep + Margin + HalfState)));
        if (states.y(row).empty())
            states.setCell(ColY, row,
                           std::to_string(clampToInt(line * GridStep + Margin + HalfState)));
    }
}

Point positionOf(const StateTable &states, int row) {
    return {textToInt(states.x(row)), textToInt(states.y(row))};
}

// Half a label's width plus the gap that keeps a label box clear of the curve's other end.
std::int64_t labelReach(Canvas &canvas, std::string_view labels) {
    return canvas.textWidth(labels) / 2 + 10;
}

class EdgeDrawer {
public:
    EdgeDrawer(const Picture &picture, const StateTable &states, const TransitionTable &transitions)
        : m_picture(picture), m_canvas(picture.canvas), m_states(states),
          m_transitions(transitions) {
        for (int row = 0; row < states.rowCount(); ++row)
            m_firstRow.try_emplace(states.name(row), row);
    }

    // Returns the name that has no state when an end of the edge is missing, or nothing.
    std::optional<std::string> draw(int edge) {
        const std::string &from = m_transitions.from(edge);
        const std::string &to = m_transitions.to(edge);
        const std::string &labels = m_transitions.labels(edge);
        const int fromRow = firstRow(from);
        const int toRow = firstRow(to);

        // Cells are read in row order, as a scan of the table meets them, so that a cell that
        // holds no number is the same one a scan would report.
        Point source;
        Point target;
        int targetKind = 0;
        const auto readTarget = [&] {
            target = positionOf(m_states, toRow);
            targetKind = textToInt(m_states.kind(toRow));
        };
        if (fromRow >= 0 && (toRow < 0 || fromRow <= toRow)) {
            source = positionOf(m_states, fromRow);
            if (toRow >= 0)
                readTarget();
        } else {
            if (toRow >= 0)
                readTarget();
            if (fromRow >= 0)
                source = positionOf(m_states, fromRow);
        }

        // An end with no state has no position to draw from or to.
        if (toRow < 0)
            return to;
        if (fromRow < 0)
            return from;

        const float sx = static_cast<float>(source.x);
        const float sy = static_cast<float>(source.y);
        const float tx = static_cast<float>(target.x);
        const float ty = static_cast<float>(target.y);
        const int reverse = m_transitions.findRow(to, from);
        const bool selfLoop = from == to;
        if (reverse >= 0 && reverse < edge) {
            if (!selfLoop) {
                const std::int64_t bow = labelReach(m_canvas, m_transitions.labels(reverse)) +
                                         labelReach(m_canvas, labels);
                drawOppositeArrow(m_canvas, sx, sy, tx, ty, HeadLength, HeadWidth, StateSize,
                                  labels, clampToInt(bow));
            }
            return std::nullopt;
        }
        // A target dragged onto the top-left pixel gets one more arrow, towards the far corner.
        if (target.x == 0 && target.y == 0 && !selfLoop)
            drawArrowToBox(m_canvas, sx, sy, static_cast<float>(m_picture.width),
                           static_cast<float>(m_picture.height), HeadLength, HeadWidth, StateSize,
                           labels);
        if (targetKind == 1 && !selfLoop)
            drawArrowToBox(m_canvas, sx, sy, tx, ty, HeadLength, HeadWidth, StateSize, labels);
        if (selfLoop) {
            const std::int64_t reach = labelReach(m_canvas, labels) + 30;
            drawLoop(m_canvas, sx, sy, HeadLength, HeadWidth, StateSize, labels, clampToInt(reach));
        }
        if (targetKind == 2 && !selfLoop)
            drawArrowToCircle(m_canvas, sx, sy, tx, ty, HeadLength, HeadWidth, StateSize, labels);
        return std::nullopt;
    }

private:
    int firstRow(const std::string &name) const {
        const auto it = m_firstRow.find(name);
        return it == m_firstRow.end() ? -1 : it->second;
    }

    const Picture &m_picture;
    Canvas &m_canvas;
    const StateTable &m_states;
    const TransitionTable &m_transitions;
    // Several rows may share a name; the first of them stands for it.
    std::unordered_map<std::string_view, int> m_firstRow;
};

void drawStartArrow(Canvas &canvas, const StateTable &states) {
    const std::string &kind = states.kind(0);
    const Point first = positionOf(states, 0);
    const float x = static_cast<float>(first.x);
    const float y = static_cast<float>(first.y);
    if (kind == "1")
        drawArrowToBox(canvas, 0.0f, 0.0f, x, y, HeadLength, HeadWidth, StateSize, "");
    else if (kind == "2")
        drawArrowToCircle(canvas, 0.0f, 0.0f, x, y, HeadLength, HeadWidth, StateSize, "");
}

void drawState(Canvas &canvas, const StateTable &states, int row) {
    const Point centre = positionOf(states, row);
    const std::string &kind = states.kind(row);
    const std::string &name = states.name(row);
    const std::int64_t left = std::int64_t{centre.x} - HalfState;
    const std::int64_t top = std::int64_t{centre.y} - HalfState;
    const int x1 = clampToInt(left);
    const int y1 = clampToInt(top);
    const int x2 = clampToInt(std::int64_t{centre.x} + HalfState);
    const int y2 = clampToInt(std::int64_t{centre.y} + HalfState);
    if (kind == "1")
        canvas.rectangle(x1, y1, x2, y2);
    else if (kind == "2")
        canvas.ellipse(x1, y1, x2, y2);
    const std::int64_t w = canvas.textWidth(name);
    const std::int64_t h = canvas.textHeight(name);
    canvas.textOut(clampToInt(left + (2 * HalfState - w) / 2),
                   clampToInt(top + (2 * HalfState - h) / 2), name);
}

// The states go last, over the ends of the arrows, with the black pen, white brush and black
// font that every arrow routine leaves behind.
void drawStates(Canvas &canvas, const StateTable &states) {
    for (int row = 0; row < states.rowCount(); ++row)
        drawState(canvas, states, row);
}

} // namespace

void drawDiagram(const Picture &picture, StateTable &states, const TransitionTable &transitions,
                 MessageLog &log) {
    placeStates(picture.width, states);
    drawStartArrow(picture.canvas, states);
    // Built after the layout pass, which is the only writer: the names it views stay put.
    EdgeDrawer edges(picture, states, transitions);
    for (int edge = 0; edge < transitions.count(); ++edge) {
        if (const std::optional<std::string> missing = edges.draw(edge)) {
            log.append("[Error! Don't find '" + *missing + "']");
            return;
        }
    }
    drawStates(picture.canvas, states);
}

void drawHighlight(const Picture &picture, const StateTable &states,
                   const TransitionTable &transitions, std::span<const int> edges,
                   std::span<const int> stateRows) {
    EdgeDrawer drawer(picture, states, transitions);
    for (const int edge : edges) {
        if (edge >= 0 && edge < transitions.count())
            drawer.draw(edge);
    }
    for (const int row : stateRows) {
        if (row >= 0 && row < states.rowCount())
            drawState(picture.canvas, states, row);
    }
}

void clearPicture(const Picture &picture) {
    picture.canvas.rectangle(0, 0, picture.width, picture.height);
}

void redraw(const Picture &picture, const GrammarLines &lines, Automaton &automaton) {
    clearPicture(picture);
    analyse(lines, automaton);
    drawDiagram(picture, automaton.stateTable, automaton.transitionTable, automaton.log);
}

} // namespace rgfa
