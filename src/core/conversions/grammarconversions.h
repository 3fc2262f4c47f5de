#pragma once

#include "dfa.h"
#include "dfagrammar.h"
#include "regularexpression.h"

namespace rgfa {

//! Everything the conversions make of one grammar, each part with its own problem: the DFA of
//! the subset construction, its minimum, the regular expression and the equivalent grammar.
//! When the DFA has a problem, the other parts are empty.
struct GrammarConversions {
    DfaBuild dfa;
    Dfa minimal;
    ExpressionBuild expression;
    GrammarBuild grammar;
};

//! Runs every conversion on a grammar; bounded by the limits of each step.
GrammarConversions convertGrammar(const LinearGrammar &grammar);

} // namespace rgfa
