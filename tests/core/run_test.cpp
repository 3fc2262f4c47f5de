/*
 * Tests three parts of the program: stepping a word through an automaton, checking a list of
 * words, and turning a regular expression into a grammar. Grammar lines become a LinearGrammar,
 * from it comes a shared Nfa, and a WordRun walks a word over that Nfa; its sets, stop and verdict
 * are compared with the subset construction and with checkWord. The expression tests go from a
 * minimal DFA to an expression, to a grammar and back to a DFA, and compare the languages at both
 * ends. Fixed cases stand in tables that drive parameterised tests, while random grammars cover
 * the general claims. Results that may be absent or carry a problem are asserted first, because
 * the lines after them use the value.
 */
#include "conversions/dfa.h"
#include "conversions/dfagrammar.h"
#include "conversions/dfarun.h"
#include "conversions/expressiongrammar.h"
#include "conversions/languagecomparison.h"
#include "conversions/regularexpression.h"
#include "randomgrammars.h"
#include "words/wordcheck.h"
#include "words/wordlist.h"
#include "words/wordrun.h"

#include <gtest/gtest.h>

#include <span>

#include <string>
#include <vector>

namespace rgfa {
namespace {

using test::forEachWord;
using test::oneSided;
using test::shown;

// Turns state indices into names and keeps their order. The DFA lists its members by name, so a
// run's set can be compared only after this step, and both sides must list the names in the same
// order.
std::vector<std::string> namesOf(const Nfa &nfa, std::span<const int> states) {
    std::vector<std::string> names;
    for (const int s : states)
        names.push_back(nfa.names[static_cast<std::size_t>(s)]);
    return names;
}

// At every step the run's set is the DFA state the same prefix reaches (the subset
// construction names its states by their sets), the run stops where the DFA has no move, and
// its verdict is the word check's.
TEST(WordRun, SetsAtEveryStepAreTheDfaStatesAndTheVerdictIsTheWordChecks) {
    RandomSequence random;
    for (const GrammarReading side : {GrammarReading::Right, GrammarReading::Left}) {
        for (int k = 0; k < 120; ++k) {
            // The flag is true for k = 2, 5, 8 and so on, which makes 40 of the 120 grammars on
            // each side.
            const GrammarLines lines = oneSided(random, side, k % 3 == 2);
            SCOPED_TRACE(shown(lines));
            const LinearGrammar grammar(lines);
            const DfaBuild dfa = buildDfa(grammar);
            ASSERT_FALSE(dfa.problem);
            // Built once for each grammar and shared by the runs of all its words.
            const std::shared_ptr<const Nfa> nfa = steppingAutomaton(grammar);
            ASSERT_TRUE(nfa);
            // The added "z" brings in words with a letter that the DFA's alphabet lacks, unless
            // the grammar happens to use z, so runs also stop at a letter unknown to the
            // automaton.
            forEachWord(dfa.dfa.alphabet + "z", 5, [&](const std::string &w) {
                WordRun run(nfa, w);
                run.finish();
                int state = 0;
                // The loop has no condition of its own: it ends at the run's position, after the
                // set there has been compared too. A run that read two letters is therefore
                // checked at 0, 1 and 2, and state is left at the DFA state where the run stopped,
                // which the checks below need. This k counts letters and hides the outer one.
                for (std::size_t k = 0;; ++k) {
                    ASSERT_EQ(namesOf(*nfa, run.statesAt(k)),
                              dfa.dfa.members[static_cast<std::size_t>(state)])
                        << w << " after " << k;
                    if (k == run.position())
                        break;
                    const std::size_t symbol = dfa.dfa.alphabet.find(w[k]);
                    // A letter the run has read must be known to the DFA and have a move there. A
                    // failed ASSERT leaves only the lambda, so the remaining words of the grammar
                    // are still tried.
                    ASSERT_NE(symbol, std::string::npos);
                    state = dfa.dfa.move(state, symbol);
                    ASSERT_GE(state, 0) << w;
                }
                const RunOutcome outcome = run.outcome();
                if (outcome == RunOutcome::NoMove) {
                    // The letter at the run's position is the one it could not read. The test for
                    // npos comes first, so that move is never asked about a symbol outside the
                    // alphabet.
                    const std::size_t symbol = dfa.dfa.alphabet.find(w[run.position()]);
                    EXPECT_TRUE(symbol == std::string::npos || dfa.dfa.move(state, symbol) < 0);
                } else {
                    EXPECT_EQ(run.position(), w.size());
                }
                // Equality checks both directions: an accepted word must be derived, and a word
                // that is not accepted, whether for want of a move or of a final state, must not
                // be.
                EXPECT_EQ(outcome == RunOutcome::Accepted,
                          checkWord(grammar, w).verdict == Verdict::Derived)
                    << w;
            });
        }
    }
}

TEST(WordRun, BackAndRestartReturnToTheSetsSteppedThrough) {
    const LinearGrammar grammar(GrammarLines{"S->aS|aA|bS", "A->bB|b", "B->a|#"});
    const std::shared_ptr<const Nfa> nfa = steppingAutomaton(grammar);
    WordRun run(nfa, "abab");
    // The start is recorded before any step, so forward[k] and moves[k] belong to the run after k
    // letters. "abab" gives five entries, 0 to 4.
    std::vector<std::vector<int>> forward{run.current().states};
    std::vector<std::vector<RunEdge>> moves{run.current().edges};
    while (run.step()) {
        forward.push_back(run.current().states);
        moves.push_back(run.current().edges);
    }
    ASSERT_EQ(forward.size(), 5u);
    EXPECT_EQ(run.outcome(), RunOutcome::Accepted);
    // Counts down without a signed index: k is compared with 0 and then lowered, so the body sees
    // 3, 2, 1, 0 and the loop ends before an index below 0 is used. That is four steps back, one
    // for each letter read.
    for (std::size_t k = forward.size() - 1; k-- > 0;) {
        ASSERT_TRUE(run.back());
        EXPECT_EQ(run.current().states, forward[k]);
        // The moves of an earlier step are made again from the sets kept: the same ones.
        EXPECT_EQ(run.current().edges, moves[k]) << k;
        // The run had ended as Accepted; a step back must withdraw that verdict, as there are
        // letters to read again.
        EXPECT_EQ(run.outcome(), RunOutcome::Running);
    }
    // At the start there is nothing to go back to, so back reports failure.
    EXPECT_FALSE(run.back());
    // Two steps take the run away from the start, so that restart has something to undo.
    run.step();
    run.step();
    run.restart();
    EXPECT_EQ(run.position(), 0u);
    EXPECT_EQ(run.current().states, forward[0]);
}

// A word and the stop expected for it: the letters read before the stop, the names of the states
// the run stands in there, in order, and the letter that had no move. The letter is 0 when the
// word was read to its end.
struct StopCase {
    const char *name;
    GrammarLines grammar;
    const char *word;
    RunOutcome outcome;
    const char *prefix;
    std::vector<std::string> states;
    char letter;
};

// In the first case a leads from S to A and b from A to B; B goes on only by c, so "abd" stops
// after "ab" in {B} at d. A rule with several letters passes through states of its own: S->abcA
// stands in S2 after "ab". The left-linear grammar derives "cab", and its run starts with the c of
// B->c, so "cb" stops in B, where only an a leads on. With S->A the empty word already stands in
// both A and S, neither of them final.
const StopCase StopCases[] = {
    {"NoMoveAfterAPrefix", {"S->aA", "A->bB", "B->c"}, "abd", RunOutcome::NoMove, "ab", {"B"}, 'd'},
    {"NoMoveAtTheStart", {"S->aA", "A->b"}, "ba", RunOutcome::NoMove, "", {"S"}, 'b'},
    {"TwoStatesAtOnce",
     {"S->aA|aB", "A->b", "B->c"},
     "ad",
     RunOutcome::NoMove,
     "a",
     {"A", "B"},
     'd'},
    {"EndsInAStateThatIsNotFinal",
     {"S->aA", "A->bB", "B->c"},
     "ab",
     RunOutcome::NotFinal,
     "ab",
     {"B"},
     0},
    {"Accepted", {"S->aA|aB", "A->b", "B->c"}, "ac", RunOutcome::Accepted, "ac", {"#"}, 0},
    {"ChainStateOfALongerWord", {"S->abcA", "A->#"}, "abd", RunOutcome::NoMove, "ab", {"S2"}, 'd'},
    {"LeftLinearReadFromTheLeft",
     {"S->Ab", "A->Ba", "B->c"},
     "cb",
     RunOutcome::NoMove,
     "c",
     {"B"},
     'b'},
    {"UnitRulesAreEmptyMoves",
     {"S->A", "A->aB", "B->#"},
     "",
     RunOutcome::NotFinal,
     "",
     {"A", "S"},
     0},
};

class RunStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(RunStopTest, SaysWhereAndWhyTheRunStops) {
    const StopCase &c = GetParam();
    const LinearGrammar grammar(c.grammar);
    WordRun run(steppingAutomaton(grammar), c.word);
    run.finish();
    // stopOf describes the place where the run stands, so finish has to come first.
    const RunStop stop = stopOf(run);
    EXPECT_EQ(stop.outcome, c.outcome);
    EXPECT_EQ(stop.prefix, c.prefix);
    EXPECT_EQ(stop.states, c.states);
    EXPECT_EQ(stop.letter, c.letter);
}

// The case's name becomes part of the test's name. GoogleTest needs such names to be unique within
// the suite and made of ASCII letters and digits, which holds for the names in these tables.
INSTANTIATE_TEST_SUITE_P(Runs, RunStopTest, testing::ValuesIn(StopCases),
                         [](const testing::TestParamInfo<StopCase> &info) {
                             return std::string(info.param.name);
                         });

// A word with what the first step must show. The grammar is the same for all the cases and derives
// just "a" and "ab".
struct BeginCase {
    const char *name;
    const char *word;
    std::size_t position; //!< after the first step
    RunOutcome outcome;   //!< after the first step
};

// After the a of "ab" the run could end by S->a, yet it is still Running, because a letter is left
// and has a move. The word "a" reaches the same place with nothing left and is Accepted. The empty
// word and "ba" stay at position 0, and their first step gives the verdict at once.
const BeginCase BeginCases[] = {
    {"ReadsTheFirstLetter", "ab", 1, RunOutcome::Running},
    {"EmptyWordShowsItsVerdict", "", 0, RunOutcome::NotFinal},
    {"FirstLetterWithoutAMove", "ba", 0, RunOutcome::NoMove},
    {"OneLetterAccepted", "a", 1, RunOutcome::Accepted},
};

class RunBeginTest : public testing::TestWithParam<BeginCase> {};

// A run shows nothing until it is begun. The first step begins it and succeeds even when it
// reads no letter, so that the start is shown; only a later step fails at the end.
TEST_P(RunBeginTest, FirstStepBeginsTheRun) {
    const BeginCase &c = GetParam();
    const LinearGrammar grammar(GrammarLines{"S->aA|a", "A->b"});
    WordRun run(steppingAutomaton(grammar), c.word);
    EXPECT_FALSE(run.begun());
    ASSERT_TRUE(run.step());
    EXPECT_TRUE(run.begun());
    EXPECT_EQ(run.position(), c.position);
    EXPECT_EQ(run.outcome(), c.outcome);
    // Only a run still Running can take a second step: "ab" goes from position 1 to 2. In the
    // other cases the step fails and the position must not change.
    const bool more = c.outcome == RunOutcome::Running;
    EXPECT_EQ(run.step(), more);
    EXPECT_EQ(run.position(), c.position + (more ? 1 : 0));

    // A restart is the other way to begin a run, and it uses up the step that only shows the
    // start. For the empty word the first step above succeeded at position 0; after a restart it
    // must fail.
    WordRun restarted(steppingAutomaton(grammar), c.word);
    restarted.restart();
    EXPECT_TRUE(restarted.begun());
    EXPECT_EQ(restarted.position(), 0u);
    // Begun by the restart, the run's first step reads a letter or fails.
    EXPECT_EQ(restarted.step(), c.position > 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunBeginTest, testing::ValuesIn(BeginCases),
                         [](const testing::TestParamInfo<BeginCase> &info) {
                             return std::string(info.param.name);
                         });

// The grammar derives the words over a and b that end in "abb". In "babb" the first b stays in q0,
// then a, b, b lead through q1 and q2 to the final q3. The DFA is wrapped as an Nfa so that the
// same WordRun can step it, and each of its sets then holds exactly one state.
TEST(WordRun, DfaStepsOneStateAtATime) {
    const LinearGrammar grammar(GrammarLines{"S->aS|bS|aA", "A->bB", "B->b"});
    const Dfa minimal = minimizeDfa(buildDfa(grammar).dfa);
    WordRun run(std::make_shared<const Nfa>(dfaAutomaton(minimal)), "babb");
    std::vector<std::string> seen{run.stateNames().at(0)};
    while (run.step()) {
        ASSERT_EQ(run.current().states.size(), 1u);
        seen.push_back(run.stateNames().at(0));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"q0", "q0", "q1", "q2", "q3"}));
    EXPECT_EQ(run.outcome(), RunOutcome::Accepted);
}

// "Шаг" steps the checked word, "#" dropped, through the grammar's automaton; a word with a
// character that is no terminal, or a mixed grammar, has nothing to step.
TEST(SteppedRun, StepsTheCheckedWordOrNothing) {
    const LinearGrammar grammar(GrammarLines{"S->aS|bA", "A->b"});
    // The grammar derives any number of a's followed by "bb". "a#bb" is read as "abb" and derived,
    // while "ba" is refused, and both must still give a run: a refused word can be stepped up to
    // the place where it fails.
    for (const char *word : {"a#bb", "ba"}) {
        const std::optional<WordRun> run = steppedRun(grammar, checkWord(grammar, word));
        ASSERT_TRUE(run) << word;
        EXPECT_FALSE(run->begun());
        EXPECT_EQ(run->word(), checkWord(grammar, word).word);
    }
    EXPECT_FALSE(steppedRun(grammar, checkWord(grammar, "aC")));
    // S->aA has its nonterminal on the right and S->Bb on the left, so the grammar is neither
    // right-linear nor left-linear.
    const LinearGrammar mixed(GrammarLines{"S->aA|Bb", "A->a", "B->b"});
    EXPECT_FALSE(steppedRun(mixed, checkWord(mixed, "aa")));
}

// A word of thousands of letters takes the same moves again and again: its trail holds each
// once, the same as a short word's through the same moves.
TEST(WordRun, TrailOfALongWordHoldsEachMoveOnce) {
    const LinearGrammar grammar(GrammarLines{"S->aS|aT|bS|bT|aU", "T->aS|aT|bS|bT|#", "U->c"});
    const std::shared_ptr<const Nfa> nfa = steppingAutomaton(grammar);
    std::string longWord;
    // The pattern is "abb" repeated; 19999 % 3 is 1, so the last letter is b. Both words thus end
    // in a place where T may finish them.
    for (int k = 0; k < 20000; ++k)
        longWord += k % 3 == 0 ? 'a' : 'b';
    WordRun shortRun(nfa, "abab");
    WordRun longRun(nfa, longWord);
    shortRun.finish();
    longRun.finish();
    const RunTrail expected = shortRun.trail();
    const RunTrail trail = longRun.trail();
    EXPECT_EQ(trail.states, expected.states);
    EXPECT_EQ(trail.edges, expected.edges);
    // The eight moves lead from S and from T to S and to T, each by a and by b. The move by a from
    // S into U is not among them: U goes on only by c, which neither word contains.
    EXPECT_EQ(trail.edges.size(), 8u);
}

// The panels' run passes "#" over, refuses what is no letter, and marks on the automaton's
// tables the rows of the states it stands in and of the moves just taken, wherever the states
// were moved.
TEST(DfaRun, MarksTheRowsOfTheStatesAndMovesByName) {
    const LinearGrammar grammar(GrammarLines{"S->aS|bS|aA", "A->bB", "B->b"});
    const Dfa dfa = buildDfa(grammar).dfa;
    // A capital letter and a space are refused outright, not skipped, and no run comes back.
    EXPECT_FALSE(dfaRun(dfa, "aB"));
    EXPECT_FALSE(dfaRun(dfa, "a b"));
    std::optional<WordRun> run = dfaRun(dfa, "#a#b");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->word(), "ab");
    // ε, as the answer sheets write the empty word, is passed over as "#" is.
    ASSERT_TRUE(dfaRun(dfa, "εaεb"));
    EXPECT_EQ(dfaRun(dfa, "εaεb")->word(), "ab");
    StateTable states;
    TransitionTable transitions;
    dfaTables(dfa, states, transitions);
    // Moving a state in the table changes a cell that the run knows nothing of; the rows must
    // still be found, by name.
    states.setCell(ColX, 1, "200");
    run->restart();
    // After a restart no move has been taken yet, so only the start state's row is marked.
    EXPECT_TRUE(dfaRunRows(*run, states, transitions).edges.empty());
    EXPECT_EQ(dfaRunRows(*run, states, transitions).states, std::vector<int>{0});
    // From {S} the letter a leads to {A,S}, by S->aS and S->aA; from there b leads to {B,S}, by
    // S->bS and A->bB. The move marked at each step must be the one that ends in the state just
    // reached.
    for (const std::string reached : {"{A,S}", "{B,S}"}) {
        ASSERT_TRUE(run->step());
        const PathRows rows = dfaRunRows(*run, states, transitions);
        ASSERT_EQ(rows.states.size(), 1u);
        EXPECT_EQ(std::string(states.name(rows.states[0])), reached);
        ASSERT_EQ(rows.edges.size(), 1u);
        EXPECT_EQ(std::string(transitions.cell(ColTo, rows.edges[0])), reached);
    }
    EXPECT_FALSE(run->step());
}

