#pragma once

#include "analysis/grammar.h"

#include <string>

namespace rgfa::test {

//! A right-linear grammar of (a|b)*a(a|b)^k, whose minimal automaton has 2^(k+1) states.
inline GrammarLines blowUpGrammar(int k) {
    GrammarLines lines{"S->aS|bS|aA"};
    for (int i = 1; i <= k; ++i) {
        const char from = static_cast<char>('A' + i - 1);
        const char to = static_cast<char>('A' + i);
        lines.push_back(std::string{from, '-', '>', 'a', to, '|', 'b', to});
    }
    lines.push_back(std::string{static_cast<char>('A' + k), '-', '>', '#'});
    return lines;
}

} // namespace rgfa::test
