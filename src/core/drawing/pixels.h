#pragma once

#include "analysis/cellnumber.h"

#include <cstdint>
#include <string_view>

namespace rgfa {

//! A point with single-precision coordinates, as the drawing computes it before truncation.
struct PointF {
    float x = 0.0f;
    float y = 0.0f;
};

//! Stores a double-precision result as a single-precision value; beyond the float range it
//! gives an infinity of the same sign, as IEEE arithmetic does.
float single(double value);

//! Divides as IEEE arithmetic does, also by zero (an infinity, or NaN for 0 / 0), where the
//! language leaves the quotient undefined.
double divide(double numerator, double denominator);

//! Turns a computed coordinate into whole pixels: truncates toward zero and clamps into int
//! range; NaN gives 0.
int truncateToInt(double value);

} // namespace rgfa
