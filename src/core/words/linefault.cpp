/*
 * Explains why a line of grammar text is not read as intended and rewrites the typing slips that
 * can be mended. lineFault() finds a fault by form, running the analysis's own lineKind() and
 * readAlternative() on a one-byte-per-character copy, then prefers a mendable character where that
 * says more. fixedLine() rewrites the same characters that firstFixable() reports, so the two must
 * be changed together. fixedText() and fixableNotes() apply fixedLine() to a whole text and to the
 * lines named by notes.
 */
#include "linefault.h"

#include "lineargrammar.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rgfa {

namespace {

// The spaces outside ASCII become "?" for the analysis, so a line made of them alone is a fault,
// while one of plain spaces and tabs is not.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u2007' || c == U'\u2009' ||
           c == U'\u202F';
}

// Dashes typed for the minus of "->".
bool isDash(char32_t c) {
    return c == U'\u2212' || c == U'\u2013' || c == U'\u2014';
}

// Cyrillic letters that look like Latin ones, with the Latin letter each is taken for.
constexpr std::array<std::pair<char32_t, char32_t>, 27> Lookalikes{{
    {U'А', U'A'}, {U'В', U'B'}, {U'Е', U'E'}, {U'К', U'K'}, {U'М', U'M'}, {U'Н', U'H'},
    {U'О', U'O'}, {U'Р', U'P'}, {U'С', U'C'}, {U'Т', U'T'}, {U'У', U'Y'}, {U'Х', U'X'},
    {U'І', U'I'}, {U'Ј', U'J'}, {U'Ѕ', U'S'}, {U'а', U'a'}, {U'е', U'e'}, {U'о', U'o'},
    {U'р', U'p'}, {U'с', U'c'}, {U'у', U'y'}, {U'х', U'x'}, {U'і', U'i'}, {U'ј', U'j'},
    {U'ѕ', U's'}, {U'һ', U'h'}, {U'ԁ', U'd'},
}};

// Returns 0 when there is no twin, which callers use directly as a condition.
char32_t latinTwin(char32_t c) {
    const auto found = std::find_if(Lookalikes.begin(), Lookalikes.end(),
                                    [c](const auto &pair) { return pair.first == c; });
    return found == Lookalikes.end() ? 0 : found->second;
}

// The first character that the fix rewrites, as a fault.
std::optional<LineFault> firstFixable(std::u32string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        const int column = static_cast<int>(i) + 1;
        if (isSpace(c))
            return LineFault{LineFaultKind::Space, column, std::u32string(1, c), 0};
        if (c == U'→')
            return LineFault{LineFaultKind::Arrow, column, std::u32string(1, c), 0};
        // A dash counts only with ">" right after it; any other dash is left to the form check.
        if (isDash(c) && i + 1 < line.size() && line[i + 1] == U'>')
            return LineFault{LineFaultKind::Arrow, column, std::u32string(line.substr(i, 2)), 0};
        if (c == U'ε')
            return LineFault{LineFaultKind::Epsilon, column, std::u32string(1, c), 0};
        if (const char32_t latin = latinTwin(c))
            return LineFault{LineFaultKind::Lookalike, column, std::u32string(1, c), latin};
    }
    return std::nullopt;
}

// The line as the analysis reads it, one byte a character: anything outside ASCII fits no
// form there, and so does "?".
std::string asBytes(std::u32string_view line) {
    // Keeping one byte for each character makes offsets in the copy valid in the original line,
    // which formFault() relies on for its columns and cuts.
    std::string bytes(line.size(), '?');
    // Without the range test a cast could turn a foreign character into a valid letter: U+0141
    // would be cut down to 0x41, "A".
    std::transform(line.begin(), line.end(), bytes.begin(),
                   [](char32_t c) { return c < 0x80 ? static_cast<char>(c) : '?'; });
    return bytes;
}

