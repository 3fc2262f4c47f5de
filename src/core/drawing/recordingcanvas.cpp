/*
 * A canvas that paints nothing and keeps a list of the drawing calls made on it, each with the
 * colours in force when it came. The drawing and colour methods build a CanvasCall and hand it to
 * record, which stores it beside the current colours. The stored calls can be filtered by kind or
 * turned into text, one line a call. Text sizes are worked out from fixed character measures, and
 * asking for them is not recorded.
 */
#include "recordingcanvas.h"

#include <limits>
#include <sstream>

namespace rgfa {

namespace {

const char *nameOf(CallKind kind) {
    switch (kind) {
    case CallKind::SetPenColor:
        return "setPenColor";
    case CallKind::SetBrushColor:
        return "setBrushColor";
    case CallKind::SetFontColor:
        return "setFontColor";
    case CallKind::Rectangle:
        return "rectangle";
    case CallKind::Ellipse:
        return "ellipse";
    case CallKind::RoundRect:
        return "roundRect";
    case CallKind::Polygon:
        return "polygon";
    case CallKind::MoveTo:
        return "moveTo";
    case CallKind::LineTo:
        return "lineTo";
    case CallKind::TextOut:
        return "textOut";
    }
    return "?";
}

// Keeps the corners in the order given, without sorting them.
CanvasCall boxCall(CallKind kind, int x1, int y1, int x2, int y2) {
    return {kind, {{x1, y1}, {x2, y2}}, {}, {}};
}

} // namespace

std::string toString(const CanvasCall &call) {
    std::ostringstream out;
    out << nameOf(call.kind) << '(';
    switch (call.kind) {
    case CallKind::SetPenColor:
    case CallKind::SetBrushColor:
    case CallKind::SetFontColor:
        // The casts make the channels print as numbers; a std::uint8_t would be streamed as a
        // character.
        out << int(call.color.red) << ", " << int(call.color.green) << ", " << int(call.color.blue);
        break;
    case CallKind::Polygon:
        for (std::size_t i = 0; i < call.points.size(); ++i)
            out << (i == 0 ? "" : ", ") << '(' << call.points[i].x << ", " << call.points[i].y
                << ')';
        break;
    // Boxes, moves, lines and texts list bare coordinates, as in rectangle(1, 2, 3, 4), while a
    // polygon puts each point in its own brackets.
    default:
        for (std::size_t i = 0; i < call.points.size(); ++i)
            out << (i == 0 ? "" : ", ") << call.points[i].x << ", " << call.points[i].y;
        if (call.kind == CallKind::TextOut)
            out << ", \"" << call.text << '"';
        break;
    }
    out << ')';
    return out.str();
}

std::ostream &operator<<(std::ostream &out, const CanvasCall &call) {
    return out << toString(call);
}

// Both lists grow together, so entry i of m_colors belongs to entry i of m_calls.
void RecordingCanvas::record(CanvasCall call) {
    m_calls.push_back(std::move(call));
    m_colors.push_back(m_current);
}

void RecordingCanvas::setPenColor(Color color) {
    // Recording comes before the change to m_current, so a colour call is stored with the colours
    // that held before it and the next call is the first to carry the new one. The other two
    // setters keep the same order.
    record({CallKind::SetPenColor, {}, color, {}});
    m_current.pen = color;
}

void RecordingCanvas::setBrushColor(Color color) {
    record({CallKind::SetBrushColor, {}, color, {}});
    m_current.brush = color;
}

void RecordingCanvas::setFontColor(Color color) {
    record({CallKind::SetFontColor, {}, color, {}});
    m_current.font = color;
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
    record(boxCall(CallKind::Rectangle, x1, y1, x2, y2));
}

void RecordingCanvas::ellipse(int x1, int y1, int x2, int y2) {
    record(boxCall(CallKind::Ellipse, x1, y1, x2, y2));
}

void RecordingCanvas::roundRect(int x1, int y1, int x2, int y2) {
    record(boxCall(CallKind::RoundRect, x1, y1, x2, y2));
}

void RecordingCanvas::polygon(std::span<const Point> points) {
    record({CallKind::Polygon, {points.begin(), points.end()}, {}, {}});
}

void RecordingCanvas::moveTo(int x, int y) {
    record({CallKind::MoveTo, {{x, y}}, {}, {}});
}

void RecordingCanvas::lineTo(int x, int y) {
    record({CallKind::LineTo, {{x, y}}, {}, {}});
}

void RecordingCanvas::textOut(int x, int y, std::string_view text) {
    record({CallKind::TextOut, {{x, y}}, {}, std::string(text)});
}

int RecordingCanvas::textWidth(std::string_view text) {
    // Texts longer than this give the largest int; up to it neither the cast nor the product can
    // overflow.
    constexpr std::size_t widest = std::numeric_limits<int>::max() / CharWidth;
    return text.size() > widest ? std::numeric_limits<int>::max()
                                : static_cast<int>(text.size()) * CharWidth;
}

int RecordingCanvas::textHeight(std::string_view) {
    return TextHeight;
}

std::vector<CanvasCall> RecordingCanvas::callsOf(CallKind kind) const {
    std::vector<CanvasCall> found;
    for (const CanvasCall &call : m_calls)
        if (call.kind == kind)
            found.push_back(call);
    return found;
}

std::string RecordingCanvas::transcript() const {
    std::string text;
    for (const CanvasCall &call : m_calls)
        text += toString(call) + '\n';
    return text;
}

// Empties both lists to keep them in step but leaves m_current alone, so later calls still carry
// the colours set before.
void RecordingCanvas::clear() {
    m_calls.clear();
    m_colors.clear();
}

} // namespace rgfa
