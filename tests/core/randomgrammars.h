#pragma once

// The random grammars the conversion tests run over: the generator's, turned to one side.

#include "analysis/grammar.h"
#include "conversions/dfa.h"
#include "generator/generator.h"
#include "generator/randomsequence.h"
#include "words/lineargrammar.h"

#include <functional>
#include <string>
#include <vector>

namespace rgfa::test {

inline std::vector<std::string> alternativesOf(const std::string &line) {
    std::vector<std::string> parts;
    std::string rest = line.substr(3);
    for (std::size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
        parts.push_back(rest.substr(0, bar));
    parts.push_back(rest);
    return parts;
}

// A grammar of the generator, with every alternative turned to one side ("Ba" becomes "aB" for
// a right-linear grammar, "aB" becomes "Ba" for a left-linear one); with `chains`, some
// alternatives get a second terminal, which the automaton reads through a chain state.
inline GrammarLines oneSided(RandomSequence &random, GrammarReading side, bool chains) {
    const int nonterminals = 1 + random.below(8);
    const int terminals = 1 + random.below(4);
    GrammarLines lines;
    for (const std::string &generated : generateGrammar(nonterminals, terminals, random)) {
        std::string line = generated.substr(0, 3);
        for (std::string a : alternativesOf(generated)) {
            if (a.size() == 2 && side == GrammarReading::Right && isNonterminal(a[0]))
                a = {a[1], a[0]};
            if (a.size() == 2 && side == GrammarReading::Left && isTerminal(a[0]))
                a = {a[1], a[0]};
            if (chains && a != "#" && random.below(3) == 0) {
                const char extra = static_cast<char>('a' + random.below(terminals));
                a.insert(isNonterminal(a[0]) ? 1 : 0, 1, extra);
            }
            if (line.size() > 3)
                line += '|';
            line += a;
        }
        lines.push_back(line);
    }
    return lines;
}

// Calls `visit` for every word of up to `longest` letters of `alphabet`, shortest first and in
// alphabetical order within a length.
inline void forEachWord(const std::string &alphabet, std::size_t longest,
                        const std::function<void(const std::string &)> &visit) {
    std::vector<std::string> layer{""};
    for (std::size_t length = 0; length <= longest; ++length) {
        std::vector<std::string> next;
        for (const std::string &w : layer) {
            visit(w);
            if (length < longest) {
                for (const char c : alphabet)
                    next.push_back(w + c);
            }
        }
        layer.swap(next);
    }
}

inline std::string shown(const GrammarLines &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += line + "\\n";
    return text;
}

} // namespace rgfa::test
