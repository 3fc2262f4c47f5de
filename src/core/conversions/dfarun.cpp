/*
 * Steps a word through a DFA by converting the DFA to an Nfa, then translates where that run
 * stands into table rows, with state names as the only link between the two.
 */
#include "dfarun.h"

#include "words/wordtext.h"

#include <memory>
#include <string>

namespace rgfa {

std::optional<WordRun> dfaRun(const Dfa &dfa, std::string_view word) {
    WordText read = readWord(word);
    if (read.position != 0)
        return std::nullopt;
    // The converted automaton is a separate object held by shared pointer, so the run does not
    // refer back to `dfa`.
    return WordRun(std::make_shared<const Nfa>(dfaAutomaton(dfa)), std::move(read.letters));
}

PathRows dfaRunRows(const WordRun &run, const StateTable &states,
                    const TransitionTable &transitions) {
    const Nfa &automaton = run.automaton();
    const auto name = [&](int state) -> const std::string & {
        return automaton.names[static_cast<std::size_t>(state)];
    };
    PathRows rows;
    for (const int s : run.current().states) {
        // No early exit: each row bearing the name is marked, and a state without a row adds
        // nothing.
        for (int row = 0; row < states.rowCount(); ++row) {
            if (states.name(row) == name(s))
                rows.states.push_back(row);
        }
    }
    for (const RunEdge &move : run.current().edges)
        rows.edges.push_back(transitions.findRow(name(move.from), name(move.to)));
    return rows;
}

} // namespace rgfa
