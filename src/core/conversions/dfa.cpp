/*
 * Turns a linear grammar into a deterministic automaton by the subset construction, reduces it by
 * Moore's partition refinement and writes an automaton into the picture's tables. State 0 is the
 * start, and moves form one flat array in which state s and letter column c meet at s * width + c,
 * with -1 for a missing move. States are numbered in the order they are found, which the
 * minimisation relies on when it places its added dead state. The optional records belong to the
 * caller; one that grows too long loses its steps but does not change the automaton.
 */
#include "dfa.h"
#include "analysis/statekind.h"
#include "steppictures.h"
#include "steps.h"

#include <algorithm>
#include <array>
#include <map>

namespace rgfa {

namespace {

// The size test asks whether something already follows the brace, so the comma comes only between
// names: A and S give {A,S}. The names follow the order of `set`.
std::string setName(const Nfa &nfa, const std::vector<int> &set) {
    std::string name = "{";
    for (const int x : set) {
        if (name.size() > 1)
            name += ',';
        name += nfa.names[static_cast<std::size_t>(x)];
    }
    name += '}';
    return name;
}

} // namespace

// Missing moves are left out rather than sent to a dead state, and `start` keeps the value a new
// Nfa has.
Nfa dfaAutomaton(const Dfa &dfa) {
    Nfa nfa;
    nfa.names = dfa.names;
    nfa.accepting = dfa.accepting;
    nfa.alphabet = dfa.alphabet;
    nfa.moves.resize(dfa.names.size());
    for (int s = 0; s < dfa.size(); ++s) {
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(s, c);
            if (t >= 0)
                nfa.moves[static_cast<std::size_t>(s)].push_back({dfa.alphabet[c], t});
        }
    }
    return nfa;
}

// The run ends in rejection at the first letter outside the alphabet or the first missing move.
// The empty word reads nothing, so the start's own mark decides it.
bool Dfa::accepts(std::string_view word) const {
    // An automaton without states, as determinize leaves after hitting a limit, has no state 0 to
    // start from.
    if (names.empty())
        return false;
    int state = 0;
    for (const char c : word) {
        const std::size_t symbol = alphabet.find(c);
        if (symbol == std::string::npos)
            return false;
        state = move(state, symbol);
        if (state < 0)
            return false;
    }
    return accepting[static_cast<std::size_t>(state)] != 0;
}

// Only the form of the grammar is judged here. The size limits are tested in buildDfa and
// determinize, so a grammar without a problem here can still fail there.
ConversionProblem automatonProblem(const LinearGrammar &grammar) {
    ConversionProblem problem;
    if (!readingOf(grammar))
        problem.kind = grammar.kind() == GrammarKind::NoRules ? ConversionProblemKind::NoRules
                                                              : ConversionProblemKind::Mixed;
    return problem;
}

// The two early returns leave `record` untouched, since it is first reset inside determinize.
DfaBuild buildDfa(const LinearGrammar &grammar, Completeness completeness, SubsetRecord *record) {
    const std::optional<GrammarReading> reading = readingOf(grammar);
    if (!reading) {
        DfaBuild build;
        build.problem = automatonProblem(grammar);
        return build;
    }
    // The states are counted before the automaton is built, so one over the limit is never
    // constructed. The problem carries both the limit and the count found.
    if (const std::size_t states = automatonStateCount(grammar); states > NfaStateLimit) {
        DfaBuild build;
        build.problem = {ConversionProblemKind::ChainTooLong, NfaStateLimit, states};
        return build;
    }
    DfaBuild build =
        determinize(grammarAutomaton(grammar, *reading), SetNames::Members, completeness, record);
    // determinize sees only the Nfa and cannot know the reading, so it is filled in afterwards,
    // even when the construction stopped at a limit.
    build.dfa.reading = *reading;
    return build;
}

namespace {

// Keeps the steps of the subset construction while their text stays within StepsTextLimit.
class SubsetRecorder {
public:
    explicit SubsetRecorder(SubsetRecord *record) : m_record(record) {
        if (m_record)
            *m_record = SubsetRecord{};
    }

