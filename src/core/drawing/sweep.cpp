#include "sweep.h"

#include "drawing/diagram.h"

namespace rgfa {

float squaredDistance(PointF a, PointF b) {
    const double dx = double(a.x) - b.x;
    const double dy = double(a.y) - b.y;
    return single(dx * dx + dy * dy);
}

void finishSweep(Canvas &canvas, const SweepEnd &sweep, PointF label, std::string_view labels) {
    // A head always has the same shape, whatever the caller's head length and width; the state
    // size 1 puts its tip half a pixel short of the end point.
    if (sweep.entry)
        drawArrowToCircle(canvas, sweep.entry->x, sweep.entry->y, sweep.end.x, sweep.end.y, 10.0f,
                          6.0f, 1.0f, "");
    drawEdgeLabel(canvas, label.x, label.y, labels);
}

} // namespace rgfa
