/*
 * Decides whether a grammar of normal rules derives a word and, if so, returns one derivation from
 * the start symbol on. The forward pass in run starts with the whole word and goes down one length
 * at a time, moving 64 start positions at once with shifts and masks. It keeps two working layers
 * and a checkpoint about every sqrt(n) lengths. When a rule can finish a cell of length 1 or 0,
 * traceBack climbs from it to longer substrings, while layerAt recomputes the layers between
 * checkpoints on demand.
 */
#include "normalgrammar.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>

namespace rgfa {

namespace {

using Bits = std::uint64_t;

// The cells of one substring length L form a layer: for each nonterminal X, bit i of its row
// says that S derives word[0, i) X word[i + L, n). A layer only ever holds positions up to
// n - L, and every rule moves a cell from length L to L - 1 or keeps it (unit rules).
class SubstringSearch {
public:
    SubstringSearch(const NormalGrammar &grammar, std::string_view word);
    std::optional<Trace> run();

private:
    using Layer = std::vector<Bits>;

    // Words of a row that can hold positions 0 to n - L.
    std::size_t wordsOf(std::size_t length) const { return (m_n - length) / 64 + 1; }
    const Bits *row(const Layer &layer, int x) const {
        return layer.data() + static_cast<std::size_t>(x) * m_words;
    }
    Bits *row(Layer &layer, int x) const {
        return layer.data() + static_cast<std::size_t>(x) * m_words;
    }
    bool bit(const Layer &layer, int x, std::size_t i) const {
        return (row(layer, x)[i / 64] >> (i % 64)) & 1U;
    }
    const NormalRule &rule(int r) const { return m_grammar.rules()[static_cast<std::size_t>(r)]; }

    void groupUnitRules();
    void descend(const Layer &upper, std::size_t length, Layer &lower);
    void closeUnits(Layer &layer, std::size_t length) const;
    bool isEmpty(const Layer &layer, std::size_t length) const;
    std::optional<TraceCell> accept(const Layer &layer, std::size_t length) const;
    const Layer &layerAt(std::size_t length);
    std::optional<TraceCell> directPredecessor(int x, std::size_t i, std::size_t length);
    Trace traceBack(TraceCell last);

    // A strongly connected set of nonterminals under unit rules, with the nonterminals outside
    // it that its unit rules lead to.
    struct UnitGroup {
        std::vector<int> members;
        std::vector<int> targets;
    };

    // Neither the grammar nor the word is copied, so both must outlive the search.
    const NormalGrammar &m_grammar;
    std::string_view m_word;
    std::size_t m_n;
    std::size_t m_words;
    // Distance between checkpoints, at least 1 because run and layerAt divide by it.
    std::size_t m_stride;
    // Bit i of a letter's mask is set when word[i] is that letter; the mask stays empty for a
    // letter the word lacks.
    std::array<std::vector<Bits>, 26> m_letterAt;
    std::vector<int> m_moves;
    std::vector<char> m_leftLetters;
    std::array<std::vector<Bits>, 26> m_shifted;
    std::vector<UnitGroup> m_groups;
    std::map<std::size_t, Layer> m_checkpoints;
    // m_segment[k] holds the layer of length m_segmentLow + k. Low 1 and high 0 describe an empty
    // range, so the first lookup outside the checkpoints recomputes.
    std::vector<Layer> m_segment;
    std::size_t m_segmentLow = 1;
    std::size_t m_segmentHigh = 0;
};

SubstringSearch::SubstringSearch(const NormalGrammar &grammar, std::string_view word)
    : m_grammar(grammar), m_word(word), m_n(word.size()), m_words(word.size() / 64 + 1) {
    // For n = 99 the stride is 10: a full pass stores lengths 99, 90, 80 and so on down to 0, and
    // a recomputed segment holds at most 9 layers. Memory thus grows with sqrt(n) layers instead
    // of n.
    m_stride = std::max<std::size_t>(1, static_cast<std::size_t>(std::sqrt(double(m_n + 1))));
    for (std::size_t i = 0; i < m_n; ++i) {
        const char c = word[i];
        if (!isTerminal(c))
            continue;
        std::vector<Bits> &at = m_letterAt[static_cast<std::size_t>(c - 'a')];
        if (at.empty())
            at.assign(m_words, 0);
        at[i / 64] |= Bits{1} << (i % 64);
    }
    for (std::size_t r = 0; r < grammar.rules().size(); ++r) {
        const NormalRule &nr = grammar.rules()[r];
        // A move on a letter the word does not hold can never fire.
        if ((nr.kind == StepKind::Right || nr.kind == StepKind::Left) &&
            !m_letterAt[static_cast<std::size_t>(nr.letter - 'a')].empty()) {
            m_moves.push_back(static_cast<int>(r));
            std::vector<Bits> &shifted = m_shifted[static_cast<std::size_t>(nr.letter - 'a')];
            if (nr.kind == StepKind::Left && shifted.empty()) {
                shifted.assign(m_words, 0);
                m_leftLetters.push_back(nr.letter);
            }
        }
    }
    groupUnitRules();
}

// Finds the groups by a search from each nonterminal that takes part in a unit rule. With A -> B,
// B -> A and B -> C the reach counts are 3, 3 and 1, so {A, B} with target C comes first, and C
// alone is dropped because it has nothing to pass on.
void SubstringSearch::groupUnitRules() {
    const int m = m_grammar.count();
    std::vector<std::vector<int>> out(static_cast<std::size_t>(m));
    std::vector<int> nodes;
    for (const NormalRule &r : m_grammar.rules()) {
        if (r.kind != StepKind::Unit)
            continue;
        out[static_cast<std::size_t>(r.head)].push_back(r.target);
        nodes.push_back(r.head);
        nodes.push_back(r.target);
    }
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());

