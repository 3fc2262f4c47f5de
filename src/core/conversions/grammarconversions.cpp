/*
 * Chains the conversions: expression and grammar both start from the minimal automaton, which
 * needs a DFA without a problem.
 */
#include "grammarconversions.h"

namespace rgfa {

GrammarConversions convertGrammar(const LinearGrammar &grammar) {
    GrammarConversions c;
    c.dfa = buildDfa(grammar);
    if (c.dfa.problem)
        return c;
    c.minimal = minimizeDfa(c.dfa.dfa);
    c.expression = regularExpression(c.minimal);
    c.grammar = equivalentGrammar(c.minimal);
    return c;
}

} // namespace rgfa
