#pragma once

#include "analysis/grammar.h"
#include "lineargrammar.h"

#include <string>
#include <vector>

namespace rgfa {

//! What a note says; the fields of GrammarNote that each kind fills are named here.
enum class NoteKind {
    Form,           //!< line 0: the grammar's `form`; a mixed one names a right-linear alternative
                    //!< (`symbol` on `symbolLine`) and a left-linear one (`other` on `otherLine`)
    NotARule,       //!< a line that is not empty and is no rule line
    SpacesOnly,     //!< a line of spaces and tabs alone
    BlankRightSide, //!< nothing after "->"
    BlankAlternative,     //!< nothing between "->" or "|" and the next "|" or the line's end
    Misfit,               //!< the alternative `symbol` fits no rule form
    NotDrawn,             //!< the alternative `symbol` has several terminals, which no arrow shows
    UndefinedNonterminal, //!< the nonterminal `symbol` heads no rule; `stopsDrawing` when the
                          //!< drawing ends at it
    DrawingStops,         //!< an edge of this line leads to `symbol`, which is no state: the
                          //!< drawing ends there
    Unreachable,          //!< the start symbol `other` never reaches the nonterminal `symbol`
    Unproductive,         //!< the nonterminal `symbol` derives no word; `emptyLanguage` when it
                          //!< is the start symbol
};

//! One note on the grammar as data, for a front end to word in its language: the 1-based line
//! it is about (0: the grammar as a whole), its kind and the symbols it names. Symbols are the
//! grammar's bytes as written, in its code page, for the front ends to decode.
struct GrammarNote {
    int line = 0;
    NoteKind kind = NoteKind::Form;
    GrammarKind form = GrammarKind::NoRules;
    std::string symbol;
    std::string other;
    int symbolLine = 0;
    int otherLine = 0;
    bool stopsDrawing = false;
    bool emptyLanguage = false;

    bool operator==(const GrammarNote &) const = default;
};

//! The notes on a grammar: first its form (line 0), then the others by line.
std::vector<GrammarNote> grammarNotes(const GrammarLines &lines);
//! The same notes from a grammar already read from `lines`, so it is not read twice.
std::vector<GrammarNote> grammarNotes(const GrammarLines &lines, const LinearGrammar &grammar);
//! The same notes from the grammar and the tables that analyse() made of `lines` (positions
//! aside), so that neither is made again.
std::vector<GrammarNote> grammarNotes(const GrammarLines &lines, const LinearGrammar &grammar,
                                      const StateTable &states, const TransitionTable &transitions);

} // namespace rgfa
