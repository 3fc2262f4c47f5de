#include "answersheet.h"

#include "words/wordcheck.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <set>

namespace rgfa {

namespace {

// Shortlex order: shorter first, then alphabetical.
struct Shortlex {
    bool operator()(const std::string &a, const std::string &b) const {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
};

using WordSet = std::set<std::string, Shortlex>;

// The words of the alphabet in shortlex order, at most `budget` of them.
std::vector<std::string> shortWords(const std::string &alphabet, std::size_t budget) {
    std::vector<std::string> words{std::string()};
    for (std::size_t at = 0; at < words.size() && words.size() < budget; ++at)
        for (const char c : alphabet) {
            if (words.size() >= budget)
                break;
            words.push_back(words[at] + c);
        }
    return words;
}

// How many short words the searches look at: enough for every alphabet of 26 letters to reach
// all words of two letters, small enough to stay instant.
constexpr std::size_t ShortWordBudget = 4096;

// Picks the first `count` words of `candidates` that `accepted` says yes (or no) to.
SampleWords pick(const WordSet &candidates, std::size_t count,
                 const std::function<bool(const std::string &)> &accepted) {
    SampleWords words;
    for (const std::string &word : candidates) {
        auto &list = accepted(word) ? words.in : words.out;
        if (list.size() < count)
            list.push_back(word);
        if (words.in.size() == count && words.out.size() == count)
            break;
    }
    return words;
}

} // namespace

std::string dfaTableText(const Dfa &dfa, std::string_view membersHeader) {
    std::string out;
    for (const char c : dfa.alphabet) {
        out += '\t';
        out += c;
    }
    if (!membersHeader.empty()) {
        out += '\t';
        out += membersHeader;
    }
    out += '\n';
    for (int s = 0; s < dfa.size(); ++s) {
        const auto state = static_cast<std::size_t>(s);
        if (s == 0)
            out += "->";
        if (dfa.accepting[state])
            out += '*';
        out += dfa.names[state];
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(s, c);
            out += '\t';
            out += t < 0 ? std::string("-") : dfa.names[static_cast<std::size_t>(t)];
        }
        if (!membersHeader.empty()) {
            out += '\t';
            for (std::size_t m = 0; m < dfa.members[state].size(); ++m) {
                if (m > 0)
                    out += ',';
                out += dfa.members[state][m];
            }
        }
        out += '\n';
    }
    return out;
}

SampleWords sampleWords(const Dfa &dfa, std::size_t count) {
    WordSet candidates;
    for (std::string &word : shortWords(dfa.alphabet, ShortWordBudget))
        candidates.insert(std::move(word));
    // The short words may all miss a sparse language: every move also gives the shortest
    // accepted word through it, the shortest way in, the move and the shortest way out.
    const auto states = static_cast<std::size_t>(dfa.size());
    std::vector<std::string> in(states);
    std::vector<char> reached(states, 0);
    std::deque<int> queue;
    if (states > 0) {
        reached[0] = 1;
        queue.push_back(0);
    }
    while (!queue.empty()) {
        const int s = queue.front();
        queue.pop_front();
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(s, c);
            if (t >= 0 && !reached[static_cast<std::size_t>(t)]) {
                reached[static_cast<std::size_t>(t)] = 1;
                in[static_cast<std::size_t>(t)] = in[static_cast<std::size_t>(s)] + dfa.alphabet[c];
                queue.push_back(t);
            }
        }
    }
    std::vector<std::string> out(states);
    std::vector<char> ends(states, 0);
    for (std::size_t s = 0; s < states; ++s)
        ends[s] = dfa.accepting[s];
    // Ways out grow one letter a round, so each state keeps its shortest and least one.
    for (bool grew = true; grew;) {
        grew = false;
        std::vector<char> next = ends;
        std::vector<std::string> nextOut = out;
        for (std::size_t s = 0; s < states; ++s)
            for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
                const int t = dfa.move(static_cast<int>(s), c);
                if (t < 0 || !ends[static_cast<std::size_t>(t)])
                    continue;
                std::string way = dfa.alphabet[c] + out[static_cast<std::size_t>(t)];
                if (!ends[s] && (!next[s] || Shortlex{}(way, nextOut[s]))) {
                    next[s] = 1;
                    nextOut[s] = std::move(way);
                    grew = true;
                }
            }
        ends = std::move(next);
        out = std::move(nextOut);
    }
    for (std::size_t s = 0; s < states; ++s) {
        if (!reached[s])
            continue;
        if (ends[s])
            candidates.insert(in[s] + out[s]);
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(static_cast<int>(s), c);
            if (t >= 0 && ends[static_cast<std::size_t>(t)])
                candidates.insert(in[s] + dfa.alphabet[c] + out[static_cast<std::size_t>(t)]);
        }
    }
    return pick(candidates, count, [&](const std::string &word) { return dfa.accepts(word); });
}

AnswerSheet answerSheet(const GrammarLines &lines) {
    constexpr std::size_t Count = 3;
    AnswerSheet sheet;
    Automaton automaton;
    analyse(lines, automaton);
    sheet.fields = automaton.fields;
    const LinearGrammar grammar(lines);
    DfaBuild build = buildDfa(grammar, Completeness::Partial, &sheet.subset);
    sheet.problem = build.problem;
    if (!sheet.problem) {
        sheet.dfa = std::move(build.dfa);
        sheet.minimal = minimizeDfa(sheet.dfa, &sheet.rounds);
        sheet.expression = regularExpression(sheet.minimal);
        sheet.words = sampleWords(sheet.minimal, Count);
        return sheet;
    }
    // A grammar without an automaton is asked word by word, over its own terminals.
    std::string alphabet;
    for (const Alternative &rule : grammar.rules())
        for (const char c : rule.terminals())
            if (alphabet.find(c) == std::string::npos)
                alphabet += c;
    std::sort(alphabet.begin(), alphabet.end());
    WordSet candidates;
    for (std::string &word : shortWords(alphabet, ShortWordBudget))
        candidates.insert(std::move(word));
    sheet.words = pick(candidates, Count, [&](const std::string &word) {
        return checkWord(grammar, word).verdict == Verdict::Derived;
    });
    return sheet;
}

} // namespace rgfa
