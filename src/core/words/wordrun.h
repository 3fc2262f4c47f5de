#pragma once

#include "nfa.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rgfa {

//! Where the run stands after some letters: the current states, sorted, and the moves that
//! brought it there from the set before (empty moves included; none before the first letter
//! but the start's empty moves).
struct RunStep {
    std::vector<int> states;
    std::vector<RunEdge> edges;
};

//! How a run stands.
enum class RunOutcome {
    Running,  //!< letters are left and the next one has a move
    Accepted, //!< the word is read and a current state accepts
    NoMove,   //!< no current state has a move by the next letter
    NotFinal, //!< the word is read and no current state accepts
};

//! The states and moves of every run from the start that reaches the current set.
struct RunTrail {
    std::vector<int> states;
    std::vector<RunEdge> edges;
};

//! A word read through an automaton one letter a step, forwards and back: the position and the
//! set of current states. The front ends only show it. A run stands before the first letter,
//! not yet begun, until its first step, restart() or finish() begins it. It keeps the set of
//! each step but the moves of the current one alone, for a long word through many moves would
//! take gigabytes: the moves of an earlier step are made again from the sets when asked for.
class WordRun {
public:
    //! Stands before the first letter of `word`, a word of terminals, not yet begun.
    WordRun(std::shared_ptr<const Nfa> automaton, std::string word);

    const Nfa &automaton() const { return *m_automaton; }
    //! The automaton, shared, for another run of it.
    const std::shared_ptr<const Nfa> &automatonShared() const { return m_automaton; }
    const std::string &word() const { return m_word; }
    //! The letters read so far.
    std::size_t position() const { return m_ends.size() - 1; }
    //! The current states and the moves just taken.
    const RunStep &current() const { return m_current; }
    //! The set after `letters` letters, sorted, for 0 <= letters <= position().
    std::span<const int> statesAt(std::size_t letters) const;
    RunOutcome outcome() const;
    //! Whether the run has begun: a front end shows the current states from then on.
    bool begun() const { return m_begun; }
    //! Reads the next letter; false, changing nothing, unless the run is Running. The first
    //! step begins the run and succeeds even when it reads nothing, for the start is then
    //! shown: the empty word's first step shows where it starts and ends, and a word whose
    //! first letter has no move where it stops.
    bool step();
    //! Takes back the last letter read; false at the start.
    bool back();
    //! Back to the start; the run counts as begun.
    void restart();
    //! Begins the run and reads until it is no longer Running.
    void finish();
    //! The names of the current states, in order.
    std::vector<std::string> stateNames() const;
    //! Every state and move on a run from the start into a current state: what the picture
    //! draws of a refused word up to where it stops.
    RunTrail trail() const;

private:
    // The start's set and its empty moves, or the step that `letter` makes from `from`.
    RunStep startStep() const;
    RunStep advance(std::span<const int> from, char letter) const;
    // The step that brought the run to the set after `letters` letters.
    RunStep stepAt(std::size_t letters) const;
    void push(RunStep step);
    void lookAhead();

    std::shared_ptr<const Nfa> m_automaton;
    std::string m_word;
    std::vector<int> m_states;       // the sets after 0, 1, ... letters, one after another
    std::vector<std::size_t> m_ends; // where each set ends in m_states
    RunStep m_current;
    RunStep m_next; // the step the next letter makes; no states when it has no move
    mutable std::vector<char> m_inSet; // all zeros between calls: a set's marks, made once
    bool m_begun = false;
};

//! Where a run stands, for a sentence: the letters read, the current states and, for NoMove,
//! the letter that has no move.
struct RunStop {
    RunOutcome outcome = RunOutcome::Running;
    std::string prefix;
    std::vector<std::string> states;
    char letter = 0;
};

//! Where `run` stands now.
RunStop stopOf(const WordRun &run);

//! The automaton a grammar's word is stepped through (that of the DFA window's first view), or
//! null for a grammar without one (no rules, or mixed).
std::shared_ptr<const Nfa> steppingAutomaton(const LinearGrammar &grammar);

} // namespace rgfa
