#include "pixels.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace rgfa {

float single(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Out of range the language leaves the conversion undefined; say what IEEE would give.
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

double divide(double numerator, double denominator) {
    if (denominator != 0.0)
        return numerator / denominator;
    if (numerator == 0.0 || std::isnan(numerator))
        return std::numeric_limits<double>::quiet_NaN();
    const bool negative = std::signbit(numerator) != std::signbit(denominator);
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
}

int truncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int clampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int textToInt(std::string_view text) {
    // from_chars takes a minus sign but no plus sign; the cells may hold either, not both.
    const bool plus = !text.empty() && text.front() == '+';
    const std::string_view number = plus ? text.substr(1) : text;
    int value = 0;
    const char *end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error == std::errc() && stop == end && !(plus && number.front() == '-'))
        return value;

    // A cell can hold any amount of text; the message quotes enough of it to recognise.
    constexpr std::size_t quoted = 40;
    std::string shown(text.substr(0, quoted));
    if (text.size() > quoted)
        shown += "...";
    throw std::runtime_error("'" + shown + "' is not a valid integer value");
}

} // namespace rgfa
