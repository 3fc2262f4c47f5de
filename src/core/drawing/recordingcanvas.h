#pragma once

#include "drawing/canvas.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! The kinds of drawing call a RecordingCanvas records.
enum class CallKind {
    SetPenColor,
    SetBrushColor,
    SetFontColor,
    Rectangle,
    Ellipse,
    RoundRect,
    Polygon,
    MoveTo,
    LineTo,
    TextOut,
};

//! One recorded call: its kind and arguments.
struct CanvasCall {
    CallKind kind = CallKind::MoveTo;
    //! The two corners of Rectangle, Ellipse and RoundRect in the order given, the points of
    //! Polygon, or the one point of MoveTo, LineTo and TextOut.
    std::vector<Point> points;
    //! The colour of the three colour setters.
    Color color;
    //! The text of TextOut.
    std::string text;

    friend bool operator==(const CanvasCall &, const CanvasCall &) = default;
};

//! The pen, brush and font colours in force at one call.
struct CanvasColors {
    Color pen = Black;
    Color brush = White;
    Color font = Black;
    friend bool operator==(const CanvasColors &, const CanvasColors &) = default;
};

//! Returns a call in the form "lineTo(219, 100)", for failure messages.
std::string toString(const CanvasCall &call);
//! Writes toString(call), so that test frameworks print calls readably.
std::ostream &operator<<(std::ostream &out, const CanvasCall &call);

//! A canvas that draws nothing and records every call in order, for tests and traces.
//! Its font has fixed metrics: every byte of a text is 6 pixels wide and every text is 13
//! pixels high. It starts, as a fresh bitmap canvas does, with a black pen, a white brush and
//! a black font.
class RecordingCanvas : public Canvas {
public:
    //! Width in pixels of one byte of text.
    static constexpr int CharWidth = 6;
    //! Height in pixels of any text.
    static constexpr int TextHeight = 13;

    //! The drawing operations of Canvas: each records one call and draws nothing.
    void setPenColor(Color color) override;
    void setBrushColor(Color color) override;
    void setFontColor(Color color) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void roundRect(int x1, int y1, int x2, int y2) override;
    void polygon(std::span<const Point> points) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, std::string_view text) override;
    //! Returns 6 pixels a byte, clamped into int range.
    int textWidth(std::string_view text) override;
    //! Returns 13 for any text.
    int textHeight(std::string_view text) override;

    //! Returns every call so far, in order; the metric queries are not recorded.
    const std::vector<CanvasCall> &calls() const { return m_calls; }
    //! Returns the calls of one kind, in order.
    std::vector<CanvasCall> callsOf(CallKind kind) const;
    //! Returns the colours that were in force when call `index` was made.
    const CanvasColors &colorsAt(std::size_t index) const { return m_colors.at(index); }
    //! Returns the colours in force now.
    const CanvasColors &colors() const { return m_current; }
    //! Returns every call on a line of its own, for failure messages.
    std::string transcript() const;
    //! Forgets the calls; the colours stay as they are.
    void clear();

private:
    void record(CanvasCall call);

    std::vector<CanvasCall> m_calls;
    std::vector<CanvasColors> m_colors;
    CanvasColors m_current;
};

} // namespace rgfa
