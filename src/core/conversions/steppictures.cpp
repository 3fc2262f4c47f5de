/*
 * Turns one position in a recorded construction into tables that can be drawn: a row for each
 * state, the arrows between them, and the rows to mark. Each picture function rebuilds the
 * caller's StepPicture from nothing, so any position can be asked for in any order. The work runs
 * the same way in each: choose the states to show, let setStates clear and fill the tables, intern
 * the names, then add the arrows through the interned ids. Record indices and picture rows can
 * differ, and two of the functions carry a rowOf table to translate between them. The places
 * functions tell how many positions a record offers.
 */
#include "steppictures.h"

#include "analysis/statekind.h"

#include <algorithm>
#include <map>

namespace rgfa {

namespace {

// Empties the picture and gives it one row a state, by name, none placed yet.
void setStates(StepPicture &picture, const std::vector<std::string> &names,
               const std::vector<char> &accepting) {
    // Everything from an earlier step has to go first, since the callers only add to these lists
    // and return early without clearing them.
    picture.transitions.reset();
    picture.markedStates.clear();
    picture.markedEdges.clear();
    picture.classes.clear();
    picture.states.setRowCount(static_cast<int>(names.size()));
    for (std::size_t row = 0; row < names.size(); ++row) {
        const int r = static_cast<int>(row);
        picture.states.setCell(ColIndex, r, std::to_string(row));
        picture.states.setCell(ColName, r, names[row]);
        picture.states.setCell(ColX, r, "");
        picture.states.setCell(ColY, r, "");
        picture.states.setCell(ColKind, r, accepting[row] ? AcceptingKind : NonAcceptingKind);
    }
}

} // namespace

// A record that ended in a problem offers no positions at all. Otherwise 4 steps give 5 positions,
// 0 to 4, where position 0 shows the start set alone.
std::size_t subsetPlaces(const SubsetRecord &record) {
    return record.problem ? 0 : record.steps.size() + 1;
}

std::size_t roundPlaces(const MinimisationRecord &record) {
    return record.rounds.size();
}

// No extra one is added here, unlike in subsetPlaces: the first recorded step already holds the
// automaton before anything is removed.
std::size_t eliminationPlaces(const EliminationRecord &record) {
    return record.steps.size();
}

// Scans byte by byte and swaps the two special characters, so "aε∅" becomes "a#{}". Other
// multi-byte characters pass through unchanged, one byte at a time.
std::string pictureText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const std::string_view rest = utf8.substr(i);
        if (rest.starts_with(EmptySetName)) {
            out += "{}";
            // The loop's own increment steps over the last byte of the character, hence one less
            // than its size.
            i += EmptySetName.size() - 1;
        } else if (rest.starts_with("ε")) {
            out += '#';
            i += std::string_view("ε").size() - 1;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

void subsetPicture(const Dfa &dfa, const SubsetRecord &record, std::size_t shown,
                   StepPicture &picture) {
    // A position past the end shows the finished construction, and the indexing of steps below
    // stays in range.
    shown = std::min(shown, record.steps.size());
    // States are numbered as they are found: those found so far are the first ones.
    int found = dfa.size() > 0 ? 1 : 0;
    // A step without a target has a negative `to`, which cannot raise the maximum. With targets 1,
    // 0, 2 the count goes from 1 to 2, stays at 2, then becomes 3. The record must belong to this
    // DFA, because the count is used to index its names and accepting flags.
    for (std::size_t k = 0; k < shown; ++k)
        found = std::max(found, record.steps[k].to + 1);
    std::vector<std::string> names;
    for (int s = 0; s < found; ++s)
        names.push_back(pictureText(dfa.names[static_cast<std::size_t>(s)]));
    // This must come before the names are interned, as it resets the transition table that hands
    // out the ids.
    setStates(picture, names,
              std::vector<char>(dfa.accepting.begin(), dfa.accepting.begin() + found));
    std::vector<int> ids;
    for (const std::string &name : names)
        ids.push_back(picture.transitions.intern(name));
    for (std::size_t k = 0; k < shown; ++k) {
        const SubsetStep &step = record.steps[k];
        // A move into the empty set is recorded with a negative target and draws no arrow.
        if (step.to >= 0)
            picture.transitions.add(
                ids[static_cast<std::size_t>(step.from)],
                std::string_view(&dfa.alphabet[static_cast<std::size_t>(step.symbol)], 1),
                ids[static_cast<std::size_t>(step.to)]);
    }
    // An empty DFA has no row 0, so it has to leave before the start set is marked.
    if (found == 0)
        return;
    if (shown == 0) {
        picture.markedStates.push_back(0);
        return;
    }
    const SubsetStep &last = record.steps[shown - 1];
    picture.markedStates.push_back(last.from);
    // The row is looked up by the names of its two ends, in the picture's spelling, because that
    // is how they were interned. A move to the empty set marks its source state only.
    if (last.to >= 0)
        picture.markedEdges.push_back(picture.transitions.findRow(
            names[static_cast<std::size_t>(last.from)], names[static_cast<std::size_t>(last.to)]));
}

void roundPicture(const Dfa &dfa, const MinimisationRecord &record, std::size_t round,
                  StepPicture &picture) {
    // Finds a DFA state by its name as the record spells it. The lookup has to use that spelling
    // and not the one pictureText makes for the drawing.
    std::map<std::string, int> stateOf;
    for (int s = 0; s < dfa.size(); ++s)
        stateOf[dfa.names[static_cast<std::size_t>(s)]] = s;
    // The rows in the record's order, "∅" the state every missing move enters.
    std::vector<std::string> names;
    std::vector<char> accepting;
    // Gives the picture row of each DFA state, or -1 for a state the record does not list. Such a
    // state gets no row and no arrows.
    std::vector<int> rowOf(static_cast<std::size_t>(dfa.size()), -1);
    int trap = -1;
    for (std::size_t k = 0; k < record.names.size(); ++k) {
        names.push_back(pictureText(record.names[k]));
        const auto it = stateOf.find(record.names[k]);
        // A recorded name that no DFA state carries is the added trap state. It never accepts.
        if (it == stateOf.end()) {
            trap = static_cast<int>(k);
            accepting.push_back(0);
        } else {
            rowOf[static_cast<std::size_t>(it->second)] = static_cast<int>(k);
            accepting.push_back(dfa.accepting[static_cast<std::size_t>(it->second)]);
        }
    }
    setStates(picture, names, accepting);
    std::vector<int> ids;
    for (const std::string &name : names)
        ids.push_back(picture.transitions.intern(name));
    for (int s = 0; s < dfa.size(); ++s) {
        const int from = rowOf[static_cast<std::size_t>(s)];
        for (std::size_t c = 0; c < dfa.alphabet.size() && from >= 0; ++c) {
            const int t = dfa.move(s, c);
            // A missing move goes to the trap. If there is no trap, `to` stays at -1 and no arrow
            // is added.
            const int to = t < 0 ? trap : rowOf[static_cast<std::size_t>(t)];
            if (to >= 0)
                picture.transitions.add(ids[static_cast<std::size_t>(from)],
                                        std::string_view(&dfa.alphabet[c], 1),
                                        ids[static_cast<std::size_t>(to)]);
        }
    }
    // The trap loops to itself on every symbol, which makes the automaton complete.
    if (trap >= 0) {
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c)
            picture.transitions.add(ids[static_cast<std::size_t>(trap)],
                                    std::string_view(&dfa.alphabet[c], 1),
                                    ids[static_cast<std::size_t>(trap)]);
    }
    // The class lists can be copied as they are, because the rows follow the order of the record's
    // names. A round past the end leaves the classes empty, as setStates cleared them.
    if (round < record.rounds.size())
        picture.classes = record.rounds[round];
}

void eliminationPicture(const EliminationRecord &record, std::size_t step, StepPicture &picture) {
    // A step past the end gives an empty picture, with nothing marked.
    if (step >= record.steps.size()) {
        setStates(picture, {}, {});
        return;
    }
    // The states still there: those of the edges, the initial and final one always.
    const EliminationStep &shown = record.steps[step];
    std::vector<char> present(record.names.size(), 0);
    present[static_cast<std::size_t>(record.initial)] = 1;
    present[static_cast<std::size_t>(record.final)] = 1;
    // A state is still there if a later step removes it. If the steps remove nothing, then 2, then
    // 0, the picture at step 1 keeps state 0 besides the two ends. Starting at step + 1 also
    // passes over the first entry, which removes no state.
    for (std::size_t k = step + 1; k < record.steps.size(); ++k)
        present[static_cast<std::size_t>(record.steps[k].removed)] = 1;
    // The initial state first, as the picture draws its start there.
    std::vector<int> order{record.initial};
    for (std::size_t s = 0; s < record.names.size(); ++s) {
        if (present[s] && static_cast<int>(s) != record.initial)
            order.push_back(static_cast<int>(s));
    }
    std::vector<std::string> names;
    std::vector<char> accepting;
    std::vector<int> rowOf(record.names.size(), -1);
    for (const int s : order) {
        // The number of names before the push is the row this state is about to get.
        rowOf[static_cast<std::size_t>(s)] = static_cast<int>(names.size());
        names.push_back(pictureText(record.names[static_cast<std::size_t>(s)]));
        accepting.push_back(s == record.final ? 1 : 0);
    }
    setStates(picture, names, accepting);
    std::vector<int> ids;
    for (const std::string &name : names)
        ids.push_back(picture.transitions.intern(name));
    for (const EliminationEdge &edge : shown.edges) {
        const int from = rowOf[static_cast<std::size_t>(edge.from)];
        const int to = rowOf[static_cast<std::size_t>(edge.to)];
        // Both ends need a row; the -1 of a state without one must not be used as an index.
        if (from >= 0 && to >= 0)
            picture.transitions.add(ids[static_cast<std::size_t>(from)],
                                    pictureText(edge.expression),
                                    ids[static_cast<std::size_t>(to)]);
    }
    // At the last step nothing is left to remove, so no state is marked. Otherwise the state has a
    // row, since the loop above counted it as present.
    if (step + 1 < record.steps.size())
        picture.markedStates.push_back(
            rowOf[static_cast<std::size_t>(record.steps[step + 1].removed)]);
}

} // namespace rgfa
