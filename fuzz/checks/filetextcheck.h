#pragma once

#include <string>
#include <string_view>

namespace rgfa::fuzz {

//! Checks the trip of file bytes through the editor and back: saving the loaded text gives the
//! bytes with every line end (CR LF, lone CR, lone LF) written as CR LF, loading that gives the
//! same text again, and the text codec maps the bytes one to one. It also reads the bytes as
//! UTF-16 text typed into the editor, whose saved bytes must load and save unchanged. Returns
//! the first broken rule as one sentence, or empty text.
std::string checkFileText(std::string_view bytes);

} // namespace rgfa::fuzz
