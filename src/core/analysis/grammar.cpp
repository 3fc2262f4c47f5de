#include "grammar.h"
#include "hugepages.h"
#include "statekind.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace rgfa {

namespace {

// Only the Latin letters count: bytes above 127 are never letters, whatever the locale says.
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool isRuleLine(std::string_view line) {
    return line.size() >= 3 && isUpper(line[0]) && line[1] == '-' && line[2] == '>';
}

} // namespace

bool mayType(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '#' || c == '-' || c == '|' ||
           c == '>' || c == 13 || c == 8 || c == 127;
}

GrammarLines splitLines(std::string_view text) {
    // Counted first, so that a million lines are not moved at every doubling.
    std::size_t breaks = 1;
    for (char c : text)
        breaks += c == '\r' || c == '\n';
    GrammarLines lines;
    lines.reserve(breaks);
    adviseHugePages(lines.data(), breaks * sizeof(std::string));
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

int classifyRule(std::string_view line) {
    // Each alternative after "->", split at "|", with the ">" signs that lead it skipped.
    std::string_view rest = line.substr(std::min<std::size_t>(line.size(), 3));
    for (;;) {
        const std::size_t bar = rest.find('|');
        std::string_view alternative = rest.substr(0, bar);
        alternative.remove_prefix(std::min(alternative.find_first_not_of('>'), alternative.size()));
        if (alternative == "#" ||
            (!alternative.empty() && std::all_of(alternative.begin(), alternative.end(), isLower)))
            return 1;
        if (bar == std::string_view::npos)
            return 2;
        rest.remove_prefix(bar + 1);
    }
}

std::string addUniqueSymbol(std::string_view list, std::string_view symbol) {
    if (list.empty())
        return std::string(symbol);
    if (!symbol.empty() && list.find(symbol[0]) != std::string_view::npos)
        return std::string(list);
    std::string result(list);
    result += ',';
    result += symbol;
    return result;
}

void edit1Change(GrammarFields &fields) {
    fields.s = fields.n.substr(0, fields.n.empty() ? 0 : 1);
}

std::string timeOfDayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 16> buffer{};
    const std::size_t n = std::strftime(buffer.data(), buffer.size(), "%H:%M:%S", &local);
    return std::string(buffer.data(), n);
}

std::string analysisTimeLine() {
    return "[file1] [Time:" + timeOfDayText() + "]";
}

void buildStateTable(const GrammarLines &lines, StateTable &states, GrammarFields &fields,
                     MessageLog &log) {
    log.append(LogKind::AnalysisTime, analysisTimeLine());

    // One row a rule line and the final row: the cells are allocated once.
    states.reserveRows(
        static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                       [](const std::string &l) { return isRuleLine(l); })) +
        1);
    std::string n;
    int row = 0;
    for (const std::string &line : lines) {
        if (!isRuleLine(line))
            continue;
        const std::string name(1, line[0]);
        states.setRowCount(row + 1);
        states.setCell(ColIndex, row, std::to_string(row));
        states.setCell(ColName, row, name);
        states.setCell(ColKind, row, classifyRule(line) == 1 ? AcceptingKind : NonAcceptingKind);
        if (!n.empty())
            n += ',';
        n += name;
        ++row;
    }
    fields.n = n;
    edit1Change(fields);

    states.setRowCount(row + 1);
    states.setCell(ColIndex, row, std::to_string(row));
    states.setCell(ColName, row, "#");
    states.setCell(ColKind, row, AcceptingKind); // "#", where every word ends
    edit1Change(fields);

    // addUniqueSymbol would give the same list; the seen set only spares it a scan per letter.
    std::string t;
    std::array<bool, 26> seen{};
    for (const std::string &line : lines) {
        for (char c : line) {
            if (!isLower(c) || seen[static_cast<std::size_t>(c - 'a')])
                continue;
            seen[static_cast<std::size_t>(c - 'a')] = true;
            t = addUniqueSymbol(t, std::string(1, c));
        }
    }
    fields.t = t;
}

std::string extractAlternativePart(std::string_view alternative, int mode) {
    const std::size_t size = alternative.size();
    if (size == 0)
        return {};
    const char first = alternative[0];
    if (mode == 1) {
        if (size == 1)
            return isLower(first) ? std::string(1, first) : std::string();
        if (size == 2)
            return std::string(1, isLower(first) ? first : alternative[1]);
        return {};
    }
    if (size == 1) {
        if (first == '#' || isLower(first))
            return "#";
        return isUpper(first) ? std::string(1, first) : std::string();
    }
    if (size == 2)
        return std::string(1, isLower(first) ? alternative[1] : first);
    return first == '#' ? "#" : "";
}

void addTransition(TransitionTable &transitions, std::string_view from, std::string_view label,
                   std::string_view to) {
    const int fromId = transitions.intern(from);
    transitions.add(fromId, label, transitions.intern(to));
}

namespace {

// Ends one alternative of a line whose left part is interned lazily, once per line, so that a
// very long left part is hashed once and not once per alternative.
class LineEdges {
public:
    LineEdges(TransitionTable &transitions, std::string_view leftPart)
        : m_transitions(transitions), m_leftPart(leftPart) {}

    void endAlternative(std::string_view alternative) {
        const std::size_t size = alternative.size();
        // Two characters whose first is no letter ("#a", ">a", "-B") fit no form: no edge.
        if (size != 1 && !(size == 2 && (isUpper(alternative[0]) || isLower(alternative[0]))))
            return;
        const std::string label = extractAlternativePart(alternative, 1);
        const int target = m_transitions.intern(extractAlternativePart(alternative, 2));
        if (size == 2 && isUpper(alternative[0]))
            m_transitions.add(target, label, leftId());
        else
            m_transitions.add(leftId(), label, target);
    }

private:
    int leftId() {
        if (m_leftId < 0)
            m_leftId = m_transitions.intern(m_leftPart);
        return m_leftId;
    }

    TransitionTable &m_transitions;
    std::string_view m_leftPart;
    int m_leftId = -1;
};

} // namespace

void buildTransitionTable(std::span<const std::string> lines, TransitionTable &transitions) {
    for (const std::string &line : lines) {
        const std::string_view text(line);
        // Alternatives begin after the first ">" or "|" and are split at "|"; a ">" after the
        // first belongs to its alternative. An empty one makes no edge.
        const std::size_t begin = text.find_first_of(">|");
        if (begin == std::string_view::npos)
            continue;
        LineEdges edges(transitions, text.substr(0, text.find('-')));
        std::string_view rest = text.substr(begin + 1);
        for (;;) {
            const std::size_t bar = rest.find('|');
            edges.endAlternative(rest.substr(0, bar));
            if (bar == std::string_view::npos)
                break;
            rest.remove_prefix(bar + 1);
        }
    }
}

void analyse(const GrammarLines &lines, Automaton &automaton) {
    automaton.transitionTable.reset();
    buildStateTable(lines, automaton.stateTable, automaton.fields, automaton.log);
    buildTransitionTable(lines, automaton.transitionTable);
}

} // namespace rgfa