TEST(WordList, ReadsWordsEmptyWordsAndExpectations) {
    const WordList list = readWordList("ab\tyes\r\n#\tno\n\nba\nab\tmaybe\nx\ty\tz\n");
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].word, "ab");
    EXPECT_EQ(list.entries[0].expected, true);
    EXPECT_EQ(list.entries[1].word, "#");
    EXPECT_EQ(list.entries[1].expected, false);
    EXPECT_EQ(list.entries[2].word, "ba");
    EXPECT_FALSE(list.entries[2].expected.has_value());
    ASSERT_EQ(list.errors.size(), 2u);
    EXPECT_EQ(list.errors[0].line, 5u);
    EXPECT_EQ(list.errors[1].line, 6u);
    EXPECT_EQ(readWordList(writeWordList(list.entries)).entries.size(), 3u);
    // The empty word is written as "#", since an empty line would be skipped when read back. An
    // entry without an expectation gets no tab.
    EXPECT_EQ(writeWordList({{"", true}, {"a", {}}}), "#\tyes\na\n");

    // The byte-order mark of a UTF-8 file is no part of its first word.
    const WordList marked = readWordList("\xEF\xBB\xBF"
                                         "a\tno\nε\tyes\n");
    ASSERT_EQ(marked.entries.size(), 2u);
    EXPECT_TRUE(marked.errors.empty());
    EXPECT_EQ(marked.entries[0].word, "a");
    EXPECT_EQ(marked.entries[1].word, "ε");
    EXPECT_EQ(writeWordList(marked.entries), "a\tno\nε\tyes\n");
}

