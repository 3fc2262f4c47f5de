#pragma once

#include "analysis/grammar.h"
#include "lineargrammar.h"

#include <string>
#include <vector>

namespace rgfa {

//! What a note says.
enum class NoteKind {
    Form,                 //!< right-linear, left-linear, mixed or no rules (line 0)
    NotARule,             //!< a line that is not empty and is no rule line
    BlankAlternative,     //!< nothing between "->" or "|" and the next "|" or the line's end
    Misfit,               //!< an alternative that fits no rule form
    NotDrawn,             //!< an alternative with several terminals, which no arrow shows
    UndefinedNonterminal, //!< a nonterminal on a right side that heads no rule
    DrawingStops,         //!< the edge of this line names no state: the drawing ends there
    Unreachable,          //!< a nonterminal the start symbol never reaches
    Unproductive,         //!< a nonterminal that derives no word
};

//! One note on the grammar: the 1-based line it is about (0: the grammar as a whole) and a
//! short Russian text in UTF-8, without the line number.
struct GrammarNote {
    int line = 0;
    NoteKind kind = NoteKind::Form;
    std::string text;
};

//! The notes on a grammar: first its form (line 0), then the others by line.
std::vector<GrammarNote> grammarNotes(const GrammarLines &lines);
//! The same notes from a grammar already read from `lines`, so it is not read twice.
std::vector<GrammarNote> grammarNotes(const GrammarLines &lines, const LinearGrammar &grammar);

//! The notes as one line for the window: the form, then "строка n: text" for each, joined by
//! "; ".
std::string notesLine(const std::vector<GrammarNote> &notes);

} // namespace rgfa
