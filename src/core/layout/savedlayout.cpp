/*
 * Turns state positions, picture size and symbol renamings into a short line-based text and back,
 * and moves positions between that text's form and a state table. When saving, captureLayout
 * collects the table's cells and layoutText writes them; when loading, readLayoutText parses the
 * text, layoutFit compares the result with the current table, and applyLayout fills in the cells.
 * Reading goes strictly forward through one line cursor, and the first line that breaks the form
 * ends it with an issue and no layout. Positions pass the same bounds check on capture and on
 * reading.
 */
#include "layout/savedlayout.h"

#include "layout/picturesize.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>

namespace rgfa {

namespace {

// The lines of a text, each without its LF or CR LF.
class Lines {
public:
    explicit Lines(std::string_view text) : m_text(text) {}

    // Gives the next line as a view into the text, so the text must outlive it. A final LF starts
    // no extra line: for "a\n" the cursor moves to 2, the size, and the next call returns false.
    // That failing call leaves number() at the last line given.
    bool next(std::string_view &line) {
        if (m_at >= m_text.size())
            return false;
        // Without another LF, find returns npos, which min turns into the end of the text.
        const std::size_t end = std::min(m_text.find('\n', m_at), m_text.size());
        line = m_text.substr(m_at, end - m_at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_at = end + 1;
        ++m_number;
        return true;
    }
    int number() const { return m_number; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    int m_number = 0;
};

// The words of a line, split at single spaces: the writer puts one between words, and a
// reader that allowed more would take text that no writer made.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t space = line.find(' ', at);
        // At the last word space is npos, and substr cuts the oversized length down to what is
        // left. Two spaces in a row or one at the end give an empty word, so "A  35 35" has four
        // parts and fails the callers' count; an empty line gives one empty word.
        out.push_back(line.substr(at, space - at));
        if (space == std::string_view::npos)
            return out;
        at = space + 1;
    }
}

// Parses the whole of `text` as a decimal integer within low to high, both included. Empty text,
// "12x", "+5" and a value too large for int all give nothing.
std::optional<int> number(std::string_view text, int low, int high) {
    // from_chars takes a leading "-" but no "+", and nothing may follow the digits.
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// A state's name is one word of visible ASCII: the analysis names states by one letter or "#".
bool isName(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
}

LayoutReading badLine(int line) {
    LayoutReading reading;
    reading.issue.kind = LayoutIssue::Kind::BadLine;
    reading.issue.line = line;
    return reading;
}

} // namespace

// The cast matters where char is signed: the bytes of a UTF-8 character above ASCII would be
// negative there and fail the comparison with the space.
bool isKeptSymbol(std::string_view symbol) {
    return !symbol.empty() && std::all_of(symbol.begin(), symbol.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > ' ' && byte != 127;
    });
}

// Words are joined by exactly one space because the reader splits at single spaces. One state A at
// 35, 35 in a 284 by 284 picture gives the header, "size 284 284", "states 1" and "A 35 35", each
// on its own line.
std::string layoutText(const SavedLayout &layout) {
    std::string text(LayoutHeader);
    text += "\nsize " + std::to_string(layout.width) + ' ' + std::to_string(layout.height);
    text += "\nstates " + std::to_string(layout.places.size()) + '\n';
    for (const SavedLayout::Place &place : layout.places)
        text += place.name + ' ' + std::to_string(place.x) + ' ' + std::to_string(place.y) + '\n';
    // Only an imported grammar has them: every other layout stays the text older versions read.
    if (!layout.symbols.empty()) {
        text += "symbols " + std::to_string(layout.symbols.size()) + '\n';
        for (const SymbolRenaming &renaming : layout.symbols)
            text += std::string(1, renaming.letter) + ' ' + renaming.symbol + '\n';
    }
    return text;
}

LayoutReading readLayoutText(std::string_view text) {
    Lines lines(text);
    std::string_view line;
    if (!lines.next(line) || line != LayoutHeader) {
        LayoutReading reading;
        reading.issue.kind = LayoutIssue::Kind::NotALayout;
        return reading;
    }
    SavedLayout layout;
    if (!lines.next(line))
        return badLine(2);
    std::vector<std::string_view> parts = words(line);
    std::optional<int> width, height;
    if (parts.size() == 3 && parts[0] == "size") {
        width = number(parts[1], MinPictureSide, MaxPictureSide);
        height = number(parts[2], MinPictureSide, MaxPictureSide);
    }
    if (!width || !height)
        return badLine(lines.number());
    layout.width = *width;
    layout.height = *height;

    if (!lines.next(line))
        return badLine(3);
    parts = words(line);
    // A StateTable has at least one row, the final state.
    const std::optional<int> count = parts.size() == 2 && parts[0] == "states"
                                         ? number(parts[1], 1, std::numeric_limits<int>::max())
                                         : std::nullopt;
    if (!count)
        return badLine(lines.number());
    // The count is not trusted for the reservation: each state takes at least six bytes.
    layout.places.reserve(std::min<std::size_t>(static_cast<std::size_t>(*count), text.size() / 6));

    // An empty line counts as the end of the states, like the end of the text: "states 5" followed
    // by three state lines gives expected 5 and found 3. A line that is present but malformed is a
    // BadLine instead.
    while (static_cast<int>(layout.places.size()) < *count) {
        if (!lines.next(line) || line.empty()) {
            LayoutReading reading;
            reading.issue.kind = LayoutIssue::Kind::Partial;
            reading.issue.expected = *count;
            reading.issue.found = static_cast<int>(layout.places.size());
            return reading;
        }
        parts = words(line);
        std::optional<int> x, y;
        if (parts.size() == 3 && isName(parts[0])) {
            x = number(parts[1], -LayoutPositionLimit, LayoutPositionLimit);
            y = number(parts[2], -LayoutPositionLimit, LayoutPositionLimit);
        }
        if (!x || !y)
            return badLine(lines.number());
        // The parts are views into the text, so the name is copied for the layout to own it.
        layout.places.push_back({std::string(parts[0]), *x, *y});
    }
    // The symbols of an imported grammar may follow; after them, only empty lines.
    bool symbolsRead = false;
    // The flag lets one symbols block through: a second "symbols" line, or any other line with
    // content, is a BadLine. A text without the block leaves layout.symbols empty.
    while (lines.next(line)) {
        if (line.empty())
            continue;
        parts = words(line);
        const std::optional<int> symbols =
            !symbolsRead && parts.size() == 2 && parts[0] == "symbols" ? number(parts[1], 1, 26)
                                                                       : std::nullopt;
        if (!symbols)
            return badLine(lines.number());
        symbolsRead = true;
        for (int k = 0; k < *symbols; ++k) {
            // The absent line comes just after the last one read, hence the 1 added.
            if (!lines.next(line))
                return badLine(lines.number() + 1);
            parts = words(line);
            const bool fits = parts.size() == 2 && parts[0].size() == 1 && parts[0][0] >= 'a' &&
                              parts[0][0] <= 'z' && isKeptSymbol(parts[1]);
            const auto repeated = [&](const SymbolRenaming &r) {
                return r.letter == parts[0][0] || r.symbol == parts[1];
            };
            // The order of the test matters: `repeated` reads parts[0][0] and parts[1], which
            // surely exist only once `fits` holds. Letters and symbols must both be unique, so "a
            // 0" followed by "b 0" is refused at the second line.
            if (!fits || std::any_of(layout.symbols.begin(), layout.symbols.end(), repeated))
                return badLine(lines.number());
            layout.symbols.push_back({parts[0][0], std::string(parts[1])});
        }
    }
    return {std::move(layout), {}};
}

// Takes the rows in table order, which layoutFit later relies on. One unusable row gives up the
// whole layout, and an unplaced row is such a one because its empty cell is no number. The symbols
// stay empty, as the table does not hold them.
std::optional<SavedLayout> captureLayout(const StateTable &states, int width, int height) {
    SavedLayout layout;
    layout.width = width;
    layout.height = height;
    layout.places.reserve(static_cast<std::size_t>(states.rowCount()));
    for (int row = 0; row < states.rowCount(); ++row) {
        const std::optional<int> x =
            number(states.x(row), -LayoutPositionLimit, LayoutPositionLimit);
        const std::optional<int> y =
            number(states.y(row), -LayoutPositionLimit, LayoutPositionLimit);
        if (!x || !y || !isName(states.name(row)))
            return std::nullopt;
        layout.places.push_back({std::string(states.name(row)), *x, *y});
    }
    return layout;
}

// Compares names row by row and looks at neither positions nor symbols. A layout of A, B against a
// table of B, A is stale at row 0, with name B and kept A. When the counts differ, row stays -1
// and both names stay empty.
LayoutIssue layoutFit(const SavedLayout &layout, const StateTable &states) {
    LayoutIssue issue;
    const int kept = static_cast<int>(layout.places.size());
    // Another number of states says more than the first name that moved because of it.
    if (kept != states.rowCount()) {
        issue.kind = LayoutIssue::Kind::Stale;
    } else {
        for (int row = 0; row < kept; ++row) {
            if (layout.places[static_cast<std::size_t>(row)].name != states.name(row)) {
                issue.kind = LayoutIssue::Kind::Stale;
                issue.row = row;
                issue.name = states.name(row);
                issue.kept = layout.places[static_cast<std::size_t>(row)].name;
                break;
            }
        }
    }
    if (issue.kind == LayoutIssue::Kind::Stale) {
        issue.expected = states.rowCount();
        issue.found = kept;
    }
    return issue;
}

// Matches by row number alone and checks no names, so call layoutFit first; the smaller of the two
// counts keeps the loop inside both.
void applyLayout(const SavedLayout &layout, StateTable &states) {
    const int rows = std::min(static_cast<int>(layout.places.size()), states.rowCount());
    for (int row = 0; row < rows; ++row) {
        const SavedLayout::Place &place = layout.places[static_cast<std::size_t>(row)];
        states.setCell(ColX, row, std::to_string(place.x));
        states.setCell(ColY, row, std::to_string(place.y));
    }
}

} // namespace rgfa
