/*
 * Turns raw grammar lines into classified lines, alternatives and a list of usable rules. The
 * constructor goes over the text twice: the first pass adds up sizes so that storage is reserved
 * once, the second copies the right sides and hands each piece between bars to readAlternative().
 * Alternatives view the copied text and lines hold spans of the alternatives, so neither buffer
 * may reallocate once filling starts. Input that fits nothing is recorded as a kind or form, not
 * rejected.
 */
#include "lineargrammar.h"
#include "analysis/hugepages.h"

#include <algorithm>

namespace rgfa {

namespace {

// The empty text has to be ruled out by hand: all_of is true for it, while the w of wB and Bw must
// not be empty.
bool allTerminals(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isTerminal);
}

} // namespace

LineKind lineKind(std::string_view line) {
    if (line.size() >= 3 && isNonterminal(line[0]) && line[1] == '-' && line[2] == '>')
        return LineKind::Rule;
    if (line.empty())
        return LineKind::Empty;
    // all_of would also be true for an empty line, so that case has to be settled before this one.
    const bool spaces =
        std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
    return spaces ? LineKind::Spaces : LineKind::Other;
}

std::string_view Alternative::terminals() const {
    switch (form) {
    case AlternativeForm::Terminals:
        return text;
    case AlternativeForm::RightLinear:
        return text.substr(0, text.size() - 1);
    case AlternativeForm::LeftLinear:
        return text.substr(1);
    default:
        return {};
    }
}

// A form stays Misfit unless one of the tests sets it. "abB" is RightLinear with B, "Bab"
// LeftLinear with B; "AaB" fails both, because what remains after taking off either end still
// holds a capital.
Alternative readAlternative(std::string_view text) {
    Alternative a;
    a.text = text;
    const std::size_t n = text.size();
    if (n == 0) {
        a.form = AlternativeForm::Blank;
    } else if (text == "#") {
        a.form = AlternativeForm::Empty;
    } else if (allTerminals(text)) {
        a.form = AlternativeForm::Terminals;
    } else if (n == 1 && isNonterminal(text[0])) {
        a.form = AlternativeForm::Unit;
        a.nonterminal = text[0];
    } else if (isNonterminal(text[n - 1]) && allTerminals(text.substr(0, n - 1))) {
        a.form = AlternativeForm::RightLinear;
        a.nonterminal = text[n - 1];
    } else if (isNonterminal(text[0]) && allTerminals(text.substr(1))) {
        a.form = AlternativeForm::LeftLinear;
        a.nonterminal = text[0];
    }
    return a;
}

LinearGrammar::LinearGrammar(const GrammarLines &lines) {
    // Row 0 is a real row, so a letter that heads no rule needs -1 instead of the zeros the array
    // starts with.
    m_rowOf.fill(-1);
    // Sized first, so that nothing moves once views and spans point into it: one allocation
    // each for the text, the alternatives and the lines, whatever the number of rules.
    std::size_t textSize = 0;
    std::size_t alternativeCount = 0;
    for (const std::string &line : lines) {
        if (lineKind(line) != LineKind::Rule)
            continue;
        textSize += line.size() - 3;
        // There is one alternative more than there are bars, blank ones included: "S->aB|b|" has
        // two bars and gives three. This must agree with the splitting loop below, or the reserved
        // space would not suffice.
        alternativeCount +=
            static_cast<std::size_t>(std::count(line.begin() + 3, line.end(), '|')) + 1;
    }
    m_text.reserve(textSize);
    m_alternatives.reserve(alternativeCount);
    m_rules.reserve(alternativeCount);
    m_lines.reserve(lines.size());
    adviseHugePages(m_text.data(), textSize);
    adviseHugePages(m_alternatives.data(), alternativeCount * sizeof(Alternative));
    adviseHugePages(m_rules.data(), alternativeCount * sizeof(std::uint32_t));
    adviseHugePages(m_lines.data(), lines.size() * sizeof(GrammarLine));

    bool right = false;
    bool left = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view text(lines[n]);
        GrammarLine &line = m_lines.emplace_back();
        line.kind = lineKind(text);
        if (line.kind != LineKind::Rule)
            continue;
        line.head = text[0];
        line.row = m_ruleLineCount++;
        int &row = m_rowOf[static_cast<std::size_t>(line.head - 'A')];
        // Later lines with the same left side keep their own row in `line.row`, but the letter
        // stays mapped to its first.
        if (row < 0)
            row = line.row;
        if (m_start == 0)
            m_start = line.head;
        const std::size_t at = m_text.size();
        m_text.insert(m_text.end(), text.begin() + 3, text.end());
        std::string_view rest(m_text.data() + at, text.size() - 3);
        const std::size_t first = m_alternatives.size();
        for (;;) {
            const std::size_t bar = rest.find('|');
            // Without a further bar, `bar` is npos and substr takes all that is left.
            Alternative &a = m_alternatives.emplace_back(readAlternative(rest.substr(0, bar)));
            a.line = static_cast<int>(n) + 1;
            a.head = line.head;
            if (a.form != AlternativeForm::Blank && a.form != AlternativeForm::Misfit)
                m_rules.push_back(static_cast<std::uint32_t>(m_alternatives.size() - 1));
            right = right || a.form == AlternativeForm::RightLinear;
            left = left || a.form == AlternativeForm::LeftLinear;
            if (bar == std::string_view::npos)
                break;
            rest.remove_prefix(bar + 1);
        }
        // The span is taken only after the loop, when the number of this line's alternatives is
        // known.
        line.alternatives = std::span<const Alternative>(m_alternatives)
                                .subspan(first, m_alternatives.size() - first);
    }
    // A rule line counts even if nothing on it is usable: "S->" alone gives RightAndLeftLinear,
    // not NoRules.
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

// "#" gets the row just after the last rule line, so heads('#') is true as well. The range check
// keeps other characters from indexing outside the 26 entries.
int LinearGrammar::rowOf(char name) const {
    if (name == '#')
        return finalRow();
    return isNonterminal(name) ? m_rowOf[static_cast<std::size_t>(name - 'A')] : -1;
}

} // namespace rgfa
