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

//! How the languages of two automata compare.
struct LanguageComparison {
    bool equal = true;
    std::string word;   //!< not equal: the shortest word in one language only, least of those
    int acceptedBy = 0; //!< not equal: 0 when the first automaton accepts `word`, 1 the second
};

//! Compares two automata over the union of their alphabets by a breadth-first search of their
//! product, symbols in alphabetical order, so the word found is the shortest, then the least.
LanguageComparison compareLanguages(const Dfa &first, const Dfa &second);

} // namespace rgfa