// The list is checked with the grammar made ready once; each row's answer is the one word
// check's, and the pass mark compares it with the expectation.
TEST(WordList, VerdictsAreTheWordChecksOnRandomGrammars) {
    RandomSequence random;
    for (const GrammarReading side : {GrammarReading::Right, GrammarReading::Left}) {
        for (int k = 0; k < 60; ++k) {
            const GrammarLines lines = oneSided(random, side, k % 2 == 1);
            SCOPED_TRACE(shown(lines));
            const LinearGrammar grammar(lines);
            std::vector<WordEntry> entries;
            // The expectation follows the length alone, yes for even and no for odd, and has
            // nothing to do with the grammar. Rows that pass and rows that fail can therefore both
            // occur.
            forEachWord("abc", 4, [&](const std::string &w) {
                entries.push_back({w, w.size() % 2 == 0});
            });
            const std::vector<CheckedWord> rows = checkWords(grammar, entries);
            ASSERT_EQ(rows.size(), entries.size());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const WordCheck alone = checkWord(grammar, entries[r].word);
                EXPECT_EQ(rows[r].check.verdict, alone.verdict) << entries[r].word;
                EXPECT_EQ(rows[r].check.derivation, alone.derivation) << entries[r].word;
                EXPECT_EQ(rows[r].check.refusal, alone.refusal) << entries[r].word;
                // Both must have a stop or both must lack one; the lines below read the two stops
                // together.
                ASSERT_EQ(rows[r].check.stop.has_value(), alone.stop.has_value());
                if (alone.stop) {
                    EXPECT_EQ(rows[r].check.stop->states, alone.stop->states);
                    EXPECT_EQ(rows[r].check.stop->prefix, alone.stop->prefix);
                }
                // A row keeps what it shows: no run, no derivation's steps, no path.
                EXPECT_FALSE(rows[r].check.run) << entries[r].word;
                EXPECT_TRUE(rows[r].check.steps.empty()) << entries[r].word;
                EXPECT_TRUE(rows[r].check.edges.empty()) << entries[r].word;
                // An odd word, expected not to be derived, passes exactly when its verdict is
                // something other than Derived. Each entry here has an expectation, so it can be
                // read directly.
                EXPECT_EQ(rows[r].pass,
                          (alone.verdict == Verdict::Derived) == *entries[r].expected);
            }
        }
    }
}

