/*
 * Follows a word through the grammar's automaton, holding the set of all states reachable after
 * each letter, and reports where the word fails. findRunStop advances the set letter by letter,
 * closing it over empty moves each time, until no move is left or the word ends; an accepted word
 * yields nothing. The sets saved along the way then go to fillTrail, which walks them backwards to
 * pick out the states and moves that lead to the stopping set. Saving ends once the sets grow too
 * large, and the result then has no trail.
 */
#include "runstop.h"

#include "nfa.h"

#include <algorithm>

namespace rgfa {

namespace {

// The sets of every position are kept for the trail only while they hold this many states in
// all; a longer run still gets its sentence.
constexpr std::size_t TrailBudget = 4 * 1024 * 1024;

std::vector<std::string> namesOf(const Nfa &nfa, const std::vector<int> &set) {
    std::vector<std::string> names;
    names.reserve(set.size());
    for (const int x : set)
        names.push_back(nfa.names[static_cast<std::size_t>(x)]);
    return names;
}

// Every state of sets[k] is kept; going back, a state is kept when one of its moves by the
// letter read there, or an empty move in its own set, leads to a kept state.
void fillTrail(const Nfa &nfa, const std::vector<std::vector<int>> &sets, std::string_view word,
               RunStop &stop) {
    const std::size_t states = nfa.names.size();
    // `kept` marks states of the position being worked on, `keptBefore` those of the position one
    // letter further on, and `onTrail` gathers them over all positions.
    std::vector<char> kept(states, 0);
    std::vector<char> keptBefore(states, 0);
    std::vector<char> onTrail(states, 0);
    std::vector<std::vector<char>> moveTaken(states);
    // Records a move once however many positions use it. The flags of a state are allocated only
    // when its first move is taken.
    const auto take = [&](int from, std::size_t index, char letter) {
        std::vector<char> &taken = moveTaken[static_cast<std::size_t>(from)];
        if (taken.empty())
            taken.assign(nfa.moves[static_cast<std::size_t>(from)].size(), 0);
        if (!taken[index]) {
            taken[index] = 1;
            const int to = nfa.moves[static_cast<std::size_t>(from)][index].second;
            stop.trailMoves.push_back({nfa.names[static_cast<std::size_t>(from)],
                                       nfa.names[static_cast<std::size_t>(to)], letter});
        }
    };
    // sets[k] holds the states after k letters, so word[k] leads from sets[k] to sets[k + 1]. The
    // last set is kept whole and reads no letter, which also avoids indexing past the end of a
    // fully read word.
    for (std::size_t k = sets.size(); k-- > 0;) {
        const std::vector<int> &set = sets[k];
        for (const int x : set) {
            if (k + 1 == sets.size()) {
                kept[static_cast<std::size_t>(x)] = 1;
                continue;
            }
            const auto &moves = nfa.moves[static_cast<std::size_t>(x)];
            for (std::size_t m = 0; m < moves.size(); ++m) {
                if (moves[m].first == word[k] &&
                    keptBefore[static_cast<std::size_t>(moves[m].second)]) {
                    kept[static_cast<std::size_t>(x)] = 1;
                    take(x, m, word[k]);
                }
            }
        }
        // Empty moves inside the set, until nothing more is kept.
        for (bool grew = true; grew;) {
            grew = false;
            for (const int x : set) {
                const auto &moves = nfa.moves[static_cast<std::size_t>(x)];
                for (std::size_t m = 0; m < moves.size(); ++m) {
                    if (moves[m].first != 0 || !kept[static_cast<std::size_t>(moves[m].second)])
                        continue;
                    // Taken even when x is already kept, so that empty moves between two kept
                    // states are on the trail too.
                    take(x, m, 0);
                    if (!kept[static_cast<std::size_t>(x)]) {
                        kept[static_cast<std::size_t>(x)] = 1;
                        grew = true;
                    }
                }
            }
        }
        for (const int x : set) {
            if (kept[static_cast<std::size_t>(x)])
                onTrail[static_cast<std::size_t>(x)] = 1;
        }
        // The old marks go before the new ones are copied, since a state may be in both sets.
        // Clearing by set rather than by whole array keeps the cost in step with the sizes of the
        // sets.
        if (k + 1 < sets.size())
            for (const int x : sets[k + 1])
                keptBefore[static_cast<std::size_t>(x)] = 0;
        for (const int x : set) {
            keptBefore[static_cast<std::size_t>(x)] = kept[static_cast<std::size_t>(x)];
            kept[static_cast<std::size_t>(x)] = 0;
        }
    }
    for (std::size_t x = 0; x < states; ++x) {
        if (onTrail[x])
            stop.trailStates.push_back(nfa.names[x]);
    }
}

} // namespace

std::optional<RunStop> findRunStop(const LinearGrammar &grammar, std::string_view word) {
    const std::optional<GrammarReading> reading = readingOf(grammar);
    if (!reading || automatonStateCount(grammar) > NfaStateLimit)
        return std::nullopt;
    const Nfa nfa = grammarAutomaton(grammar, *reading);
    std::vector<char> inSet(nfa.names.size(), 0);
    std::vector<int> current{nfa.start};
    // closeOver expects the states already in the set to be marked, and returns the marks all zero
    // for the next letter.
    inSet[static_cast<std::size_t>(nfa.start)] = 1;
    closeOver(nfa, current, inSet);

    std::vector<std::vector<int>> sets;
    std::size_t kept = 0;
    bool trail = true;
    const auto keep = [&](const std::vector<int> &set) {
        // Counted before copying, so the set that would pass the budget is not stored. `trail`
        // cannot become true again, and the sets saved so far are dropped.
        kept += set.size();
        trail = trail && kept <= TrailBudget;
        if (trail)
            sets.push_back(set);
        else
            sets.clear();
    };
    keep(current);

    RunStop stop;
    std::vector<int> next;
    std::size_t read = 0;
    for (; read < word.size(); ++read) {
        next.clear();
        for (const int x : current) {
            for (const auto &[letter, to] : nfa.moves[static_cast<std::size_t>(x)]) {
                // The mark keeps a state reached by several moves from entering `next` twice.
                if (letter == word[read] && !inSet[static_cast<std::size_t>(to)]) {
                    inSet[static_cast<std::size_t>(to)] = 1;
                    next.push_back(to);
                }
            }
        }
        // Leaves before the swap, so `current` still holds the states in which the run got stuck
        // and `read` counts the letters consumed.
        if (next.empty()) {
            stop.outcome = RunOutcome::NoMove;
            stop.letter = word[read];
            break;
        }
        closeOver(nfa, next, inSet);
        current.swap(next);
        keep(current);
    }
    // True only if the loop did not break. An empty word comes straight here and is judged by the
    // closure of the start state.
    if (read == word.size()) {
        const bool accepts = std::any_of(current.begin(), current.end(), [&](int x) {
            return nfa.accepting[static_cast<std::size_t>(x)] != 0;
        });
        if (accepts)
            return std::nullopt;
        stop.outcome = RunOutcome::NotFinal;
    }
    // For "abb" stuck on its third letter, `read` is 2: the prefix is "ab", `letter` is b, and
    // three sets were passed to keep.
    stop.prefix = std::string(word.substr(0, read));
    stop.states = namesOf(nfa, current);
    if (trail)
        fillTrail(nfa, sets, word, stop);
    return stop;
}

} // namespace rgfa
