/*
 * Recursive descent turns the expression into a graph of nodes whose moves carry a letter, or 0
 * for an empty move. A state handed to callers is the number of a sorted set of such nodes, made
 * the first time step reaches it. The constructor therefore has to finish the whole parse before
 * it closes the first set. Callers go from start through step to accepting, or let matches do all
 * three. Matching stores new states, so one instance must not be used by two threads at once.
 */
#pragma once

// A matcher for the regular expressions the conversions write, built apart from them: the text
// is parsed back and run as a Thompson automaton, determinised lazily. It reads "|", "*",
// juxtaposition, parentheses, "ε" and "∅".

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa::test {

class RegexMatcher {
public:
    //! Parses the expression; throws std::invalid_argument on a text it cannot read.
    explicit RegexMatcher(std::string_view text) : m_text(text) {
        const auto [begin, end] = parseUnion();
        // A ")" that nothing opened stops the parse early: "a)" comes back with m_at at 1 of 2 and
        // is refused here.
        if (m_at != m_text.size())
            throw std::invalid_argument("unexpected text at " + std::to_string(m_at));
        m_begin = begin;
        m_end = end;
        // State 0 is the closure of the entry node. m_sets and m_next grow together, since a state
        // number indexes both.
        m_sets.push_back(close({m_begin}));
        m_ids.emplace(m_sets.back(), 0);
        m_next.emplace_back();
    }

    //! The state of the lazy automaton before any letter.
    int start() const { return 0; }
    //! The state after reading `letter` from `state`.
    int step(int state, char letter) {
        const auto known = m_next[static_cast<std::size_t>(state)].find(letter);
        if (known != m_next[static_cast<std::size_t>(state)].end())
            return known->second;
        // With no move on the letter the set stays empty. It still gets a number, and later
        // letters lead from it back to itself.
        std::vector<int> next;
        for (const int s : m_sets[static_cast<std::size_t>(state)]) {
            for (const auto &[c, t] : m_nodes[static_cast<std::size_t>(s)].moves) {
                if (c == letter)
                    next.push_back(t);
            }
        }
        next = close(next);
        // The number offered is the index the set will have once pushed; a set seen before keeps
        // its old one.
        const auto [it, fresh] = m_ids.try_emplace(next, static_cast<int>(m_sets.size()));
        const int id = it->second;
        if (fresh) {
            m_sets.push_back(next);
            m_next.emplace_back();
        }
        // Indexed afresh because emplace_back may have moved the maps.
        m_next[static_cast<std::size_t>(state)][letter] = id;
        return id;
    }
    //! Whether the word read so far, ending in `state`, matches.
    bool accepting(int state) const {
        for (const int s : m_sets[static_cast<std::size_t>(state)]) {
            if (s == m_end)
                return true;
        }
        return false;
    }
    //! Whether the whole word matches.
    bool matches(std::string_view word) {
        int state = start();
        for (const char c : word)
            state = step(state, c);
        return accepting(state);
    }

private:
    struct Node {
        std::vector<std::pair<char, int>> moves; // letter 0: empty move
    };
    using Piece = std::pair<int, int>; // entry and exit node

    int node() {
        m_nodes.emplace_back();
        return static_cast<int>(m_nodes.size()) - 1;
    }
    void link(int from, char letter, int to) {
        m_nodes[static_cast<std::size_t>(from)].moves.push_back({letter, to});
    }
    // At the end of the text the rest is empty, so no token is ahead.
    bool ahead(std::string_view token) const { return m_text.substr(m_at).starts_with(token); }

    Piece parseUnion() {
        Piece first = parseConcat();
        if (!ahead("|"))
            return first;
        const int in = node();
        const int out = node();
        link(in, 0, first.first);
        link(first.second, 0, out);
        while (ahead("|")) {
            ++m_at;
            const Piece next = parseConcat();
            link(in, 0, next.first);
            link(next.second, 0, out);
        }
        return {in, out};
    }

    Piece parseConcat() {
        const int in = node();
        int last = in;
        while (m_at < m_text.size() && !ahead("|") && !ahead(")")) {
            const Piece p = parseStarred();
            link(last, 0, p.first);
            last = p.second;
        }
        // Refuses "a|", "()" and the empty text; an empty word has to be written as "ε".
        if (last == in)
            throw std::invalid_argument("empty part at " + std::to_string(m_at));
        return {in, last};
    }

    Piece parseStarred() {
        Piece p = parseAtom();
        while (ahead("*")) {
            ++m_at;
            // One node serves as entry and exit, so passing through without a round matches the
            // empty word, and each round returns to it.
            const int hub = node();
            link(hub, 0, p.first);
            link(p.second, 0, hub);
            p = {hub, hub};
        }
        return p;
    }

    Piece parseAtom() {
        const int in = node();
        const int out = node();
        if (ahead("(")) {
            ++m_at;
            const Piece inner = parseUnion();
            if (!ahead(")"))
                throw std::invalid_argument("missing ) at " + std::to_string(m_at));
            ++m_at;
            link(in, 0, inner.first);
            link(inner.second, 0, out);
        } else if (ahead("ε")) {
            // The sign takes more than one byte in UTF-8, so m_at moves by its encoded size.
            m_at += std::string_view("ε").size();
            link(in, 0, out);
        } else if (ahead("∅")) {
            // No link joins in and out, so nothing gets through this piece.
            m_at += std::string_view("∅").size();
        } else if (m_at < m_text.size() && m_text[m_at] >= 'a' && m_text[m_at] <= 'z') {
            link(in, m_text[m_at++], out);
        } else {
            throw std::invalid_argument("unexpected character at " + std::to_string(m_at));
        }
        return {in, out};
    }

    std::vector<int> close(std::vector<int> set) const {
        std::vector<char> in(m_nodes.size(), 0);
        for (const int s : set)
            in[static_cast<std::size_t>(s)] = 1;
        // The set grows while it is read, hence the index. The marks end the loops that a star
        // makes.
        for (std::size_t k = 0; k < set.size(); ++k) {
            for (const auto &[c, t] : m_nodes[static_cast<std::size_t>(set[k])].moves) {
                if (c == 0 && !in[static_cast<std::size_t>(t)]) {
                    in[static_cast<std::size_t>(t)] = 1;
                    set.push_back(t);
                }
            }
        }
        // Rebuilding from the marks sorts the nodes and drops duplicates, so equal sets are equal
        // keys in m_ids.
        std::vector<int> sorted;
        for (std::size_t s = 0; s < in.size(); ++s) {
            if (in[s])
                sorted.push_back(static_cast<int>(s));
        }
        return sorted;
    }

    std::string m_text;
    std::size_t m_at = 0;
    std::vector<Node> m_nodes;
    int m_begin = 0;
    int m_end = 0;
    std::vector<std::vector<int>> m_sets;
    std::map<std::vector<int>, int> m_ids;
    std::vector<std::map<char, int>> m_next;
};

} // namespace rgfa::test
