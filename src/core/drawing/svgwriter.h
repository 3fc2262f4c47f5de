#pragma once

#include "drawing/canvas.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! The font an SVG picture's texts are set in, as the front end measures it.
struct SvgFont {
    std::string family;   //!< "DejaVu Sans"
    std::string size;     //!< as CSS gives it: "11px"
    int lineSpacing = 13; //!< the height of a line of text
    int ascent = 10;      //!< from a line's top to its baseline
    //! The width of a text of grammar bytes, in pixels.
    std::function<int(std::string_view bytes)> textWidth;
    //! The character a grammar byte stands for in the grammar's code page.
    std::function<char32_t(unsigned char byte)> decodeByte;
};

//! A canvas that writes every call as an SVG element, in the order of the calls: points as
//! given, boxes from their smaller corner to their last pixel, on pixel centres like the
//! bitmap's. Texts are measured by the front end's font, so the label boxes come out the size
//! they have on its bitmap. A shape that lies wholly outside the picture is left out, as the
//! bitmap shows nothing of it: a grammar of millions of states drawn on a small picture stays
//! small. The window, rgfa-cli and the page write their SVG with it.
class SvgWriter : public Canvas {
public:
    //! Starts an SVG picture of `width` by `height` pixels whose texts are set in `font`, shown
    //! `scale` times as large each way (its view box stays the picture's pixels).
    SvgWriter(SvgFont font, int width, int height, int scale = 1);
    SvgWriter(const SvgWriter &) = delete;
    SvgWriter &operator=(const SvgWriter &) = delete;

    //! Ends the picture and returns the SVG document as UTF-8; later calls draw nothing.
    std::string finish();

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
    struct Attribute {
        const char *name;
        std::string value;
    };
    void element(const char *name, const std::vector<Attribute> &attributes,
                 std::string_view text = {}, bool hasText = false);
    void endPolyline();
    bool startsShape(int x1, int y1, int x2, int y2);
    void addPaint(std::vector<Attribute> &attributes, bool filled) const;
    static void addBox(std::vector<Attribute> &attributes, int x1, int y1, int x2, int y2);
    // Whether the box from (x1, y1) to (x2, y2), corners in any order, misses the picture.
    bool outside(long long x1, long long y1, long long x2, long long y2) const;
    // Whether the box around the points misses the picture; `points` is not empty.
    bool outside(std::span<const Point> points) const;

    std::string m_document;
    SvgFont m_font;
    std::string m_penColor;
    std::string m_brushColor;
    std::string m_fontColor;
    int m_width;
    int m_height;
    Point m_penPosition;
    std::vector<Point> m_polyline; // the run of moveTo and lineTo not yet written
    bool m_finished = false;
    // The last text measured and its width: a diagram measures the same state name again and
    // again, millions of times in a large grammar.
    std::optional<std::string> m_measuredText;
    int m_measuredWidth = 0;
};

} // namespace rgfa
