#include "dfa.h"
#include "analysis/statekind.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

namespace rgfa {

namespace {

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

bool Dfa::accepts(std::string_view word) const {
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

ConversionProblem automatonProblem(const LinearGrammar &grammar) {
    ConversionProblem problem;
    if (!readingOf(grammar))
        problem.kind = grammar.kind() == GrammarKind::NoRules ? ConversionProblemKind::NoRules
                                                              : ConversionProblemKind::Mixed;
    return problem;
}

DfaBuild buildDfa(const LinearGrammar &grammar) {
    const std::optional<GrammarReading> reading = readingOf(grammar);
    if (!reading) {
        DfaBuild build;
        build.problem = automatonProblem(grammar);
        return build;
    }
    if (const std::size_t states = automatonStateCount(grammar); states > NfaStateLimit) {
        DfaBuild build;
        build.problem = {ConversionProblemKind::ChainTooLong, NfaStateLimit, states};
        return build;
    }
    DfaBuild build = determinize(grammarAutomaton(grammar, *reading));
    build.dfa.reading = *reading;
    return build;
}

DfaBuild determinize(const Nfa &nfa, SetNames naming) {
    DfaBuild build;
    Dfa &dfa = build.dfa;
    dfa.alphabet = nfa.alphabet;
    const std::size_t width = dfa.alphabet.size();
    std::array<int, 26> symbolOf{};
    symbolOf.fill(-1);
    for (std::size_t s = 0; s < width; ++s)
        symbolOf[static_cast<std::size_t>(dfa.alphabet[s] - 'a')] = static_cast<int>(s);

    std::vector<char> inSet(nfa.names.size(), 0);
    std::size_t members = 0;
    std::map<std::vector<int>, int> idOf;
    std::vector<std::vector<int>> sets;
    const auto addState = [&](std::vector<int> set) {
        const auto [it, fresh] = idOf.try_emplace(set, static_cast<int>(sets.size()));
        if (fresh) {
            bool accepting = false;
            for (const int x : set)
                accepting = accepting || nfa.accepting[static_cast<std::size_t>(x)] != 0;
            std::vector<std::string> &members = dfa.members.emplace_back();
            if (naming == SetNames::Members) {
                dfa.names.push_back(setName(nfa, set));
                for (const int x : set)
                    members.push_back(nfa.names[static_cast<std::size_t>(x)]);
            } else {
                dfa.names.push_back('q' + std::to_string(sets.size()));
            }
            dfa.accepting.push_back(accepting ? 1 : 0);
            dfa.moves.resize(dfa.moves.size() + width, -1);
            sets.push_back(std::move(set));
        }
        return it->second;
    };

    std::vector<int> first{nfa.start};
    inSet[static_cast<std::size_t>(nfa.start)] = 1;
    closeOver(nfa, first, inSet);
    members = first.size();
    addState(std::move(first));
    std::vector<std::vector<int>> targets(width);
    for (std::size_t state = 0; state < sets.size(); ++state) {
        for (std::vector<int> &t : targets)
            t.clear();
        for (const int x : sets[state]) {
            for (const auto &[letter, to] : nfa.moves[static_cast<std::size_t>(x)]) {
                if (letter != 0)
                    targets[static_cast<std::size_t>(
                                symbolOf[static_cast<std::size_t>(letter - 'a')])]
                        .push_back(to);
            }
        }
        // Symbols in alphabetical order: the states come out numbered breadth-first.
        for (std::size_t s = 0; s < width; ++s) {
            std::vector<int> set = targets[s];
            if (set.empty())
                continue;
            std::sort(set.begin(), set.end());
            set.erase(std::unique(set.begin(), set.end()), set.end());
            for (const int x : set)
                inSet[static_cast<std::size_t>(x)] = 1;
            closeOver(nfa, set, inSet);
            if (!idOf.contains(set)) {
                members += set.size();
                if (sets.size() >= DfaStateLimit || members > DfaMemberLimit) {
                    build.problem = sets.size() >= DfaStateLimit
                                        ? ConversionProblem{ConversionProblemKind::TooManyStates,
                                                            DfaStateLimit, 0}
                                        : ConversionProblem{ConversionProblemKind::SetsTooLarge,
                                                            DfaMemberLimit, 0};
                    build.dfa = Dfa{};
                    return build;
                }
            }
            dfa.moves[state * width + s] = addState(std::move(set));
        }
    }
    return build;
}

namespace {

// Hopcroft's partition refinement over states 0..n-1 with a total move function.
class Refinement {
public:
    Refinement(int n, std::size_t width, const std::vector<int> &moves,
               const std::vector<char> &accepting)
        : m_width(width), m_elements(static_cast<std::size_t>(n)),
          m_location(static_cast<std::size_t>(n)), m_block(static_cast<std::size_t>(n)),
          m_predecessors(width * static_cast<std::size_t>(n)) {
        for (int s = 0; s < n; ++s) {
            for (std::size_t c = 0; c < width; ++c) {
                const int t = moves[static_cast<std::size_t>(s) * width + c];
                m_predecessors[c * static_cast<std::size_t>(n) + static_cast<std::size_t>(t)]
                    .push_back(s);
            }
        }
        m_n = static_cast<std::size_t>(n);
        // Accepting states first, then the others: one or two blocks.
        std::vector<int> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::stable_partition(order.begin(), order.end(),
                              [&](int s) { return accepting[static_cast<std::size_t>(s)] != 0; });
        const std::size_t acceptingCount = static_cast<std::size_t>(
            std::count_if(accepting.begin(), accepting.end(), [](char a) { return a != 0; }));
        for (std::size_t k = 0; k < order.size(); ++k) {
            m_elements[k] = order[k];
            m_location[static_cast<std::size_t>(order[k])] = k;
        }
        if (acceptingCount > 0)
            addBlock(0, acceptingCount);
        if (acceptingCount < m_n)
            addBlock(acceptingCount, m_n);
        // Splitting by either block is enough once the other is refined by it too.
        const std::size_t smaller =
            m_blocks.size() == 2 && size(1) < size(0) ? std::size_t{1} : std::size_t{0};
        if (!m_blocks.empty()) {
            for (std::size_t c = 0; c < width; ++c)
                push(smaller, c);
        }
    }

    void run() {
        std::vector<int> splitter;
        std::vector<std::size_t> touched;
        while (!m_work.empty()) {
            const auto [block, c] = m_work.back();
            m_work.pop_back();
            m_waiting[block * m_width + c] = 0;
            splitter.assign(m_elements.begin() + static_cast<std::ptrdiff_t>(m_blocks[block].first),
                            m_elements.begin() + static_cast<std::ptrdiff_t>(m_blocks[block].end));
            touched.clear();
            for (const int t : splitter) {
                for (const int s : m_predecessors[c * m_n + static_cast<std::size_t>(t)])
                    mark(s, touched);
            }
            for (const std::size_t b : touched)
                split(b);
        }
    }

    int blockOf(int state) const {
        return static_cast<int>(m_block[static_cast<std::size_t>(state)]);
    }
    std::size_t blockCount() const { return m_blocks.size(); }

private:
    struct Block {
        std::size_t first;
        std::size_t end;
        std::size_t marked; // elements [first, marked) are marked
    };

    std::size_t size(std::size_t b) const { return m_blocks[b].end - m_blocks[b].first; }

    void addBlock(std::size_t first, std::size_t end) {
        const std::size_t b = m_blocks.size();
        m_blocks.push_back({first, end, first});
        m_waiting.resize(m_waiting.size() + m_width, 0);
        for (std::size_t k = first; k < end; ++k)
            m_block[static_cast<std::size_t>(m_elements[k])] = b;
    }

    void push(std::size_t block, std::size_t c) {
        if (m_waiting[block * m_width + c])
            return;
        m_waiting[block * m_width + c] = 1;
        m_work.push_back({block, c});
    }

    void mark(int s, std::vector<std::size_t> &touched) {
        const std::size_t b = m_block[static_cast<std::size_t>(s)];
        Block &block = m_blocks[b];
        const std::size_t at = m_location[static_cast<std::size_t>(s)];
        if (at < block.marked)
            return;
        if (block.marked == block.first)
            touched.push_back(b);
        swapElements(at, block.marked);
        ++block.marked;
    }

    void swapElements(std::size_t i, std::size_t j) {
        std::swap(m_elements[i], m_elements[j]);
        m_location[static_cast<std::size_t>(m_elements[i])] = i;
        m_location[static_cast<std::size_t>(m_elements[j])] = j;
    }

    void split(std::size_t b) {
        const std::size_t first = m_blocks[b].first;
        const std::size_t marked = m_blocks[b].marked;
        const std::size_t end = m_blocks[b].end;
        m_blocks[b].marked = first;
        if (marked == end)
            return;
        // The marked part becomes a new block; the old one keeps the rest.
        m_blocks[b].first = marked;
        m_blocks[b].marked = marked;
        addBlock(first, marked);
        const std::size_t fresh = m_blocks.size() - 1;
        const std::size_t smaller = size(fresh) <= size(b) ? fresh : b;
        for (std::size_t c = 0; c < m_width; ++c)
            push(m_waiting[b * m_width + c] ? fresh : smaller, c);
    }

    std::size_t m_width;
    std::size_t m_n = 0;
    std::vector<int> m_elements;
    std::vector<std::size_t> m_location;
    std::vector<std::size_t> m_block;
    std::vector<std::vector<int>> m_predecessors;
    std::vector<Block> m_blocks;
    std::vector<char> m_waiting;
    std::vector<std::pair<std::size_t, std::size_t>> m_work;
};

} // namespace

Dfa minimizeDfa(const Dfa &dfa) {
    Dfa minimal;
    minimal.reading = dfa.reading;
    minimal.alphabet = dfa.alphabet;
    const std::size_t width = dfa.alphabet.size();
    const int n = dfa.size();
    if (n == 0)
        return minimal;

    // The completed automaton: state n is the dead state, which every missing move enters.
    const int dead = n;
    std::vector<int> moves(static_cast<std::size_t>(n + 1) * width, dead);
    for (std::size_t k = 0; k < dfa.moves.size(); ++k) {
        if (dfa.moves[k] >= 0)
            moves[k] = dfa.moves[k];
    }
    std::vector<char> accepting = dfa.accepting;
    accepting.push_back(0);
    Refinement refinement(n + 1, width, moves, accepting);
    refinement.run();

    // One state for each class reached from the start's, breadth-first, symbols in order.
    const int deadClass = refinement.blockOf(dead);
    const int startClass = refinement.blockOf(0);
    std::vector<int> number(refinement.blockCount(), -1);
    std::vector<int> representative;
    number[static_cast<std::size_t>(startClass)] = 0;
    representative.push_back(0);
    for (std::size_t k = 0; k < representative.size(); ++k) {
        for (std::size_t c = 0; c < width && startClass != deadClass; ++c) {
            const int t = moves[static_cast<std::size_t>(representative[k]) * width + c];
            const int cls = refinement.blockOf(t);
            if (cls == deadClass || number[static_cast<std::size_t>(cls)] >= 0)
                continue;
            number[static_cast<std::size_t>(cls)] = static_cast<int>(representative.size());
            representative.push_back(t);
        }
    }
    const std::size_t count = representative.size();
    minimal.moves.assign(count * width, -1);
    minimal.members.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const int s = representative[k];
        minimal.names.push_back("q" + std::to_string(k));
        minimal.accepting.push_back(accepting[static_cast<std::size_t>(s)]);
        for (std::size_t c = 0; c < width && startClass != deadClass; ++c) {
            const int cls = refinement.blockOf(moves[static_cast<std::size_t>(s) * width + c]);
            if (cls != deadClass)
                minimal.moves[k * width + c] = number[static_cast<std::size_t>(cls)];
        }
    }
    for (int s = 0; s < n; ++s) {
        const int k = number[static_cast<std::size_t>(refinement.blockOf(s))];
        if (k >= 0)
            minimal.members[static_cast<std::size_t>(k)].push_back(
                dfa.names[static_cast<std::size_t>(s)]);
    }
    return minimal;
}

void dfaTables(const Dfa &dfa, StateTable &states, TransitionTable &transitions) {
    transitions.reset();
    states.setRowCount(dfa.size());
    for (int row = 0; row < dfa.size(); ++row) {
        states.setCell(ColIndex, row, std::to_string(row));
        states.setCell(ColName, row, dfa.names[static_cast<std::size_t>(row)]);
        states.setCell(ColX, row, "");
        states.setCell(ColY, row, "");
        states.setCell(ColKind, row,
                       dfa.accepting[static_cast<std::size_t>(row)] ? AcceptingKind
                                                                    : NonAcceptingKind);
    }
    std::vector<int> ids;
    ids.reserve(dfa.names.size());
    for (const std::string &name : dfa.names)
        ids.push_back(transitions.intern(name));
    for (int s = 0; s < dfa.size(); ++s) {
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(s, c);
            if (t >= 0)
                transitions.add(ids[static_cast<std::size_t>(s)],
                                std::string_view(&dfa.alphabet[c], 1),
                                ids[static_cast<std::size_t>(t)]);
        }
    }
}

} // namespace rgfa
