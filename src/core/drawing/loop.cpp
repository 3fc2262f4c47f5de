#include "drawing/diagram.h"
#include "drawing/pixels.h"
#include "drawing/sweep.h"

#include <cmath>

// A loop is half an ellipse on the short chord from a point just above the centre to the
// centre itself, reaching `loopReach` across it to the right. Its outgoing half starts inside
// the state, so only points swept after t passes 3.14 may become the entry or the stop point.

namespace rgfa {

void drawLoop(Canvas &canvas, float x, float y, float headLength, float, float stateSize,
              std::string_view labels, int loopReach) {
    const PointF centre{x, y};
    const PointF start{single(double(x) - 1), single(double(y) - double(stateSize) / 3)};
    canvas.ellipse(truncateToInt(double(start.x) + 2), truncateToInt(double(start.y) + 2),
                   truncateToInt(double(start.x) - 2), truncateToInt(double(start.y) - 2));
    canvas.ellipse(truncateToInt(double(x) + 2), truncateToInt(double(y) + 2),
                   truncateToInt(double(x) - 2), truncateToInt(double(y) - 2));

    const float dx = single(double(x) - start.x);
    const float dy = single(double(y) - start.y);
    const float theta = single(std::atan(divide(dy, dx)));
    const float chord = single(std::sqrt(double(dy) * dy + double(dx) * dx));
    const PointF e{single(std::cos(double(theta))), single(std::sin(double(theta)))};
    const PointF n{single(-std::sin(double(theta))), single(std::cos(double(theta)))};
    const double reach = loopReach;
    const auto sweepPoint = [&](float u, float v) {
        return PointF{single(start.x + double(u) * e.x + double(v) * n.x),
                      single(start.y + double(u) * e.y + double(v) * n.y)};
    };

    canvas.moveTo(truncateToInt(start.x), truncateToInt(start.y));
    const PointF label = sweepPoint(single(double(chord) / 2 * (1 + std::sin(3.14))),
                                    single(reach * std::cos(3.14)));
    const float outer = single(double(stateSize) / 2 + headLength);
    const float inner = single(double(stateSize) / 2);
    const float outerSquared = single(double(outer) * outer);
    const float innerSquared = single(double(inner) * inner);

    SweepEnd sweep;
    for (float t = 4.71f; t > 1.57; t = single(t - 0.1)) {
        const PointF p = sweepPoint(single(double(chord) / 2 * (1 + std::sin(double(t)))),
                                    single(reach * std::cos(double(t))));
        canvas.lineTo(truncateToInt(p.x), truncateToInt(p.y));
        sweep.end = p;
        if (t >= 3.14)
            continue;
        const float d2 = squaredDistance(centre, p);
        if (d2 <= outerSquared && !sweep.entry)
            sweep.entry = p;
        if (d2 <= innerSquared)
            break;
    }
    // A very long loop may end without coming within the inner radius; like a bow it still
    // gets its label, and its head when some point came within the outer radius.
    finishSweep(canvas, sweep, label, labels);
}

} // namespace rgfa
