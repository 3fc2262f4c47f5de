#pragma once

#include "grammarnote.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! What exactly keeps a line of grammar text from being a rule, or an alternative from fitting.
enum class LineFaultKind {
    Space,            //!< a space, a tab or a no-break space, `text`
    Arrow,            //!< "→" or "−>" (`text`) where "->" belongs
    Epsilon,          //!< "ε" where "#" belongs
    Lookalike,        //!< the Cyrillic `text`, which looks like the Latin `latin`
    LeftSide,         //!< the left side `text` is no capital Latin letter
    NoArrow,          //!< no "->" right after the left side
    EmptyAlternative, //!< nothing between "->" or "|" and the next "|" or the line's end
    Misfit,           //!< the alternative `text` fits no rule form
};

//! The first fault of a line, at its 1-based column counted in characters.
struct LineFault {
    LineFaultKind kind = LineFaultKind::Misfit;
    int column = 0;
    std::u32string text;
    char32_t latin = 0;

    bool operator==(const LineFault &) const = default;
};

//! Returns the first fault of a line of grammar text given as characters, or nothing for a rule
//! line whose every alternative fits a form, an empty line and a line of spaces and tabs alone.
//! A fault is found exactly where the analysis, reading the line's bytes, finds no rule line or
//! an alternative of no form; its reading of lines is not changed by this.
std::optional<LineFault> lineFault(std::u32string_view line);

//! Returns the line with its spaces removed, "→" and "−>" made "->", "ε" made "#" and Cyrillic
//! look-alikes made Latin letters, when that gives a rule line; otherwise the line as it is, so
//! that a line of prose is left alone.
std::u32string fixedLine(std::u32string_view line);

//! Returns the text with fixedLine() made of each of its lines, which "\n" parts.
std::u32string fixedText(std::u32string_view text);

//! Returns whether "Исправить" mends a line that one of the first `most` notes names: a line
//! `lineText` gives (by its 1-based number) that fixedLine() changes.
bool fixableNotes(const std::vector<GrammarNote> &notes, std::size_t most,
                  const std::function<std::u32string(int line)> &lineText);

} // namespace rgfa
