#pragma once

#include "lineargrammar.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rgfa {

//! A finite automaton with empty moves. The automaton of a grammar has as states the
//! nonterminals that head a rule, the chain states of longer terminal words (named after the
//! rule's head: "A1", "A2") and "#": the final state of a right-linear grammar, the initial one
//! of a left-linear grammar. Its states are numbered in the order their names are written
//! inside a set: nonterminals alphabetically, each followed by its chain states, and "#" last.
struct Nfa {
    std::vector<std::string> names;
    std::vector<char> accepting;
    std::vector<std::vector<std::pair<char, int>>> moves; //!< letter 0: an empty move
    int start = 0;
    std::string alphabet; //!< the letters of the moves, in alphabetical order
};

//! A move taken: from one state to another by a letter, or by an empty move (letter 0).
struct RunEdge {
    int from = 0;
    int to = 0;
    char letter = 0;

    friend bool operator==(const RunEdge &, const RunEdge &) = default;
    friend auto operator<=>(const RunEdge &, const RunEdge &) = default;
};

//! The most states the automaton with empty moves may have (nonterminals, the chain states of
//! longer terminal words and "#"); counted from the rules before anything is built, for a
//! chain of millions of letters would take gigabytes before any other limit was reached.
inline constexpr std::size_t NfaStateLimit = 100000;

//! The number of states grammarAutomaton makes, counted from the rules alone.
std::size_t automatonStateCount(const LinearGrammar &grammar);

//! Which way the automaton reads a word: from its left for a right-linear grammar, from its
//! left too for a left-linear one, but built from the rules the other way round.
enum class GrammarReading { Right, Left };

//! Right for a right-linear grammar (one that is both too), Left for a left-linear one, nothing
//! for a grammar without rules or a mixed one, which has no automaton.
std::optional<GrammarReading> readingOf(const LinearGrammar &grammar);

//! The automaton of a right-linear grammar (read from the word's left through its rules) or of a
//! left-linear one (read from the left too, its rules turned round). The grammar has rules.
Nfa grammarAutomaton(const LinearGrammar &grammar, GrammarReading reading);

//! Adds to a set every state its empty moves reach; the set comes back sorted. `inSet`
//! holds a zero for each state outside the set and a one for each inside, and comes back all
//! zeros. The empty moves taken are appended to `taken` when it is given.
void closeOver(const Nfa &nfa, std::vector<int> &set, std::vector<char> &inSet,
               std::vector<RunEdge> *taken = nullptr);

} // namespace rgfa
