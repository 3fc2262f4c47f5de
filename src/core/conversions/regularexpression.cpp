/*
 * Turns an automaton into a regular expression by removing its states one at a time. Expressions
 * builds and simplifies the labels, and edges hold only their numbers. Every path through a
 * removed state is folded into a direct edge between its neighbours, until just the added initial
 * and final states remain and the edge between them is the answer. An optional record takes a
 * written copy of all edges before the first removal and after each one. Running out of room for
 * the record does not stop the elimination, while an overlong expression does.
 */
#include "regularexpression.h"

#include "steps.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace rgfa {

namespace {

enum class Op { Nothing, Empty, Letter, Concat, Union, Star };

// Parts are numbers of nodes made earlier. A concatenation never directly holds another
// concatenation, nor a union another union, and both have at least two parts; a star has exactly
// one.
struct Node {
    Op op;
    char letter;
    std::vector<int> parts;
    std::size_t length; // characters when written on its own
    bool nullable;      // takes the empty word
};

// Expressions are interned, so that equal expressions are the same number: unions drop
// duplicates by comparing numbers, and the elimination shares what it copies.
class Expressions {
public:
    Expressions() {
        m_nothing = intern(Op::Nothing, 0, {});
        m_empty = intern(Op::Empty, 0, {});
    }

    int nothing() const { return m_nothing; }
    int empty() const { return m_empty; }
    int letter(char c) { return intern(Op::Letter, c, {}); }
    const Node &node(int id) const { return m_nodes[static_cast<std::size_t>(id)]; }
    std::size_t length(int id) const { return node(id).length; }

    // No word passes through ∅, so it swallows the other side, while ε adds nothing and is
    // dropped. Neither therefore ever becomes a part of a stored concatenation.
    int concat(int a, int b) {
        if (a == m_nothing || b == m_nothing)
            return m_nothing;
        if (a == m_empty)
            return b;
        if (b == m_empty)
            return a;
        std::vector<int> parts = partsOf(a, Op::Concat);
        const std::vector<int> right = partsOf(b, Op::Concat);
        for (const int p : right) {
            // r*r* is r*.
            if (!parts.empty() && parts.back() == p && node(p).op == Op::Star)
                continue;
            parts.push_back(p);
        }
        // One part is left when both sides were the same star: a* followed by a* gives back a*
        // itself.
        return parts.size() == 1 ? parts.front() : intern(Op::Concat, 0, std::move(parts));
    }

    int alternative(int a, int b) {
        if (a == m_nothing)
            return b;
        if (b == m_nothing || a == b)
            return a;
        std::vector<int> parts = partsOf(a, Op::Union);
        const std::vector<int> right = partsOf(b, Op::Union);
        parts.insert(parts.end(), right.begin(), right.end());
        // Sorting puts equal numbers side by side, which std::unique needs, and makes a|b and b|a
        // the same node.
        std::sort(parts.begin(), parts.end(), [&](int x, int y) { return before(x, y); });
        parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
        if (std::any_of(parts.begin(), parts.end(), [&](int p) { return node(p).nullable; })) {
            // A union that takes the empty word may write rr* and r*r as r*, and needs no ε
            // beside another part that takes the empty word.
            for (int &p : parts) {
                // Sound only because some part already takes the empty word: ε|aa* becomes a*, but
                // aa*|b must stay, since a*|b would also take the empty word.
                if (const int star = starOfLoop(p); star >= 0)
                    p = star;
            }
            const bool otherNullable = std::any_of(parts.begin(), parts.end(), [&](int p) {
                return p != m_empty && node(p).nullable;
            });
            if (otherNullable)
                parts.erase(std::remove(parts.begin(), parts.end(), m_empty), parts.end());
            // Writing r* for rr* can create a duplicate or break the order, so both are restored:
            // aa*|a* turns into a* twice and ends as the single part a*.
            std::sort(parts.begin(), parts.end(), [&](int x, int y) { return before(x, y); });
            parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
        }
        return parts.size() == 1 ? parts.front() : intern(Op::Union, 0, std::move(parts));
    }

