#include "analysis/cellnumber.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

namespace rgfa {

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
