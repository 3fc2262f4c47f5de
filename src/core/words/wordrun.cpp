#include "wordrun.h"

#include <algorithm>

namespace rgfa {

WordRun::WordRun(std::shared_ptr<const Nfa> automaton, std::string word)
    : m_automaton(std::move(automaton)), m_word(std::move(word)) {
    restart();
    m_begun = false;
}

void WordRun::restart() {
    m_begun = true;
    m_steps.clear();
    RunStep &first = m_steps.emplace_back();
    const Nfa &nfa = *m_automaton;
    if (!nfa.names.empty()) {
        std::vector<char> inSet(nfa.names.size(), 0);
        first.states.push_back(nfa.start);
        inSet[static_cast<std::size_t>(nfa.start)] = 1;
        closeOver(nfa, first.states, inSet, &first.edges);
    }
    lookAhead();
}

void WordRun::lookAhead() {
    m_next = RunStep{};
    const std::size_t at = position();
    if (at >= m_word.size())
        return;
    const Nfa &nfa = *m_automaton;
    const char letter = m_word[at];
    std::vector<char> inSet(nfa.names.size(), 0);
    for (const int from : current().states) {
        for (const auto &[c, to] : nfa.moves[static_cast<std::size_t>(from)]) {
            if (c != letter)
                continue;
            m_next.edges.push_back({from, to, c});
            if (!inSet[static_cast<std::size_t>(to)]) {
                inSet[static_cast<std::size_t>(to)] = 1;
                m_next.states.push_back(to);
            }
        }
    }
    closeOver(nfa, m_next.states, inSet, &m_next.edges);
}

RunOutcome WordRun::outcome() const {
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
    m_steps.push_back(std::move(m_next));
    lookAhead();
    return true;
}

bool WordRun::back() {
    if (m_steps.size() < 2)
        return false;
    m_steps.pop_back();
    lookAhead();
    return true;
}

void WordRun::finish() {
    m_begun = true;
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
    // was taken after the moves that reached its source).
    for (std::size_t k = m_steps.size(); k-- > 0;) {
        const std::vector<RunEdge> &edges = m_steps[k].edges;
        std::vector<char> before(count, 0);
        for (std::size_t e = edges.size(); e-- > 0;) {
            const RunEdge &edge = edges[e];
            if (!live[static_cast<std::size_t>(edge.to)])
                continue;
            trail.edges.push_back(edge);
            if (edge.letter == 0)
                live[static_cast<std::size_t>(edge.from)] = 1;
            else
                before[static_cast<std::size_t>(edge.from)] = 1;
        }
        for (std::size_t s = 0; s < count; ++s)
            onTrail[s] = static_cast<char>(onTrail[s] | live[s]);
        live.swap(before);
    }
    for (std::size_t s = 0; s < count; ++s) {
        if (onTrail[s])
            trail.states.push_back(static_cast<int>(s));
    }
    std::sort(trail.edges.begin(), trail.edges.end());
    trail.edges.erase(std::unique(trail.edges.begin(), trail.edges.end()), trail.edges.end());
    return trail;
}

RunStop stopOf(const WordRun &run) {
    RunStop stop;
    stop.outcome = run.outcome();
    stop.prefix = run.word().substr(0, run.position());
    stop.states = run.stateNames();
    if (stop.outcome == RunOutcome::NoMove)
        stop.letter = run.word()[run.position()];
    return stop;
}

std::shared_ptr<const Nfa> steppingAutomaton(const LinearGrammar &grammar) {
    const std::optional<GrammarReading> reading = readingOf(grammar);
    if (!reading || automatonStateCount(grammar) > NfaStateLimit)
        return nullptr;
    return std::make_shared<const Nfa>(grammarAutomaton(grammar, *reading));
}

} // namespace rgfa
