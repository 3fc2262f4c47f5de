/*
 * Writes the recorded steps of the three constructions as JSON, and lays out a StepTable as plain
 * text, LaTeX or Markdown. The JSON writers turn state and symbol indices into names and letters,
 * so a reader needs no numbering, and pass each string through jsonString for quoting. formatTable
 * passes each title, cell and closing line through the escaping helper of the chosen format. A
 * table needs its header before its first row, because the header fixes the number of columns.
 */
#include "steps.h"

#include <algorithm>

namespace rgfa {

namespace {

std::string letter(const std::string &alphabet, int symbol) {
    return std::string(1, alphabet[static_cast<std::size_t>(symbol)]);
}

// Appends the states as a JSON array of names: states 1 and 2 of A, B, C give ["B","C"]. An empty
// list gives [].
void appendList(std::string &out, const std::vector<int> &states,
                const std::vector<std::string> &names) {
    out += '[';
    for (std::size_t k = 0; k < states.size(); ++k) {
        if (k > 0)
            out += ',';
        out += jsonString(names[static_cast<std::size_t>(states[k])]);
    }
    out += ']';
}

// The characters of UTF-8 text, which the columns of a text table are lined up by.
std::size_t characters(std::string_view text) {
    // Counts the bytes that do not continue a character, which in UTF-8 are those not of the form
    // 10xxxxxx. "∅" takes three bytes but counts as one.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Escapes text for LaTeX in a single pass over the input, so the backslashes and braces it writes
// are not escaped again. The multi-byte symbols are tried first; the switch then only has to deal
// with single ASCII bytes, and the bytes of other characters fall through to the default.
std::string latexCell(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("∅")) {
            out += "$\\emptyset$";
            i += std::string_view("∅").size() - 1;
        } else if (rest.starts_with("ε")) {
            out += "$\\varepsilon$";
            i += std::string_view("ε").size() - 1;
        } else if (rest.starts_with("—")) {
            out += "---";
            i += std::string_view("—").size() - 1;
        } else if (rest.starts_with("→")) {
            out += "$\\to$";
            i += std::string_view("→").size() - 1;
        } else {
            switch (const char c = text[i]) {
            case '\\':
                // The empty braces end the command name; otherwise a letter that follows would be
                // read as part of it.
                out += "\\textbackslash{}";
                break;
            case '{':
            case '}':
            case '#':
            case '$':
            case '%':
            case '&':
            case '_':
                out += '\\';
                out += c;
                break;
            case '^':
                // As a bare command this is an accent that would land on the next character, so it
                // is given an empty argument.
                out += "\\^{}";
                break;
            case '~':
                out += "\\~{}";
                break;
            case '|':
                out += "\\textbar{}";
                break;
            case '*':
                out += "$^{*}$";
                break;
            case '<':
                out += "\\textless{}";
                break;
            case '>':
                out += "\\textgreater{}";
                break;
            // Line breaks and tabs become spaces. Two line breaks in a row would otherwise start a
            // new paragraph.
            case '\n':
            case '\r':
            case '\t':
                out += ' ';
                break;
            default:
                out += c;
            }
        }
    }
    return out;
}

// Puts a backslash before characters Markdown could read as markup. The bar matters most, since a
// plain one would end the cell: "a|b" becomes "a\|b". An empty cell is returned as one space.
std::string markdownCell(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
        case '|':
        case '*':
        case '_':
        case '`':
        case '#':
        case '<':
        case '>':
        case '[':
        case ']':
            out += '\\';
            out += c;
            break;
        case '\n':
        case '\r':
        case '\t':
            out += ' ';
            break;
        default:
            out += c;
        }
    }
    return out.empty() ? std::string(" ") : out;
}

// A text cell on one line: a line break or a tab in a name would break the table's rows.
void appendTextCell(std::string &out, std::string_view text) {
    const auto breaksLine = [](char c) { return c == '\n' || c == '\r' || c == '\t'; };
    // Remembers where this cell starts, so that only its own characters are replaced and the line
    // ends already in `out` survive.
    const std::size_t at = out.size();
    out += text;
    if (std::any_of(text.begin(), text.end(), breaksLine))
        std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), breaksLine, ' ');
}

} // namespace

// Appends one row to a single shared text and notes where each cell ends. Missing cells are stored
// empty and surplus ones are dropped, so each row has exactly m_columns entries. With three
// columns, the first row "ab", "c" stores the ends 2, 3, 3.
void StepTable::addRow(std::initializer_list<std::string_view> cells) {
    // The column count is taken once, at the first row. A header changed after that no longer
    // affects how rows are stored.
    if (m_rows == 0)
        m_columns = header.size();
    auto given = cells.begin();
    for (std::size_t c = 0; c < m_columns; ++c) {
        if (given != cells.end())
            m_text += *given++;
        // Offsets are kept in 32 bits, so the text of the whole table must stay below 4 GiB.
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    }
    ++m_rows;
}

