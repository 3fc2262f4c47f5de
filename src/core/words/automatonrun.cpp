/*
 * Decides whether a word can be derived by advancing a set of nonterminals one letter at a time,
 * from whichever end of the word the side selects. Each layer is first closed under unit rules,
 * then its rules on the next letter either finish the word or fill the next layer. Every reached
 * cell remembers the rule that led to it, so once a nonterminal finishes the word, one derivation
 * is rebuilt backwards through those cells and then reversed.
 */
#include "normalgrammar.h"

#include <algorithm>
#include <cstdint>

namespace rgfa {

namespace {

// Both marks are negative, so neither can be mistaken for a rule's index.
constexpr std::int32_t Unreached = -2;
constexpr std::int32_t StartCell = -1;

} // namespace

// Gives no trace when the grammar has no start or the word is not derived. Cells passed in must
// all be Unreached on entry; they are left so on return, which lets grammars of different sizes
// share them.
std::optional<Trace> runAutomaton(const NormalGrammar &grammar, std::string_view word, Side side,
                                  RunCells *cells) {
    if (grammar.start() < 0)
        return std::nullopt;
    const std::size_t n = word.size();
    const std::size_t m = static_cast<std::size_t>(grammar.count());
    const StepKind move = side == Side::FromLeft ? StepKind::Right : StepKind::Left;
    const auto letter = [&](std::size_t c) {
        return side == Side::FromLeft ? word[c] : word[n - 1 - c];
    };

    // reachedBy[c * m + X]: the rule by which X was first reached after c letters were read;
    // the first reach is kept, so the trace back never runs round a cycle of unit rules. The
    // cells marked are unmarked at the end, which costs no more than marking them did.
    RunCells own;
    RunCells &reachedBy = cells != nullptr ? *cells : own;
    if (reachedBy.size() < (n + 1) * m)
        reachedBy.resize((n + 1) * m, Unreached);
    std::vector<std::size_t> marked;
    const auto mark = [&](std::size_t cell, std::int32_t rule) {
        reachedBy[cell] = rule;
        if (cells != nullptr)
            marked.push_back(cell);
    };
    // Declared before the first mark, so its destructor clears the cells on every later return,
    // after the trace has been read from them.
    struct Unmark {
        RunCells &cells;
        const std::vector<std::size_t> &marked;
        ~Unmark() {
            for (const std::size_t cell : marked)
                cells[cell] = Unreached;
        }
    } unmark{reachedBy, marked};
    std::vector<int> current{grammar.start()};
    std::vector<int> next;
    mark(static_cast<std::size_t>(grammar.start()), StartCell);

    int accepted = -1;
    int acceptedRule = -1;
    std::size_t c = 0;
    for (;; ++c) {
        const std::size_t here = c * m;
        // Goes by index because the body appends to `current`: chains of unit rules are followed
        // to their end, and iterators would not survive the growth.
        for (std::size_t k = 0; k < current.size(); ++k) {
            for (const int r : grammar.rulesReadingNothing(current[k])) {
                const NormalRule &rule = grammar.rules()[static_cast<std::size_t>(r)];
                const std::size_t cell = here + static_cast<std::size_t>(rule.target);
                if (rule.kind != StepKind::Unit || reachedBy[cell] != Unreached)
                    continue;
                mark(cell, r);
                current.push_back(rule.target);
            }
        }
        next.clear();
        // Only the rules reading the next letter can take it, and only those reading nothing
        // can end the word: the others are never looked at.
        for (const int x : current) {
            if (c == n) {
                for (const int r : grammar.rulesReadingNothing(x)) {
                    if (grammar.rules()[static_cast<std::size_t>(r)].kind == StepKind::Empty) {
                        accepted = x;
                        acceptedRule = r;
                        break;
                    }
                }
                if (accepted >= 0)
                    break;
                continue;
            }
            for (const int r : grammar.rulesReading(x, letter(c))) {
                const NormalRule &rule = grammar.rules()[static_cast<std::size_t>(r)];
                // A rule that ends on a letter fits only the last one; `c` then stays at n - 1,
                // the layer the trace starts from.
                if (rule.kind == StepKind::Letter && c + 1 == n) {
                    accepted = x;
                    acceptedRule = r;
                    break;
                }
                if (rule.kind != move)
                    continue;
                const std::size_t there = (c + 1) * m + static_cast<std::size_t>(rule.target);
                if (reachedBy[there] == Unreached) {
                    mark(there, r);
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
    for (;;) {
        // The part of the word still to be derived from `x`: for "abc" with one letter read, 1 to
        // 3 from the left, 0 to 2 from the right.
        const std::size_t begin = side == Side::FromLeft ? c : 0;
        const std::size_t end = side == Side::FromLeft ? n : n - c;
        trace.push_back({x, begin, end, applied});
        const std::int32_t by = reachedBy[c * m + static_cast<std::size_t>(x)];
        if (by == StartCell)
            break;
        const NormalRule &rule = grammar.rules()[static_cast<std::size_t>(by)];
        // A unit rule read no letter, so its head lies in the same layer.
        if (rule.kind != StepKind::Unit)
            --c;
        x = rule.head;
        applied = by;
    }
    std::reverse(trace.begin(), trace.end());
    return trace;
}

} // namespace rgfa
