#pragma once

#include "analysis/grammar.h"
#include "export/writerhelpers.h"
#include "jflap/jflap.h"
#include "layout/plan.h"
#include "layout/savedlayout.h"

#include <string>
#include <vector>

namespace rgfa {

//! The language a picture stands for, which a JFLAP file keeps where the picture leaves
//! something out: the grammar it is drawn from, and the JFLAP symbols its letters stood for
//! when it was imported.
struct DiagramLanguage {
    //! The grammar's lines; none for a picture that is its automaton (the DFA window's).
    const GrammarLines *grammar = nullptr;
    std::vector<SymbolRenaming> symbols;
};

//! The automaton a picture shows, as a JFLAP document: a state each planned state at its
//! place, the first one initial, and a move each label of each drawn edge ("#" is the empty
//! word). The state "#" is the accepting one of a grammar's picture; a picture without it (the
//! DFA window's) has its square states accepting. Names and labels are turned into UTF-8 by
//! `decodeByte`, control characters into their hexadecimal code ("<0D>").
JflapDocument planJflap(const DiagramPlan &plan, const ByteDecoder &decodeByte = {});

//! The automaton of a right-linear or left-linear grammar read from the word's left (the one
//! the DFA is made of), as a JFLAP document: its nonterminals and "#" at the places the plan of
//! the grammar's picture gives them, each longer terminal word one move labelled with all its
//! letters, a unit rule or "#" a move on the empty word, and each letter written as the symbol
//! `symbols` has for it. A grammar without rules gives the one state "#", accepting nothing.
//! Throws std::runtime_error for a mixed grammar, which has no such automaton, and
//! std::length_error past the size the plan-written formats are written for.
JflapDocument grammarJflap(const GrammarLines &lines, const DiagramPlan &plan,
                           const std::vector<SymbolRenaming> &symbols = {});

//! Returns a picture's language as the text of a JFLAP file: grammarJflap for a grammar's
//! picture, planJflap for a picture that is its own automaton (its letters written as the
//! symbols of `language` too). Throws std::runtime_error when
//! the plan holds a fault, std::length_error past the size a file of the plan-written formats is
//! written for, and std::invalid_argument for a grammar's picture (one with the state "#")
//! without its grammar.
std::string writeJflap(const DiagramPlan &plan, const DiagramLanguage &language = {},
                       const ByteDecoder &decodeByte = {});

} // namespace rgfa
