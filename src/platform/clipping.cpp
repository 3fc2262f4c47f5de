#include "clipping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rgfa {

std::optional<QLineF> clipLine(const QLineF &line, const QRectF &bounds) {
    // Liang-Barsky: the parameter range of the line that stays inside every edge.
    const double x0 = line.x1(), y0 = line.y1();
    const double dx = line.x2() - x0, dy = line.y2() - y0;
    double t0 = 0.0, t1 = 1.0;
    const auto keep = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!keep(-dx, x0 - bounds.left()) || !keep(dx, bounds.right() - x0) ||
        !keep(-dy, y0 - bounds.top()) || !keep(dy, bounds.bottom() - y0))
        return std::nullopt;
    // An end that was inside stays exactly as given, so its pixel rule is unchanged.
    const QPointF a = t0 == 0.0 ? line.p1() : QPointF(x0 + t0 * dx, y0 + t0 * dy);
    const QPointF b = t1 == 1.0 ? line.p2() : QPointF(x0 + t1 * dx, y0 + t1 * dy);
    return QLineF(a, b);
}

namespace {

// One edge of the clipping box as a half-plane test and an intersection.
struct Edge {
    int axis;     // 0: x, 1: y
    double limit; // the border value on that axis
    bool keepLess;

    bool inside(const QPointF &p) const {
        const double v = axis == 0 ? p.x() : p.y();
        return keepLess ? v <= limit : v >= limit;
    }
    QPointF cross(const QPointF &a, const QPointF &b) const {
        if (axis == 0) {
            const double t = (limit - a.x()) / (b.x() - a.x());
            return {limit, a.y() + t * (b.y() - a.y())};
        }
        const double t = (limit - a.y()) / (b.y() - a.y());
        return {a.x() + t * (b.x() - a.x()), limit};
    }
};

} // namespace

QPolygonF clipPolygon(const QPolygonF &polygon, const QRectF &bounds) {
    // Sutherland-Hodgman, one edge of the box at a time.
    const Edge edges[] = {{0, bounds.left(), false},
                          {0, bounds.right(), true},
                          {1, bounds.top(), false},
                          {1, bounds.bottom(), true}};
    QPolygonF current = polygon;
    for (const Edge &edge : edges) {
        if (current.isEmpty())
            break;
        QPolygonF next;
        next.reserve(current.size() + 4);
        QPointF previous = current.constLast();
        bool previousInside = edge.inside(previous);
        for (const QPointF &point : std::as_const(current)) {
            const bool pointInside = edge.inside(point);
            if (pointInside != previousInside)
                next.append(edge.cross(previous, point));
            if (pointInside)
                next.append(point);
            previous = point;
            previousInside = pointInside;
        }
        current = std::move(next);
    }
    return current;
}

QPolygonF flattenEllipse(const QRectF &box) {
    const double rx = box.width() / 2.0, ry = box.height() / 2.0;
    const QPointF centre = box.center();
    // A chord of angle a on radius r strays r(1 - cos(a/2)) ~ r a^2 / 8 from the arc.
    const double radius = std::max({std::abs(rx), std::abs(ry), 1.0});
    const double step = std::sqrt(8.0 * 0.25 / radius);
    const int count = std::clamp(static_cast<int>(2.0 * std::numbers::pi / step) + 1, 8, 1 << 20);
    QPolygonF points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * std::numbers::pi * i / count;
        points.append({centre.x() + rx * std::cos(a), centre.y() + ry * std::sin(a)});
    }
    return points;
}

} // namespace rgfa
