#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace rgfa {

//! Returns whether grammar file bytes start with the UTF-8 byte-order mark that Notepad and
//! other Windows editors write: such a file is read as UTF-8, every other one as Windows-1251.
bool startsWithUtf8Mark(std::string_view bytes);

//! Returns the editor's text for the bytes of a grammar file: CR LF, a lone CR and a lone LF
//! each become "\n"; every other byte becomes one character through TextCodec, or, after a
//! UTF-8 byte-order mark, the characters of the UTF-8 that follows it.
QString fileBytesToEditorText(std::string_view bytes);

//! Returns the bytes the analysis reads for the bytes of a grammar file, one byte a character
//! in Windows-1251: after a UTF-8 byte-order mark, the UTF-8 that follows it written so, a
//! character that Windows-1251 cannot hold becoming "?"; any other file as it is.
std::string fileBytesToGrammarBytes(std::string bytes);

//! Returns the characters of one line of a grammar file, read as UTF-8 when `utf8`, otherwise
//! through TextCodec.
std::u32string lineCharacters(std::string_view line, bool utf8);

//! Returns the bytes of a grammar file for the editor's text: lines separated by CR LF, a line
//! break after the last line only when the text ends with one, one byte a character.
//! "\r\n", "\r", "\n" and the Unicode line and paragraph separators each count as a line break.
std::string editorTextToFileBytes(const QString &editorText);

//! Returns the size of editorTextToFileBytes(text) without making it (a character outside the
//! Basic Multilingual Plane, which no grammar file can hold, counts as its two halves).
qint64 editorTextFileSize(QStringView text);

//! A character of the editor's text that the grammar file's encoding cannot hold.
struct Unencodable {
    char32_t character = 0; //!< the whole code point, a pair of surrogates joined
    int line = 0;           //!< 1-based, line breaks counted as editorTextToFileBytes counts them
};

//! Returns the first character of `editorText` that Windows-1251 cannot hold, or nothing.
std::optional<Unencodable> firstUnencodable(const QString &editorText);

//! Returns the bytes of the grammar file `path` for the editor's text, as editorTextToFileBytes
//! does; when a character cannot be held, returns nothing and sets `error` to one sentence
//! naming the file, the character and its line.
std::optional<std::string> encodeEditorText(const QString &editorText, const QString &path,
                                            QString &error);

} // namespace rgfa
