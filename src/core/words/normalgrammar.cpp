/*
 * Rewrites the rules of a linear grammar into steps of at most one letter, then indexes them for
 * quick lookup. One template walks the grammar and reports what it makes through two callbacks:
 * the constructor's callbacks store nonterminals and rules, while those of sizeOf only count them,
 * so both follow the same splitting logic. Once the rules are stored, indexByLetter lays their
 * numbers out in one flat array, and the two lookup methods return views into it. That index is
 * built once, after the last rule has been added.
 */
#include "normalgrammar.h"

#include <algorithm>
#include <array>

namespace rgfa {

namespace {

// Splits the rules into the normal form, handing each nonterminal to `addNonterminal` (which
// returns its id) and each rule to `addRule`, in the order the ids follow. Returns the start
// nonterminal, or -1.
template <typename AddNonterminal, typename AddRule>
int splitRules(const LinearGrammar &grammar, Side side, std::size_t longestTerminals,
               AddNonterminal addNonterminal, AddRule addRule) {
    std::array<int, 26> idOf{};
    idOf.fill(-1);
    // Named nonterminals come first, in the order of their rows, so that ids are stable.
    for (const GrammarLine &line : grammar.lines()) {
        // The test for a negative id gives a nonterminal that heads several rules a single id,
        // taken from its first rule line.
        if (line.kind == LineKind::Rule && idOf[static_cast<std::size_t>(line.head - 'A')] < 0)
            idOf[static_cast<std::size_t>(line.head - 'A')] = addNonterminal(line.head);
    }
    const int start =
        grammar.start() != 0 ? idOf[static_cast<std::size_t>(grammar.start() - 'A')] : -1;

    const RuleList rules = grammar.rules();
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const Alternative &a = rules[r];
        const int source = static_cast<int>(r);
        const int head = idOf[static_cast<std::size_t>(rules[r].head - 'A')];
        int target = -1;
        if (a.nonterminal != 0) {
            // Looked up before any chain is begun, so a rule dropped here leaves no unreachable
            // chain nonterminals behind.
            target = idOf[static_cast<std::size_t>(a.nonterminal - 'A')];
            if (target < 0)
                continue;
        }
        const std::string_view w = a.terminals();
        // The skip happens before the first addNonterminal(0), so a long word costs nothing. Later
        // rules keep their numbers in grammar.rules(), since `source` is the loop index and not a
        // count of the rules added.
        if (w.size() > longestTerminals)
            continue;
        switch (a.form) {
        case AlternativeForm::Empty:
            addRule({StepKind::Empty, head, -1, 0, source});
            break;
        case AlternativeForm::Unit:
            addRule({StepKind::Unit, head, target, 0, source});
            break;
        case AlternativeForm::Terminals:
        case AlternativeForm::RightLinear:
        case AlternativeForm::LeftLinear: {
            // Peel one letter at a time off the end the rule is read from; the last piece
            // carries the rule's own nonterminal, or is a single letter for w alone.
            const bool fromLeft = a.form == AlternativeForm::RightLinear ||
                                  (a.form == AlternativeForm::Terminals && side == Side::FromLeft);
            const StepKind move = fromLeft ? StepKind::Right : StepKind::Left;
            int current = head;
            // With w = "abc" read from the left and target Y, this adds X -> aP, P -> bQ and Q ->
            // cY, where P and Q are unnamed. A word of n letters thus makes n rules and n - 1
            // chain nonterminals. Without a target the last rule is Q -> c.
            for (std::size_t k = 0; k < w.size(); ++k) {
                const char letter = fromLeft ? w[k] : w[w.size() - 1 - k];
                const bool last = k + 1 == w.size();
                if (last && target < 0) {
                    addRule({StepKind::Letter, current, -1, letter, source});
                    break;
                }
                const int next = last ? target : addNonterminal(0);
                addRule({move, current, next, letter, source});
                current = next;
            }
            break;
        }
        case AlternativeForm::Blank:
        case AlternativeForm::Misfit:
            break;
        }
    }
    return start;
}

} // namespace

NormalGrammar::NormalGrammar(const LinearGrammar &grammar, Side side,
                             std::size_t longestTerminals) {
    // The order matters: indexByLetter reads the finished rule lists, and a rule added after it
    // would be missing from the lookups.
    m_start = splitRules(
        grammar, side, longestTerminals, [this](char name) { return addNonterminal(name); },
        [this](NormalRule rule) { addRule(rule); });
    indexByLetter();
}

