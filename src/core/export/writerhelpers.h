#pragma once

#include "layout/plan.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// What the writers of the plan-written formats share: node names, printable bytes, the note
// on an edge they leave out and the largest diagram they write.

namespace rgfa {

//! Maps one grammar byte above 127 to the Unicode character it stands for.
using ByteDecoder = std::function<char32_t(unsigned char byte)>;

//! Returns the character a grammar byte stands for: itself below 128 or without a decoder,
//! else what `decodeByte` makes of it.
char32_t decodedByte(unsigned char byte, const ByteDecoder &decodeByte);

//! Whether `c` is a control character (C0, DEL or C1), which no writer puts in a name or label.
bool isControlCharacter(char32_t c);

//! Returns bytes as printable ASCII for a comment line: other bytes as their hexadecimal code in
//! angle brackets ("<E9>").
std::string printableText(std::string_view bytes);

//! Returns one byte as its hexadecimal code in angle brackets ("<E9>").
std::string hexCode(unsigned char byte);

//! Returns the name a writer gives the state of StateTable row `row`: "s0", "s1", ...
std::string nodeId(int row);

//! Returns why an edge is left out of an export (one that isDrawn rejects), in printable ASCII.
std::string leftOutNote(const PlannedEdge &edge);

//! The most states and edges a TikZ or DOT file is written with. Unlike a picture, these keep
//! every state wherever it stands, and a grammar of millions of rules would give a file of
//! hundreds of megabytes that neither pdflatex nor Graphviz could take.
inline constexpr std::size_t ExportedStateLimit = 10000;
inline constexpr std::size_t ExportedEdgeLimit = 40000;

//! Throws std::length_error with a sentence when the plan has more states or edges than a
//! `format` file ("TikZ", "DOT") is written with.
void requireExportableSize(const DiagramPlan &plan, std::string_view format);

} // namespace rgfa
