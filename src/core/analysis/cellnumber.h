#pragma once

#include <cstdint>
#include <string_view>

namespace rgfa {

//! Clamps a 64-bit integer into int range.
int clampToInt(std::int64_t value);

//! Converts the decimal text of a table cell (an optional sign, then digits) to an int.
//! Throws std::runtime_error "'<text>' is not a valid integer value" for any other text,
//! empty text and values beyond int range included.
int textToInt(std::string_view text);

} // namespace rgfa
