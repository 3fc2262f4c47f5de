/*
 * Reads a word through an automaton by keeping the set of states after each letter. push() appends
 * a set to m_states and its end to m_ends; lookAhead() then prepares the following step, which
 * outcome() judges and step() consumes. back() and trail() make the moves of earlier steps again
 * from the stored sets. The const methods share the marks in m_inSet, so even they must not run on
 * one object from two threads at once.
 */
#include "wordrun.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace rgfa {

WordRun::WordRun(std::shared_ptr<const Nfa> automaton, std::string word)
    : m_automaton(std::move(automaton)), m_word(std::move(word)) {
    restart();
    // restart() has just set this flag; it is cleared afterwards so that the first step() can
    // begin the run.
    m_begun = false;
}

RunStep WordRun::startStep() const {
    RunStep first;
    const Nfa &nfa = *m_automaton;
    // An automaton without states has no valid start index; the set stays empty, so the run ends
    // as NoMove, or as NotFinal for the empty word.
    if (nfa.names.empty())
        return first;
    m_inSet.resize(nfa.names.size(), 0);
    first.states.push_back(nfa.start);
    m_inSet[static_cast<std::size_t>(nfa.start)] = 1;
    closeOver(nfa, first.states, m_inSet, &first.edges);
    return first;
}

RunStep WordRun::advance(std::span<const int> from, char letter) const {
    RunStep next;
    const Nfa &nfa = *m_automaton;
    m_inSet.resize(nfa.names.size(), 0);
    for (const int state : from) {
        for (const auto &[c, to] : nfa.moves[static_cast<std::size_t>(state)]) {
            if (c != letter)
                continue;
            // The move is recorded even when its target is already marked, since trail() needs
            // every way in. If states 0 and 1 both move to 2, there are two edges but one state.
            next.edges.push_back({state, to, c});
            if (!m_inSet[static_cast<std::size_t>(to)]) {
                m_inSet[static_cast<std::size_t>(to)] = 1;
                next.states.push_back(to);
            }
        }
    }
    // The marks set above must be zero again once this returns, or the next call would leave
    // states out.
    closeOver(nfa, next.states, m_inSet, &next.edges);
    return next;
}

RunStep WordRun::stepAt(std::size_t letters) const {
    if (letters == position())
        return m_current;
    return letters == 0 ? startStep() : advance(statesAt(letters - 1), m_word[letters - 1]);
}

// With m_states {0, 1, 2} and m_ends {2, 3}, statesAt(0) is {0, 1} and statesAt(1) is {2}. The
// span points into m_states, so a later push() or restart() can leave it dangling.
std::span<const int> WordRun::statesAt(std::size_t letters) const {
    const std::size_t begin = letters == 0 ? 0 : m_ends[letters - 1];
    return std::span<const int>(m_states).subspan(begin, m_ends[letters] - begin);
}

void WordRun::push(RunStep step) {
    m_states.insert(m_states.end(), step.states.begin(), step.states.end());
    m_ends.push_back(m_states.size());
    m_current = std::move(step);
}

// The vectors are emptied before push() so that the start set becomes entry 0 and position() is 0;
// lookAhead() comes last because it reads both the position and m_current.
void WordRun::restart() {
    m_begun = true;
    m_states.clear();
    m_ends.clear();
    push(startStep());
    lookAhead();
}

void WordRun::lookAhead() {
    m_next = RunStep{};
    const std::size_t at = position();
    if (at < m_word.size())
        m_next = advance(current().states, m_word[at]);
}

RunOutcome WordRun::outcome() const {
    // The position is tested first because m_next is also empty once the word is read, where it
    // does not mean NoMove.
    if (position() < m_word.size())
        return m_next.states.empty() ? RunOutcome::NoMove : RunOutcome::Running;
    const Nfa &nfa = *m_automaton;
    const bool accepts = std::any_of(current().states.begin(), current().states.end(), [&](int s) {
        return nfa.accepting[static_cast<std::size_t>(s)] != 0;
    });
    return accepts ? RunOutcome::Accepted : RunOutcome::NotFinal;
}

