#include "wordcheck.h"

#include "layout/plan.h"
#include "normalgrammar.h"
#include "wordtext.h"

#include <algorithm>
#include <cmath>

namespace rgfa {

namespace {

constexpr const char *Arrow = " ⇒ ";

// The automaton run keeps one rule number for every (letters read, nonterminal) pair.
constexpr double RunCellBudget = 16.0 * 1024 * 1024;
// It looks at every rule and every nonterminal once for each letter; this many steps take a
// few tenths of a second, so a grammar of millions of rules answers "unknown" at once.
constexpr double RunWorkBudget = 2.0e7;
// The substring search does about length^2 / 128 word operations for each rule and each
// nonterminal (once forward, once more to trace back); this many take a few tenths of a second.
constexpr double SearchWorkBudget = 2.5e8;
// Its layers of length x nonterminals bits, kept every sqrt(length) plus one segment.
constexpr double SearchMemoryBudget = 256.0 * 1024 * 1024;
// Derivations longer than this keep only their first forms and the word.
constexpr std::size_t FullDerivationBytes = 4000;
constexpr std::size_t DerivationHeadBytes = 300;

Side sideOf(const LinearGrammar &grammar) {
    return grammar.kind() == GrammarKind::LeftLinear ? Side::FromRight : Side::FromLeft;
}

CheckMethod resolve(const LinearGrammar &grammar, CheckMethod method) {
    if (method == CheckMethod::SubstringTable || grammar.kind() == GrammarKind::Mixed)
        return CheckMethod::SubstringTable;
    return CheckMethod::AutomatonRun;
}

std::size_t longestWord(const NormalGrammar::Size &normal, CheckMethod method) {
    const double m = std::max<double>(1, static_cast<double>(normal.nonterminals));
    if (method == CheckMethod::AutomatonRun) {
        const double steps = static_cast<double>(normal.rules) + m;
        // At least one cell a nonterminal for the empty word; a grammar too large for even
        // that takes only the empty word.
        return static_cast<std::size_t>(
            std::max(1.0, std::min(RunCellBudget / m, RunWorkBudget / steps)) - 1);
    }
    const double cost = 2.0 * (static_cast<double>(normal.rules) + m);
    double n = std::floor(std::sqrt(SearchWorkBudget * 128.0 / cost));
    const auto memory = [&](double len) {
        return (2.0 * std::sqrt(len + 1) + 3.0) * m * (len / 64.0 + 1.0) * 8.0;
    };
    while (n > 0 && memory(n) > SearchMemoryBudget)
        n = std::floor(n * 0.9);
    return static_cast<std::size_t>(n);
}

std::string derivationText(const std::string &word, const std::vector<DerivationStep> &steps) {
    std::size_t total = word.size();
    for (const DerivationStep &s : steps)
        total += s.begin + 1 + word.size() - s.end + 4;
    std::string text;
    for (const DerivationStep &s : steps) {
        if (total > FullDerivationBytes && !text.empty() && text.size() > DerivationHeadBytes) {
            text += Arrow;
            text += "…";
            break;
        }
        if (!text.empty())
            text += Arrow;
        text += sententialForm(word, s);
    }
    text += Arrow;
    text += word.empty() ? std::string("#") : word;
    return text;
}

void fillPath(const LinearGrammar &grammar, WordCheck &check) {
    check.pathOnPicture = true;
    check.path.reserve(check.steps.size() + 1);
    check.edges.reserve(check.steps.size());
    for (std::size_t k = 0; k < check.steps.size(); ++k) {
        const DerivationStep &s = check.steps[k];
        const char to = k + 1 < check.steps.size() ? check.steps[k + 1].nonterminal : '#';
        check.path.push_back({s.nonterminal, grammar.rowOf(s.nonterminal)});
        const Alternative a = readAlternative(s.alternative);
        check.edges.push_back({grammar.rowOf(s.nonterminal), grammar.rowOf(to), s.nonterminal, to,
                               std::string(a.terminals())});
        // The picture draws an alternative as an arrow only when it has one or two characters.
        check.pathOnPicture = check.pathOnPicture && s.alternative.size() <= 2;
    }
    check.path.push_back({'#', grammar.finalRow()});
}

} // namespace

std::size_t longestWord(const LinearGrammar &grammar, CheckMethod method) {
    method = resolve(grammar, method);
    return longestWord(NormalGrammar::sizeOf(grammar, sideOf(grammar)), method);
}

std::string sententialForm(std::string_view word, const DerivationStep &step) {
    std::string form(word.substr(0, step.begin));
    form += step.nonterminal;
    form += word.substr(step.end);
    return form;
}

WordChecker::WordChecker(const LinearGrammar &grammar, CheckMethod method,
                         std::size_t longestTerminals, CheckDetail detail)
    : m_grammar(grammar), m_method(resolve(grammar, method)), m_longestTerminals(longestTerminals),
      m_detail(detail) {
    if (grammar.kind() == GrammarKind::NoRules)
        return;
    // Worked out from the size of the normal form: it is built for the first word within the
    // limit, so that a grammar of long chains refuses longer words without them.
    m_limit =
        longestWord(NormalGrammar::sizeOf(grammar, sideOf(grammar), longestTerminals), m_method);
}

WordChecker::~WordChecker() = default;

std::optional<WordRun> steppedRun(const LinearGrammar &grammar, const WordCheck &check) {
    if (check.refusal == Refusal::NotATerminal)
        return std::nullopt;
    std::shared_ptr<const Nfa> automaton =
        check.run ? check.run->automatonShared() : steppingAutomaton(grammar);
    if (!automaton)
        return std::nullopt;
    return WordRun(std::move(automaton), check.word);
}

WordCheck checkWord(const LinearGrammar &grammar, std::string_view text, CheckMethod method) {
    // The chains of terminal words longer than the word are never built.
    return WordChecker(grammar, method, text.size()).check(text);
}

WordCheck WordChecker::check(std::string_view text) const {
    const LinearGrammar &grammar = m_grammar;
    WordCheck check;
    check.method = m_method;
    WordText read = readWord(text);
    if (read.position != 0) {
        check.refusal = Refusal::NotATerminal;
        check.position = read.position;
        check.character = std::move(read.character);
        return check;
    }
    check.word = std::move(read.letters);
    if (grammar.kind() == GrammarKind::NoRules) {
        check.refusal = Refusal::NoRules;
        return check;
    }

    const Side side = sideOf(grammar);
    // A grammar prepared for shorter words may hold rules this word can use: its limit comes
    // from the size the normal form would have for it, before that is built.
    const bool longer = check.word.size() > m_longestTerminals;
    const std::size_t limit =
        longer ? longestWord(NormalGrammar::sizeOf(grammar, side, check.word.size()), m_method)
               : m_limit;
    if (check.word.size() > limit) {
        check.verdict = Verdict::TooLong;
        check.refusal = Refusal::TooLong;
        check.length = check.word.size();
        check.limit = limit;
        return check;
    }
    std::optional<NormalGrammar> own;
    if (longer)
        own.emplace(grammar, side, check.word.size());
    else if (!m_normal)
        m_normal = std::make_unique<const NormalGrammar>(grammar, side, m_longestTerminals);
    const NormalGrammar &normal = own ? *own : *m_normal;

    const std::optional<Trace> trace = check.method == CheckMethod::AutomatonRun
                                           ? runAutomaton(normal, check.word, side, &m_cells)
                                           : searchSubstrings(normal, check.word);
    if (!trace) {
        check.refusal = Refusal::NotInLanguage;
        check.symbol = grammar.start();
        if (!m_automaton)
            m_automaton = steppingAutomaton(grammar);
        if (m_automaton) {
            auto run = std::make_shared<WordRun>(m_automaton, check.word);
            run->finish();
            check.stop = stopOf(*run);
            if (m_detail == CheckDetail::Whole)
                check.run = std::move(run);
        }
        return check;
    }
    check.verdict = Verdict::Derived;
    check.steps.reserve(trace->size());
    for (const TraceCell &cell : *trace) {
        const char name = normal.name(cell.nonterminal);
        if (name == 0)
            continue; // inside the chain of a longer terminal word
        const NormalRule &rule = normal.rules()[static_cast<std::size_t>(cell.rule)];
        const Alternative &source = grammar.rules()[static_cast<std::size_t>(rule.source)];
        check.steps.push_back({name, cell.begin, cell.end, source.line, std::string(source.text)});
    }
    check.derivation = derivationText(check.word, check.steps);
    if (m_detail == CheckDetail::Row) {
        check.steps = {};
        return check;
    }
    if (grammar.kind() == GrammarKind::RightLinear ||
        grammar.kind() == GrammarKind::RightAndLeftLinear)
        fillPath(grammar, check);
    return check;
}

std::optional<PathRows> shownPath(const WordCheck &check, const StateTable &states,
                                  const TransitionTable &transitions) {
    if (check.verdict != Verdict::Derived || !check.pathOnPicture ||
        findDrawingStop(states, transitions))
        return std::nullopt;
    PathRows rows;
    for (const PathEdge &edge : check.edges)
        rows.edges.push_back(
            transitions.findRow(std::string(1, edge.from), std::string(1, edge.to)));
    for (const PathState &state : check.path)
        rows.states.push_back(state.row);
    return rows;
}

bool stopShown(const WordCheck &check, const StateTable &states,
               const TransitionTable &transitions) {
    return check.verdict == Verdict::NotDerived && check.run && !check.word.empty() &&
           !findDrawingStop(states, transitions);
}

PathRows runRows(const LinearGrammar &grammar, const TransitionTable &transitions, const Nfa &nfa,
                 const std::vector<int> &states, const std::vector<RunEdge> &moves) {
    PathRows rows;
    for (const RunEdge &move : moves) {
        const std::string &from = nfa.names[static_cast<std::size_t>(move.from)];
        const std::string &to = nfa.names[static_cast<std::size_t>(move.to)];
        int row = transitions.findRow(from, to);
        if (row < 0)
            row = transitions.findRow(to, from);
        if (row >= 0)
            rows.edges.push_back(row);
    }
    for (const int s : states) {
        const std::string &name = nfa.names[static_cast<std::size_t>(s)];
        rows.states.push_back(name == "#"        ? grammar.finalRow()
                              : name.size() == 1 ? grammar.rowOf(name[0])
                                                 : -1);
    }
    return rows;
}

} // namespace rgfa
