#include "lineargrammar.h"

#include <algorithm>

namespace rgfa {

namespace {

bool allTerminals(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isTerminal);
}

LineKind kindOf(std::string_view line) {
    if (line.size() >= 3 && isNonterminal(line[0]) && line[1] == '-' && line[2] == '>')
        return LineKind::Rule;
    if (line.empty())
        return LineKind::Empty;
    const bool spaces =
        std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
    return spaces ? LineKind::Spaces : LineKind::Other;
}

} // namespace

Alternative readAlternative(std::string_view text) {
    Alternative a;
    a.text = std::string(text);
    const std::size_t n = text.size();
    if (n == 0) {
        a.form = AlternativeForm::Blank;
    } else if (text == "#") {
        a.form = AlternativeForm::Empty;
    } else if (allTerminals(text)) {
        a.form = AlternativeForm::Terminals;
        a.terminals = a.text;
    } else if (n == 1 && isNonterminal(text[0])) {
        a.form = AlternativeForm::Unit;
        a.nonterminal = text[0];
    } else if (isNonterminal(text[n - 1]) && allTerminals(text.substr(0, n - 1))) {
        a.form = AlternativeForm::RightLinear;
        a.nonterminal = text[n - 1];
        a.terminals = std::string(text.substr(0, n - 1));
    } else if (isNonterminal(text[0]) && allTerminals(text.substr(1))) {
        a.form = AlternativeForm::LeftLinear;
        a.nonterminal = text[0];
        a.terminals = std::string(text.substr(1));
    }
    return a;
}

LinearGrammar::LinearGrammar(const GrammarLines &lines) {
    m_rowOf.fill(-1);
    bool right = false;
    bool left = false;
    m_lines.reserve(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view text(lines[n]);
        GrammarLine &line = m_lines.emplace_back();
        line.kind = kindOf(text);
        if (line.kind != LineKind::Rule)
            continue;
        line.head = text[0];
        line.row = m_ruleLineCount++;
        int &row = m_rowOf[static_cast<std::size_t>(line.head - 'A')];
        if (row < 0)
            row = line.row;
        if (m_start == 0)
            m_start = line.head;
        std::string_view rest = text.substr(3);
        // One allocation a line, not one a doubling.
        line.alternatives.reserve(
            static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '|')) + 1);
        for (;;) {
            const std::size_t bar = rest.find('|');
            line.alternatives.push_back(readAlternative(rest.substr(0, bar)));
            if (bar == std::string_view::npos)
                break;
            rest.remove_prefix(bar + 1);
        }
        // The line's alternatives stay where they are from here on.
        for (const Alternative &a : line.alternatives) {
            if (a.form != AlternativeForm::Blank && a.form != AlternativeForm::Misfit)
                m_rules.push_back({line.head, static_cast<int>(n) + 1, a});
            right = right || a.form == AlternativeForm::RightLinear;
            left = left || a.form == AlternativeForm::LeftLinear;
        }
    }
    if (m_ruleLineCount == 0)
        m_kind = GrammarKind::NoRules;
    else if (right && left)
        m_kind = GrammarKind::Mixed;
    else if (right)
        m_kind = GrammarKind::RightLinear;
    else if (left)
        m_kind = GrammarKind::LeftLinear;
    else
        m_kind = GrammarKind::RightAndLeftLinear;
}

std::string printable(std::string_view bytes) {
    std::string text(bytes);
    for (char &c : text) {
        if (c < ' ' || c > '~')
            c = '?';
    }
    return text;
}

int LinearGrammar::rowOf(char name) const {
    if (name == '#')
        return finalRow();
    return isNonterminal(name) ? m_rowOf[static_cast<std::size_t>(name - 'A')] : -1;
}

} // namespace rgfa
