/*
 * Turns an automaton into right-linear rule lines, and decides whether two automata accept the
 * same language, giving a word that tells them apart when they do not. The two jobs share no
 * state. In both a negative move means no transition: the grammar writes no alternative for it,
 * while the comparison follows it into a dead state. The comparison walks pairs of states in a
 * growing queue and rebuilds its word from the parent links stored there.
 */
#include "dfagrammar.h"

#include <algorithm>

namespace rgfa {

GrammarBuild equivalentGrammar(const Dfa &dfa) {
    GrammarBuild build;
    const std::size_t count = static_cast<std::size_t>(dfa.size());
    if (count > GrammarStateLimit) {
        build.problem = {ConversionProblemKind::TooManyNonterminals, GrammarStateLimit, count};
        return build;
    }
    // The early return above keeps this inside the alphabet: state 0 gives A and state 25, the
    // highest possible here, gives Z.
    const auto letter = [](int state) { return static_cast<char>('A' + state); };
    for (int s = 0; s < dfa.size(); ++s) {
        std::string line{letter(s), '-', '>'};
        // Anything past these three characters is an alternative, so comparing with this length
        // tells whether a bar is due: an accepting state 0 with a to itself and b to state 1 gives
        // A->aA|bB|#.
        const std::size_t head = line.size();
        for (std::size_t c = 0; c < dfa.alphabet.size(); ++c) {
            const int t = dfa.move(s, c);
            if (t < 0)
                continue;
            if (line.size() > head)
                line += '|';
            line += dfa.alphabet[c];
            line += letter(t);
        }
        if (dfa.accepting[static_cast<std::size_t>(s)]) {
            if (line.size() > head)
                line += '|';
            line += '#';
        }
        // Only the empty language has a state without moves that does not accept: a rule
        // that derives no word keeps the grammar readable.
        if (line.size() == head)
            line += letter(s);
        build.lines.push_back(std::move(line));
    }
    return build;
}

LanguageComparison compareLanguages(const Dfa &first, const Dfa &second) {
    LanguageComparison result;
    std::string alphabet = first.alphabet + second.alphabet;
    std::sort(alphabet.begin(), alphabet.end());
    alphabet.erase(std::unique(alphabet.begin(), alphabet.end()), alphabet.end());
    const auto symbolsOf = [&](const Dfa &dfa) {
        std::vector<int> symbols;
        for (const char c : alphabet) {
            const std::size_t at = dfa.alphabet.find(c);
            symbols.push_back(at == std::string::npos ? -1 : static_cast<int>(at));
        }
        return symbols;
    };
    const std::vector<int> firstSymbol = symbolsOf(first);
    const std::vector<int> secondSymbol = symbolsOf(second);

    // A pair of states, -1 standing for the dead state; an automaton without states is dead
    // from the start.
    const std::size_t width = static_cast<std::size_t>(second.size()) + 1;
    // Adding 1 makes room for -1: with two states in the second automaton the width is 3, so
    // (-1,-1) is 0 and (0,1) is 1*3+2 = 5.
    const auto pairId = [&](int a, int b) {
        return static_cast<std::size_t>(a + 1) * width + static_cast<std::size_t>(b + 1);
    };
    const auto accepts = [](const Dfa &dfa, int s) {
        return s >= 0 && dfa.accepting[static_cast<std::size_t>(s)] != 0;
    };
    const auto step = [](const Dfa &dfa, const std::vector<int> &symbol, int s, std::size_t c) {
        return s < 0 || symbol[c] < 0 ? -1 : dfa.move(s, static_cast<std::size_t>(symbol[c]));
    };

    struct Visit {
        int a;
        int b;
        std::size_t parent;
        char letter;
    };
    std::vector<char> seen(static_cast<std::size_t>(first.size() + 1) * width, 0);
    std::vector<Visit> queue;
    const int a0 = first.size() > 0 ? 0 : -1;
    const int b0 = second.size() > 0 ? 0 : -1;
    queue.push_back({a0, b0, 0, 0});
    seen[pairId(a0, b0)] = 1;
    // Pairs are met in the order of their shortest, then least, words: the first pair that
    // disagrees gives the answer.
    for (std::size_t k = 0; k < queue.size(); ++k) {
        // A copy, because push_back below may move the queue's storage.
        const Visit v = queue[k];
        if (accepts(first, v.a) != accepts(second, v.b)) {
            result.equal = false;
            result.acceptedBy = accepts(first, v.a) ? 0 : 1;
            // Entry 0 is the start pair and has no letter; if that pair already disagrees, the
            // word stays empty.
            for (std::size_t at = k; at != 0; at = queue[at].parent)
                result.word += queue[at].letter;
            std::reverse(result.word.begin(), result.word.end());
            return result;
        }
        for (std::size_t c = 0; c < alphabet.size(); ++c) {
            const int a = step(first, firstSymbol, v.a, c);
            const int b = step(second, secondSymbol, v.b, c);
            // Two dead states agree on every further word, so there is nothing to explore behind
            // them.
            if ((a < 0 && b < 0) || seen[pairId(a, b)])
                continue;
            seen[pairId(a, b)] = 1;
            queue.push_back({a, b, k, alphabet[c]});
        }
    }
    return result;
}

} // namespace rgfa
