/*
 * Turns drawing calls into SVG markup through one XML writer that appends to a byte array. The
 * constructor writes the opening tags and leaves the root and its group open, the drawing calls
 * add elements inside them, and finish() closes both. Connected lines are not written at once:
 * lineTo() gathers them in a run, which goes out as one polyline when a shape, a text, a move, a
 * new pen colour or finish() ends it. Colours, pen position and the last measured text are the
 * state kept between calls.
 */
#include "svgcanvas.h"

#include "textcodec.h"

#include <algorithm>

namespace rgfa {

namespace {

// Two hex digits for each part, padded with zeros, since SVG would not read a shorter group the
// same way: red 255, green 128, blue 0 gives #ff8000.
QString toSvgColor(Color c) {
    return QStringLiteral("#%1%2%3")
        .arg(c.red, 2, 16, QLatin1Char('0'))
        .arg(c.green, 2, 16, QLatin1Char('0'))
        .arg(c.blue, 2, 16, QLatin1Char('0'));
}

QString number(long long value) {
    return QString::number(value);
}

// XML 1.0 has no way to write most control characters, not even escaped; a text holding one
// would make the whole file unreadable.
QString xmlSafe(QString text) {
    // Each bad character is replaced one for one, so the length stays: code 0x01 becomes U+FFFD,
    // while tab, line feed and carriage return pass. Surrogate halves count as bad too, as the
    // test looks at single UTF-16 units.
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) ||
                             (u >= 0xE000 && u <= 0xFFFD);
        if (!allowed)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

// m_xml writes into m_document, so the header must keep declaring m_document first. QFont gives a
// pixel size of -1 when the font was set in points; the point size is then used.
SvgCanvas::SvgCanvas(const QFont &font, int width, int height, int scale)
    : m_xml(&m_document), m_font(font), m_metrics(font), m_penColor(toSvgColor(Black)),
      m_brushColor(toSvgColor(White)), m_fontColor(toSvgColor(Black)),
      m_fontSize(font.pixelSize() > 0 ? QStringLiteral("%1px").arg(font.pixelSize())
                                      : QStringLiteral("%1pt").arg(font.pointSizeF())),
      m_width(width), m_height(height) {
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(1);
    m_xml.writeStartDocument();
    m_xml.writeStartElement(QStringLiteral("svg"));
    m_xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    // Only the outer size is multiplied, in long long so that the product cannot overflow int. A
    // 300 pixel wide picture at scale 2 gets width 600 and a view box still 300 wide, so
    // coordinates are written unscaled.
    m_xml.writeAttribute(QStringLiteral("width"), number(static_cast<long long>(width) * scale));
    m_xml.writeAttribute(QStringLiteral("height"), number(static_cast<long long>(height) * scale));
    m_xml.writeAttribute(QStringLiteral("viewBox"),
                         QStringLiteral("0 0 %1 %2").arg(width).arg(height));
    // Whole-pixel coordinates name pixel corners in SVG; half a pixel on puts one-pixel lines
    // on pixel centres, where the bitmap draws them, so they stay crisp.
    m_xml.writeStartElement(QStringLiteral("g"));
    m_xml.writeAttribute(QStringLiteral("transform"), QStringLiteral("translate(0.5 0.5)"));
}

QByteArray SvgCanvas::finish() {
    if (!m_finished) {
        // The pending run must go out before the group is closed and before m_finished is set,
        // because endPolyline() discards a run once that flag is up. A second call skips all this
        // and returns the same document.
        endPolyline();
        m_xml.writeEndElement(); // g
        m_xml.writeEndElement(); // svg
        m_xml.writeEndDocument();
        m_finished = true;
    }
    return m_document;
}

void SvgCanvas::setPenColor(Color color) {
    const QString svgColor = toSvgColor(color);
    // The run gathered so far belongs to the old colour, so it is written before m_penColor
    // changes. Setting the same colour again does not split the run.
    if (svgColor != m_penColor)
        endPolyline();
    m_penColor = svgColor;
}

void SvgCanvas::setBrushColor(Color color) {
    m_brushColor = toSvgColor(color);
}

void SvgCanvas::setFontColor(Color color) {
    m_fontColor = toSvgColor(color);
}

// Adds to the element just begun, so it has to be called before another element is started.
void SvgCanvas::writePaint(bool filled) {
    m_xml.writeAttribute(QStringLiteral("fill"), filled ? m_brushColor : QStringLiteral("none"));
    m_xml.writeAttribute(QStringLiteral("stroke"), m_penColor);
}

// A box covers its pixels up to, not including, the larger corner, and its outline runs
// through the first and the last of them. On the half-pixel grid of the root group that is
// one less than the corners' difference; the outline then lies where the bitmap paints it,
// and the picture's frame shows on its right and bottom edges too.
void SvgCanvas::writeBox(int x1, int y1, int x2, int y2) {
    const long long left = std::min(x1, x2), top = std::min(y1, y2);
    m_xml.writeAttribute(QStringLiteral("x"), number(left));
    m_xml.writeAttribute(QStringLiteral("y"), number(top));
    // From x 10 to 20 the width is 9, so the outline runs from 10.5 to 19.5 after the group's
    // shift. Equal corners would give -1, which SVG does not allow; they are written as 0. As left
    // and top are long long, the differences cannot overflow.
    m_xml.writeAttribute(QStringLiteral("width"),
                         number(std::max(std::max(x1, x2) - left - 1, 0LL)));
    m_xml.writeAttribute(QStringLiteral("height"),
                         number(std::max(std::max(y1, y2) - top - 1, 0LL)));
}

// A pixel of margin on each side keeps every shape whose outline could touch the picture.
bool SvgCanvas::outside(long long x1, long long y1, long long x2, long long y2) const {
    // In a picture 100 wide, a box starting at x 101 is kept and one starting at 102 is not. Only
    // bounds are compared, so a slanted line may be kept although it passes by a corner.
    return std::max(x1, x2) < -1 || std::max(y1, y2) < -1 || std::min(x1, x2) > m_width + 1 ||
           std::min(y1, y2) > m_height + 1;
}

bool SvgCanvas::outside(std::span<const Point> points) const {
    // These are iterators and are dereferenced below, hence the need for at least one point.
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](Point a, Point b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                   [](Point a, Point b) { return a.y < b.y; });
    return outside(left->x, top->y, right->x, bottom->y);
}

void SvgCanvas::rectangle(int x1, int y1, int x2, int y2) {
    if (m_finished)
        return;
    // Ending the run first keeps the order of the calls, which in SVG decides what covers what. It
    // happens even if the rectangle itself is then left out.
    endPolyline();
    if (outside(x1, y1, x2, y2))
        return;
    m_xml.writeEmptyElement(QStringLiteral("rect"));
    writeBox(x1, y1, x2, y2);
    writePaint(true);
}

void SvgCanvas::ellipse(int x1, int y1, int x2, int y2) {
    if (m_finished)
        return;
    endPolyline();
    if (outside(x1, y1, x2, y2))
        return;
    // The same box as writeBox's; centre and radii may be halves.
    const double left = std::min(x1, x2), top = std::min(y1, y2);
    // From x 10 to 20, rx is 4.5 and cx 14.5. Halves are the finest fraction that arises, so one
    // decimal is enough below.
    const double rx = std::max(std::max(x1, x2) - left - 1.0, 0.0) / 2.0;
    const double ry = std::max(std::max(y1, y2) - top - 1.0, 0.0) / 2.0;
    m_xml.writeEmptyElement(QStringLiteral("ellipse"));
    m_xml.writeAttribute(QStringLiteral("cx"), QString::number(left + rx, 'f', 1));
    m_xml.writeAttribute(QStringLiteral("cy"), QString::number(top + ry, 'f', 1));
    m_xml.writeAttribute(QStringLiteral("rx"), QString::number(rx, 'f', 1));
    m_xml.writeAttribute(QStringLiteral("ry"), QString::number(ry, 'f', 1));
    writePaint(true);
}

void SvgCanvas::roundRect(int x1, int y1, int x2, int y2) {
    if (m_finished)
        return;
    endPolyline();
    if (outside(x1, y1, x2, y2))
        return;
    m_xml.writeEmptyElement(QStringLiteral("rect"));
    writeBox(x1, y1, x2, y2);
    // The same corner radius as the bitmap canvas uses.
    m_xml.writeAttribute(QStringLiteral("rx"), QStringLiteral("5"));
    m_xml.writeAttribute(QStringLiteral("ry"), QStringLiteral("5"));
    writePaint(true);
}

void SvgCanvas::polygon(std::span<const Point> points) {
    if (m_finished)
        return;
    endPolyline();
    // The empty test has to come first, as outside() reads the points. SVG closes a polygon by
    // itself, so the first point is not repeated.
    if (points.empty() || outside(points))
        return;
    QStringList pairs;
    pairs.reserve(static_cast<qsizetype>(points.size()));
    for (const Point &p : points)
        pairs.append(QStringLiteral("%1,%2").arg(p.x).arg(p.y));
    m_xml.writeEmptyElement(QStringLiteral("polygon"));
    m_xml.writeAttribute(QStringLiteral("points"), pairs.join(QLatin1Char(' ')));
    m_xml.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("evenodd"));
    writePaint(true);
}

