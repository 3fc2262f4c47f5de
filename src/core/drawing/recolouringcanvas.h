#pragma once

#include "drawing/canvas.h"

namespace rgfa {

//! Passes every call on to another canvas with black drawn in one colour and silver in
//! another, so that the drawing routines, which pick their own colours, can draw a highlight.
class RecolouringCanvas final : public Canvas {
public:
    //! Draws on `target` with black turned into `ink` and silver into `labelBox`.
    RecolouringCanvas(Canvas &target, Color ink, Color labelBox)
        : m_target(target), m_ink(ink), m_labelBox(labelBox) {}

    void setPenColor(Color color) override { m_target.setPenColor(map(color)); }
    void setBrushColor(Color color) override { m_target.setBrushColor(map(color)); }
    void setFontColor(Color color) override { m_target.setFontColor(map(color)); }
    void rectangle(int x1, int y1, int x2, int y2) override { m_target.rectangle(x1, y1, x2, y2); }
    void ellipse(int x1, int y1, int x2, int y2) override { m_target.ellipse(x1, y1, x2, y2); }
    void roundRect(int x1, int y1, int x2, int y2) override { m_target.roundRect(x1, y1, x2, y2); }
    void polygon(std::span<const Point> points) override { m_target.polygon(points); }
    void moveTo(int x, int y) override { m_target.moveTo(x, y); }
    void lineTo(int x, int y) override { m_target.lineTo(x, y); }
    void textOut(int x, int y, std::string_view text) override { m_target.textOut(x, y, text); }
    int textWidth(std::string_view text) override { return m_target.textWidth(text); }
    int textHeight(std::string_view text) override { return m_target.textHeight(text); }

private:
    Color map(Color color) const {
        if (color == Black)
            return m_ink;
        return color == Silver ? m_labelBox : color;
    }

    Canvas &m_target;
    Color m_ink;
    Color m_labelBox;
};

} // namespace rgfa
