#pragma once

#include <string>
#include <string_view>

namespace rgfa::fuzz {

//! Analyses `bytes` as grammar text, first a prefix of it and then all of it in the same
//! tables, as typing does, and checks the tables after each build. Returns the first broken
//! rule as one sentence, or empty text when every rule holds.
std::string checkAnalysis(std::string_view bytes);

} // namespace rgfa::fuzz
