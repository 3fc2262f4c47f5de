#include "drawing/svgwriter.h"

#include "analysis/utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace rgfa {

namespace {

std::string svgColor(Color c) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", c.red & 0xFF, c.green & 0xFF,
                  c.blue & 0xFF);
    return text.data();
}

std::string number(long long value) {
    return std::to_string(value);
}

// A multiple of one half, as the ellipse's centre and radii are, with one decimal: worked out
// in whole numbers, so that no C locale (the window sets the user's) can make its point a comma.
std::string half(double value) {
    const long long halves = std::llround(value * 2.0);
    const long long size = halves < 0 ? -halves : halves;
    return (halves < 0 ? "-" : "") + std::to_string(size / 2) + (size % 2 != 0 ? ".5" : ".0");
}

// XML 1.0 has no way to write most control characters, not even escaped; a text holding one
// would make the whole file unreadable. The markup's own characters are escaped, and in an
// attribute the line breaks and tabs too.
void appendEscaped(std::string &out, char32_t c, bool inAttribute) {
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD);
    if (!allowed)
        c = 0xFFFD;
    switch (c) {
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    case '&':
        out += "&amp;";
        return;
    case '"':
        out += "&quot;";
        return;
    default:
        break;
    }
    if (inAttribute && c == '\n')
        out += "&#10;";
    else if (inAttribute && c == '\r')
        out += "&#13;";
    else if (inAttribute && c == '\t')
        out += "&#9;";
    else
        appendUtf8(out, c);
}

std::string pointList(std::span<const Point> points) {
    std::string text;
    for (const Point &p : points) {
        if (!text.empty())
            text += ' ';
        text += number(p.x) + ',' + number(p.y);
    }
    return text;
}

} // namespace

SvgWriter::SvgWriter(SvgFont font, int width, int height, int scale)
    : m_font(std::move(font)), m_penColor(svgColor(Black)), m_brushColor(svgColor(White)),
      m_fontColor(svgColor(Black)), m_width(width), m_height(height) {
    m_document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    m_document += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                  number(static_cast<long long>(width) * scale) + "\" height=\"" +
                  number(static_cast<long long>(height) * scale) + "\" viewBox=\"0 0 " +
                  number(width) + ' ' + number(height) + "\">\n";
    // Whole-pixel coordinates name pixel corners in SVG; half a pixel on puts one-pixel lines
    // on pixel centres, where the bitmap draws them, so they stay crisp.
    m_document += " <g transform=\"translate(0.5 0.5)\">\n";
}

std::string SvgWriter::finish() {
    if (!m_finished) {
        endPolyline();
        m_document += " </g>\n</svg>\n";
        m_finished = true;
    }
    return m_document;
}

// One element a line, two spaces in, as the document's only level of drawing.
void SvgWriter::element(const char *name, const std::vector<Attribute> &attributes,
                        std::string_view text, bool hasText) {
    m_document += "  <";
    m_document += name;
    for (const Attribute &a : attributes) {
        m_document += ' ';
        m_document += a.name;
        m_document += "=\"";
        // UTF-8 already: only the markup's characters and controls are changed.
        for (const char c : a.value) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80)
                appendEscaped(m_document, b, true);
            else
                m_document += c;
        }
        m_document += '"';
    }
    if (!hasText) {
        m_document += "/>\n";
        return;
    }
    m_document += '>';
    for (const char b : text)
        appendEscaped(m_document,
                      m_font.decodeByte ? m_font.decodeByte(static_cast<unsigned char>(b))
                                        : static_cast<unsigned char>(b),
                      false);
    m_document += "</";
    m_document += name;
    m_document += ">\n";
}

void SvgWriter::setPenColor(Color color) {
    std::string color_ = svgColor(color);
    if (color_ != m_penColor)
        endPolyline();
    m_penColor = std::move(color_);
}

void SvgWriter::setBrushColor(Color color) {
    m_brushColor = svgColor(color);
}

void SvgWriter::setFontColor(Color color) {
    m_fontColor = svgColor(color);
}

void SvgWriter::addPaint(std::vector<Attribute> &attributes, bool filled) const {
    attributes.push_back({"fill", filled ? m_brushColor : "none"});
    attributes.push_back({"stroke", m_penColor});
}

// A box covers its pixels up to, not including, the larger corner, and its outline runs
// through the first and the last of them. On the half-pixel grid of the root group that is
// one less than the corners' difference; the outline then lies where the bitmap paints it,
// and the picture's frame shows on its right and bottom edges too.
void SvgWriter::addBox(std::vector<Attribute> &attributes, int x1, int y1, int x2, int y2) {
    const long long left = std::min(x1, x2), top = std::min(y1, y2);
    attributes.push_back({"x", number(left)});
    attributes.push_back({"y", number(top)});
    attributes.push_back({"width", number(std::max(std::max(x1, x2) - left - 1, 0LL))});
    attributes.push_back({"height", number(std::max(std::max(y1, y2) - top - 1, 0LL))});
}