    void add(const Dfa &dfa, SubsetStep step) {
        // Once a problem is set, later steps are ignored, so the list cannot start again halfway
        // through the construction.
        if (!m_record || m_record->problem)
            return;
        // The step as its JSON object takes it, the longest of its forms: both names, the
        // letter, the mark and the keys.
        const auto length = [&](int state) {
            // A target of -1 is counted as the empty set's name. For other states the name must
            // already be in `dfa`, which is why determinize records a step after addState.
            return state < 0 ? EmptySetName.size()
                             : dfa.names[static_cast<std::size_t>(state)].size();
        };
        // A running total over all steps: from {A} to {A,S} adds 3 + 5 + 48 = 56.
        m_text += length(step.from) + length(step.to) + 48;
        if (m_text > StepsTextLimit) {
            m_record->steps = {};
            m_record->problem = {ConversionProblemKind::StepsTooLong, StepsTextLimit, 0};
            return;
        }
        m_record->steps.push_back(step);
    }

    // The construction stopped at a limit: its steps are no result.
    void drop() {
        if (m_record)
            m_record->steps = {};
    }

private:
    SubsetRecord *m_record;
    std::size_t m_text = 0;
};

} // namespace

// The vector `sets` is both the numbering and the work list: a set's index is its state number,
// and the loop below runs until no step appends a new one. The Nfa needs a valid start, and the
// alphabet may hold only the letters a to z.
DfaBuild determinize(const Nfa &nfa, SetNames naming, Completeness completeness,
                     SubsetRecord *record) {
    DfaBuild build;
    Dfa &dfa = build.dfa;
    SubsetRecorder recorder(record);
    dfa.alphabet = nfa.alphabet;
    const std::size_t width = dfa.alphabet.size();
    // Maps a letter to its column: with the alphabet "bd", entry 1 holds 0 and entry 3 holds 1.
    // Each letter on a move must occur in the alphabet, because its entry is used as an index
    // without a test for -1.
    std::array<int, 26> symbolOf{};
    symbolOf.fill(-1);
    for (std::size_t s = 0; s < width; ++s)
        symbolOf[static_cast<std::size_t>(dfa.alphabet[s] - 'a')] = static_cast<int>(s);

    // Membership marks shared by all calls of closeOver. Nothing in this function clears them, so
    // the construction relies on closeOver to hand them back cleared.
    std::vector<char> inSet(nfa.names.size(), 0);
    std::size_t members = 0;
    // The vector itself is the key, so equal sets must list their members in the same order;
    // otherwise one set would get two state numbers.
    std::map<std::vector<int>, int> idOf;
    std::vector<std::vector<int>> sets;
    // Returns the number of a set and creates the state when the set is new. The number is the
    // size of `sets` before the push, so the entries added to names, accepting, members and moves
    // all land at that index.
    const auto addState = [&](std::vector<int> set) {
        const auto [it, fresh] = idOf.try_emplace(set, static_cast<int>(sets.size()));
        if (fresh) {
            bool accepting = false;
            for (const int x : set)
                accepting = accepting || nfa.accepting[static_cast<std::size_t>(x)] != 0;
            // Hides the outer `members`, which is the running total of set sizes. An entry is
            // added under either naming, so the lists stay parallel to the names even when they
            // are empty.
            std::vector<std::string> &members = dfa.members.emplace_back();
            if (naming == SetNames::Members) {
                dfa.names.push_back(set.empty() ? std::string(EmptySetName) : setName(nfa, set));
                for (const int x : set)
                    members.push_back(nfa.names[static_cast<std::size_t>(x)]);
            } else {
                dfa.names.push_back('q' + std::to_string(sets.size()));
            }
            dfa.accepting.push_back(accepting ? 1 : 0);
            // Adds the new state's row with every move missing. With two letters, state 3 owns
            // entries 6 and 7.
            dfa.moves.resize(dfa.moves.size() + width, -1);
            sets.push_back(std::move(set));
        }
        return it->second;
    };

    // The start's closure is added first and therefore gets number 0. Its size is read before the
    // move below empties the vector.
    std::vector<int> first{nfa.start};
    inSet[static_cast<std::size_t>(nfa.start)] = 1;
    closeOver(nfa, first, inSet);
    members = first.size();
    addState(std::move(first));
    std::vector<std::vector<int>> targets(width);
    // Indexed rather than iterated, because addState appends to `sets` and may reallocate it. The
    // inner loop over sets[state] is finished before the first such call.
    for (std::size_t state = 0; state < sets.size(); ++state) {
        for (std::vector<int> &t : targets)
            t.clear();
        for (const int x : sets[state]) {
            for (const auto &[letter, to] : nfa.moves[static_cast<std::size_t>(x)]) {
                // A move with letter 0 reads nothing and has no column; such moves are left to
                // closeOver.
                if (letter != 0)
                    targets[static_cast<std::size_t>(
                                symbolOf[static_cast<std::size_t>(letter - 'a')])]
                        .push_back(to);
            }
        }
        // Symbols in alphabetical order: the states come out numbered breadth-first.
        for (std::size_t s = 0; s < width; ++s) {
            std::vector<int> set = targets[s];
            const SubsetStep step{static_cast<int>(state), static_cast<int>(s), -1, false};
            // In a partial automaton the move stays -1 and no state is made. Otherwise the empty
            // set becomes a state like the others, and as it has no members, all its moves lead
            // back to itself.
            if (set.empty() && completeness == Completeness::Partial) {
                recorder.add(dfa, step);
                continue;
            }
            std::sort(set.begin(), set.end());
            // Two members may lead to the same state: targets 3, 1, 3 become 1, 3. Duplicates must
            // go before the marks are set, since a mark cannot show that a state is listed twice.
            set.erase(std::unique(set.begin(), set.end()), set.end());
            for (const int x : set)
                inSet[static_cast<std::size_t>(x)] = 1;
            closeOver(nfa, set, inSet);
            const bool fresh = !idOf.contains(set);
            // Must be asked before addState, which would make the set known. Only new sets count
            // towards the limits, and the test comes before the state is added, so exactly
            // DfaStateLimit states are still allowed. On failure the half-built automaton is
            // discarded and only the problem is returned.
            if (fresh) {
                members += set.size();
                if (sets.size() >= DfaStateLimit || members > DfaMemberLimit) {
                    build.problem = sets.size() >= DfaStateLimit
                                        ? ConversionProblem{ConversionProblemKind::TooManyStates,
                                                            DfaStateLimit, 0}
                                        : ConversionProblem{ConversionProblemKind::SetsTooLarge,
                                                            DfaMemberLimit, 0};
                    build.dfa = Dfa{};
                    recorder.drop();
                    return build;
                }
            }
            // addState may reallocate dfa.moves, so the entry is written after it returns.
            const int to = addState(std::move(set));
            dfa.moves[state * width + s] = to;
            recorder.add(dfa, {step.from, step.symbol, to, fresh});
        }
    }
    return build;
}

