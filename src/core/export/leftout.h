#pragma once

#include "layout/plan.h"

#include <string>
#include <string_view>

namespace rgfa {

//! Returns bytes as printable ASCII for a comment line: other bytes as their hexadecimal code in
//! angle brackets ("<E9>").
std::string printableText(std::string_view bytes);

//! Returns why an edge is left out of an export (a Missing or NotDrawn edge), in printable ASCII.
std::string leftOutNote(const PlannedEdge &edge);

} // namespace rgfa