    int star(int a) {
        if (a == m_nothing || a == m_empty)
            return m_empty;
        const Node &n = node(a);
        if (n.op == Op::Star)
            return a;
        if (n.op == Op::Union) {
            // (ε|r)* is r*, and (r*|s)* is (r|s)*.
            int inner = m_nothing;
            // A copy, because alternative() may add a node, and growing m_nodes would leave the
            // reference n dangling.
            const std::vector<int> parts = n.parts;
            for (const int p : parts) {
                if (p == m_empty)
                    continue;
                inner = alternative(inner, node(p).op == Op::Star ? node(p).parts.front() : p);
            }
            // If stripping changed nothing, the union itself is starred; otherwise the simpler
            // expression goes through star() again. For (ε|a*|b)* the inner union is a|b, so the
            // result is (a|b)*.
            return inner == a ? intern(Op::Star, 0, {a}) : star(inner);
        }
        // Each starred part can be skipped, so any mix of their bodies can be spelled by repeating
        // the whole. One part that is not a star, as in a*b, makes this untrue, hence all_of.
        if (n.op == Op::Concat && std::all_of(n.parts.begin(), n.parts.end(),
                                              [&](int p) { return node(p).op == Op::Star; })) {
            // (r*s*)* is (r|s)*.
            int inner = m_nothing;
            const std::vector<int> parts = n.parts;
            for (const int p : parts)
                inner = alternative(inner, node(p).parts.front());
            return star(inner);
        }
        return intern(Op::Star, 0, {a});
    }

    void write(int id, std::string &out) const {
        const Node &n = node(id);
        switch (n.op) {
        case Op::Nothing:
            out += "∅";
            return;
        case Op::Empty:
            out += "ε";
            return;
        case Op::Letter:
            out += n.letter;
            return;
        case Op::Concat:
            // Only a union binds more loosely than concatenation, so only it gets parentheses
            // here; a star over a concatenation or a union needs them too, as in (ab)*.
            for (const int p : n.parts)
                writeGrouped(p, node(p).op == Op::Union, out);
            return;
        case Op::Union:
            for (std::size_t k = 0; k < n.parts.size(); ++k) {
                if (k > 0)
                    out += '|';
                write(n.parts[k], out);
            }
            return;
        case Op::Star: {
            const Op inner = node(n.parts.front()).op;
            writeGrouped(n.parts.front(), inner == Op::Concat || inner == Op::Union, out);
            out += '*';
            return;
        }
        }
    }

private:
    void writeGrouped(int id, bool grouped, std::string &out) const {
        if (grouped)
            out += '(';
        write(id, out);
        if (grouped)
            out += ')';
    }

    std::vector<int> partsOf(int id, Op op) const {
        const Node &n = node(id);
        return n.op == op ? n.parts : std::vector<int>{id};
    }

    // The order of a union's alternatives: ε, then single letters alphabetically, then the
    // rest as they were made.
    bool before(int x, int y) const {
        // Nodes other than letters all carry letter 0, so among the rest the number decides.
        // Distinct nodes never rank equal, as the number comes last.
        const auto rank = [&](int id) {
            const Node &n = node(id);
            return std::tuple(n.op == Op::Empty ? 0 : n.op == Op::Letter ? 1 : 2, n.letter, id);
        };
        return rank(x) < rank(y);
    }

    // For rr* or r*r, the star r*; otherwise -1.
    int starOfLoop(int id) {
        const Node &n = node(id);
        if (n.op != Op::Concat)
            return -1;
        const auto matches = [&](int star, std::vector<int> rest) {
            if (node(star).op != Op::Star)
                return false;
            // For (ab)(ab)* the flattened parts are a, b and (ab)*, so the rest a, b is looked up
            // as one concatenation. Looking it up without interning is enough: if it has no
            // number, it cannot be the body of an existing star.
            const int r = rest.size() == 1 ? rest.front() : find(Op::Concat, 0, rest);
            return r >= 0 && r == node(star).parts.front();
        };
        const std::vector<int> parts = n.parts;
        if (matches(parts.back(), std::vector<int>(parts.begin(), parts.end() - 1)))
            return parts.back();
        if (matches(parts.front(), std::vector<int>(parts.begin() + 1, parts.end())))
            return parts.front();
        return -1;
    }

    int find(Op op, char letter, const std::vector<int> &parts) const {
        const auto it = m_ids.find(std::tuple(op, letter, parts));
        return it == m_ids.end() ? -1 : it->second;
    }