namespace {

// The states of the completed automaton in the order the subset construction found them: the
// added dead state stands where the first missing move would have found the empty set.
std::vector<int> discoveryOrder(const Dfa &dfa, int dead) {
    const int n = dfa.size();
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(n) + 1);
    // A value of n means that the dead state comes after all the others.
    int at = n;
    if (dead >= 0) {
        // States are numbered as they are found, so those found before a step are the start
        // and every target of the steps before it.
        int found = 1;
        // With three states and letters a and b, let state 0 go to 1 on a and have no move on b.
        // Then `found` is 2 at the gap, and the order becomes 0, 1, dead, 2. If all n states are
        // already found at the gap, the outer loop goes on, but `found` cannot exceed n, so `at`
        // keeps its value.
        for (int s = 0; s < n && at == n; ++s) {
            for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
                const int t = dfa.move(s, c);
                if (t < 0) {
                    at = found;
                    break;
                }
                found = std::max(found, t + 1);
            }
        }
    }
    for (int s = 0; s < n; ++s) {
        if (s == at)
            order.push_back(dead);
        order.push_back(s);
    }
    // The loop above places the dead state only in front of an existing state, so the last place
    // is handled here.
    if (dead >= 0 && at == n)
        order.push_back(dead);
    return order;
}

// Keeps the rounds of Moore's refinement while their text stays within StepsTextLimit.
class MooreRecorder {
public:
    MooreRecorder(MinimisationRecord *record, const Dfa &dfa, int dead,
                  const std::vector<int> &order)
        : m_record(record), m_order(order) {
        if (!m_record)
            return;
        *m_record = MinimisationRecord{};
        m_record->alphabet = dfa.alphabet;
        for (const int s : order) {
            m_record->names.push_back(s == dead ? std::string(EmptySetName)
                                                : dfa.names[static_cast<std::size_t>(s)]);
            // Each state appears once in every round, so one round always costs the same, and its
            // size can be worked out here once.
            m_roundText += m_record->names.back().size() + 4;
        }
        // The inverse of the order: for 0, 1, 3, 2 state 3 has place 2 and state 2 has place 3.
        // The record speaks of places, which also index its names.
        m_place.resize(order.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            m_place[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
    }

    bool on() const { return m_record && !m_record->problem; }

    // A round: each state's class, classes numbered by their first state in order.
    void round(const std::vector<int> &classOf, int classes) {
        if (!on())
            return;
        m_text += m_roundText;
        // The whole record is dropped, names and alphabet included. The problem is set after the
        // reset, which would otherwise wipe it, and from then on it turns on() false.
        if (m_text > StepsTextLimit) {
            *m_record = MinimisationRecord{};
            m_record->problem = {ConversionProblemKind::StepsTooLong, StepsTextLimit, 0};
            return;
        }
        std::vector<std::vector<int>> round(static_cast<std::size_t>(classes));
        // Walking the states in order makes the places within each class ascend.
        for (const int s : m_order)
            round[static_cast<std::size_t>(classOf[static_cast<std::size_t>(s)])].push_back(
                m_place[static_cast<std::size_t>(s)]);
        m_record->rounds.push_back(std::move(round));
    }

    // The class `cls` of the round before the last one recorded split by `symbol`.
    void split(int cls, int symbol) {
        if (!on())
            return;
        // The new round must already be recorded, so that the last but one is the round in which
        // the class was still whole. If recording that round broke the limit, on() has already
        // returned false and this index is not reached.
        const auto &before = m_record->rounds[m_record->rounds.size() - 2];
        // An estimate in whole numbers: a round text of 18 adds 18 / 8 + 16 = 18. The limit is
        // tested when the next round is recorded, and a round with splits is always followed by
        // another.
        m_text += m_roundText / 8 + 16;
        m_record->splits.push_back({static_cast<int>(m_record->rounds.size()) - 1,
                                    before[static_cast<std::size_t>(cls)], symbol});
    }

    void minimal(std::vector<int> states) {
        if (on())
            m_record->minimalState = std::move(states);
    }

private:
    MinimisationRecord *m_record;
    // Only a reference, so the order must outlive the recorder.
    const std::vector<int> &m_order;
    std::vector<int> m_place;
    std::size_t m_roundText = 0;
    std::size_t m_text = 0;
};

} // namespace

// Completes the automaton, refines its classes until they are stable, then builds one state for
// each live class reachable from the start. The dead class is left out again, so the result has
// missing moves where the language cannot be completed.
Dfa minimizeDfa(const Dfa &dfa, MinimisationRecord *record) {
    Dfa minimal;
    minimal.reading = dfa.reading;
    minimal.alphabet = dfa.alphabet;
    const std::size_t width = dfa.alphabet.size();
    const int n = dfa.size();
    // Also needed for an automaton without states, which returns before a MooreRecorder could
    // reset the record.
    if (record)
        *record = MinimisationRecord{};
    if (n == 0)
        return minimal;

    // The completed automaton: when a move is missing, state n is the empty set, which every
    // missing move enters.
    const bool partial =
        std::any_of(dfa.moves.begin(), dfa.moves.end(), [](int t) { return t < 0; });
    const int dead = partial ? n : -1;
    const int total = partial ? n + 1 : n;
    // Filling with `dead` covers the missing moves and the dead state's own row at once. Two
    // states and two letters with moves 1, -1, 1, 0 become 1, 2, 1, 0, 2, 2. In a complete
    // automaton the fill value is -1, but every entry is then overwritten.
    std::vector<int> moves(static_cast<std::size_t>(total) * width, dead);
    for (std::size_t k = 0; k < dfa.moves.size(); ++k) {
        if (dfa.moves[k] >= 0)
            moves[k] = dfa.moves[k];
    }
    std::vector<char> accepting = dfa.accepting;
    if (partial)
        accepting.push_back(0);
    const auto move = [&](int s, std::size_t c) {
        return moves[static_cast<std::size_t>(s) * width + c];
    };
    const std::vector<int> order = discoveryOrder(dfa, dead);
    MooreRecorder recorder(record, dfa, dead, order);

    // Round 0: accepting or not. Classes are numbered by their first state in order.
    std::vector<int> classOf(static_cast<std::size_t>(total));
    int classes = 0;
    {
        // One slot for each kind of state, numbered when the first of that kind turns up. State 0
        // comes first in the order, so its class is 0, and there is only one class when all states
        // agree.
        int number[2] = {-1, -1};
        for (const int s : order) {
            int &k = number[accepting[static_cast<std::size_t>(s)] ? 1 : 0];
            if (k < 0)
                k = classes++;
            classOf[static_cast<std::size_t>(s)] = k;
        }
    }
    recorder.round(classOf, classes);
    // Each next round parts the states of a class by the classes their letters lead to; the
    // first round that parts none ends it.
    std::map<std::vector<int>, int> numberOf;
    std::vector<int> next(static_cast<std::size_t>(total));
    std::vector<int> key(width + 1);
    for (;;) {
        numberOf.clear();
        for (const int s : order) {
            // The state's own class leads the key, so states once parted never come together
            // again. A state of class 0 whose two letters lead to classes 0 and 1 has the key 0,
            // 0, 1.
            key[0] = classOf[static_cast<std::size_t>(s)];
            for (std::size_t c = 0; c < width; ++c)
                key[c + 1] = classOf[static_cast<std::size_t>(move(s, c))];
            next[static_cast<std::size_t>(s)] =
                numberOf.try_emplace(key, static_cast<int>(numberOf.size())).first->second;
        }
        const int nextClasses = static_cast<int>(numberOf.size());
        // Classes can only part, so an equal count means an unchanged partition. The count grows
        // in every other round and cannot exceed the number of states, so the loop ends.
        const bool split = nextClasses > classes;
        if (split && recorder.on()) {
            // For each class that parts, the first letter that tells two of its states apart.
            std::vector<int> firstOf(static_cast<std::size_t>(classes), -1);
            std::vector<int> letterOf(static_cast<std::size_t>(classes), -1);
            for (const int s : order) {
                const auto old = static_cast<std::size_t>(classOf[static_cast<std::size_t>(s)]);
                if (firstOf[old] < 0) {
                    firstOf[old] = s;
                    continue;
                }
                // Comparing with the class's first state is enough: if two states differ on a
                // letter, at least one of them differs from the first on it. States that share the
                // first one's new class have no such letter.
                if (next[static_cast<std::size_t>(s)] ==
                    next[static_cast<std::size_t>(firstOf[old])])
                    continue;
                for (std::size_t c = 0; c < width; ++c) {
                    const int a = classOf[static_cast<std::size_t>(move(s, c))];
                    const int b = classOf[static_cast<std::size_t>(move(firstOf[old], c))];
                    if (a != b) {
                        // Keeps the smallest column over all comparisons: if one state differs
                        // from the first on b and a later one on a, the class is recorded as split
                        // by a.
                        if (letterOf[old] < 0 || static_cast<int>(c) < letterOf[old])
                            letterOf[old] = static_cast<int>(c);
                        break;
                    }
                }
            }
            recorder.round(next, nextClasses);
            for (int k = 0; k < classes; ++k) {
                // A value of -1 means that the class stayed whole, so there is no split to record.
                if (letterOf[static_cast<std::size_t>(k)] >= 0)
                    recorder.split(k, letterOf[static_cast<std::size_t>(k)]);
            }
        } else {
            // The closing round is recorded too, so a full record ends with two equal rounds that
            // show nothing more parts.
            recorder.round(next, nextClasses);
        }
        // After a round without a split the two vectors are equal, numbers included, because both
        // number the classes by their first state in order.
        classOf.swap(next);
        if (!split)
            break;
        classes = nextClasses;
    }

    // The dead class: no accepting state can be reached from its states.
    std::vector<std::vector<int>> predecessors(static_cast<std::size_t>(total));
    // The moves reversed, so that the search from the accepting states can walk backwards and mark
    // every state that can still reach one.
    for (int s = 0; s < total; ++s)
        for (std::size_t c = 0; c < width; ++c)
            predecessors[static_cast<std::size_t>(move(s, c))].push_back(s);
    std::vector<char> live(static_cast<std::size_t>(total), 0);
    std::vector<int> stack;
    for (int s = 0; s < total; ++s) {
        if (accepting[static_cast<std::size_t>(s)]) {
            live[static_cast<std::size_t>(s)] = 1;
            stack.push_back(s);
        }
    }
    while (!stack.empty()) {
        const int t = stack.back();
        stack.pop_back();
        for (const int s : predecessors[static_cast<std::size_t>(t)]) {
            if (!live[static_cast<std::size_t>(s)]) {
                live[static_cast<std::size_t>(s)] = 1;
                stack.push_back(s);
            }
        }
    }
    // States that accept nothing are all equivalent and share one class, so it does not matter
    // which of them sets it last. It stays -1 when every state is live.
    int deadClass = -1;
    for (int s = 0; s < total; ++s) {
        if (!live[static_cast<std::size_t>(s)])
            deadClass = classOf[static_cast<std::size_t>(s)];
    }

    // One state for each class reached from the start's, breadth-first, symbols in order.
    const int startClass = classOf[0];
    // Maps a class to its state in the result; -1 stands for a class not reached or dead.
    std::vector<int> number(static_cast<std::size_t>(classes), -1);
    std::vector<int> representative;
    number[static_cast<std::size_t>(startClass)] = 0;
    representative.push_back(0);
    // The list grows while it is walked and serves as the queue of the breadth-first search. If
    // the start itself is dead, the language is empty and the result is the single state q0
    // without moves.
    for (std::size_t k = 0; k < representative.size(); ++k) {
        for (std::size_t c = 0; c < width && startClass != deadClass; ++c) {
            const int cls = classOf[static_cast<std::size_t>(move(representative[k], c))];
            if (cls == deadClass || number[static_cast<std::size_t>(cls)] >= 0)
                continue;
            number[static_cast<std::size_t>(cls)] = static_cast<int>(representative.size());
            representative.push_back(move(representative[k], c));
        }
    }
    // Passed by value, so the recorder gets its own copy and `number` stays usable below.
    recorder.minimal(number);
    const std::size_t count = representative.size();
    minimal.moves.assign(count * width, -1);
    minimal.members.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Any state of the class would do, since all of them agree on acceptance and on the class
        // each letter leads to.
        const int s = representative[k];
        minimal.names.push_back("q" + std::to_string(k));
        minimal.accepting.push_back(accepting[static_cast<std::size_t>(s)]);
        for (std::size_t c = 0; c < width && startClass != deadClass; ++c) {
            const int cls = classOf[static_cast<std::size_t>(move(s, c))];
            if (cls != deadClass)
                minimal.moves[k * width + c] = number[static_cast<std::size_t>(cls)];
        }
    }
    // Stops before the added dead state, which is not part of the input. Each kept state lists the
    // input states merged into it, such as {A} and {A,S}.
    for (int s = 0; s < n; ++s) {
        const int k = number[static_cast<std::size_t>(classOf[static_cast<std::size_t>(s)])];
        // The empty set of a complete input is not listed as a member. It is known by its name
        // together with an empty member list, so `dfa` needs a member entry for each state.
        if (k >= 0 && !(dfa.members[static_cast<std::size_t>(s)].empty() &&
                        dfa.names[static_cast<std::size_t>(s)] == EmptySetName))
            minimal.members[static_cast<std::size_t>(k)].push_back(
                dfa.names[static_cast<std::size_t>(s)]);
    }
    return minimal;
}

