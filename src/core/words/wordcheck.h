#pragma once

#include "analysis/automaton.h"
#include "lineargrammar.h"
#include "wordrun.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! The answer for one word.
enum class Verdict {
    Derived,    //!< the grammar derives the word; a derivation is given
    NotDerived, //!< it does not
    TooLong,    //!< the word is longer than the method takes for this grammar
};

//! Why a word is not derived, or not checked.
enum class Refusal {
    None,          //!< Derived
    NotATerminal,  //!< the character `character` at `position` of the text is no terminal
    NoRules,       //!< the grammar has no rule line
    NotInLanguage, //!< the start symbol `symbol` does not derive the word
    TooLong,       //!< TooLong: the word is longer than `limit`
};

//! How membership is decided.
enum class CheckMethod {
    Automatic,      //!< automaton run unless the grammar is mixed
    AutomatonRun,   //!< the grammar read as an automaton; a mixed grammar falls back
    SubstringTable, //!< cells (nonterminal, substring): exact for every linear grammar
};

//! One step of a derivation: `nonterminal`, which derives word[begin, end), is replaced by
//! `alternative` (as written on line `line`).
struct DerivationStep {
    char nonterminal = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
    int line = 0;
    std::string alternative;
};

//! A state of the path through the picture: its name and StateTable row.
struct PathState {
    char name = 0;
    int row = -1;
};

//! A transition of the path: StateTable rows and names of both ends, and the terminals read
//! ("" for a unit rule and for "#").
struct PathEdge {
    int fromRow = -1;
    int toRow = -1;
    char from = 0;
    char to = 0;
    std::string label;
};

//! Whether a grammar derives a word, with one derivation and, for a right-linear grammar, the
//! path of states. No text for people: the front ends word the answer in their language.
struct WordCheck {
    Verdict verdict = Verdict::NotDerived;
    CheckMethod method = CheckMethod::Automatic; //!< the method that answered
    std::string word; //!< the word checked, its letters alone ("#" and "ε" dropped)
    std::vector<DerivationStep> steps; //!< Derived: from the start symbol on
    std::string derivation; //!< Derived: "A ⇒ aB ⇒ ab"; a long one keeps its start and end
    Refusal refusal = Refusal::None; //!< NotDerived, TooLong: why
    std::size_t position = 0;        //!< NotATerminal: 1-based place, in characters, in the text
    std::string character;           //!< NotATerminal: the character as given, UTF-8
    char symbol = 0;                 //!< NotInLanguage: the start symbol
    std::size_t length = 0;          //!< TooLong: the word's length
    std::size_t limit = 0;           //!< TooLong: the longest word allowed
    std::vector<PathState> path;     //!< Derived by a right-linear grammar: states, "#" last
    std::vector<PathEdge> edges;     //!< the transitions between them, one per step
    bool pathOnPicture = false;      //!< every edge is an arrow the picture draws
    //! NotInLanguage by a right-linear or left-linear grammar: where its automaton, reading the
    //! word from the left, stops.
    std::optional<RunStop> stop;
    //! With `stop`, unless the check keeps only a row: the run itself, at its stop.
    std::shared_ptr<const WordRun> run;
};

//! What a check keeps of its answer.
enum class CheckDetail {
    Whole, //!< everything: a derivation's steps and path, a refused word's run
    //! What a row of a list shows: the verdict, the derivation as text, the reason and where the
    //! run stops. A list of many words keeps no run and no path of any.
    Row,
};

class NormalGrammar;

//! A grammar made ready for many words: its normal form and the longest word the method takes
//! are worked out once, so that each word costs only its own run. Keeps a reference to the
//! grammar, which must outlive it, and checks one word at a time: one thread uses it.
class WordChecker {
public:
    //! Prepares the grammar for words of up to `longestTerminals` letters: the rules with longer
    //! terminal words, which such words cannot use, are left out. A longer word is still
    //! checked, with the grammar prepared again for it.
    explicit WordChecker(const LinearGrammar &grammar, CheckMethod method = CheckMethod::Automatic,
                         std::size_t longestTerminals = std::numeric_limits<std::size_t>::max(),
                         CheckDetail detail = CheckDetail::Whole);
    ~WordChecker();
    WordChecker(const WordChecker &) = delete;
    WordChecker &operator=(const WordChecker &) = delete;

    //! Checks a word given as UTF-8 text, read as readWord() reads it. Never fails on any input.
    WordCheck check(std::string_view text) const;

private:
    const LinearGrammar &m_grammar;
    CheckMethod m_method;
    std::size_t m_longestTerminals;
    CheckDetail m_detail;
    // Made for the first word within the limit; never for a grammar without rules.
    mutable std::unique_ptr<const NormalGrammar> m_normal;
    std::size_t m_limit = 0;
    // Made at the first word refused, to say where it stops.
    mutable std::shared_ptr<const Nfa> m_automaton;
    // The automaton run's table, kept from word to word: a word pays for the cells it marks,
    // not for the whole table.
    mutable std::vector<std::int32_t> m_cells;
};

//! A word's path as rows of the picture's tables: the TransitionTable row of each edge and the
//! StateTable row of each state.
struct PathRows {
    std::vector<int> edges;
    std::vector<int> states;
};

//! The rows of a word's path when the picture shows it: a derived word whose every edge is an
//! arrow, on a picture that does not stop at an edge (such a picture drew no state and no later
//! edge, so a path over it would bring up what it never showed). Otherwise nothing.
std::optional<PathRows> shownPath(const WordCheck &check, const StateTable &states,
                                  const TransitionTable &transitions);

//! Whether the picture shows a refused word's runs up to where they stop: a typed word (not
//! the empty word, which the untouched field checks: most grammars refuse it, and their start
//! state would always be marked) with its run, on a picture that does not stop at an edge.
bool stopShown(const WordCheck &check, const StateTable &states,
               const TransitionTable &transitions);

//! States and moves of a run of the grammar's automaton as rows of the picture's tables: a
//! chain state of a longer terminal word has no row (-1), and a left-linear grammar's
//! automaton runs its arrows backwards.
PathRows runRows(const LinearGrammar &grammar, const TransitionTable &transitions, const Nfa &nfa,
                 const std::vector<int> &states, const std::vector<RunEdge> &moves);

//! The run that "Шаг" steps for a checked word, not yet begun: through the grammar's automaton,
//! the one the check's stop was found on when there is one. Nothing for a word holding a
//! character that is no terminal, or a grammar without such an automaton.
std::optional<WordRun> steppedRun(const LinearGrammar &grammar, const WordCheck &check);

//! Checks a word given as UTF-8 text, read as readWord() reads it, keeping the whole answer.
//! Never fails on any input.
WordCheck checkWord(const LinearGrammar &grammar, std::string_view word,
                    CheckMethod method = CheckMethod::Automatic);

//! The longest word `method` takes for this grammar, bounded by time and memory. A longer word
//! may still be taken: checkWord leaves out the rules whose terminal words are longer than the
//! word, and a smaller grammar takes longer words.
std::size_t longestWord(const LinearGrammar &grammar, CheckMethod method);

//! The sentential form before a step: word[0, begin), the nonterminal, word[end, n).
std::string sententialForm(std::string_view word, const DerivationStep &step);

} // namespace rgfa