void SvgCanvas::moveTo(int x, int y) {
    endPolyline();
    m_penPosition = {x, y};
}

void SvgCanvas::lineTo(int x, int y) {
    // A run starts at the pen position, which outlasts endPolyline(): after a shape has cut a run,
    // the next line still continues from the last end point. Moving to 0,0 and drawing to 10,0 and
    // 10,5 gives one run of three points.
    if (m_polyline.empty())
        m_polyline.push_back(m_penPosition);
    m_penPosition = {x, y};
    m_polyline.push_back(m_penPosition);
}

void SvgCanvas::endPolyline() {
    if (m_polyline.size() >= 2 && !m_finished && !outside(m_polyline)) {
        QStringList pairs;
        pairs.reserve(static_cast<qsizetype>(m_polyline.size()));
        for (const Point &p : m_polyline)
            pairs.append(QStringLiteral("%1,%2").arg(p.x).arg(p.y));
        m_xml.writeEmptyElement(QStringLiteral("polyline"));
        m_xml.writeAttribute(QStringLiteral("points"), pairs.join(QLatin1Char(' ')));
        writePaint(false);
    }
    // Cleared whether or not it was written, so that a run left out does not join the next one.
    m_polyline.clear();
}

void SvgCanvas::textOut(int x, int y, std::string_view text) {
    if (m_finished || text.empty())
        return;
    endPolyline();
    const long long bottom = static_cast<long long>(y) + m_metrics.lineSpacing();
    if (outside(x, y, x, bottom))
        return; // wholly above, below or right of the picture, whatever its width
    const int width = widthOf(text);
    if (outside(x, y, static_cast<long long>(x) + width, bottom))
        return;
    const QString characters = TextCodec::toText(text);
    // The label's background, as wide as the measured text and one line high, goes before the text
    // so as to lie beneath it.
    m_xml.writeEmptyElement(QStringLiteral("rect"));
    m_xml.writeAttribute(QStringLiteral("x"), number(x));
    m_xml.writeAttribute(QStringLiteral("y"), number(y));
    m_xml.writeAttribute(QStringLiteral("width"), number(width));
    m_xml.writeAttribute(QStringLiteral("height"), number(m_metrics.lineSpacing()));
    m_xml.writeAttribute(QStringLiteral("fill"), m_brushColor);
    m_xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));

    m_xml.writeStartElement(QStringLiteral("text"));
    m_xml.writeAttribute(QStringLiteral("x"), number(x));
    // SVG places text by its baseline, while y is the top of the line: with y 20 and an ascent of
    // 12 this writes 32.
    m_xml.writeAttribute(QStringLiteral("y"),
                         number(static_cast<long long>(y) + m_metrics.ascent()));
    m_xml.writeAttribute(QStringLiteral("font-family"), m_font.family() + ", sans-serif");
    m_xml.writeAttribute(QStringLiteral("font-size"), m_fontSize);
    m_xml.writeAttribute(QStringLiteral("fill"), m_fontColor);
    // Makes a viewer fit the text to the width measured here, even if it has to take another font,
    // so the label still fills its box.
    m_xml.writeAttribute(QStringLiteral("textLength"), number(width));
    m_xml.writeAttribute(QStringLiteral("lengthAdjust"), QStringLiteral("spacingAndGlyphs"));
    // Without this, runs of spaces would collapse, though they were counted in the width.
    m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    m_xml.writeCharacters(xmlSafe(characters));
    m_xml.writeEndElement();
}

int SvgCanvas::widthOf(std::string_view text) {
    // An unset optional differs from any text, so the first call measures even an empty one. The
    // kept width cannot go stale, since the font is set only in the constructor.
    if (m_measuredText != text) {
        m_measuredWidth = m_metrics.horizontalAdvance(TextCodec::toText(text));
        m_measuredText = std::string(text);
    }
    return m_measuredWidth;
}

int SvgCanvas::textWidth(std::string_view text) {
    return widthOf(text);
}

// One line's height whatever the text, the same value textOut() gives the background.
int SvgCanvas::textHeight(std::string_view) {
    return m_metrics.lineSpacing();
}

} // namespace rgfa