bool WordRun::step() {
    const bool beginning = !m_begun;
    m_begun = true;
    if (outcome() != RunOutcome::Running)
        return beginning;
    push(std::move(m_next));
    lookAhead();
    return true;
}

bool WordRun::back() {
    // The start set must stay, since position() is the size of m_ends less one.
    if (m_ends.size() < 2)
        return false;
    m_ends.pop_back();
    m_states.resize(m_ends.back());
    const std::size_t at = position();
    m_current = at == 0 ? startStep() : advance(statesAt(at - 1), m_word[at - 1]);
    lookAhead();
    return true;
}

void WordRun::finish() {
    m_begun = true;
    // With the run already begun, each true from step() means one letter read, so the loop ends
    // within the word's length.
    while (step()) {
    }
}

std::vector<std::string> WordRun::stateNames() const {
    std::vector<std::string> names;
    for (const int s : current().states)
        names.push_back(m_automaton->names[static_cast<std::size_t>(s)]);
    return names;
}

RunTrail WordRun::trail() const {
    RunTrail trail;
    const std::size_t count = m_automaton->names.size();
    std::vector<char> live(count, 0);
    std::vector<char> onTrail(count, 0);
    for (const int s : current().states)
        live[static_cast<std::size_t>(s)] = 1;
    // Back from the current set: a move belongs to the trail when it leads into a live state,
    // and its source is live one step earlier (or in the same step for an empty move, which
    // was taken after the moves that reached its source). A long word takes the same moves
    // again and again: each is kept once, as it is first met.
    std::unordered_set<std::uint64_t> kept;
    const auto keep = [&](const RunEdge &edge) {
        // The letter takes the low 8 bits, `to` the next 32 and `from` the 24 above, so keys are
        // distinct only for state numbers below 2^24.
        const std::uint64_t key = (static_cast<std::uint64_t>(edge.from) << 40) |
                                  (static_cast<std::uint64_t>(edge.to) << 8) |
                                  static_cast<unsigned char>(edge.letter);
        if (kept.insert(key).second)
            trail.edges.push_back(edge);
    };
    for (std::size_t k = position() + 1; k-- > 0;) {
        const std::vector<RunEdge> edges = stepAt(k).edges;
        std::vector<char> before(count, 0);
        // Backwards, an empty move makes its source live before the moves into that source are
        // looked at. With 2 live, the empty move 1 to 2 makes 1 live, and then the letter move 0
        // to 1 is kept.
        for (std::size_t e = edges.size(); e-- > 0;) {
            const RunEdge &edge = edges[e];
            if (!live[static_cast<std::size_t>(edge.to)])
                continue;
            keep(edge);
            if (edge.letter == 0)
                live[static_cast<std::size_t>(edge.from)] = 1;
            else
                before[static_cast<std::size_t>(edge.from)] = 1;
        }
        // Done after the edges, when empty moves have added their sources to `live`.
        for (std::size_t s = 0; s < count; ++s)
            onTrail[s] = static_cast<char>(onTrail[s] | live[s]);
        live.swap(before);
    }
    for (std::size_t s = 0; s < count; ++s) {
        if (onTrail[s])
            trail.states.push_back(static_cast<int>(s));
    }
    std::sort(trail.edges.begin(), trail.edges.end());
    return trail;
}

RunStop stopOf(const WordRun &run) {
    RunStop stop;
    stop.outcome = run.outcome();
    stop.prefix = run.word().substr(0, run.position());
    stop.states = run.stateNames();
    // NoMove is given only while letters are left, so this index is within the word.
    if (stop.outcome == RunOutcome::NoMove)
        stop.letter = run.word()[run.position()];
    return stop;
}

std::shared_ptr<const Nfa> steppingAutomaton(const LinearGrammar &grammar) {
    const std::optional<GrammarReading> reading = readingOf(grammar);
    // The states are counted before building, so an automaton over NfaStateLimit is never made.
    if (!reading || automatonStateCount(grammar) > NfaStateLimit)
        return nullptr;
    return std::make_shared<const Nfa>(grammarAutomaton(grammar, *reading));
}

} // namespace rgfa
