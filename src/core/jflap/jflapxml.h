#pragma once

#include "jflap.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace rgfa {

//! The most bytes of XML a JFLAP file is read to: the files JFLAP writes are kilobytes.
inline constexpr std::size_t JflapByteLimit = std::size_t{16} * 1024 * 1024;

//! What the XML of a JFLAP file gave: the document, or the problem in its content with its line.
struct JflapReading {
    std::optional<JflapDocument> document;
    JflapProblem problem;
};

//! Reads the XML of a JFLAP file from its bytes: UTF-8 (with or without its byte-order mark),
//! UTF-16 with its mark, or Latin-1 when the declaration says so. The XML must be well-formed;
//! a document type declaration is refused before anything it declares is used, so no entity is
//! ever expanded; the reading stops at the first fault or at the end. Text past JflapByteLimit
//! bytes is refused unread, with the line the limit falls on, and so is an element of too many
//! attributes or too deep (crowdedElement). Each element's line is the line its start tag ends
//! on, and a fault's the line the reading stopped on.
JflapReading readJflapText(std::string_view bytes);

} // namespace rgfa