    // Rows are filled only for nonterminals in nodes and stay empty for the rest, so reaches may
    // be asked only about members of nodes.
    std::vector<std::vector<char>> reach(static_cast<std::size_t>(m));
    for (const int x : nodes) {
        std::vector<char> &seen = reach[static_cast<std::size_t>(x)];
        seen.assign(static_cast<std::size_t>(m), 0);
        std::vector<int> stack{x};
        seen[static_cast<std::size_t>(x)] = 1;
        while (!stack.empty()) {
            const int z = stack.back();
            stack.pop_back();
            for (const int y : out[static_cast<std::size_t>(z)]) {
                if (!seen[static_cast<std::size_t>(y)]) {
                    seen[static_cast<std::size_t>(y)] = 1;
                    stack.push_back(y);
                }
            }
        }
    }
    const auto reaches = [&](int a, int b) {
        return reach[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] != 0;
    };
    const auto reachCount = [&](int x) {
        const std::vector<char> &seen = reach[static_cast<std::size_t>(x)];
        return std::count(seen.begin(), seen.end(), 1);
    };
    // A group that reaches another reaches strictly more nonterminals, so ordering by the
    // count of nonterminals reached puts every group before the groups it feeds.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&](int a, int b) { return reachCount(a) > reachCount(b); });
    std::vector<char> grouped(static_cast<std::size_t>(m), 0);
    for (const int x : nodes) {
        if (grouped[static_cast<std::size_t>(x)])
            continue;
        UnitGroup group;
        for (const int y : nodes) {
            if (reaches(x, y) && reaches(y, x)) {
                group.members.push_back(y);
                grouped[static_cast<std::size_t>(y)] = 1;
            }
        }
        for (const int y : group.members) {
            for (const int t : out[static_cast<std::size_t>(y)]) {
                if (!reaches(t, x) &&
                    std::find(group.targets.begin(), group.targets.end(), t) == group.targets.end())
                    group.targets.push_back(t);
            }
        }
        if (group.members.size() > 1 || !group.targets.empty())
            m_groups.push_back(std::move(group));
    }
}

// Fills lower with the layer of length - 1. The length must be at least 1, and upper must already
// be closed under unit rules, since only Right and Left rules are applied to it here.
void SubstringSearch::descend(const Layer &upper, std::size_t length, Layer &lower) {
    std::fill(lower.begin(), lower.end(), 0);
    const std::size_t upperWords = wordsOf(length);
    const std::size_t lowerWords = wordsOf(length - 1);
    // A left-linear move at cell (i, i + L) reads word[i + L - 1]: the letter's positions
    // shifted down by L - 1, worked out once per letter rather than once per rule.
    const std::size_t q = (length - 1) / 64;
    // For length 67 the shift is 66, so q = 1 and s = 2: cell 0 tests bit 2 of at[1], which stands
    // for word[66].
    const unsigned s = static_cast<unsigned>((length - 1) % 64);
    for (const char letter : m_leftLetters) {
        const std::vector<Bits> &at = m_letterAt[static_cast<std::size_t>(letter - 'a')];
        std::vector<Bits> &shifted = m_shifted[static_cast<std::size_t>(letter - 'a')];
        for (std::size_t k = 0; k < upperWords; ++k) {
            const std::size_t p = k + q;
            Bits bits = p < m_words ? at[p] >> s : 0;
            // Shifting a 64-bit value by 64 is undefined, so s = 0 must skip this half; words past
            // the end of the mask count as zeros.
            if (s != 0 && p + 1 < m_words)
                bits |= at[p + 1] << (64 - s);
            shifted[k] = bits;
        }
    }
    for (const int r : m_moves) {
        const NormalRule &nr = rule(r);
        const Bits *from = row(upper, nr.head);
        Bits *to = row(lower, nr.target);
        if (nr.kind == StepKind::Right) {
            // (i, i + L) -> (i + 1, i + L) when word[i] is the letter.
            const Bits *at = m_letterAt[static_cast<std::size_t>(nr.letter - 'a')].data();
            // The shift can push a position into the next word. With n = 64 and length 1, upper
            // rows use one word and lower rows two: bit 63 leaves the first word, and the carry
            // puts it at bit 0 of the second, which is position 64.
            Bits carry = 0;
            for (std::size_t k = 0; k < lowerWords; ++k) {
                const Bits x = k < upperWords ? from[k] & at[k] : 0;
                to[k] |= (x << 1) | carry;
                carry = x >> 63;
            }
        } else {
            // (i, i + L) -> (i, i + L - 1) when word[i + L - 1] is the letter.
            const Bits *at = m_shifted[static_cast<std::size_t>(nr.letter - 'a')].data();
            for (std::size_t k = 0; k < upperWords; ++k)
                to[k] |= from[k] & at[k];
        }
    }
    closeUnits(lower, length - 1);
}

// Spreads each cell along the unit rules. Members of a group derive each other, so they end with
// equal rows: the union is gathered in the first member, copied back, then added to the targets.
// One pass is enough because of the order of m_groups.
void SubstringSearch::closeUnits(Layer &layer, std::size_t length) const {
    const std::size_t words = wordsOf(length);
    for (const UnitGroup &group : m_groups) {
        Bits *first = row(layer, group.members.front());
        for (std::size_t g = 1; g < group.members.size(); ++g) {
            const Bits *other = row(layer, group.members[g]);
            for (std::size_t k = 0; k < words; ++k)
                first[k] |= other[k];
        }
        for (std::size_t g = 1; g < group.members.size(); ++g)
            std::copy(first, first + words, row(layer, group.members[g]));
        for (const int t : group.targets) {
            Bits *to = row(layer, t);
            for (std::size_t k = 0; k < words; ++k)
                to[k] |= first[k];
        }
    }
}

// Moves only carry bits over from the layer above, so once a layer is empty all shorter ones are
// too, and run can stop.
bool SubstringSearch::isEmpty(const Layer &layer, std::size_t length) const {
    const std::size_t words = wordsOf(length);
    for (int x = 0; x < m_grammar.count(); ++x) {
        const Bits *r = row(layer, x);
        if (std::any_of(r, r + words, [](Bits b) { return b != 0; }))
            return false;
    }
    return true;
}

// Looks for a cell that a single rule can finish, either with nothing or with the one letter left.
// The first fitting rule in grammar order wins, at its lowest position.
std::optional<TraceCell> SubstringSearch::accept(const Layer &layer, std::size_t length) const {
    const std::size_t words = wordsOf(length);
    for (std::size_t r = 0; r < m_grammar.rules().size(); ++r) {
        const NormalRule &nr = m_grammar.rules()[r];
        const bool fits = (length == 0 && nr.kind == StepKind::Empty) ||
                          (length == 1 && nr.kind == StepKind::Letter);
        if (!fits)
            continue;
        const Bits *from = row(layer, nr.head);
        const std::vector<Bits> *at =
            length == 1 ? &m_letterAt[static_cast<std::size_t>(nr.letter - 'a')] : nullptr;
        if (at != nullptr && at->empty())
            continue;
        for (std::size_t k = 0; k < words; ++k) {
            const Bits x = at != nullptr ? from[k] & (*at)[k] : from[k];
            if (x != 0) {
                const std::size_t i = k * 64 + static_cast<std::size_t>(std::countr_zero(x));
                return TraceCell{nr.head, i, i + length, static_cast<int>(r)};
            }
        }
    }
    return std::nullopt;
}

std::optional<Trace> SubstringSearch::run() {
    if (m_grammar.start() < 0)
        return std::nullopt;
    const std::size_t size = static_cast<std::size_t>(m_grammar.count()) * m_words;
    Layer current(size, 0);
    Layer next(size, 0);
    row(current, m_grammar.start())[0] = 1;
    closeUnits(current, m_n);
    // The length is unsigned, so the loop has no condition and returns at 0 before the decrement
    // could wrap.
    for (std::size_t length = m_n;; --length) {
        if (length % m_stride == 0 || length == m_n)
            m_checkpoints.emplace(length, current);
        if (length <= 1) {
            if (const auto last = accept(current, length))
                return traceBack(*last);
        }
        if (length == 0 || isEmpty(current, length))
            return std::nullopt;
        descend(current, length, next);
        current.swap(next);
    }
}

// Expects a length the forward pass has visited. A reference into the segment lasts until a call
// that needs another segment; one to a checkpoint stays valid, as map entries do not move.
const SubstringSearch::Layer &SubstringSearch::layerAt(std::size_t length) {
    if (const auto it = m_checkpoints.find(length); it != m_checkpoints.end())
        return it->second;
    if (length >= m_segmentLow && length <= m_segmentHigh)
        return m_segment[length - m_segmentLow];
    // Recompute the layers between the two checkpoints around this length.
    const std::size_t low = length / m_stride * m_stride;
    const std::size_t high = std::min(m_n, low + m_stride);
    m_segmentLow = low + 1;
    m_segmentHigh = high - 1;
    m_segment.assign(m_segmentHigh - m_segmentLow + 1, Layer(m_checkpoints.at(high).size()));
    const Layer *upper = &m_checkpoints.at(high);
    for (std::size_t l = high - 1; l >= m_segmentLow; --l) {
        Layer &lower = m_segment[l - m_segmentLow];
        descend(*upper, l + 1, lower);
        upper = &lower;
    }
    return m_segment[length - m_segmentLow];
}

// Finds a cell one letter longer from which a Right or Left rule leads to this one, and returns it
// with that rule. The whole word has no longer cell.
std::optional<TraceCell> SubstringSearch::directPredecessor(int x, std::size_t i,
                                                            std::size_t length) {
    if (length == m_n)
        return std::nullopt;
    const Layer &upper = layerAt(length + 1);
    for (const int r : m_grammar.rulesInto(x)) {
        const NormalRule &nr = rule(r);
        // The test on i comes first, since i - 1 would wrap at 0; a Right rule consumed the letter
        // just before the cell.
        if (nr.kind == StepKind::Right && i >= 1 && m_word[i - 1] == nr.letter &&
            bit(upper, nr.head, i - 1))
            return TraceCell{nr.head, i - 1, i + length, r};
        // A Left rule consumed the letter just after the cell, so a cell ending at n has no such
        // predecessor.
        if (nr.kind == StepKind::Left && i + length < m_n && m_word[i + length] == nr.letter &&
            bit(upper, nr.head, i))
            return TraceCell{nr.head, i, i + length + 1, r};
    }
    return std::nullopt;
}

// Walks back from the finishing cell to the start symbol over the whole word. A unit chain is
// added only up to a nonterminal that has a longer cell before it or is the start, so cycles of
// unit rules cannot keep the loop running.
Trace SubstringSearch::traceBack(TraceCell last) {
    Trace reversed{last};
    reversed.reserve(m_n + 1);
    const int m = m_grammar.count();
    for (;;) {
        const TraceCell top = reversed.back();
        const std::size_t length = top.end - top.begin;
        const auto isStart = [&](int x) { return length == m_n && x == m_grammar.start(); };
        if (isStart(top.nonterminal))
            break;
        if (const auto before = directPredecessor(top.nonterminal, top.begin, length)) {
            reversed.push_back(*before);
            continue;
        }
        // Reached through unit rules within this cell: look back along them for a nonterminal
        // of the cell that was reached from the longer substring or is the start.
        const Layer &layer = layerAt(length);
        // via[z] is the unit rule that leads from z one step towards top, and it also marks z as
        // visited. The reference to layer holds during the search: length and length + 1 lie in
        // the same segment, or one of them is a checkpoint.
        std::vector<int> via(static_cast<std::size_t>(m), -1);
        std::vector<int> queue{top.nonterminal};
        int found = -1;
        for (std::size_t q = 0; q < queue.size() && found < 0; ++q) {
            for (const int r : m_grammar.rulesInto(queue[q])) {
                const NormalRule &nr = rule(r);
                if (nr.kind != StepKind::Unit || nr.head == top.nonterminal ||
                    via[static_cast<std::size_t>(nr.head)] >= 0 || !bit(layer, nr.head, top.begin))
                    continue;
                via[static_cast<std::size_t>(nr.head)] = r;
                if (isStart(nr.head) || directPredecessor(nr.head, top.begin, length)) {
                    found = nr.head;
                    break;
                }
                queue.push_back(nr.head);
            }
        }
        // The forward pass put the cell there, so such a nonterminal exists.
        std::vector<int> chain;
        // For unit rules D -> B and B -> A with top A and D found, chain is D, B. It is appended
        // backwards as B, D because the trace is still reversed, and the final reverse gives D, B,
        // A.
        for (int z = found; z != top.nonterminal; z = rule(via[static_cast<std::size_t>(z)]).target)
            chain.push_back(z);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            reversed.push_back({*it, top.begin, top.end, via[static_cast<std::size_t>(*it)]});
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

} // namespace

std::optional<Trace> searchSubstrings(const NormalGrammar &grammar, std::string_view word) {
    return SubstringSearch(grammar, word).run();
}

} // namespace rgfa
