#include "nfa.h"

#include "normalgrammar.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace rgfa {

std::optional<GrammarReading> readingOf(const LinearGrammar &grammar) {
    switch (grammar.kind()) {
    case GrammarKind::NoRules:
    case GrammarKind::Mixed:
        return std::nullopt;
    case GrammarKind::LeftLinear:
        return GrammarReading::Left;
    case GrammarKind::RightLinear:
    case GrammarKind::RightAndLeftLinear:
        break;
    }
    return GrammarReading::Right;
}

Nfa grammarAutomaton(const LinearGrammar &grammar, GrammarReading reading) {
    const NormalGrammar normal(grammar,
                               reading == GrammarReading::Right ? Side::FromLeft : Side::FromRight);
    const int count = normal.count();
    const int final = count; // "#"

    // Sort key of a state: its nonterminal's letter, then its number in the chains of that
    // letter (0 for the nonterminal itself).
    std::vector<std::pair<int, int>> key(static_cast<std::size_t>(count) + 1);
    std::array<int, 26> chains{};
    std::vector<std::string> names(static_cast<std::size_t>(count) + 1);
    for (int x = 0; x < count; ++x) {
        const char name = normal.name(x);
        if (name != 0) {
            key[static_cast<std::size_t>(x)] = {name - 'A', 0};
            names[static_cast<std::size_t>(x)] = std::string(1, name);
        }
    }
    for (const NormalRule &rule : normal.rules()) {
        // A chain state is first met as the target of the rule that leads into it.
        if (rule.target < 0 || normal.name(rule.target) != 0 ||
            !names[static_cast<std::size_t>(rule.target)].empty())
            continue;
        const char owner = grammar.rules()[static_cast<std::size_t>(rule.source)].head;
        const int number = ++chains[static_cast<std::size_t>(owner - 'A')];
        key[static_cast<std::size_t>(rule.target)] = {owner - 'A', number};
        names[static_cast<std::size_t>(rule.target)] = owner + std::to_string(number);
    }
    key[static_cast<std::size_t>(final)] = {26, 0};
    names[static_cast<std::size_t>(final)] = std::string(1, '#');

    std::vector<int> order(static_cast<std::size_t>(count) + 1);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
    });
    std::vector<int> id(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        id[static_cast<std::size_t>(order[k])] = static_cast<int>(k);

    Nfa nfa;
    nfa.names.resize(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        nfa.names[k] = std::move(names[static_cast<std::size_t>(order[k])]);
    nfa.accepting.assign(order.size(), 0);
    nfa.moves.resize(order.size());
    const auto at = [&](int x) {
        return static_cast<std::size_t>(id[static_cast<std::size_t>(x)]);
    };
    const auto add = [&](int from, char letter, int to) {
        nfa.moves[at(from)].push_back({letter, id[static_cast<std::size_t>(to)]});
    };

    if (reading == GrammarReading::Right) {
        // A -> aB reads a from A into B; A -> a reads a into "#"; A -> # accepts in A.
        nfa.start = id[static_cast<std::size_t>(normal.start())];
        nfa.accepting[at(final)] = 1;
        for (const NormalRule &rule : normal.rules()) {
            switch (rule.kind) {
            case StepKind::Empty:
                nfa.accepting[at(rule.head)] = 1;
                break;
            case StepKind::Letter:
                add(rule.head, rule.letter, final);
                break;
            case StepKind::Unit:
            case StepKind::Right:
            case StepKind::Left:
                add(rule.head, rule.letter, rule.target);
                break;
            }
        }
    } else {
        // The word is read from its left: A -> Ba reads a from B into A, A -> a reads a from
        // "#" into A, A -> # is an empty move from "#", and the start symbol accepts.
        nfa.start = id[static_cast<std::size_t>(final)];
        nfa.accepting[at(normal.start())] = 1;
        for (const NormalRule &rule : normal.rules()) {
            switch (rule.kind) {
            case StepKind::Empty:
                add(final, 0, rule.head);
                break;
            case StepKind::Letter:
                add(final, rule.letter, rule.head);
                break;
            case StepKind::Unit:
            case StepKind::Right:
            case StepKind::Left:
                add(rule.target, rule.letter, rule.head);
                break;
            }
        }
    }

    // The terminals of every usable rule, those into a nonterminal without rules included.
    std::array<bool, 26> seen{};
    for (const Alternative &rule : grammar.rules()) {
        for (const char c : rule.terminals())
            seen[static_cast<std::size_t>(c - 'a')] = true;
    }
    for (std::size_t c = 0; c < seen.size(); ++c) {
        if (seen[c])
            nfa.alphabet += static_cast<char>('a' + c);
    }
    return nfa;
}

void closeOver(const Nfa &nfa, std::vector<int> &set, std::vector<char> &inSet,
               std::vector<RunEdge> *taken) {
    for (std::size_t k = 0; k < set.size(); ++k) {
        const int from = set[k];
        for (const auto &[letter, to] : nfa.moves[static_cast<std::size_t>(from)]) {
            if (letter != 0)
                continue;
            if (taken)
                taken->push_back({from, to, 0});
            if (!inSet[static_cast<std::size_t>(to)]) {
                inSet[static_cast<std::size_t>(to)] = 1;
                set.push_back(to);
            }
        }
    }
    for (const int x : set)
        inSet[static_cast<std::size_t>(x)] = 0;
    std::sort(set.begin(), set.end());
}

// Each named nonterminal, a chain state for every letter of a terminal word but its last, and
// "#".
std::size_t automatonStateCount(const LinearGrammar &grammar) {
    std::array<bool, 26> named{};
    std::size_t count = 1;
    for (const GrammarLine &line : grammar.lines()) {
        if (line.kind == LineKind::Rule && !named[static_cast<std::size_t>(line.head - 'A')]) {
            named[static_cast<std::size_t>(line.head - 'A')] = true;
            ++count;
        }
    }
    for (const Alternative &rule : grammar.rules())
        count += std::max<std::size_t>(rule.terminals().size(), 1) - 1;
    return count;
}

} // namespace rgfa