// Row numbers equal state numbers. The transitions are reset first, so the names interned below
// belong to the new automaton alone.
void dfaTables(const Dfa &dfa, StateTable &states, TransitionTable &transitions) {
    transitions.reset();
    states.setRowCount(dfa.size());
    for (int row = 0; row < dfa.size(); ++row) {
        states.setCell(ColIndex, row, std::to_string(row));
        states.setCell(ColName, row, pictureText(dfa.names[static_cast<std::size_t>(row)]));
        // The positions are left blank for a later arrangement or a set of kept places to fill.
        states.setCell(ColX, row, "");
        states.setCell(ColY, row, "");
        states.setCell(ColKind, row,
                       dfa.accepting[static_cast<std::size_t>(row)] ? AcceptingKind
                                                                    : NonAcceptingKind);
    }
    // Transitions refer to states by interned name, not by row. Interning all names first, in row
    // order, also gives an id to a state that has no moves.
    std::vector<int> ids;
    ids.reserve(dfa.names.size());
    for (const std::string &name : dfa.names)
        ids.push_back(transitions.intern(pictureText(name)));
    for (int s = 0; s < dfa.size(); ++s) {
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(s, c);
            // The view covers just one letter of the alphabet, which becomes the label; missing
            // moves add no transition.
            if (t >= 0)
                transitions.add(ids[static_cast<std::size_t>(s)],
                                std::string_view(&dfa.alphabet[c], 1),
                                ids[static_cast<std::size_t>(t)]);
        }
    }
}

} // namespace rgfa