    // The single place where nodes are made, so one number stands for one combination of operator,
    // letter and parts. Numbers stay valid for the object's life, but references from node() do
    // not survive a call that adds a node.
    int intern(Op op, char letter, std::vector<int> parts) {
        auto key = std::tuple(op, letter, parts);
        if (const auto it = m_ids.find(key); it != m_ids.end())
            return it->second;
        std::size_t length = 0;
        bool nullable = false;
        switch (op) {
        case Op::Nothing:
        case Op::Letter:
            length = 1;
            break;
        case Op::Empty:
            length = 1;
            nullable = true;
            break;
        case Op::Concat:
            nullable = true;
            for (const int p : parts) {
                // The two characters are the parentheses that writeGrouped() puts around a union.
                // These sums must follow write(): for (a|b)*c the union counts 3, its star 3 + 3 =
                // 6 and the whole 7.
                length = add(length, this->length(p) + (node(p).op == Op::Union ? 2 : 0));
                nullable = nullable && node(p).nullable;
            }
            break;
        case Op::Union:
            length = parts.size() - 1;
            for (const int p : parts) {
                length = add(length, this->length(p));
                nullable = nullable || node(p).nullable;
            }
            break;
        case Op::Star: {
            nullable = true;
            const Op inner = node(parts.front()).op;
            length =
                add(this->length(parts.front()), inner == Op::Concat || inner == Op::Union ? 3 : 1);
            break;
        }
        }
        const int id = static_cast<int>(m_nodes.size());
        m_nodes.push_back({op, letter, std::move(parts), length, nullable});
        m_ids.emplace(std::move(key), id);
        return id;
    }

    // Lengths saturate rather than wrap: they are only compared with the limit. A quarter of
    // the range leaves room for the few characters added before saturating, with 32-bit size_t
    // too.
    static std::size_t add(std::size_t a, std::size_t b) {
        constexpr std::size_t Most = std::numeric_limits<std::size_t>::max() / 4;
        return std::min(Most, a + b);
    }

    std::vector<Node> m_nodes;
    std::map<std::tuple<Op, char, std::vector<int>>, int> m_ids;
    int m_nothing = 0;
    int m_empty = 0;
};

} // namespace

