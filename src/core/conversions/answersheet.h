#pragma once

#include "analysis/grammar.h"
#include "dfa.h"
#include "regularexpression.h"
#include "steps.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! Returns the automaton as a table, one state a row: "->" marks the start, "*" an accepting
//! state and "-" a missing move; columns are separated by tabs. With a `membersHeader`, a last
//! column under it lists the states of the subset construction each state stands for.
std::string dfaTableText(const Dfa &dfa, std::string_view membersHeader = {});

//! Up to `count` words the automaton accepts and up to `count` it rejects, each list in
//! order of length and then alphabetically among the words this search meets ("" is the
//! empty word). Fewer are given only when the language (or its complement over the alphabet)
//! holds fewer, or none of them is short enough to be met.
struct SampleWords {
    std::vector<std::string> in;
    std::vector<std::string> out;
};
SampleWords sampleWords(const Dfa &dfa, std::size_t count);

//! What the answers to an exercise on a grammar state: its N, T and S fields, its minimal
//! automaton with the work that made it (the subset construction and the rounds of
//! minimisation), a regular expression and a few words in its language and outside it. When the
//! grammar has no automaton (`problem`), the words are checked on the grammar itself.
struct AnswerSheet {
    GrammarFields fields;
    ConversionProblem problem;
    Dfa dfa;
    SubsetRecord subset;
    MinimisationRecord rounds;
    Dfa minimal;
    ExpressionBuild expression;
    SampleWords words;
};

//! Works out the answers for a grammar, three words each way.
AnswerSheet answerSheet(const GrammarLines &lines);

} // namespace rgfa
