#pragma once

#include "drawing/canvas.h"
#include "drawing/pixels.h"

#include <optional>
#include <string_view>

namespace rgfa {

//! Where a swept curve meets its target: the first sweep point inside the outer radius (the
//! entry point, if any came that close) and the point the curve ends on.
struct SweepEnd {
    std::optional<PointF> entry;
    PointF end;
};

//! Squared distance between two points, stored in single precision.
float squaredDistance(PointF a, PointF b);

//! Finishes a swept curve: a head from the entry point to the end point when there is an entry
//! point, then the label box centred on `label`.
void finishSweep(Canvas &canvas, const SweepEnd &sweep, PointF label, std::string_view labels);

} // namespace rgfa
