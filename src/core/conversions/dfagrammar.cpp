#include "dfagrammar.h"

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

} // namespace rgfa
