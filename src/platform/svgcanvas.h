#pragma once

#include "drawing/canvas.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QXmlStreamWriter>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! A canvas that writes every call as an SVG element, in the order of the calls: points as
//! given, boxes from their smaller corner to their last pixel, on pixel centres like the
//! bitmap's. Texts are measured in the same font as on the bitmap, so the label boxes come out
//! the same size. A shape that lies wholly outside the picture is left out, as the bitmap
//! shows nothing of it: a grammar of millions of states drawn on a small picture stays small.
class SvgCanvas final : public Canvas {
public:
    //! Starts an SVG picture of `width` by `height` pixels whose texts are set in `font`, shown
    //! `scale` times as large each way (its view box stays the picture's pixels).
    SvgCanvas(const QFont &font, int width, int height, int scale = 1);
    SvgCanvas(const SvgCanvas &) = delete;
    SvgCanvas &operator=(const SvgCanvas &) = delete;

    //! Ends the picture and returns the SVG document as UTF-8; later calls draw nothing.
    QByteArray finish();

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

    int textWidth(std::string_view text) override;
    int textHeight(std::string_view text) override;

private:
    void endPolyline();
    void writePaint(bool filled);
    void writeBox(int x1, int y1, int x2, int y2);
    // Whether the box from (x1, y1) to (x2, y2), corners in any order, misses the picture.
    bool outside(long long x1, long long y1, long long x2, long long y2) const;
    // Whether the box around the points misses the picture; `points` is not empty.
    bool outside(std::span<const Point> points) const;
    // The width of a text in the font; the last text measured is kept, for a diagram measures
    // the same state name again and again, millions of times in a large grammar.
    int widthOf(std::string_view text);

    QByteArray m_document;
    QXmlStreamWriter m_xml;
    QFont m_font;
    QFontMetrics m_metrics;
    QString m_penColor;
    QString m_brushColor;
    QString m_fontColor;
    QString m_fontSize;
    int m_width;
    int m_height;
    Point m_penPosition;
    std::vector<Point> m_polyline; // the run of moveTo and lineTo not yet written
    bool m_finished = false;
    std::optional<std::string> m_measuredText;
    int m_measuredWidth = 0;
};

} // namespace rgfa
