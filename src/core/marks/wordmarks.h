#pragma once

#include "analysis/automaton.h"
#include "drawing/diagram.h"
#include "words/lineargrammar.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"

#include <memory>

namespace rgfa {

//! Which marks a picture carries over its diagram, in the order they are weighed.
enum class WordMarks {
    None,    //!< nothing: no word shown, or a picture that stops at an edge
    Stepped, //!< the states being stepped and the moves just taken
    Path,    //!< a derived word's path
    Stop,    //!< a refused word's runs up to where they stop
};

//! Decides the marks for the word check `check` and the stepping `stepping` (or nullptr) over
//! the picture of `automaton`; `grammar` is the grammar drawn, or nullptr when none was read.
WordMarks wordMarks(const Automaton &automaton, const LinearGrammar *grammar,
                    const WordCheck &check, const WordRun *stepping);

//! The trail of a refused word that the Stop marks draw: every run up to where it stops. It is
//! worked out from the whole run, which takes long for a long word, so a front end works it out
//! once a check, where it checked the word, and hands it to every redraw. Null for a check
//! without one (derived, no run, or the empty word), whatever the picture.
std::shared_ptr<const RunTrail> stopTrail(const WordCheck &check);

//! Draws the marks `wordMarks` decides over a finished diagram, in colours of their own. An
//! exported picture never has them. Each edge and state is drawn once however often the word
//! passes it, where it was drawn last, so that the picture is the one drawn for every pass.
//! `trail` is the check's stopTrail(), or nullptr to work it out here.
void drawWordMarks(const Picture &picture, const Automaton &automaton, const LinearGrammar *grammar,
                   const WordCheck &check, const WordRun *stepping,
                   const RunTrail *trail = nullptr);

} // namespace rgfa