// Needs the header to be set already, as the number of cell ends is worked out from its size.
void StepTable::reserve(std::size_t rows, std::size_t characters) {
    m_ends.reserve(rows * header.size());
    m_text.reserve(characters);
}

// Returns the text with its surrounding quotes, so callers must not add their own. Bytes from 0x80
// up are copied unchanged, which keeps UTF-8 intact.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // The control character test needs the unsigned value: where char is signed, the bytes of
        // "ε" would be negative and pass for less than 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                constexpr char Hex[] = "0123456789abcdef";
                out += "\\u00";
                out += Hex[byte >> 4];
                out += Hex[byte & 15];
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string subsetJson(const Dfa &dfa, const SubsetRecord &record) {
    // A negative state stands for the empty set, the target of a step that leads nowhere.
    const auto name = [&](int state) {
        return jsonString(state < 0 ? EmptySetName
                                    : std::string_view(dfa.names[static_cast<std::size_t>(state)]));
    };
    std::string out = "{\"start\":";
    // State 0 is the start set. An automaton without states has none, and null says so.
    out += dfa.names.empty() ? std::string("null") : name(0);
    out += ",\"steps\":[";
    for (std::size_t k = 0; k < record.steps.size(); ++k) {
        const SubsetStep &step = record.steps[k];
        if (k > 0)
            out += ',';
        out += "{\"from\":" + name(step.from) +
               ",\"symbol\":" + jsonString(letter(dfa.alphabet, step.symbol)) +
               ",\"to\":" + name(step.to) + ",\"new\":" + (step.fresh ? "true" : "false") + '}';
    }
    // Which sets accept, which the steps alone cannot tell.
    out += "],\"accepting\":[";
    // The loop skips states, so a comma cannot be decided by the index as above; the flag tells
    // whether a name has been written yet.
    bool first = true;
    for (int s = 0; s < dfa.size(); ++s) {
        if (!dfa.accepting[static_cast<std::size_t>(s)])
            continue;
        if (!first)
            out += ',';
        first = false;
        out += name(s);
    }
    return out + "]}";
}

// Nests three levels deep: rounds, the classes of a round, the state names of a class. One round
// with the classes {0} and {1, 2} over A, B, C gives [[["A"],["B","C"]]]. The splits follow, each
// with its round, the class that was split and the symbol that split it.
std::string minimisationJson(const MinimisationRecord &record) {
    std::string out = "{\"rounds\":[";
    for (std::size_t r = 0; r < record.rounds.size(); ++r) {
        if (r > 0)
            out += ',';
        out += '[';
        for (std::size_t k = 0; k < record.rounds[r].size(); ++k) {
            if (k > 0)
                out += ',';
            appendList(out, record.rounds[r][k], record.names);
        }
        out += ']';
    }
    out += "],\"splits\":[";
    for (std::size_t k = 0; k < record.splits.size(); ++k) {
        const MooreSplit &split = record.splits[k];
        if (k > 0)
            out += ',';
        out += "{\"round\":" + std::to_string(split.round) + ",\"class\":";
        appendList(out, split.states, record.names);
        // The symbol indexes the record's own alphabet, so no automaton has to be passed in.
        out += ",\"symbol\":" + jsonString(letter(record.alphabet, split.symbol)) + '}';
    }
    return out + "]}";
}

std::string eliminationJson(const EliminationRecord &record) {
    const auto name = [&](int state) {
        return jsonString(record.names[static_cast<std::size_t>(state)]);
    };
    std::string out = "{\"initial\":" + name(record.initial) + ",\"final\":" + name(record.final) +
                      ",\"steps\":[";
    for (std::size_t k = 0; k < record.steps.size(); ++k) {
        const EliminationStep &step = record.steps[k];
        if (k > 0)
            out += ',';
        // The entry for the automaton before any elimination has a negative `removed` and is
        // written as null.
        out += "{\"removed\":" + (step.removed < 0 ? std::string("null") : name(step.removed)) +
               ",\"edges\":[";
        for (std::size_t e = 0; e < step.edges.size(); ++e) {
            if (e > 0)
                out += ',';
            out += "{\"from\":" + name(step.edges[e].from) + ",\"to\":" + name(step.edges[e].to) +
                   ",\"expression\":" + jsonString(step.edges[e].expression) + '}';
        }
        out += "]}";
    }
    out += "],\"expression\":";
    // The test for steps comes first, because back() may not be called on an empty list.
    const bool done = !record.steps.empty() && !record.steps.back().edges.empty();
    out += done ? jsonString(record.steps.back().edges.front().expression) : std::string("null");
    return out + '}';
}

