#pragma once

#include "lineargrammar.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rgfa {

//! How a rule of the normal form moves through the word.
enum class StepKind {
    Empty,  //!< X -> #
    Letter, //!< X -> a
    Unit,   //!< X -> Y
    Right,  //!< X -> aY
    Left,   //!< X -> Ya
};

//! A rule with one terminal at most.
struct NormalRule {
    StepKind kind = StepKind::Empty;
    int head = 0;
    int target = -1;
    char letter = 0;
    int source = 0; //!< index of the rule in LinearGrammar::rules() it comes from
};

//! Which end a terminal word of several letters is taken from.
enum class Side { FromLeft, FromRight };

//! The usable rules of a grammar with one terminal at most in each: a longer terminal word is
//! a chain through nonterminals of its own, which have no name, so that every step of a
//! derivation consumes at most one letter. Rules into a nonterminal that heads no rule lead
//! nowhere and are left out.
class NormalGrammar {
public:
    //! Splits the rules; a terminal word w alone is taken letter by letter from `side`. Rules
    //! whose terminal word is longer than `longestTerminals` are left out: a word of that many
    //! letters cannot use them, and their chains could hold millions of states.
    NormalGrammar(const LinearGrammar &grammar, Side side,
                  std::size_t longestTerminals = std::numeric_limits<std::size_t>::max());

    //! How many nonterminals and rules the normal form has.
    struct Size {
        std::size_t nonterminals = 0;
        std::size_t rules = 0;
    };
    //! The size of the normal form the constructor would build with the same arguments,
    //! counted without building it: the chains of a few long rules take gigabytes.
    static Size sizeOf(const LinearGrammar &grammar, Side side,
                       std::size_t longestTerminals = std::numeric_limits<std::size_t>::max());

    //! Number of nonterminals, named and chain ones.
    int count() const { return static_cast<int>(m_names.size()); }
    //! The start nonterminal, or -1 when there is no rule.
    int start() const { return m_start; }
    //! The letter of a nonterminal, or 0 for one inside a chain.
    char name(int nonterminal) const { return m_names[static_cast<std::size_t>(nonterminal)]; }
    //! Every rule.
    const std::vector<NormalRule> &rules() const { return m_rules; }
    //! The rules a nonterminal heads.
    const std::vector<int> &rulesOf(int nonterminal) const {
        return m_rulesOf[static_cast<std::size_t>(nonterminal)];
    }
    //! The rules that lead into a nonterminal.
    const std::vector<int> &rulesInto(int nonterminal) const {
        return m_rulesInto[static_cast<std::size_t>(nonterminal)];
    }
    //! The rules a nonterminal heads that read `letter` (X -> a, aY and Ya), in the order of
    //! rulesOf(): a run over a word looks at these alone, not at every rule for every letter.
    std::span<const int> rulesReading(int nonterminal, char letter) const;
    //! The rules a nonterminal heads that read no letter (X -> # and X -> Y), in the order of
    //! rulesOf().
    std::span<const int> rulesReadingNothing(int nonterminal) const;

private:
    int addNonterminal(char name);
    void addRule(NormalRule rule);
    void indexByLetter();

    std::vector<char> m_names;
    std::vector<NormalRule> m_rules;
    std::vector<std::vector<int>> m_rulesOf;
    std::vector<std::vector<int>> m_rulesInto;
    // Every nonterminal's rules, those reading no letter first, then the others by letter, one
    // nonterminal after another; m_groupStart[x] is where x's begin, m_readingStart[x] where
    // its rules reading a letter begin.
    std::vector<int> m_byLetter;
    std::vector<std::uint32_t> m_groupStart;
    std::vector<std::uint32_t> m_readingStart;
    int m_start = -1;
};

//! One cell of a derivation: nonterminal `nonterminal` derives word[begin, end) by `rule`.
struct TraceCell {
    int nonterminal = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    int rule = 0;
};

//! A derivation from the start cell to the cell whose rule ends it.
using Trace = std::vector<TraceCell>;

//! The table in which a run marks how it reached each state after each number of letters, kept
//! from one word to the next so that a run pays only for the cells it marks: between runs it
//! holds no mark. Empty at first; a run grows it to its word's (length + 1) x count() cells.
using RunCells = std::vector<std::int32_t>;

//! Runs the grammar as a finite automaton over the word, reading it from `side`: from the left
//! for a right-linear grammar, from the right for a left-linear one. Rules that move the other
//! way are never taken. O(length x rules) time, (length + 1) x count() cells of memory, which
//! `cells`, when given, keeps for the next run.
std::optional<Trace> runAutomaton(const NormalGrammar &grammar, std::string_view word, Side side,
                                  RunCells *cells = nullptr);

//! Decides membership for any linear grammar by the cells (nonterminal, begin, end) reachable
//! from the start cell, one substring length at a time, longest first, with every start
//! position of a length in one bit set. O(length^2 x (rules + count()) / 64) time; the lengths
//! are kept every sqrt(length) only and recomputed to trace the derivation back.
std::optional<Trace> searchSubstrings(const NormalGrammar &grammar, std::string_view word);

} // namespace rgfa
