#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <optional>

namespace rgfa {

//! Returns the part of a line inside `bounds`, with its ends on the original line, or
//! nothing when the line misses `bounds`.
std::optional<QLineF> clipLine(const QLineF &line, const QRectF &bounds);

//! Returns the part of a polygon inside `bounds`: edges that leave `bounds` are replaced by
//! runs along its border. Works for any simple or self-touching polygon.
QPolygonF clipPolygon(const QPolygonF &polygon, const QRectF &bounds);

//! Returns a closed polygon that follows the ellipse inscribed in `box` within a quarter of a
//! pixel.
QPolygonF flattenEllipse(const QRectF &box);

} // namespace rgfa
