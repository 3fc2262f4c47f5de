#pragma once

#include "wordcheck.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! One word of a list, with the answer expected for it, if any.
struct WordEntry {
    std::string word; //!< as written; "#" is the empty word
    std::optional<bool> expected;
};

//! A line of a word list that does not read: its 1-based number and what it holds.
struct WordListError {
    std::size_t line = 0;
    std::string text;
};

//! A list of words read from text.
struct WordList {
    std::vector<WordEntry> entries;
    std::vector<WordListError> errors;
};

//! Reads a list of words: one a line, "#" for the empty word, and an optional tab followed by
//! "yes" or "no"; blank lines are passed over, and so is a "\r" before a line break. A line
//! whose answer is neither, or that has more than one tab, is an error.
WordList readWordList(std::string_view text);

//! Writes a list in the form readWordList() reads.
std::string writeWordList(const std::vector<WordEntry> &entries);

//! One row of a checked list: the answer and, with an expectation, whether it holds.
struct CheckedWord {
    WordCheck check;
    std::optional<bool> pass; //!< a word too long to check fails an expectation
};

//! Checks one word of a list with a grammar made ready for the list.
CheckedWord checkEntry(const WordChecker &checker, const WordEntry &entry);

//! Checks every word of a list against one grammar made ready once.
std::vector<CheckedWord> checkWords(const LinearGrammar &grammar,
                                    const std::vector<WordEntry> &entries);

} // namespace rgfa
