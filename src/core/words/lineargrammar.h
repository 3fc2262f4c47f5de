#pragma once

#include "analysis/grammar.h"

#include <array>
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

//! One alternative of a rule line as written, with its terminals and nonterminal picked out.
struct Alternative {
    AlternativeForm form = AlternativeForm::Misfit;
    std::string text;
    std::string terminals;
    char nonterminal = 0;
};

//! Reads one alternative.
Alternative readAlternative(std::string_view text);

//! What a line of the grammar text is, for the notes.
enum class LineKind { Rule, Empty, Spaces, Other };

//! One line of the grammar text; alternatives only for a rule line.
struct GrammarLine {
    LineKind kind = LineKind::Empty;
    char head = 0;
    int row = -1; //!< StateTable row of a rule line
    std::vector<Alternative> alternatives;
};

//! One usable rule: a head and an alternative of a form other than Blank and Misfit. The
//! alternative is the one its line holds, not a copy: a grammar of millions of rules would
//! otherwise keep each twice.
struct Rule {
    char head = 0;
    int line = 0; //!< 1-based line of the grammar text
    const Alternative &alternative;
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
    // The rules refer to the alternatives of the lines: a move keeps them where they are, a
    // copy would not.
    LinearGrammar(LinearGrammar &&) noexcept = default;
    LinearGrammar &operator=(LinearGrammar &&) noexcept = default;
    LinearGrammar(const LinearGrammar &) = delete;
    LinearGrammar &operator=(const LinearGrammar &) = delete;

    //! Every line, in order; line n of the text is lines()[n - 1].
    const std::vector<GrammarLine> &lines() const { return m_lines; }
    //! The usable rules in the order they are written.
    const std::vector<Rule> &rules() const { return m_rules; }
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
    std::vector<GrammarLine> m_lines;
    std::vector<Rule> m_rules;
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

//! Grammar bytes made fit for a UTF-8 message: a byte outside printable ASCII becomes "?".
std::string printable(std::string_view bytes);

} // namespace rgfa
