#include "drawing/diagram.h"
#include "drawing/pixels.h"

#include <array>
#include <cmath>

// Stored values are single precision and the trigonometry runs in double precision on them,
// so every stored result goes through single() and every pixel through truncateToInt().

namespace rgfa {

namespace {

enum class TargetShape { Box, Circle };

Point pixel(PointF p) {
    return {truncateToInt(p.x), truncateToInt(p.y)};
}

// One polygon draws both the shaft (the closing edge retraces it) and the filled head.
void drawArrowPolygon(Canvas &canvas, PointF source, PointF base, PointF wing1, PointF tip,
                      PointF wing2) {
    const std::array<Point, 6> points{pixel(source), pixel(base),  pixel(wing1),
                                      pixel(tip),    pixel(wing2), pixel(base)};
    canvas.polygon(points);
}

float midway(float a, float b) {
    return a < b ? single(double(a) + (double(b) - a) * 0.5)
                 : single(double(b) + (double(a) - b) * 0.5);
}

// The tip of an arrow along an axis lies on the target's border whatever its shape. When the
// source sits inside the target's half size, below or to the right of its centre, both tests
// apply and the tip ends on the centre with the head base beyond it.
void drawAxisArrow(Canvas &canvas, float x1, float y1, float x2, float y2, float headLength,
                   float headWidth, float half) {
    PointF base{x2, y2};
    PointF wing1;
    PointF wing2;
    const float halfWidth = single(double(headWidth) * 0.5);
    if (x1 == x2) {
        if (y1 > y2) {
            y2 = single(double(y2) + half);
            base = {x1, single(double(y2) + headLength)};
        }
        if (y2 > y1) {
            y2 = single(double(y2) - half);
            base = {x1, single(double(y2) - headLength)};
        }
        wing1 = {single(double(base.x) - halfWidth), base.y};
        wing2 = {single(double(base.x) + halfWidth), base.y};
    } else {
        if (x1 > x2) {
            x2 = single(double(x2) + half);
            base = {single(double(x2) + headLength), y1};
        }
        if (x2 > x1) {
            x2 = single(double(x2) - half);
            base = {single(double(x2) - headLength), y1};
        }
        wing1 = {base.x, single(double(base.y) - halfWidth)};
        wing2 = {base.x, single(double(base.y) + halfWidth)};
    }
    canvas.setPenColor(Black);
    canvas.setBrushColor(Black);
    drawArrowPolygon(canvas, {x1, y1}, base, wing1, {x2, y2}, wing2);
    canvas.setBrushColor(White);
}

// Moves the tip from the centre (x2, y2) to where the line from (x1, y1) crosses the side of
// the square that faces the source. On an exact diagonal the order of the tests picks the side.
PointF tipOnSquare(float x1, float y1, float x2, float y2, float theta, float half) {
    const float ndx = single(double(x1) - x2);
    const float ndy = single(double(y1) - y2);
    const float r1 = single(ndx / std::fabs(double(ndy)));
    const float r2 = single(std::fabs(double(ndx)) / ndy);
    const double tangent = std::tan(double(theta));
    if (r1 >= 1.0f)
        return {single(double(x2) + half), single(double(y2) + tangent * half)};
    if (r2 >= 0.0f && r2 <= 1.0f)
        return {tangent == 0.0 ? x2 : single(double(x2) + half / tangent),
                single(double(y2) + half)};
    if (r1 <= -1.0f)
        return {single(double(x2) - half), single(double(y2) - tangent * half)};
    if (r2 >= -1.0f && r2 <= 0.0f)
        return {tangent == 0.0 ? x2 : single(double(x2) - half / tangent),
                single(double(y2) - half)};
    return {x2, y2};
}

void drawSlantedArrow(Canvas &canvas, float x1, float y1, float x2, float y2, float headLength,
                      float headWidth, float half, TargetShape shape) {
    const float dx = single(double(x2) - x1);
    const float dy = single(double(y2) - y1);
    const float theta = dx == 0.0f ? 3.14f : single(std::atan(double(dy) / dx));
    const float sign = dx > 0.0f ? -1.0f : 1.0f;
    const float ca = single(std::cos(double(theta)) * headLength);
    const float sa = single(std::sin(double(theta)) * headLength);

    PointF tip;
    if (shape == TargetShape::Box) {
        tip = tipOnSquare(x1, y1, x2, y2, theta, half);
    } else {
        tip = {single(double(x2) + sign * std::cos(double(theta)) * half),
               single(double(y2) + sign * std::sin(double(theta)) * half)};
    }
    const PointF base{single(double(tip.x) + sign * ca), single(double(tip.y) + sign * sa)};

    float beta = 0.0f;
    if (tip.x == x1)
        beta = 3.14f;
    else if (tip.y != y1)
        beta = single(std::atan((double(x1) - tip.x) / (double(tip.y) - y1)));
    const float w = single(double(headWidth) * 0.5);
    const double wx = std::cos(double(beta)) * w;
    const double wy = std::sin(double(beta)) * w;
    const PointF wing1{single(double(base.x) + wx), single(double(base.y) + wy)};
    const PointF wing2{single(double(base.x) - wx), single(double(base.y) - wy)};

    canvas.setPenColor(Black);
    canvas.setBrushColor(Black);
    drawArrowPolygon(canvas, {x1, y1}, base, wing1, tip, wing2);
    canvas.setBrushColor(White);
    canvas.setPenColor(Black);
}

void drawStraightArrow(Canvas &canvas, float x1, float y1, float x2, float y2, float headLength,
                       float headWidth, float stateSize, std::string_view label,
                       TargetShape shape) {
    // The label sits halfway between the given points, before the tip moves to the border.
    const float mx = midway(x1, x2);
    const float my = midway(y1, y2);
    if (x1 == x2 && y1 == y2)
        return;
    const float half = single(double(stateSize) * 0.5);
    if (x1 == x2 || y1 == y2)
        drawAxisArrow(canvas, x1, y1, x2, y2, headLength, headWidth, half);
    else
        drawSlantedArrow(canvas, x1, y1, x2, y2, headLength, headWidth, half, shape);
    drawEdgeLabel(canvas, mx, my, label);
}

} // namespace

void drawEdgeLabel(Canvas &canvas, float x, float y, std::string_view text) {
    canvas.setFontColor(Black);
    const int width = canvas.textWidth(text);
    const int height = canvas.textHeight(text);
    const float halfHeight = static_cast<float>(height / 2 + 2);
    const float halfWidth = static_cast<float>(width / 2 + 5);
    if (text.empty())
        return;
    canvas.setBrushColor(Silver);
    canvas.setPenColor(Silver);
    canvas.roundRect(truncateToInt(double(x) - halfWidth), truncateToInt(double(y) - halfHeight),
                     truncateToInt(double(x) + halfWidth), truncateToInt(double(y) + halfHeight));
    canvas.textOut(truncateToInt(double(x) - width / 2), truncateToInt(double(y) - height / 2),
                   text);
    canvas.setBrushColor(White);
    canvas.setFontColor(Black);
    canvas.setPenColor(Black);
}

void drawArrowToBox(Canvas &canvas, float x1, float y1, float x2, float y2, float headLength,
                    float headWidth, float stateSize, std::string_view label) {
    drawStraightArrow(canvas, x1, y1, x2, y2, headLength, headWidth, stateSize, label,
                      TargetShape::Box);
}

void drawArrowToCircle(Canvas &canvas, float x1, float y1, float x2, float y2, float headLength,
                       float headWidth, float stateSize, std::string_view label) {
    drawStraightArrow(canvas, x1, y1, x2, y2, headLength, headWidth, stateSize, label,
                      TargetShape::Circle);
}

} // namespace rgfa