// The fault by the form of the line and of its alternatives.
std::optional<LineFault> formFault(std::u32string_view line) {
    const std::string bytes = asBytes(line);
    switch (lineKind(bytes)) {
    case LineKind::Empty:
    case LineKind::Spaces:
        return std::nullopt;
    case LineKind::Other:
        // There is a first character to look at, since an empty line has its own kind.
        if (!isNonterminal(bytes[0]))
            return LineFault{LineFaultKind::LeftSide, 1, std::u32string(1, line[0]), 0};
        // Column 2 is where the arrow should begin; for a line of one character that is just past
        // its end.
        return LineFault{LineFaultKind::NoArrow, 2, {}, 0};
    case LineKind::Rule:
        break;
    }
    // Starts after the three characters of "X->" and stops at the first alternative that is blank
    // or fits no form.
    for (std::size_t from = 3;;) {
        // The min turns npos into the line's length, so the last alternative is cut like the
        // others. After a closing bar `from` equals that length: "S->a|" gives an empty
        // alternative at column 6.
        const std::size_t bar = std::min(bytes.find('|', from), bytes.size());
        const Alternative a = readAlternative(std::string_view(bytes).substr(from, bar - from));
        const int column = static_cast<int>(from) + 1;
        if (a.form == AlternativeForm::Blank)
            return LineFault{LineFaultKind::EmptyAlternative, column, {}, 0};
        if (a.form == AlternativeForm::Misfit)
            return LineFault{LineFaultKind::Misfit, column,
                             std::u32string(line.substr(from, bar - from)), 0};
        if (bar == bytes.size())
            return std::nullopt;
        from = bar + 1;
    }
}

} // namespace

std::optional<LineFault> lineFault(std::u32string_view line) {
    std::optional<LineFault> form = formFault(line);
    if (!form)
        return std::nullopt;
    // A character the fix knows names the fault better than "no arrow" or "fits no form"; a
    // wrong left side or an empty alternative before it is the fault itself.
    const std::optional<LineFault> fixable = firstFixable(line);
    // In "S->a b" the misfit starts at column 4 and the space is at column 5, yet the space is
    // reported because a misfit is vague. In "S->|ε" the empty alternative at column 4 stands, as
    // the "ε" comes after it.
    const bool vague = form->kind == LineFaultKind::NoArrow || form->kind == LineFaultKind::Misfit;
    if (fixable && (vague || fixable->column <= form->column))
        return fixable;
    return form;
}

std::u32string fixedLine(std::u32string_view line) {
    std::u32string fixed;
    fixed.reserve(line.size() + 1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        // Spaces go wherever they stand, so "S -> a b" becomes "S->ab".
        if (isSpace(c))
            continue;
        if (c == U'→') {
            fixed += U"->";
        } else if (isDash(c) && i + 1 < line.size() && line[i + 1] == U'>') {
            fixed += U"->";
            // Skips the ">" already written as part of the arrow; otherwise it would appear twice.
            ++i;
        } else if (c == U'ε') {
            fixed += U'#';
        } else if (const char32_t latin = latinTwin(c)) {
            fixed += latin;
        } else {
            fixed += c;
        }
    }
    // Only the start of the line has to be right: "S → aBc" becomes "S->aBc" although that
    // alternative still fits no form. A line of spaces alone would end up empty, which is no rule,
    // so it is returned unchanged.
    if (lineKind(asBytes(fixed)) != LineKind::Rule)
        return std::u32string(line);
    return fixed;
}

// Each "\n" is put back where it was, so line numbers stay the same; a text ending in "\n"
// finishes with an empty last line.
std::u32string fixedText(std::u32string_view text) {
    std::u32string fixed;
    fixed.reserve(text.size());
    for (;;) {
        const std::size_t end = text.find(U'\n');
        fixed += fixedLine(text.substr(0, end));
        if (end == std::u32string_view::npos)
            return fixed;
        fixed += U'\n';
        text.remove_prefix(end + 1);
    }
}

bool fixableNotes(const std::vector<GrammarNote> &notes, std::size_t most,
                  const std::function<std::u32string(int line)> &lineText) {
    // The min keeps the end iterator within the list when there are fewer than `most` notes.
    const auto shown = notes.begin() + static_cast<std::ptrdiff_t>(std::min(notes.size(), most));
    return std::any_of(notes.begin(), shown, [&](const GrammarNote &note) {
        if (note.line <= 0)
            return false;
        const std::u32string line = lineText(note.line);
        return fixedLine(line) != line;
    });
}

} // namespace rgfa
