/*
 * Chooses which marks of a word check lie over an automaton's picture and draws them. wordMarks
 * makes the choice, and drawWordMarks switches on it, relying on its conditions when it
 * dereferences the grammar, the stepping run or the path. Each kind of mark ends in drawRows,
 * either straight from table rows or through drawRun, which first turns a run's states and moves
 * into rows.
 */
#include "wordmarks.h"

#include "layout/plan.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace rgfa {

namespace {

// The rows in the order of their last passes: drawing a row again over itself leaves the same
// pixels, so only its last pass decides what lies over what.
std::vector<int> lastPasses(const std::vector<int> &rows) {
    std::vector<int> kept;
    std::unordered_set<int> seen;
    // Walking from the back, the first sight of a row is its last pass: 2, 5, 2, 7 is kept as 7,
    // 2, 5 and reversed to 5, 2, 7.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (seen.insert(*row).second)
            kept.push_back(*row);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

void drawRows(const Picture &picture, const Automaton &automaton, const PathRows &rows, Color ink,
              Color box) {
    drawMarkedPath(picture, automaton.stateTable, automaton.transitionTable, lastPasses(rows.edges),
                   lastPasses(rows.states), ink, box);
}

void drawRun(const Picture &picture, const Automaton &automaton, const LinearGrammar &grammar,
             const Nfa &nfa, const std::vector<int> &states, const std::vector<RunEdge> &moves,
             Color ink, Color box) {
    drawRows(picture, automaton, runRows(grammar, automaton.transitionTable, nfa, states, moves),
             ink, box);
}

} // namespace

// The order of the tests is the priority. A diagram with a drawing stop gets no marks, since its
// states are not drawn; a run being stepped hides the path. Stepped and Stop require a grammar
// because drawRun needs one.
WordMarks wordMarks(const Automaton &automaton, const LinearGrammar *grammar,
                    const WordCheck &check, const WordRun *stepping) {
    if (findDrawingStop(automaton.stateTable, automaton.transitionTable))
        return WordMarks::None;
    if (stepping != nullptr && grammar != nullptr)
        return WordMarks::Stepped;
    if (shownPath(check, automaton.stateTable, automaton.transitionTable))
        return WordMarks::Path;
    if (grammar != nullptr && stopShown(check, automaton.stateTable, automaton.transitionTable))
        return WordMarks::Stop;
    return WordMarks::None;
}

// Builds the trail anew on each call; a caller that draws repeatedly can keep the result and hand
// it to drawWordMarks.
std::shared_ptr<const RunTrail> stopTrail(const WordCheck &check) {
    if (check.verdict != Verdict::NotDerived || !check.run || check.word.empty())
        return nullptr;
    return std::make_shared<const RunTrail>(check.run->trail());
}

void drawWordMarks(const Picture &picture, const Automaton &automaton, const LinearGrammar *grammar,
                   const WordCheck &check, const WordRun *stepping, const RunTrail *trail) {
    switch (wordMarks(automaton, grammar, check, stepping)) {
    case WordMarks::None:
        return;
    case WordMarks::Stepped:
        drawRun(picture, automaton, *grammar, stepping->automaton(), stepping->current().states,
                stepping->current().edges, StepInk, StepBox);
        return;
    case WordMarks::Path:
        drawRows(picture, automaton,
                 *shownPath(check, automaton.stateTable, automaton.transitionTable), PathInk,
                 PathBox);
        return;
    case WordMarks::Stop: {
        // `own` holds the trail that `drawn` refers to, so it has to live until drawRun returns.
        // It stays null when the caller passed a trail.
        const std::shared_ptr<const RunTrail> own = trail ? nullptr : stopTrail(check);
        const RunTrail &drawn = trail ? *trail : *own;
        drawRun(picture, automaton, *grammar, check.run->automaton(), drawn.states, drawn.edges,
                StopInk, StopBox);
        return;
    }
    }
}

} // namespace rgfa
