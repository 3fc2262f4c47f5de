#pragma once

#include "analysis/automaton.h"
#include "dfa.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"

#include <optional>
#include <string_view>

namespace rgfa {

//! A run of a word through a DFA or a minimal DFA, as the automaton panels step it: the word is
//! UTF-8 text read as readWord() reads it ("#" and "ε" passed over), and one holding a
//! character that is no letter a to z has no run.
std::optional<WordRun> dfaRun(const Dfa &dfa, std::string_view word);

//! What the picture of the automaton marks of `run` where it stands: the StateTable rows of
//! the current states, found by name, and the TransitionTable rows of the moves just taken.
//! The tables are those dfaTables() made of the run's DFA, the states maybe moved since.
PathRows dfaRunRows(const WordRun &run, const StateTable &states,
                    const TransitionTable &transitions);

} // namespace rgfa
