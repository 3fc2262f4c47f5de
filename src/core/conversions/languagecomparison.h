#pragma once

#include "dfa.h"
#include "expressiongrammar.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! How the languages of two automata compare.
struct LanguageComparison {
    bool equal = true;
    std::string word;   //!< not equal: the shortest word in one language only, least of those
    int acceptedBy = 0; //!< not equal: 0 when the first automaton accepts `word`, 1 the second
};

//! Compares two automata over the union of their alphabets by a breadth-first search of their
//! product, symbols in alphabetical order, so the word found is the shortest, then the least.
LanguageComparison compareLanguages(const Dfa &first, const Dfa &second);

//! The length bound of a grade unless one is given.
inline constexpr std::size_t DefaultGradeLength = 10;
//! The longest length bound a grade counts to: the words of every length up to it are counted
//! exactly in 128 bits, 26 letters to the 25th power being below 2^118.
inline constexpr std::size_t GradeLengthLimit = 25;
//! How many words of each kind a grade names.
inline constexpr std::size_t GradeWordCount = 3;

//! A submission's language graded against a key's.
struct LanguageGrade {
    bool equal = true;
    //! Words the submission accepts and the key does not, shortest first, then alphabetically;
    //! at most GradeWordCount ("" is the empty word).
    std::vector<std::string> extra;
    //! Words the key accepts and the submission does not, in the same order.
    std::vector<std::string> missing;
    //! 0 to 100: the mean over the lengths n = 0 .. `length` of the share of the words of
    //! length n in either language that are in both (1 where neither has one), times 100 and
    //! rounded down; at most 99 when the languages differ.
    int score = 100;
    std::size_t length = DefaultGradeLength;
};

//! Grades `submission` against `key` over the union of their alphabets, counting the words of
//! each length on the product of the two automata, never by listing them. Throws
//! std::invalid_argument for a `length` past GradeLengthLimit, or an alphabet whose words of
//! that length 128 bits cannot count.
LanguageGrade gradeLanguages(const Dfa &key, const Dfa &submission,
                             std::size_t length = DefaultGradeLength);

//! The words of each length up to the bound in the key's language, the submission's, both, and
//! either: what a grade's score is made of, for tests and the curious.
struct LengthCounts {
    std::vector<unsigned long long> key, submission, both, either; //!< saturated at 2^64 - 1
};
LengthCounts countWords(const Dfa &key, const Dfa &submission,
                        std::size_t length = DefaultGradeLength);

//! The language of a text to compare with, or why there is none.
struct TextLanguage {
    std::optional<Dfa> minimal; //!< the minimal automaton of the text's language
    bool empty = false;         //!< the text holds nothing but spaces
    ConversionProblem problem;  //!< the grammar or the expression goes past a limit
    ExpressionError error;      //!< the expression does not read
};

//! Reads a text (UTF-8) as a grammar when it holds "->", one rule a line, and otherwise as a
//! regular expression, and gives its minimal automaton: what a Compare field or a practice
//! link's key holds.
TextLanguage languageOfText(std::string_view text);

//! The minimal automaton written canonically, so that two automata of one language give the
//! same text: the letters that have a move, in order; the states numbered breadth-first from
//! the start, the letters in order; then the accepting states and the moves, one a line.
std::string canonicalText(const Dfa &minimal);

} // namespace rgfa
