#include "blowupgrammar.h"
#include "conversions/dfa.h"
#include "conversions/regularexpression.h"
#include "conversions/steps.h"
#include "randomgrammars.h"
#include "regexmatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rgfa {
namespace {

using test::forEachWord;
using test::oneSided;
using test::RegexMatcher;
using test::shown;

// A subset step as a line: "{S} a {A,S} new".
std::string stepLine(const Dfa &dfa, const SubsetStep &step) {
    const auto name = [&](int s) {
        return s < 0 ? std::string(EmptySetName) : dfa.names[static_cast<std::size_t>(s)];
    };
    return name(step.from) + ' ' + dfa.alphabet[static_cast<std::size_t>(step.symbol)] + ' ' +
           name(step.to) + (step.fresh ? " new" : "");
}

std::vector<std::string> stepLines(const Dfa &dfa, const SubsetRecord &record) {
    std::vector<std::string> lines;
    for (const SubsetStep &step : record.steps)
        lines.push_back(stepLine(dfa, step));
    return lines;
}

// The rounds as lines of classes: "{A,S} ∅ | {A,#}".
std::vector<std::string> roundLines(const MinimisationRecord &record) {
    std::vector<std::string> lines;
    for (const auto &round : record.rounds) {
        std::string line;
        for (const auto &cls : round) {
            if (!line.empty())
                line += " | ";
            for (std::size_t k = 0; k < cls.size(); ++k)
                line += (k > 0 ? " " : "") + record.names[static_cast<std::size_t>(cls[k])];
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> edgeLines(const EliminationRecord &record, const EliminationStep &step) {
    std::vector<std::string> lines;
    for (const EliminationEdge &e : step.edges)
        lines.push_back(record.names[static_cast<std::size_t>(e.from)] + "->" +
                        record.names[static_cast<std::size_t>(e.to)] + ' ' + e.expression);
    return lines;
}

using Lines = std::vector<std::string>;

// Worked by hand. S->aS|A: the empty move S to A puts A into every set holding S.
TEST(SubsetSteps, RightLinearWithAnEmptyMoveWorkedByHand) {
    SubsetRecord record;
    const DfaBuild build =
        buildDfa(LinearGrammar(GrammarLines{"S->aS|A", "A->bA|b"}), Completeness::Partial, &record);
    ASSERT_FALSE(build.problem);
    EXPECT_EQ(stepLines(build.dfa, record),
              (Lines{"{A,S} a {A,S}", "{A,S} b {A,#} new", "{A,#} a ∅", "{A,#} b {A,#}"}));
    EXPECT_FALSE(record.problem);
}

// Worked by hand. S->Sa|A, A->Ab|#, the language b*a*: read from the left out of "#", whose
// empty moves reach A and then S. Kept complete, the empty set is a state found at step 4 and
// worked last.
TEST(SubsetSteps, LeftLinearWithEmptyMovesAndTheTrapStateWorkedByHand) {
    const LinearGrammar grammar(GrammarLines{"S->Sa|A", "A->Ab|#"});
    const Lines partial{"{A,S,#} a {S} new", "{A,S,#} b {A,S} new", "{S} a {S}",
                        "{S} b ∅",           "{A,S} a {S}",         "{A,S} b {A,S}"};
    SubsetRecord record;
    const DfaBuild build = buildDfa(grammar, Completeness::Partial, &record);
    EXPECT_EQ(stepLines(build.dfa, record), partial);

    const DfaBuild complete = buildDfa(grammar, Completeness::Complete, &record);
    Lines expected = partial;
    expected[3] = "{S} b ∅ new";
    expected.push_back("∅ a ∅");
    expected.push_back("∅ b ∅");
    EXPECT_EQ(stepLines(complete.dfa, record), expected);
    ASSERT_EQ(complete.dfa.names, (Lines{"{A,S,#}", "{S}", "{A,S}", "∅"}));
    EXPECT_EQ(complete.dfa.accepting[3], 0);
    EXPECT_TRUE(complete.dfa.members[3].empty());
    for (std::size_t c = 0; c < 2; ++c)
        EXPECT_EQ(complete.dfa.move(3, c), 3);
    // Every state has a move on every letter, and the language stays b*a*.
    EXPECT_EQ(std::count(complete.dfa.moves.begin(), complete.dfa.moves.end(), -1), 0);
    forEachWord("ab", 5, [&](const std::string &w) {
        EXPECT_EQ(complete.dfa.accepts(w), build.dfa.accepts(w)) << w;
    });
}

// Worked by hand, three rounds: all three sets accept and "∅" does not; round 1 parts {S},
// which has no move on b, from the two others; round 2 parts nothing. The minimal automaton is
// {A,S,#} with {A,S}, then {S}.
TEST(MinimisationRounds, ThreeRoundsWorkedByHand) {
    const DfaBuild build = buildDfa(LinearGrammar(GrammarLines{"S->Sa|A", "A->Ab|#"}));
    MinimisationRecord record;
    const Dfa minimal = minimizeDfa(build.dfa, &record);
    EXPECT_EQ(roundLines(record), (Lines{"{A,S,#} {S} {A,S} | ∅", "{A,S,#} {A,S} | {S} | ∅",
                                         "{A,S,#} {A,S} | {S} | ∅"}));
    ASSERT_EQ(record.splits.size(), 1U);
    EXPECT_EQ(record.splits[0].round, 1);
    EXPECT_EQ(record.splits[0].states, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(record.alphabet[static_cast<std::size_t>(record.splits[0].symbol)], 'b');
    EXPECT_EQ(record.minimalState, (std::vector<int>{0, 1, -1}));
    ASSERT_EQ(minimal.size(), 2);
    EXPECT_EQ(minimal.members[0], (Lines{"{A,S,#}", "{A,S}"}));

    // Kept complete, the rounds are the same: "∅" stands where it was found either way.
    MinimisationRecord complete;
    minimizeDfa(
        buildDfa(LinearGrammar(GrammarLines{"S->Sa|A", "A->Ab|#"}), Completeness::Complete).dfa,
        &complete);
    EXPECT_EQ(roundLines(complete), roundLines(record));
}

// Worked by hand on b*a*: q1 has one way in and one way out, so it goes first; its loop a*
// after ε writes a*; then q0's loop b* joins ε and a*.
TEST(EliminationSteps, TwoStatesWorkedByHand) {
    const Dfa minimal =
        minimizeDfa(buildDfa(LinearGrammar(GrammarLines{"S->Sa|A", "A->Ab|#"})).dfa);
    EliminationRecord record;
    const ExpressionBuild e = regularExpression(minimal, &record);
    ASSERT_EQ(e.text, "b*a*");
    EXPECT_EQ(record.names[static_cast<std::size_t>(record.initial)], "i");
    EXPECT_EQ(record.names[static_cast<std::size_t>(record.final)], "f");
    ASSERT_EQ(record.steps.size(), 3U);
    EXPECT_EQ(record.steps[0].removed, -1);
    EXPECT_EQ(edgeLines(record, record.steps[0]),
              (Lines{"i->q0 ε", "q0->q0 b", "q0->q1 a", "q0->f ε", "q1->q1 a", "q1->f ε"}));
    EXPECT_EQ(record.names[static_cast<std::size_t>(record.steps[1].removed)], "q1");
    EXPECT_EQ(edgeLines(record, record.steps[1]), (Lines{"i->q0 ε", "q0->q0 b", "q0->f a*"}));
    EXPECT_EQ(record.names[static_cast<std::size_t>(record.steps[2].removed)], "q0");
    EXPECT_EQ(edgeLines(record, record.steps[2]), (Lines{"i->f b*a*"}));
    EXPECT_EQ(eliminationJson(record).substr(0, 32), R"({"initial":"i","final":"f","step)");
}

// The rules of the order: the start set first, sets as they were found, letters in
// alphabetical order, names with nonterminals alphabetically, chain states after their
// nonterminal and "#" last.
struct OrderCase {
    const char *name;
    GrammarLines lines;
    Completeness completeness;
    Lines steps;
};

const OrderCase OrderCases[] = {
    {"LettersInAlphabeticalOrderWhateverTheRulesSay",
     {"S->cS|aA", "A->#"},
     Completeness::Partial,
     {"{S} a {A} new", "{S} c {S}", "{A} a ∅", "{A} c ∅"}},
    {"SetsWorkedInTheOrderTheyWereFound",
     {"S->bB|aA", "A->aC", "B->aC", "C->#"},
     Completeness::Partial,
     {"{S} a {A} new", "{S} b {B} new", "{A} a {C} new", "{A} b ∅", "{B} a {C}", "{B} b ∅",
      "{C} a ∅", "{C} b ∅"}},
    {"ChainStatesAfterTheirNonterminalAndHashLast",
     {"S->abS|aB|a", "B->b"},
     Completeness::Partial,
     {"{S} a {B,S1,#} new", "{S} b ∅", "{B,S1,#} a ∅", "{B,S1,#} b {S,#} new", "{S,#} a {B,S1,#}",
      "{S,#} b ∅"}},
    {"TheEmptySetIsAStateWhereItIsFirstFound",
     {"S->aA|bB", "A->bB", "B->#"},
     Completeness::Complete,
     {"{S} a {A} new", "{S} b {B} new", "{A} a ∅ new", "{A} b {B}", "{B} a ∅", "{B} b ∅", "∅ a ∅",
      "∅ b ∅"}},
    {"LeftLinearStartsFromHash",
     {"S->Ab|a", "A->a"},
     Completeness::Partial,
     {"{#} a {A,S} new", "{#} b ∅", "{A,S} a ∅", "{A,S} b {S} new", "{S} a ∅", "{S} b ∅"}},
};

class SubsetOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(SubsetOrderTest, StepsComeInTheOrderTheyAreWorked) {
    const OrderCase &c = GetParam();
    SubsetRecord record;
    const DfaBuild build = buildDfa(LinearGrammar(c.lines), c.completeness, &record);
    ASSERT_FALSE(build.problem);
    EXPECT_EQ(stepLines(build.dfa, record), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Steps, SubsetOrderTest, testing::ValuesIn(OrderCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Whether the generalised automaton of an elimination step takes the word: the configurations
// are the states reached between edges and the places inside an edge's expression.
class Generalised {
public:
    Generalised(const EliminationRecord &record, const EliminationStep &step)
        : m_record(record), m_step(step) {
        for (const EliminationEdge &e : step.edges)
            m_matchers.emplace_back(e.expression);
    }

    bool accepts(const std::string &word) {
        std::set<std::pair<int, int>> inside;
        std::set<int> between{m_record.initial};
        enter(between, inside);
        for (const char c : word) {
            std::set<std::pair<int, int>> next;
            std::set<int> reached;
            for (const auto &[edge, state] : inside) {
                const int t = m_matchers[static_cast<std::size_t>(edge)].step(state, c);
                next.insert({edge, t});
                if (m_matchers[static_cast<std::size_t>(edge)].accepting(t))
                    reached.insert(m_step.edges[static_cast<std::size_t>(edge)].to);
            }
            inside = std::move(next);
            enter(reached, inside);
            between = std::move(reached);
        }
        return between.contains(m_record.final);
    }

private:
    // Enters every edge out of the states reached, and passes through those that take ε.
    void enter(std::set<int> &between, std::set<std::pair<int, int>> &inside) {
        std::vector<int> work(between.begin(), between.end());
        while (!work.empty()) {
            const int p = work.back();
            work.pop_back();
            for (std::size_t e = 0; e < m_step.edges.size(); ++e) {
                if (m_step.edges[e].from != p)
                    continue;
                inside.insert({static_cast<int>(e), m_matchers[e].start()});
                if (m_matchers[e].accepting(m_matchers[e].start()) &&
                    between.insert(m_step.edges[e].to).second)
                    work.push_back(m_step.edges[e].to);
            }
        }
    }

    const EliminationRecord &m_record;
    const EliminationStep &m_step;
    std::vector<RegexMatcher> m_matchers;
};

// The records rebuild the results exactly: the subset steps the DFA, the last round the
// minimal DFA; each round refines the one before in the order of discovery; every generalised
// automaton of the elimination takes the grammar's words, up to six letters.
TEST(StepsProperty, RecordsRebuildTheResultsOnRandomGrammars) {
    RandomSequence random;
    int grammars = 0;
    for (const GrammarReading side : {GrammarReading::Right, GrammarReading::Left}) {
        for (int k = 0; k < 80; ++k) {
            const GrammarLines lines = oneSided(random, side, k % 4 == 3);
            SCOPED_TRACE(shown(lines));
            const LinearGrammar grammar(lines);
            const Completeness completeness =
                k % 2 == 0 ? Completeness::Partial : Completeness::Complete;
            SubsetRecord subset;
            const DfaBuild build = buildDfa(grammar, completeness, &subset);
            ASSERT_FALSE(build.problem);
            ASSERT_FALSE(subset.problem);
            const Dfa &dfa = build.dfa;

            // The DFA from its steps: a new target is the next state.
            const std::size_t width = dfa.alphabet.size();
            std::vector<int> moves(static_cast<std::size_t>(dfa.size()) * width, -2);
            int states = 1;
            ASSERT_EQ(subset.steps.size(), static_cast<std::size_t>(dfa.size()) * width);
            for (std::size_t n = 0; n < subset.steps.size(); ++n) {
                const SubsetStep &step = subset.steps[n];
                ASSERT_EQ(step.from, static_cast<int>(n / width));
                ASSERT_EQ(step.symbol, static_cast<int>(n % width));
                if (step.fresh)
                    ASSERT_EQ(step.to, states++);
                else
                    ASSERT_LT(step.to, states);
                moves[static_cast<std::size_t>(step.from) * width +
                      static_cast<std::size_t>(step.symbol)] = step.to;
            }
            EXPECT_EQ(states, dfa.size());
            EXPECT_EQ(moves, dfa.moves);
            const bool trap = std::count(dfa.names.begin(), dfa.names.end(), "∅") == 1;
            if (completeness == Completeness::Partial)
                EXPECT_FALSE(trap);
            else
                EXPECT_EQ(std::count(moves.begin(), moves.end(), -1), 0);

            // The rounds: each refines the one before, the last two are the same.
            MinimisationRecord rounds;
            const Dfa minimal = minimizeDfa(dfa, &rounds);
            ASSERT_FALSE(rounds.problem);
            ASSERT_GE(rounds.rounds.size(), 2U);
            EXPECT_EQ(rounds.rounds.back(), rounds.rounds[rounds.rounds.size() - 2]);
            std::map<std::string, int> place;
            for (std::size_t s = 0; s < rounds.names.size(); ++s)
                place[rounds.names[s]] = static_cast<int>(s);
            for (std::size_t r = 0; r < rounds.rounds.size(); ++r) {
                int firstBefore = -1;
                std::vector<int> all;
                for (const auto &cls : rounds.rounds[r]) {
                    ASSERT_FALSE(cls.empty());
                    EXPECT_GT(cls.front(), firstBefore);
                    firstBefore = cls.front();
                    EXPECT_TRUE(std::is_sorted(cls.begin(), cls.end()));
                    all.insert(all.end(), cls.begin(), cls.end());
                }
                EXPECT_EQ(all.size(), rounds.names.size());
                if (r + 1 < rounds.rounds.size() - 1) {
                    EXPECT_LT(rounds.rounds[r].size(), rounds.rounds[r + 1].size());
                }
            }
            // Each class of the last round less the dead one is a state of the minimal DFA, in
            // order, with the sets it stands for, its moves and whether it accepts.
            const auto &last = rounds.rounds.back();
            ASSERT_EQ(rounds.minimalState.size(), last.size());
            int q = 0;
            std::map<int, int> minimalOf; // a state of the DFA: its minimal state
            for (std::size_t k = 0; k < last.size(); ++k) {
                if (rounds.minimalState[k] < 0)
                    continue;
                EXPECT_EQ(rounds.minimalState[k], q++);
                Lines members;
                for (const int s : last[k]) {
                    const std::string &name = rounds.names[static_cast<std::size_t>(s)];
                    if (name != "∅")
                        members.push_back(name);
                    minimalOf[s] = rounds.minimalState[k];
                }
                const auto index = [&](const std::string &name) {
                    return static_cast<int>(std::find(dfa.names.begin(), dfa.names.end(), name) -
                                            dfa.names.begin());
                };
                std::sort(members.begin(), members.end(),
                          [&](const auto &a, const auto &b) { return index(a) < index(b); });
                EXPECT_EQ(members,
                          minimal.members[static_cast<std::size_t>(rounds.minimalState[k])]);
            }
            EXPECT_EQ(q, minimal.size());
            for (int s = 0; s < dfa.size(); ++s) {
                const int from = place[dfa.names[static_cast<std::size_t>(s)]];
                if (!minimalOf.contains(from))
                    continue;
                EXPECT_EQ(minimal.accepting[static_cast<std::size_t>(minimalOf[from])],
                          dfa.accepting[static_cast<std::size_t>(s)]);
                for (std::size_t c = 0; c < width; ++c) {
                    const int t = dfa.move(s, c);
                    const auto to =
                        t < 0 ? minimalOf.end()
                              : minimalOf.find(place[dfa.names[static_cast<std::size_t>(t)]]);
                    // The empty language keeps its dead class as one state without moves.
                    const bool empty = minimal.size() == 1 && !minimal.accepting[0];
                    EXPECT_EQ(minimal.move(minimalOf[from], c),
                              to == minimalOf.end() || empty ? -1 : to->second);
                }
            }

            // Every generalised automaton of the elimination takes the grammar's language.
            EliminationRecord elimination;
            const ExpressionBuild e = regularExpression(minimal, &elimination);
            ASSERT_FALSE(e.problem);
            ASSERT_FALSE(elimination.problem);
            ASSERT_EQ(elimination.steps.size(), static_cast<std::size_t>(minimal.size()) + 1);
            ASSERT_EQ(elimination.steps.back().edges.size(), 1U);
            EXPECT_EQ(elimination.steps.back().edges[0].expression, e.text);
            for (const EliminationStep &step : elimination.steps) {
                Generalised automaton(elimination, step);
                forEachWord(dfa.alphabet, 6, [&](const std::string &w) {
                    ASSERT_EQ(automaton.accepts(w), dfa.accepts(w))
                        << "after removing " << step.removed << ", word " << w;
                });
            }
            ++grammars;
        }
    }
    EXPECT_EQ(grammars, 160);
}

// Past a limit there are no steps: at the DFA's state limit none of the construction, and past
// the length of text the steps may take none of the rounds, while the minimal DFA is made.
TEST(StepsLimits, NoPartialStepsPastALimit) {
    SubsetRecord subset;
    const DfaBuild tooMany =
        buildDfa(LinearGrammar(test::blowUpGrammar(9)), Completeness::Partial, &subset);
    EXPECT_EQ(tooMany.problem.kind, ConversionProblemKind::TooManyStates);
    EXPECT_TRUE(subset.steps.empty());

    // a^990: a chain of 992 states, told apart one more a round.
    const DfaBuild chain = buildDfa(LinearGrammar(GrammarLines{"S->" + std::string(990, 'a')}),
                                    Completeness::Partial, &subset);
    ASSERT_FALSE(chain.problem);
    EXPECT_FALSE(subset.problem);
    MinimisationRecord rounds;
    const Dfa minimal = minimizeDfa(chain.dfa, &rounds);
    EXPECT_EQ(rounds.problem.kind, ConversionProblemKind::StepsTooLong);
    EXPECT_EQ(rounds.problem.limit, StepsTextLimit);
    EXPECT_TRUE(rounds.rounds.empty());
    EXPECT_TRUE(rounds.splits.empty());
    EXPECT_EQ(minimal.size(), minimizeDfa(chain.dfa).size());
    EXPECT_EQ(minimal.size(), 991);
}

TEST(StepsJson, NamesAreEscaped) {
    EXPECT_EQ(jsonString("a\"b\\c\nd\x01∅"), "\"a\\\"b\\\\c\\nd\\u0001∅\"");
}

} // namespace
} // namespace rgfa