void NormalGrammar::indexByLetter() {
    const std::size_t n = m_names.size();
    m_byLetter.reserve(m_rules.size());
    // One entry more than there are nonterminals: the last one closes the final group, so
    // m_groupStart[x + 1] is valid for every x.
    m_groupStart.reserve(n + 1);
    m_readingStart.reserve(n);
    for (std::size_t x = 0; x < n; ++x) {
        m_groupStart.push_back(static_cast<std::uint32_t>(m_byLetter.size()));
        for (const int r : m_rulesOf[x]) {
            const StepKind kind = m_rules[static_cast<std::size_t>(r)].kind;
            if (kind == StepKind::Empty || kind == StepKind::Unit)
                m_byLetter.push_back(r);
        }
        m_readingStart.push_back(static_cast<std::uint32_t>(m_byLetter.size()));
        for (const int r : m_rulesOf[x]) {
            const StepKind kind = m_rules[static_cast<std::size_t>(r)].kind;
            if (kind != StepKind::Empty && kind != StepKind::Unit)
                m_byLetter.push_back(r);
        }
        // Sorts only the tail just appended, the letter-reading rules of x. Stability keeps rules
        // with the same letter in the order of rulesOf().
        std::stable_sort(m_byLetter.begin() + m_readingStart.back(), m_byLetter.end(),
                         [this](int a, int b) {
                             return m_rules[static_cast<std::size_t>(a)].letter <
                                    m_rules[static_cast<std::size_t>(b)].letter;
                         });
    }
    m_groupStart.push_back(static_cast<std::uint32_t>(m_byLetter.size()));
}

// Two binary searches inside x's sorted letter-reading rules find the run with this letter. For
// rules reading a, a, b, c and the letter b, `first` is at offset 2 and `last` at 3. A letter that
// is not read gives an empty span. The span points into m_byLetter and must not outlive the
// grammar.
std::span<const int> NormalGrammar::rulesReading(int nonterminal, char letter) const {
    const auto x = static_cast<std::size_t>(nonterminal);
    const int *begin = m_byLetter.data() + m_readingStart[x];
    const int *end = m_byLetter.data() + m_groupStart[x + 1];
    const auto letterOf = [this](int r) { return m_rules[static_cast<std::size_t>(r)].letter; };
    const int *first =
        std::partition_point(begin, end, [&](int r) { return letterOf(r) < letter; });
    const int *last =
        std::partition_point(first, end, [&](int r) { return letterOf(r) == letter; });
    return std::span<const int>(first, static_cast<std::size_t>(last - first));
}

std::span<const int> NormalGrammar::rulesReadingNothing(int nonterminal) const {
    const auto x = static_cast<std::size_t>(nonterminal);
    return std::span<const int>(m_byLetter)
        .subspan(m_groupStart[x], m_readingStart[x] - m_groupStart[x]);
}

NormalGrammar::Size NormalGrammar::sizeOf(const LinearGrammar &grammar, Side side,
                                          std::size_t longestTerminals) {
    Size size;
    // The counting callback still returns consecutive ids from 0, because splitRules uses them: a
    // negative id would mark a nonterminal as having no rule.
    splitRules(
        grammar, side, longestTerminals,
        [&size](char) { return static_cast<int>(size.nonterminals++); },
        [&size](const NormalRule &) { ++size.rules; });
    return size;
}

// The three vectors grow together, so one id indexes the name, the rules headed and the rules
// leading in.
int NormalGrammar::addNonterminal(char name) {
    m_names.push_back(name);
    m_rulesOf.emplace_back();
    m_rulesInto.emplace_back();
    return count() - 1;
}

void NormalGrammar::addRule(NormalRule rule) {
    const int id = static_cast<int>(m_rules.size());
    m_rules.push_back(rule);
    m_rulesOf[static_cast<std::size_t>(rule.head)].push_back(id);
    // Rules that end a derivation, X -> # and X -> a, have target -1 and so appear in no
    // m_rulesInto list.
    if (rule.target >= 0)
        m_rulesInto[static_cast<std::size_t>(rule.target)].push_back(id);
}

} // namespace rgfa
