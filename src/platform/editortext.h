#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace rgfa {

//! Returns the editor's text for the bytes of a grammar file: CR LF, a lone CR and a lone LF
//! each become "\n"; every other byte becomes one character through TextCodec.
QString fileBytesToEditorText(std::string_view bytes);

//! Returns the bytes of a grammar file for the editor's text: lines separated by CR LF, a line
//! break after the last line only when the text ends with one, one byte a character.
//! "\r\n", "\r", "\n" and the Unicode line and paragraph separators each count as a line break.
std::string editorTextToFileBytes(const QString &editorText);

} // namespace rgfa
