/*
 * Number conversions for the drawing code that give a defined result where a plain C++ cast or
 * division would be undefined.
 */
#include "pixels.h"

#include <cmath>
#include <limits>

namespace rgfa {

float single(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Out of range the language leaves the conversion undefined; say what IEEE would give.
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    // NaN fails both comparisons above and passes through this cast as NaN.
    return static_cast<float>(value);
}

double divide(double numerator, double denominator) {
    if (denominator != 0.0)
        return numerator / denominator;
    if (numerator == 0.0 || std::isnan(numerator))
        return std::numeric_limits<double>::quiet_NaN();
    // Comparing sign bits lets a negative zero count: 1 / -0.0 gives minus infinity.
    const bool negative = std::signbit(numerator) != std::signbit(denominator);
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
}

int truncateToInt(double value) {
    // NaN has to be caught first, as it would fail both range tests and reach the cast.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace rgfa
