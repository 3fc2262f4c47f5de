#pragma once

#include "analysis/grammar.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! The shape of one alternative of a rule line, w being a nonempty string of terminals a to z.
enum class AlternativeForm {
    Empty,       //!< "#": the empty word
    Terminals,   //!< w
    Unit,        //!< B
    RightLinear, //!< wB
    LeftLinear,  //!< Bw
    Blank,       //!< nothing between two separators
    Misfit,      //!< anything else: ignored when words are checked
};

//! One alternative of a rule line as written, with its nonterminal picked out. The text is a
//! view of the grammar's own copy of the rule lines (or of the text given to readAlternative).
struct Alternative {
    std::string_view text;
    int line = 0; //!< 1-based line of the grammar text
    AlternativeForm form = AlternativeForm::Misfit;
    char nonterminal = 0;
    char head = 0; //!< the left side of its line

    //! The terminals: all of w, the w of wB and of Bw, otherwise nothing.
    std::string_view terminals() const;
};

//! Reads one alternative; its text is a view of `text`.
Alternative readAlternative(std::string_view text);

//! What a line of the grammar text is, for the notes.
enum class LineKind { Rule, Empty, Spaces, Other };

//! Returns what one line of grammar bytes is.
LineKind lineKind(std::string_view line);

//! One line of the grammar text; alternatives only for a rule line.
struct GrammarLine {
    LineKind kind = LineKind::Empty;
    char head = 0;
    int row = -1; //!< StateTable row of a rule line
    std::span<const Alternative> alternatives;
};

//! The usable rules: the alternatives of a form other than Blank and Misfit, in the order they
//! are written, each with its head and line. An index a rule, so that a grammar of millions of
//! rules does not keep each twice.
class RuleList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Alternative;
        using difference_type = std::ptrdiff_t;
        using pointer = const Alternative *;
        using reference = const Alternative &;

        Iterator() = default;
        Iterator(const Alternative *alternatives, const std::uint32_t *at)
            : m_alternatives(alternatives), m_at(at) {}
        reference operator*() const { return m_alternatives[*m_at]; }
        pointer operator->() const { return &**this; }
        Iterator &operator++() {
            ++m_at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const Iterator &other) const { return m_at == other.m_at; }

    private:
        const Alternative *m_alternatives = nullptr;
        const std::uint32_t *m_at = nullptr;
    };

    RuleList(const std::vector<Alternative> &alternatives, const std::vector<std::uint32_t> &rules)
        : m_alternatives(alternatives.data()), m_rules(rules) {}
    std::size_t size() const { return m_rules.size(); }
    bool empty() const { return m_rules.empty(); }
    const Alternative &operator[](std::size_t r) const { return m_alternatives[m_rules[r]]; }
    Iterator begin() const { return {m_alternatives, m_rules.data()}; }
    Iterator end() const { return {m_alternatives, m_rules.data() + m_rules.size()}; }

private:
    const Alternative *m_alternatives;
    std::span<const std::uint32_t> m_rules;
};

//! Which linear forms the usable rules take.
enum class GrammarKind {
    NoRules,            //!< no rule line at all
    RightAndLeftLinear, //!< only #, w and B: both readings agree
    RightLinear,        //!< wB and no Bw
    LeftLinear,         //!< Bw and no wB
    Mixed,              //!< both wB and Bw
};

//! The grammar as words are derived from it: rule lines are "X->" followed by alternatives
//! split at "|"; several lines with the same left side add alternatives; the start symbol is
//! the left side of the first rule line.
class LinearGrammar {
public:
    //! Reads the grammar text; never fails.
    explicit LinearGrammar(const GrammarLines &lines);
    // The lines and rules refer to the alternatives and these to the text: a move keeps them
    // where they are, a copy would not.
    LinearGrammar(LinearGrammar &&) noexcept = default;
    LinearGrammar &operator=(LinearGrammar &&) noexcept = default;
    LinearGrammar(const LinearGrammar &) = delete;
    LinearGrammar &operator=(const LinearGrammar &) = delete;

    //! Every line, in order; line n of the text is lines()[n - 1].
    const std::vector<GrammarLine> &lines() const { return m_lines; }
    //! The usable rules in the order they are written.
    RuleList rules() const { return {m_alternatives, m_rules}; }
    //! The start symbol, or 0 when there is no rule line.
    char start() const { return m_start; }
    //! Which linear forms the rules take.
    GrammarKind kind() const { return m_kind; }
    //! True when some rule line has `nonterminal` as its left side.
    bool heads(char nonterminal) const { return rowOf(nonterminal) >= 0; }
    //! The StateTable row of a nonterminal (its first rule line), the final row for "#", or -1.
    int rowOf(char name) const;
    //! The StateTable row of the final state "#".
    int finalRow() const { return m_ruleLineCount; }

private:
    std::vector<char> m_text; // the rule lines' alternatives, one after another
    std::vector<Alternative> m_alternatives;
    std::vector<GrammarLine> m_lines;
    std::vector<std::uint32_t> m_rules; // indices into m_alternatives
    char m_start = 0;
    GrammarKind m_kind = GrammarKind::NoRules;
    int m_ruleLineCount = 0;
    std::array<int, 26> m_rowOf{};
};

//! True for "A" to "Z" only.
inline bool isNonterminal(char c) {
    return c >= 'A' && c <= 'Z';
}
//! True for "a" to "z" only.
inline bool isTerminal(char c) {
    return c >= 'a' && c <= 'z';
}

} // namespace rgfa
