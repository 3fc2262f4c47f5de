#pragma once

#include "analysis/automaton.h"
#include "dfa.h"
#include "steps.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the picture of a construction shows at one of its steps, for the window and the page
// alike: the automaton built so far, with the set, edge or classes being worked marked.

namespace rgfa {

//! The picture's tables at one step, and the rows to mark.
struct StepPicture {
    StateTable states;
    TransitionTable transitions;
    std::vector<int> markedStates; //!< the set worked, or the state removed next
    std::vector<int> markedEdges;  //!< the move just made
    //! The minimisation's classes of the round shown, each a list of state rows.
    std::vector<std::vector<int>> classes;
};

//! How many places a construction's stepping has: the subset construction before any step and
//! after each; each round; the elimination before any and after each.
std::size_t subsetPlaces(const SubsetRecord &record);
std::size_t roundPlaces(const MinimisationRecord &record);
std::size_t eliminationPlaces(const EliminationRecord &record);

//! A name or an expression as the picture can write it, in the grammar's bytes: "∅" becomes
//! "{}" and "ε" becomes "#", as the picture marks the empty word on an edge.
std::string pictureText(std::string_view utf8);

//! The DFA after the first `shown` steps: the sets found so far and the moves made; the set the
//! last step worked and its move are marked (the start set before any step).
void subsetPicture(const Dfa &dfa, const SubsetRecord &record, std::size_t shown,
                   StepPicture &picture);
//! The complete automaton of the rounds, "∅" among its states when a move is missing, with its
//! states in the classes of round `round`.
void roundPicture(const Dfa &dfa, const MinimisationRecord &record, std::size_t round,
                  StepPicture &picture);
//! The generalised automaton at step `step`, every edge labelled by its expression; the state
//! the next step removes is marked.
void eliminationPicture(const EliminationRecord &record, std::size_t step, StepPicture &picture);

} // namespace rgfa
