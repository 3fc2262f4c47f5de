/*
 * Turns text into word entries and back, and runs entries through a WordChecker. checkWords()
 * prepares one checker for the whole list, and checkEntry() sets each verdict against the expected
 * answer. The overload that returns a vector collects, in list order, the rows the callback
 * overload hands out.
 */
#include "wordlist.h"

#include <algorithm>

namespace rgfa {

WordList readWordList(std::string_view text) {
    WordList list;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // Counted before blank lines are skipped, so an error names the line's place in the whole
    // text.
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a last line break `end` is npos, and npos + 1 would wrap to 0 and read the same
        // text forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        WordEntry entry;
        const std::size_t tab = line.find('\t');
        entry.word = std::string(line.substr(0, tab));
        if (tab != std::string_view::npos) {
            const std::string_view answer = line.substr(tab + 1);
            // The answer is all that follows the first tab: "ab\tyes\tno" gives "yes\tno", and
            // "ab\t" an empty answer, both errors.
            if (answer == "yes") {
                entry.expected = true;
            } else if (answer == "no") {
                entry.expected = false;
            } else {
                list.errors.push_back({number, std::string(line)});
                continue;
            }
        }
        list.entries.push_back(std::move(entry));
    }
    return list;
}

std::string writeWordList(const std::vector<WordEntry> &entries) {
    std::string text;
    for (const WordEntry &entry : entries) {
        // Left empty, a word without an answer would make a blank line, which readWordList()
        // skips.
        text += entry.word.empty() ? std::string("#") : entry.word;
        if (entry.expected)
            text += *entry.expected ? "\tyes" : "\tno";
        text += '\n';
    }
    return text;
}

CheckedWord checkEntry(const WordChecker &checker, const WordEntry &entry) {
    CheckedWord checked;
    checked.check = checker.check(entry.word);
    // Without the TooLong test, an expected "no" would pass on a word that was never decided.
    if (entry.expected)
        checked.pass = checked.check.verdict != Verdict::TooLong &&
                       (checked.check.verdict == Verdict::Derived) == *entry.expected;
    return checked;
}

void checkWords(const LinearGrammar &grammar, const std::vector<WordEntry> &entries,
                const std::function<void(std::size_t index, CheckedWord row)> &row) {
    // A word's bytes are at least as many as its letters.
    std::size_t longest = 0;
    for (const WordEntry &entry : entries)
        longest = std::max(longest, entry.word.size());
    const WordChecker checker(grammar, CheckMethod::Automatic, longest, CheckDetail::Row);
    for (std::size_t k = 0; k < entries.size(); ++k)
        row(k, checkEntry(checker, entries[k]));
}

std::vector<CheckedWord> checkWords(const LinearGrammar &grammar,
                                    const std::vector<WordEntry> &entries) {
    std::vector<CheckedWord> rows;
    rows.reserve(entries.size());
    checkWords(grammar, entries,
               [&](std::size_t, CheckedWord checked) { rows.push_back(std::move(checked)); });
    return rows;
}

} // namespace rgfa
