#pragma once

#include "lineargrammar.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! Why the automaton of a grammar takes no word.
enum class RunOutcome {
    NoMove,   //!< no current state has a move by the next letter
    NotFinal, //!< the word is read and no current state accepts
};

//! A move of the automaton by the names of its states; letter 0 is an empty move.
struct RunMove {
    std::string from;
    std::string to;
    char letter = 0;
};

//! Where the automaton of a right-linear or left-linear grammar, reading a word it does not take
//! from the word's left, stops: after `prefix`, in `states` (named as the automaton window
//! names them, in its order), with no move by `letter`, or at the word's end in states none of
//! which accepts. The trail is every state and move on a run from the start into those states,
//! for the picture.
struct RunStop {
    RunOutcome outcome = RunOutcome::NotFinal;
    std::string prefix;
    std::vector<std::string> states;
    char letter = 0; //!< NoMove: the letter with no move
    std::vector<std::string> trailStates;
    std::vector<RunMove> trailMoves;
};

//! Where a word of terminals stops in the automaton of the grammar (that of "Автомат" and of
//! `rgfa-cli dfa`); nothing for a word the grammar derives, for a grammar without rules or a
//! mixed one, and for one whose automaton would be larger than NfaStateLimit. The trail is left
//! out when the sets of the run would be too large to keep.
std::optional<RunStop> findRunStop(const LinearGrammar &grammar, std::string_view word);

} // namespace rgfa
