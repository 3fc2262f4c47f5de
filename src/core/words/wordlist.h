#pragma once

#include "wordcheck.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! One word of a list, with the answer expected for it, if any.
struct WordEntry {
    std::string word; //!< as written, UTF-8; "#" and "ε" are the empty word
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

//! Reads a list of words from UTF-8 text (a list file's bytes made so by wordListText): one a
//! line, "#" or "ε" for the empty word, and an optional tab followed by "yes" or "no"; a
//! byte-order mark at the start, blank lines and a "\r" before a line break are passed over. A
//! line whose answer is neither, or that has more than one tab, is an error.
WordList readWordList(std::string_view text);

//! Writes a list in the form readWordList() reads, as UTF-8.
std::string writeWordList(const std::vector<WordEntry> &entries);

//! One row of a checked list: the answer as a row shows it (CheckDetail::Row) and, with an
//! expectation, whether it holds.
struct CheckedWord {
    WordCheck check;
    std::optional<bool> pass; //!< a word too long to check fails an expectation
};

//! Checks one word of a list with a grammar made ready for the list (CheckDetail::Row).
CheckedWord checkEntry(const WordChecker &checker, const WordEntry &entry);

//! Checks every word of a list against one grammar made ready once, handing each row to `row`
//! as soon as it is made, so that a list of millions of words is never held checked.
void checkWords(const LinearGrammar &grammar, const std::vector<WordEntry> &entries,
                const std::function<void(std::size_t index, CheckedWord row)> &row);

//! Checks every word of a list against one grammar made ready once.
std::vector<CheckedWord> checkWords(const LinearGrammar &grammar,
                                    const std::vector<WordEntry> &entries);

} // namespace rgfa
