#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rgfa {

//! An RGB colour.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Color &, const Color &) = default;
};

inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Silver{192, 192, 192};

//! A point in whole picture pixels.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

//! The surface the diagram is drawn on. Boxes are given by two corners in either order and
//! cover the pixels from the smaller corner up to, but not including, the larger one.
//! Texts are bytes, one byte a character, as the grammar holds them.
class Canvas {
public:
    virtual ~Canvas() = default;

    //! Sets the colour of outlines and lines (one pixel wide).
    virtual void setPenColor(Color color) = 0;
    //! Sets the colour that fills shapes and paints the background of text.
    virtual void setBrushColor(Color color) = 0;
    //! Sets the colour of text.
    virtual void setFontColor(Color color) = 0;

    //! Draws a box outlined with the pen and filled with the brush.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    //! Draws the ellipse inscribed in a box, outlined with the pen and filled with the brush.
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    //! Draws a box with corners rounded by a 10 by 10 ellipse.
    virtual void roundRect(int x1, int y1, int x2, int y2) = 0;
    //! Draws a closed polygon outlined with the pen and filled with the brush.
    virtual void polygon(std::span<const Point> points) = 0;
    //! Moves the pen without drawing.
    virtual void moveTo(int x, int y) = 0;
    //! Draws a line from the pen's place to (x, y), leaving (x, y) itself unpainted, and moves
    //! the pen there.
    virtual void lineTo(int x, int y) = 0;
    //! Writes text with its top-left corner at (x, y) on a background of the brush colour.
    virtual void textOut(int x, int y, std::string_view text) = 0;

    //! Returns the width in pixels of a text in the canvas's font.
    virtual int textWidth(std::string_view text) = 0;
    //! Returns the height in pixels of a text in the canvas's font.
    virtual int textHeight(std::string_view text) = 0;
};

} // namespace rgfa
