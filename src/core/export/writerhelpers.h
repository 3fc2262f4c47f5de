#pragma once

#include "layout/plan.h"

#include <string>
#include <string_view>

// What the writers of the plan-written formats share: node names, printable bytes and the note
// on an edge they leave out.

namespace rgfa {

//! Returns bytes as printable ASCII for a comment line: other bytes as their hexadecimal code in
//! angle brackets ("<E9>").
std::string printableText(std::string_view bytes);

//! Returns one byte as its hexadecimal code in angle brackets ("<E9>").
std::string hexCode(unsigned char byte);

//! Returns the name a writer gives the state of StateTable row `row`: "s0", "s1", ...
std::string nodeId(int row);

//! Returns why an edge is left out of an export (one that isDrawn rejects), in printable ASCII.
std::string leftOutNote(const PlannedEdge &edge);

} // namespace rgfa
