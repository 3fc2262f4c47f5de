#pragma once

#include "dfa.h"

#include <string>
#include <vector>

namespace rgfa {

//! Nonterminals are the letters A to Z, so a grammar names this many states at most.
inline constexpr std::size_t GrammarStateLimit = 26;

//! The rule lines of a grammar, or the reason there are none.
struct GrammarBuild {
    std::vector<std::string> lines;
    ConversionProblem problem;
};

//! The right-linear grammar of an automaton in the editor's syntax: state k is the k-th letter
//! from "A" (so the start is "A" and heads the first line), with "aB" for each move and "#" for
//! an accepting state. An automaton of more than 26 states has no such grammar.
GrammarBuild equivalentGrammar(const Dfa &dfa);

} // namespace rgfa
