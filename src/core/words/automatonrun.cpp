/*
 * Decides whether the start nonterminal derives a word and, if so, returns the derivation. A
 * forward pass handles one letter per round: it widens the set of reached nonterminals through
 * unit rules, then looks for an ending rule or steps on. Each reach leaves its rule in a table,
 * and a backward pass follows those rules from the accepting cell to the start.
 */
#include "normalgrammar.h"

#include <algorithm>
#include <cstdint>

namespace rgfa {

namespace {

constexpr std::int32_t Unreached = -2;
// Differs from Unreached, so a unit rule back to the start cannot overwrite it before a letter is
// read; the backward pass stops on it.
constexpr std::int32_t StartCell = -1;

} // namespace

std::optional<Trace> runAutomaton(const NormalGrammar &grammar, std::string_view word, Side side) {
    if (grammar.start() < 0)
        return std::nullopt;
    const std::size_t n = word.size();
    const std::size_t m = static_cast<std::size_t>(grammar.count());
    const StepKind move = side == Side::FromLeft ? StepKind::Right : StepKind::Left;
    const auto letter = [&](std::size_t c) {
        return side == Side::FromLeft ? word[c] : word[n - 1 - c];
    };

    // reachedBy[c * m + X]: the rule by which X was first reached after c letters were read;
    // the first reach is kept, so the trace back never runs round a cycle of unit rules.
    std::vector<std::int32_t> reachedBy((n + 1) * m, Unreached);
    std::vector<int> current{grammar.start()};
    std::vector<int> next;
    reachedBy[static_cast<std::size_t>(grammar.start())] = StartCell;

    int accepted = -1;
    int acceptedRule = -1;
    std::size_t c = 0;
    for (;; ++c) {
        std::int32_t *here = &reachedBy[c * m];
        // An index loop, because unit targets are appended to current while it is walked, which
        // also brings in their own unit rules.
        for (std::size_t k = 0; k < current.size(); ++k) {
            for (const int r : grammar.rulesOf(current[k])) {
                const NormalRule &rule = grammar.rules()[static_cast<std::size_t>(r)];
                if (rule.kind != StepKind::Unit || here[rule.target] != Unreached)
                    continue;
                here[rule.target] = r;
                current.push_back(rule.target);
            }
        }
        next.clear();
        for (const int x : current) {
            for (const int r : grammar.rulesOf(x)) {
                const NormalRule &rule = grammar.rules()[static_cast<std::size_t>(r)];
                // The Letter case needs exactly one letter left, so an empty word can be accepted
                // by an Empty rule only.
                if ((rule.kind == StepKind::Empty && c == n) ||
                    (rule.kind == StepKind::Letter && c + 1 == n && letter(c) == rule.letter)) {
                    accepted = x;
                    acceptedRule = r;
                    break;
                }
                // c == n is tested before letter(c), which would otherwise read outside the word.
                if (rule.kind != move || c == n || letter(c) != rule.letter)
                    continue;
                std::int32_t &there =
                    reachedBy[(c + 1) * m + static_cast<std::size_t>(rule.target)];
                if (there == Unreached) {
                    there = r;
                    next.push_back(rule.target);
                }
            }
            if (accepted >= 0)
                break;
        }
        if (accepted >= 0 || next.empty() || c == n)
            break;
        current.swap(next);
    }
    if (accepted < 0)
        return std::nullopt;

    Trace trace;
    trace.reserve(n + 1);
    int x = accepted;
    int applied = acceptedRule;
    // With S -> aB, B -> b and the word ab read from the left, B accepts at c = 1 and gets [1, 2);
    // the rule that reached it consumed a letter, so c drops to 0 and S gets [0, 2).
    for (;;) {
        const std::size_t begin = side == Side::FromLeft ? c : 0;
        const std::size_t end = side == Side::FromLeft ? n : n - c;
        trace.push_back({x, begin, end, applied});
        const std::int32_t by = reachedBy[c * m + static_cast<std::size_t>(x)];
        if (by == StartCell)
            break;
        const NormalRule &rule = grammar.rules()[static_cast<std::size_t>(by)];
        if (rule.kind != StepKind::Unit)
            --c;
        x = rule.head;
        applied = by;
    }
    std::reverse(trace.begin(), trace.end());
    return trace;
}

} // namespace rgfa