// A pixel of margin on each side keeps every shape whose outline could touch the picture.
bool SvgWriter::outside(long long x1, long long y1, long long x2, long long y2) const {
    return std::max(x1, x2) < -1 || std::max(y1, y2) < -1 || std::min(x1, x2) > m_width + 1 ||
           std::min(y1, y2) > m_height + 1;
}

bool SvgWriter::outside(std::span<const Point> points) const {
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](Point a, Point b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                   [](Point a, Point b) { return a.y < b.y; });
    return outside(left->x, top->y, right->x, bottom->y);
}

// Ends the polyline that runs; whether a shape in the box may be written.
bool SvgWriter::startsShape(int x1, int y1, int x2, int y2) {
    if (m_finished)
        return false;
    endPolyline();
    return !outside(x1, y1, x2, y2);
}

void SvgWriter::rectangle(int x1, int y1, int x2, int y2) {
    if (!startsShape(x1, y1, x2, y2))
        return;
    std::vector<Attribute> attributes;
    addBox(attributes, x1, y1, x2, y2);
    addPaint(attributes, true);
    element("rect", attributes);
}

void SvgWriter::ellipse(int x1, int y1, int x2, int y2) {
    if (!startsShape(x1, y1, x2, y2))
        return;
    // The same box as addBox's; centre and radii may be halves.
    const double left = std::min(x1, x2), top = std::min(y1, y2);
    const double rx = std::max(std::max(x1, x2) - left - 1.0, 0.0) / 2.0;
    const double ry = std::max(std::max(y1, y2) - top - 1.0, 0.0) / 2.0;
    std::vector<Attribute> attributes{
        {"cx", half(left + rx)}, {"cy", half(top + ry)}, {"rx", half(rx)}, {"ry", half(ry)}};
    addPaint(attributes, true);
    element("ellipse", attributes);
}

void SvgWriter::roundRect(int x1, int y1, int x2, int y2) {
    if (!startsShape(x1, y1, x2, y2))
        return;
    std::vector<Attribute> attributes;
    addBox(attributes, x1, y1, x2, y2);
    attributes.push_back({"rx", "5"});
    attributes.push_back({"ry", "5"});
    addPaint(attributes, true);
    element("rect", attributes);
}

void SvgWriter::polygon(std::span<const Point> points) {
    if (m_finished)
        return;
    endPolyline();
    if (points.empty() || outside(points))
        return;
    std::vector<Attribute> attributes{{"points", pointList(points)}, {"fill-rule", "evenodd"}};
    addPaint(attributes, true);
    element("polygon", attributes);
}

void SvgWriter::moveTo(int x, int y) {
    endPolyline();
    m_penPosition = {x, y};
}

void SvgWriter::lineTo(int x, int y) {
    if (m_polyline.empty())
        m_polyline.push_back(m_penPosition);
    m_penPosition = {x, y};
    m_polyline.push_back(m_penPosition);
}

void SvgWriter::endPolyline() {
    if (m_polyline.size() >= 2 && !m_finished && !outside(m_polyline)) {
        std::vector<Attribute> attributes{{"points", pointList(m_polyline)}};
        addPaint(attributes, false);
        element("polyline", attributes);
    }
    m_polyline.clear();
}

void SvgWriter::textOut(int x, int y, std::string_view text) {
    if (m_finished || text.empty())
        return;
    endPolyline();
    const long long bottom = static_cast<long long>(y) + m_font.lineSpacing;
    if (outside(x, y, x, bottom))
        return; // wholly above, below or right of the picture, whatever its width
    const int width = textWidth(text);
    if (outside(x, y, static_cast<long long>(x) + width, bottom))
        return;
    element("rect", {{"x", number(x)},
                     {"y", number(y)},
                     {"width", number(width)},
                     {"height", number(m_font.lineSpacing)},
                     {"fill", m_brushColor},
                     {"stroke", "none"}});
    element("text",
            {{"x", number(x)},
             {"y", number(static_cast<long long>(y) + m_font.ascent)},
             {"font-family", m_font.family + ", sans-serif"},
             {"font-size", m_font.size},
             {"fill", m_fontColor},
             {"textLength", number(width)},
             {"lengthAdjust", "spacingAndGlyphs"},
             {"xml:space", "preserve"}},
            text, true);
}

int SvgWriter::textWidth(std::string_view text) {
    if (m_measuredText != text) {
        m_measuredWidth = m_font.textWidth ? m_font.textWidth(text) : 0;
        m_measuredText = std::string(text);
    }
    return m_measuredWidth;
}

int SvgWriter::textHeight(std::string_view) {
    return m_font.lineSpacing;
}

} // namespace rgfa
