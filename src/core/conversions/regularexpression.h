#pragma once

#include "dfa.h"

#include <cstddef>
#include <string>

namespace rgfa {

struct EliminationRecord;

//! A regular expression longer than this many characters is not shown.
inline constexpr std::size_t ExpressionLengthLimit = 20000;

//! A regular expression in UTF-8: "|" for union, "*" for the star, juxtaposition for
//! concatenation, parentheses, "ε" for the empty word and "∅" for the empty language; or the
//! reason there is none.
struct ExpressionBuild {
    std::string text;
    std::size_t length = 0; //!< in characters
    ConversionProblem problem;
};

//! The language of an automaton as a regular expression, by state elimination with the usual
//! simplifications. Stops once an expression grows past ExpressionLengthLimit characters. With
//! a `record`, the generalised automaton is written into it before the first elimination and
//! after each.
ExpressionBuild regularExpression(const Dfa &dfa, EliminationRecord *record = nullptr);

} // namespace rgfa