ExpressionBuild regularExpression(const Dfa &dfa, EliminationRecord *record) {
    ExpressionBuild build;
    Expressions e;
    const int n = dfa.size();
    // The states of the automaton, then a new initial state and a new final one.
    const int initial = n;
    const int final = n + 1;
    // out[p][q] is the number of the expression on the edge from p to q, and in[q] holds the
    // states with an edge to q. A missing entry means ∅.
    std::vector<std::map<int, int>> out(static_cast<std::size_t>(n) + 2);
    std::vector<std::set<int>> in(static_cast<std::size_t>(n) + 2);
    std::vector<char> removed(static_cast<std::size_t>(n), 0);

    // The record keeps, as it goes, how long the edges would be written (as JSON objects, the
    // longest of their forms), so that a step past StepsTextLimit is known before anything is
    // written.
    if (record) {
        *record = EliminationRecord{};
        record->names = dfa.names;
        record->names.emplace_back(EliminationInitialName);
        record->names.emplace_back(EliminationFinalName);
        record->initial = initial;
        record->final = final;
    }
    // edgeText is the estimated size of the edges as they stand, kept up to date by join and
    // unjoin; recordText adds it up over the snapshots.
    std::size_t edgeText = 0;
    std::size_t recordText = 0;
    const auto edgeLength = [&](int p, int q, int expression) {
        return e.length(expression) + record->names[static_cast<std::size_t>(p)].size() +
               record->names[static_cast<std::size_t>(q)].size() + 40;
    };
    // Turns false for good once the record has overflowed. From then on edgeLength must not run,
    // because resetting the record also emptied the names it indexes.
    const auto recording = [&] { return record && !record->problem; };
    const auto snapshot = [&](int gone) {
        if (!recording())
            return;
        recordText += edgeText + 16;
        if (recordText > StepsTextLimit) {
            *record = EliminationRecord{};
            record->problem = {ConversionProblemKind::StepsTooLong, StepsTextLimit, 0};
            return;
        }
        // The new initial state is listed first, then the remaining states by number. The final
        // state has no outgoing edges, so its row is not visited.
        EliminationStep &step = record->steps.emplace_back();
        step.removed = gone;
        for (int p = -1; p < n; ++p) {
            const int from = p < 0 ? initial : p;
            if (p >= 0 && removed[static_cast<std::size_t>(p)])
                continue;
            for (const auto &[q, expression] : out[static_cast<std::size_t>(from)]) {
                std::string text;
                e.write(expression, text);
                step.edges.push_back({from, q, std::move(text)});
            }
        }
    };

    const auto edge = [&](int p, int q) {
        const auto &row = out[static_cast<std::size_t>(p)];
        const auto it = row.find(q);
        return it == row.end() ? e.nothing() : it->second;
    };
    const auto join = [&](int p, int q, int expression) {
        const int before = edge(p, q);
        const int joined = e.alternative(before, expression);
        // The old label is taken off before the joined one is counted: when a becomes a|b, the
        // expression's share goes from 1 to 3 and edgeText grows by 2.
        if (recording()) {
            if (before != e.nothing())
                edgeText -= edgeLength(p, q, before);
            edgeText += edgeLength(p, q, joined);
        }
        out[static_cast<std::size_t>(p)][q] = joined;
        in[static_cast<std::size_t>(q)].insert(p);
        return e.length(joined) <= ExpressionLengthLimit;
    };
    // Leaves in[q] as it is; the elimination below brings the predecessor sets up to date itself.
    const auto unjoin = [&](int p, int q) {
        auto &row = out[static_cast<std::size_t>(p)];
        const auto it = row.find(q);
        if (it == row.end())
            return;
        if (recording())
            edgeText -= edgeLength(p, q, it->second);
        row.erase(it);
    };

    // State 0 is the start. With ε edges from a separate initial state and into a separate final
    // one, nothing enters the first or leaves the second, so neither ever has a loop to fold.
    if (n > 0)
        join(initial, 0, e.empty());
    for (int s = 0; s < n; ++s) {
        if (dfa.accepting[static_cast<std::size_t>(s)])
            join(s, final, e.empty());
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(s, c);
            // Moves on several letters between the same two states collect on one edge, so a and b
            // from s to t become a|b.
            if (t >= 0)
                join(s, t, e.letter(dfa.alphabet[c]));
        }
    }
    snapshot(-1);

    // The state with the fewest paths through it goes first; ties by number.
    for (int round = 0; round < n; ++round) {
        int best = -1;
        std::size_t bestCost = 0;
        for (int k = 0; k < n; ++k) {
            if (removed[static_cast<std::size_t>(k)])
                continue;
            // A loop appears in both sets but is no path through the state. With 3 predecessors
            // and 4 successors, the state itself among both, the cost is 2 · 3 = 6.
            const std::size_t loop = out[static_cast<std::size_t>(k)].contains(k) ? 1 : 0;
            const std::size_t cost = (in[static_cast<std::size_t>(k)].size() - loop) *
                                     (out[static_cast<std::size_t>(k)].size() - loop);
            if (best < 0 || cost < bestCost) {
                best = k;
                bestCost = cost;
            }
        }
        const int k = best;
        removed[static_cast<std::size_t>(k)] = 1;
        // Without a loop the edge is ∅, whose star is ε, and concat drops that from the label.
        const int loop = e.star(edge(k, k));
        const std::vector<int> sources(in[static_cast<std::size_t>(k)].begin(),
                                       in[static_cast<std::size_t>(k)].end());
        // A copy, since unjoin(k, q) below erases from this very row while the loop walks the
        // targets.
        const std::map<int, int> targets = out[static_cast<std::size_t>(k)];
        for (const int p : sources) {
            if (p == k)
                continue;
            const int head = e.concat(edge(p, k), loop);
            for (const auto &[q, tail] : targets) {
                if (q == k)
                    continue;
                // With a from p to k, b looping on k and c from k to q, the path becomes ab*c; an
                // edge d already there makes it d|ab*c.
                if (!join(p, q, e.concat(head, tail))) {
                    build.problem = {ConversionProblemKind::ExpressionTooLong,
                                     ExpressionLengthLimit, 0};
                    // The steps so far are dropped, so a failed build leaves neither a text nor a
                    // partial record of steps.
                    if (record)
                        record->steps = {};
                    return build;
                }
            }
            unjoin(p, k);
        }
        for (const auto &[q, tail] : targets) {
            // Both directions are cleared, or k would still count as a predecessor in the costs of
            // later rounds.
            unjoin(k, q);
            in[static_cast<std::size_t>(q)].erase(k);
        }
        in[static_cast<std::size_t>(k)].clear();
        snapshot(k);
    }
    // If no accepting state can be reached, or the automaton has no states, this edge is missing
    // and the text is ∅.
    const int result = edge(initial, final);
    e.write(result, build.text);
    // Counts characters, not bytes: ε counts 1 here but takes two bytes in the UTF-8 text.
    build.length = e.length(result);
    // The last step's one edge is the expression, the empty language's too.
    if (recording() && !record->steps.empty() && record->steps.back().edges.empty())
        record->steps.back().edges.push_back({initial, final, build.text});
    return build;
}

} // namespace rgfa
