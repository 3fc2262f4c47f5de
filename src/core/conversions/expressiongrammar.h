#pragma once

#include "dfa.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! What is wrong with the text of a regular expression.
enum class ExpressionErrorKind {
    None,
    Empty,               //!< there is no expression at all
    UnexpectedCharacter, //!< `found` is no letter a-z, operator, parenthesis, "ε" or "∅"
    NothingToRepeat,     //!< `found` ("*", "+" or "?") follows no expression
    EmptyAlternative,    //!< a "|" or a parenthesis with nothing on one side
    Unclosed,            //!< the "(" at `column` is never closed
    Unopened,            //!< the ")" at `column` closes nothing
};

//! A syntax error at a 1-based column, counted in characters (not bytes).
struct ExpressionError {
    ExpressionErrorKind kind = ExpressionErrorKind::None;
    std::size_t column = 0;
    std::string found; //!< the character there, in UTF-8; empty at the end of the text

    explicit operator bool() const { return kind != ExpressionErrorKind::None; }
};

//! A regular expression turned into a grammar, or the reason it is not.
struct ExpressionGrammar {
    ExpressionError error;          //!< the text does not read
    ConversionProblem problem;      //!< it reads, but goes past a limit
    Dfa minimal;                    //!< the minimal automaton of the expression
    std::vector<std::string> lines; //!< the minimal automaton's equivalent grammar
};

//! Reads a regular expression in UTF-8 ("|" union, "*" star, "+" one or more, "?" optional,
//! juxtaposition, parentheses, "ε" the empty word, "∅" the empty language, letters a to z;
//! spaces are passed over) and gives the equivalent grammar of its minimal automaton. Bounded
//! by ExpressionLengthLimit characters, DfaStateLimit states and GrammarStateLimit
//! nonterminals.
ExpressionGrammar grammarOfExpression(std::string_view text);

} // namespace rgfa