// The three formats share one pattern: a `line` function takes a callback that returns the cell of
// a column, so the header and the body rows go through the same code.
std::string formatTable(const StepTable &table, TableFormat format) {
    std::string out;
    const std::size_t columns = table.header.size();
    const std::size_t rows = table.rowCount();
    const auto head = [&](std::size_t c) { return std::string_view(table.header[c]); };
    switch (format) {
    case TableFormat::Text: {
        // The last column is never padded, so its cells, the longest, are not measured. Each
        // cell is measured once; the widths of a row's padded cells are kept for its line.
        std::vector<std::size_t> width(columns, 0);
        // One flat array holds a row of widths for the header and for each body row, without the
        // last column. With 3 columns and 2 rows it has 3 * 2 = 6 entries, and column 1 of the
        // first body row is at 1 * 2 + 1 = 3. The check for zero columns keeps columns - 1 from
        // wrapping around.
        std::vector<std::uint32_t> shown(columns > 0 ? (rows + 1) * (columns - 1) : 0);
        std::size_t size = 0;
        const auto measure = [&](std::size_t r, auto cellOf) {
            // Written as c + 1 < columns so that zero columns ends the loop at once.
            for (std::size_t c = 0; c + 1 < columns; ++c) {
                const std::size_t n = characters(cellOf(c));
                shown[r * (columns - 1) + c] = static_cast<std::uint32_t>(n);
                width[c] = std::max(width[c], n);
            }
            if (columns > 0)
                size += cellOf(columns - 1).size() + 1;
        };
        measure(0, head);
        for (std::size_t r = 0; r < rows; ++r)
            measure(r + 1, [&](std::size_t c) { return table.cell(r, c); });
        for (const std::size_t w : width)
            size += (w + 2) * (rows + 1);
        // This is only an estimate, as the widths count characters and not bytes and the closing
        // lines are left out. The string grows by itself if more is needed.
        out.reserve(size + table.title.size() + 1);
        const auto line = [&](std::size_t r, auto cellOf) {
            for (std::size_t c = 0; c < columns; ++c) {
                appendTextCell(out, cellOf(c));
                // Fills up to the widest cell of the column and adds two spaces as a gap. In a
                // column of width 5, a cell of 3 characters gets 5 - 3 + 2 = 4 spaces. The
                // difference cannot go below zero, as the width is the maximum of these counts.
                if (c + 1 < columns)
                    out.append(width[c] - shown[r * (columns - 1) + c] + 2, ' ');
            }
            // Empty cells at the end of a row would leave trailing spaces. The trimming stops at
            // the line break before this row, so earlier lines are not touched.
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += '\n';
        };
        if (!table.title.empty()) {
            appendTextCell(out, table.title);
            out += '\n';
        }
        // Row 0 is the header here and in `measure`, which is why body row r is passed as r + 1.
        line(0, head);
        for (std::size_t r = 0; r < rows; ++r)
            line(r + 1, [&](std::size_t c) { return table.cell(r, c); });
        for (const std::string &after : table.after) {
            appendTextCell(out, after);
            out += '\n';
        }
        break;
    }
    case TableFormat::Latex: {
        if (!table.title.empty())
            out += "\\paragraph{" + latexCell(table.title) + "}\n";
        // One "l" for each column makes them all left-aligned.
        out += "\\begin{tabular}{" + std::string(columns, 'l') + "}\n\\hline\n";
        const auto line = [&](auto cellOf) {
            for (std::size_t c = 0; c < columns; ++c) {
                if (c > 0)
                    out += " & ";
                out += latexCell(cellOf(c));
            }
            // Writes two backslashes, the LaTeX end of a table row, and then the line break.
            out += " \\\\\n";
        };
        line(head);
        out += "\\hline\n";
        for (std::size_t r = 0; r < rows; ++r)
            line([&](std::size_t c) { return table.cell(r, c); });
        out += "\\hline\n\\end{tabular}\n";
        for (const std::string &after : table.after)
            out += "\n" + latexCell(after) + "\n";
        break;
    }
    case TableFormat::Markdown: {
        if (!table.title.empty())
            out += "**" + markdownCell(table.title) + "**\n\n";
        const auto line = [&](auto cellOf) {
            out += '|';
            for (std::size_t c = 0; c < columns; ++c)
                out += ' ' + markdownCell(cellOf(c)) + " |";
            out += '\n';
        };
        line(head);
        // A Markdown table needs this row of dashes right under its header, with as many cells as
        // the header has.
        out += '|';
        for (std::size_t c = 0; c < columns; ++c)
            out += " --- |";
        out += '\n';
        for (std::size_t r = 0; r < rows; ++r)
            line([&](std::size_t c) { return table.cell(r, c); });
        // The empty line before each closing text ends the table; without it the text would be
        // read as another row.
        for (const std::string &after : table.after)
            out += "\n" + markdownCell(after) + "\n";
        break;
    }
    }
    return out;
}

} // namespace rgfa
