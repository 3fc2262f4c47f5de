#pragma once

#include "analysis/automaton.h"
#include "words/lineargrammar.h"
#include "words/nfa.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rgfa {

struct SubsetRecord;
struct MinimisationRecord;

//! The subset construction stops once it would make more states than this.
inline constexpr std::size_t DfaStateLimit = 1000;
//! The most grammar states all sets of the subset construction may hold together: a thousand
//! sets of thousands of states each would take minutes and print hundreds of megabytes.
inline constexpr std::size_t DfaMemberLimit = 1000000;

//! Why a conversion gives no answer. The front ends word it in their own language.
enum class ConversionProblemKind {
    None,
    NoRules,             //!< the text has no rule line
    Mixed,               //!< both wB and Bw alternatives: the language need not be regular
    TooManyStates,       //!< the subset construction went past `limit` states
    ExpressionTooLong,   //!< the regular expression grew past `limit` characters
    TooManyNonterminals, //!< `count` states, more than the `limit` letters A to Z
    ChainTooLong,        //!< `count` grammar states, more than `limit`
    SetsTooLarge,        //!< the sets of the subset construction held more than `limit` states
    InputTooLong,        //!< a regular expression to read is `count` characters, past `limit`
    StepsTooLong,        //!< the steps of a construction would take more than `limit` characters
};

//! A problem with the numbers its sentence needs.
struct ConversionProblem {
    ConversionProblemKind kind = ConversionProblemKind::None;
    std::size_t limit = 0;
    std::size_t count = 0;

    explicit operator bool() const { return kind != ConversionProblemKind::None; }
};

//! A deterministic automaton, possibly partial. State 0 is the start; states are numbered
//! breadth-first from it, symbols taken in alphabetical order.
struct Dfa {
    GrammarReading reading = GrammarReading::Right;
    std::string alphabet;           //!< the terminals, in alphabetical order
    std::vector<std::string> names; //!< "{A,B}" for the subset construction, "q0" when minimal
    std::vector<char> accepting;    //!< 1 for an accepting state
    std::vector<int> moves;         //!< states x alphabet: the next state, or -1 for none
    //! Subset construction: the automaton states of each set, by name ("A", "A1", "#").
    //! Minimal: the states of the subset construction each state stands for.
    std::vector<std::vector<std::string>> members;

    //! Number of states.
    int size() const { return static_cast<int>(names.size()); }
    //! The state reached from `state` by the symbol at `symbol` of the alphabet, or -1.
    int move(int state, std::size_t symbol) const {
        return moves[static_cast<std::size_t>(state) * alphabet.size() + symbol];
    }
    //! Whether the automaton accepts a word of terminals.
    bool accepts(std::string_view word) const;
};

//! A DFA or the reason there is none.
struct DfaBuild {
    Dfa dfa;
    ConversionProblem problem;
};

//! Why a grammar has no automaton (no rules, or a mixed grammar), or no problem.
ConversionProblem automatonProblem(const LinearGrammar &grammar);

//! Whether the subset construction keeps the empty set.
enum class Completeness {
    Partial,  //!< a move to the empty set is no move
    Complete, //!< the empty set is the state "∅", with a move on every letter to itself
};

//! The subset construction, with empty-move closure, over the automaton of a right-linear or
//! left-linear grammar (see DESIGN.md for its states). Names a state by its set: "{A,B,#}".
//! With a `record`, its steps are written into it as they are worked.
DfaBuild buildDfa(const LinearGrammar &grammar, Completeness completeness = Completeness::Partial,
                  SubsetRecord *record = nullptr);

//! The automaton of a DFA, named as the DFA names its states.
Nfa dfaAutomaton(const Dfa &dfa);

//! How the subset construction names its states.
enum class SetNames {
    Members, //!< by the set, "{A,B,#}", with the members' names
    Numbers, //!< "q0", "q1", ... without members: for automata of many states nobody reads
};

//! The subset construction with empty-move closure; stops past DfaStateLimit states. The
//! reading is left as Right. The empty set, when kept, is a state where it is first found.
DfaBuild determinize(const Nfa &nfa, SetNames naming = SetNames::Members,
                     Completeness completeness = Completeness::Partial,
                     SubsetRecord *record = nullptr);

//! Moore's minimisation of the completed automaton, round by round of k-equivalence, into
//! `record` when given; the dead class is dropped unless it holds the start (the empty language
//! keeps one state without moves). The states come out numbered breadth-first from the start.
Dfa minimizeDfa(const Dfa &dfa, MinimisationRecord *record = nullptr);

//! Writes the automaton as the picture's tables: one state a row, the start first, accepting
//! states of AcceptingKind, the others not, and one labelled edge a pair of states.
void dfaTables(const Dfa &dfa, StateTable &states, TransitionTable &transitions);

} // namespace rgfa