TEST(WordList, AWordTooLongToCheckFailsItsExpectation) {
    const LinearGrammar grammar(GrammarLines{"S->aS|#"});
    // One letter more than the longest word that can be checked, for this grammar and the
    // automatic method.
    const std::string longWord(longestWord(grammar, CheckMethod::Automatic) + 1, 'a');
    const std::vector<CheckedWord> rows = checkWords(grammar, {{longWord, false}});
    ASSERT_EQ(rows[0].check.verdict, Verdict::TooLong);
    // The expectation is "no" on purpose. TooLong is not Derived, so comparing the two alone would
    // let the row pass, although nothing was found out about the word.
    EXPECT_EQ(rows[0].pass, false);
}

// grammar -> expression -> grammar keeps the language.
TEST(ExpressionGrammar, RoundTripKeepsTheLanguageOnRandomGrammars) {
    // The counter rises only at the end of a full round trip: two sides of 200 grammars each must
    // give 400.
    RandomSequence random;
    int compared = 0;
    for (const GrammarReading side : {GrammarReading::Right, GrammarReading::Left}) {
        for (int k = 0; k < 200; ++k) {
            const GrammarLines lines = oneSided(random, side, k % 4 == 3);
            SCOPED_TRACE(shown(lines));
            const Dfa minimal = minimizeDfa(buildDfa(LinearGrammar(lines)).dfa);
            const ExpressionBuild expression = regularExpression(minimal);
            ASSERT_FALSE(expression.problem);
            const ExpressionGrammar back = grammarOfExpression(expression.text);
            // An error concerns the syntax of the expression, a problem a limit met while
            // converting it. The expression comes from the program itself, so neither may occur
            // here.
            ASSERT_FALSE(back.error) << expression.text << " column " << back.error.column;
            ASSERT_FALSE(back.problem) << expression.text;
            const DfaBuild again = buildDfa(LinearGrammar(back.lines));
            ASSERT_FALSE(again.problem);
            const LanguageComparison same = compareLanguages(minimal, again.dfa);
            EXPECT_TRUE(same.equal) << expression.text << " differs on " << same.word;
            // Minimal automata of the same language have the same number of states. The DFA built
            // from the new grammar may have more, so it is minimised before the sizes are
            // compared.
            EXPECT_EQ(minimizeDfa(again.dfa).size(), minimal.size()) << expression.text;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 400);
}

// An expression with words its language must contain and words it must not. Either list may be
// empty: the empty language has nothing to put in the first.
struct LanguageCase {
    const char *name;
    const char *expression;
    std::vector<std::string> in;
    std::vector<std::string> out;
};

// A repeat sign binds to the letter or group just before it: "ab+" repeats only the b, so "abab"
// is out, and "ab?c" may drop only the b. Repeating the empty language still gives the empty word.
// Spaces are passed over in the expression but not in a word: " a b | c " contains "ab" and not "a
// b".
const LanguageCase LanguageCases[] = {
    {"Letter", "a", {"a"}, {"", "aa", "b"}},
    {"UnionAndStar", "(a|b)*c", {"c", "abac", "bbc"}, {"", "ab", "ca"}},
    {"OneOrMore", "ab+", {"ab", "abbb"}, {"a", "", "abab"}},
    {"Optional", "ab?c", {"ac", "abc"}, {"abbc", "a"}},
    {"EmptyWord", "ε|a", {"", "a"}, {"aa"}},
    {"EmptyLanguage", "∅", {}, {"", "a"}},
    {"EmptyLanguageInAUnion", "∅|b", {"b"}, {""}},
    {"StarOfEmptyLanguage", "∅*", {""}, {"a"}},
    {"SpacesPassedOver", " a b | c ", {"ab", "c"}, {"a b"}},
    {"RepeatedRepeat", "a*?+", {"", "aaa"}, {"b"}},
    {"NestedGroups", "((a)(b|c))*", {"", "ab", "acab"}, {"a", "ba"}},
};

class ExpressionLanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(ExpressionLanguageTest, GrammarDerivesExactlyTheExpressionsWords) {
    const LanguageCase &c = GetParam();
    const ExpressionGrammar g = grammarOfExpression(c.expression);
    ASSERT_FALSE(g.error) << g.error.column;
    ASSERT_FALSE(g.problem);
    const LinearGrammar grammar(g.lines);
    for (const std::string &w : c.in)
        EXPECT_EQ(checkWord(grammar, w).verdict, Verdict::Derived) << w;
    // Any verdict but Derived will do. Some of these words, such as "a b", hold a character that
    // is no terminal of the grammar, so no particular refusal is asked for.
    for (const std::string &w : c.out)
        EXPECT_NE(checkWord(grammar, w).verdict, Verdict::Derived) << w;
}

INSTANTIATE_TEST_SUITE_P(Expressions, ExpressionLanguageTest, testing::ValuesIn(LanguageCases),
                         [](const testing::TestParamInfo<LanguageCase> &info) {
                             return std::string(info.param.name);
                         });

// A faulty expression with the kind of error, its column counted from 1 in characters, and the
// text found there, which is empty when the expression ended.
struct SyntaxCase {
    const char *name;
    const char *expression;
    ExpressionErrorKind kind;
    std::size_t column;
    const char *found;
};

// In "ε∅εX" the X is the fourth character, though seven bytes stand before it. Two spaces give
// column 3, just past the end. An unclosed bracket is reported where it opens: in "a(b(c)" the
// inner one is closed, so column 2 is named. A bar at the end is named itself, while of two bars
// the second is. A byte that is not valid UTF-8 counts as one character and is returned as it
// stands.
const SyntaxCase SyntaxCases[] = {
    {"Nothing", "", ExpressionErrorKind::Empty, 1, ""},
    {"OnlySpaces", "  ", ExpressionErrorKind::Empty, 3, ""},
    {"CapitalLetter", "abC", ExpressionErrorKind::UnexpectedCharacter, 3, "C"},
    {"ColumnsCountCharactersNotBytes", "ε∅εX", ExpressionErrorKind::UnexpectedCharacter, 4, "X"},
    {"CyrillicLetter", "aа", ExpressionErrorKind::UnexpectedCharacter, 2, "а"},
    {"StarFirst", "*a", ExpressionErrorKind::NothingToRepeat, 1, "*"},
    {"StarAfterBar", "a|+", ExpressionErrorKind::NothingToRepeat, 3, "+"},
    {"StarAfterOpening", "(?a)", ExpressionErrorKind::NothingToRepeat, 2, "?"},
    {"BarFirst", "|a", ExpressionErrorKind::EmptyAlternative, 1, "|"},
    {"BarLast", "a|", ExpressionErrorKind::EmptyAlternative, 2, "|"},
    {"TwoBars", "a||b", ExpressionErrorKind::EmptyAlternative, 3, "|"},
    {"EmptyGroup", "a()", ExpressionErrorKind::EmptyAlternative, 3, ")"},
    {"Unclosed", "a(b(c)", ExpressionErrorKind::Unclosed, 2, "("},
    {"Unopened", "ab)", ExpressionErrorKind::Unopened, 3, ")"},
    {"BrokenUtf8", "a\xff", ExpressionErrorKind::UnexpectedCharacter, 2, "\xff"},
};

class ExpressionSyntaxTest : public testing::TestWithParam<SyntaxCase> {};

TEST_P(ExpressionSyntaxTest, PointsAtTheColumn) {
    const SyntaxCase &c = GetParam();
    const ExpressionGrammar g = grammarOfExpression(c.expression);
    EXPECT_EQ(g.error.kind, c.kind);
    EXPECT_EQ(g.error.column, c.column);
    EXPECT_EQ(g.error.found, c.found);
    // A syntax error leaves no partial grammar behind.
    EXPECT_TRUE(g.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Expressions, ExpressionSyntaxTest, testing::ValuesIn(SyntaxCases),
                         [](const testing::TestParamInfo<SyntaxCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(ExpressionGrammar, LimitsGiveAProblemInsteadOfAGrammar) {
    const ExpressionGrammar tooLong = grammarOfExpression(std::string(20001, 'a'));
    EXPECT_EQ(tooLong.problem.kind, ConversionProblemKind::InputTooLong);
    EXPECT_EQ(tooLong.problem.limit, 20000u);
    EXPECT_EQ(tooLong.problem.count, 20001u);
    // 20,000 characters of "ε" are 40,000 bytes, and still within the limit.
    std::string epsilons;
    for (int k = 0; k < 20000; ++k)
        epsilons += "ε";
    EXPECT_FALSE(grammarOfExpression(epsilons).problem);

    // The tenth letter from the end is an a: 2^10 states in the subset construction.
    std::string tenth = "(a|b)*a";
    // Each group added makes the automaton remember for one more letter whether it was an a, which
    // doubles the number of sets to tell apart.
    for (int k = 0; k < 10; ++k)
        tenth += "(a|b)";
    EXPECT_EQ(grammarOfExpression(tenth).problem.kind, ConversionProblemKind::TooManyStates);

    // A word of 26 letters needs 27 states, one before each letter and one at the end, and the
    // nonterminals are single capital letters, of which there are 26. With 25 letters the states
    // just fit.
    const ExpressionGrammar manyStates = grammarOfExpression(std::string(26, 'a'));
    EXPECT_EQ(manyStates.problem.kind, ConversionProblemKind::TooManyNonterminals);
    EXPECT_EQ(manyStates.problem.count, 27u);
    EXPECT_FALSE(grammarOfExpression(std::string(25, 'a')).problem);
}

TEST(ExpressionGrammar, DeepNestingReadsWithoutDeepCalls) {
    // The 9000 pairs of brackets, the letter and the star make 18,002 characters, within the limit
    // of 20,000, so the depth is tested and not the length.
    const std::string deep = std::string(9000, '(') + "a" + std::string(9000, ')') + "*";
    const ExpressionGrammar g = grammarOfExpression(deep);
    ASSERT_FALSE(g.error);
    ASSERT_FALSE(g.problem);
    // The brackets change nothing, so the whole is a repeated a: a single state, both start and
    // final, gives a single rule line.
    EXPECT_EQ(g.lines, (std::vector<std::string>{"A->aA|#"}));
}

} // namespace
} // namespace rgfa
