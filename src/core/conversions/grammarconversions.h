#pragma once

#include "dfa.h"
#include "dfagrammar.h"
#include "regularexpression.h"
#include "steps.h"

namespace rgfa {

//! Everything the conversions make of one grammar, each part with its own problem: the DFA of
//! the subset construction, its minimum, the regular expression and the equivalent grammar.
//! When the DFA has a problem, the other parts are empty.
struct GrammarConversions {
    DfaBuild dfa;
    Dfa minimal;
    ExpressionBuild expression;
    GrammarBuild grammar;
    //! The steps of the subset construction, the minimisation and the elimination, when asked.
    SubsetRecord subset;
    MinimisationRecord rounds;
    EliminationRecord elimination;
};

//! Whether the conversions write down their steps.
enum class StepRecording { Off, On };

//! Runs every conversion on a grammar; bounded by the limits of each step. The DFA keeps the
//! empty set as a state when `completeness` says so; the minimum is the same either way.
GrammarConversions convertGrammar(const LinearGrammar &grammar,
                                  Completeness completeness = Completeness::Partial,
                                  StepRecording recording = StepRecording::Off);

} // namespace rgfa
