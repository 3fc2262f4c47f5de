#pragma once

#include <string>
#include <string_view>

namespace rgfa::fuzz {

//! Checks a JFLAP file's bytes through the reader and the import: a refused file names a line;
//! an accepted one gives rule lines only (an automaton's without an edge into no state), a
//! layout that fits its grammar inside the picture sizes and reads back from its text, and a
//! picture whose .jff export is read and imported again as the same rules. Returns the first
//! broken rule as one sentence, or empty text.
std::string checkJflap(std::string_view bytes);

} // namespace rgfa::fuzz
