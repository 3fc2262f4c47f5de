/*
 * Turns a grammar into a DFA, minimises it and derives both the expression and the equivalent
 * grammar from that minimum; a null record pointer tells a step not to record.
 */
#include "grammarconversions.h"

namespace rgfa {

GrammarConversions convertGrammar(const LinearGrammar &grammar, Completeness completeness,
                                  StepRecording recording) {
    GrammarConversions c;
    const bool on = recording == StepRecording::On;
    c.dfa = buildDfa(grammar, completeness, on ? &c.subset : nullptr);
    if (c.dfa.problem)
        return c;
    c.minimal = minimizeDfa(c.dfa.dfa, on ? &c.rounds : nullptr);
    c.expression = regularExpression(c.minimal, on ? &c.elimination : nullptr);
    c.grammar = equivalentGrammar(c.minimal);
    return c;
}

} // namespace rgfa
