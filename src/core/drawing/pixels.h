#pragma once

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

//! Clamps a 64-bit integer into int range.
int clampToInt(std::int64_t value);

//! Converts the decimal text of a table cell (an optional sign, then digits) to an int.
//! Throws std::runtime_error "'<text>' is not a valid integer value" for any other text,
//! empty text and values beyond int range included.
int textToInt(std::string_view text);

} // namespace rgfa
