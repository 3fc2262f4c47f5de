/*
 * Runs grammars through the conversions, from buildDfa and minimizeDfa on to the regular
 * expression, the equivalent grammar and the comparison of languages. Random grammars are judged
 * by a second route: the word check, a matcher for the expressions and a brute-force count of
 * state classes. Fixed cases pin state counts, names and texts, and others the limits at which a
 * conversion reports a problem instead of an answer. The helper convert supplies the DFA and its
 * minimal form that many of these checks start from.
 */
#include "blowupgrammar.h"
#include "conversions/dfa.h"
#include "conversions/dfagrammar.h"
#include "conversions/languagecomparison.h"
#include "conversions/regularexpression.h"
#include "generator/generator.h"
#include "randomgrammars.h"
#include "regexmatcher.h"
#include "words/wordcheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace rgfa {
namespace {

using test::forEachWord;
using test::oneSided;
using test::RegexMatcher;
using test::shown;

bool derives(const LinearGrammar &g, const std::string &word) {
    return checkWord(g, word).verdict == Verdict::Derived;
}

std::size_t characters(const std::string &utf8) {
    std::size_t n = 0;
    // Counts the bytes that do not continue a character, since continuation bytes have the form
    // 10xxxxxx. For "ε", 0xCE masks to 0xC0 and counts, 0xB5 masks to 0x80 and does not, so the
    // result is 1.
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

struct Converted {
    DfaBuild build;
    Dfa minimal;
};

// Minimises without looking at build.problem. A refused grammar therefore yields the minimal form
// of an empty DFA, and a caller that cannot rule out a problem has to check build.problem first.
Converted convert(const GrammarLines &lines) {
    Converted c{buildDfa(LinearGrammar(lines)), {}};
    c.minimal = minimizeDfa(c.build.dfa);
    return c;
}

// For every word up to seven letters: the grammar derives it exactly when the DFA, the minimal
// DFA and the regular expression take it. The equivalent grammar has the same language.
TEST(ConversionCrossCheck, WordCheckDfaMinimalDfaAndExpressionAgreeOnRandomGrammars) {
    RandomSequence random;
    int grammars = 0;
    for (const GrammarReading side : {GrammarReading::Right, GrammarReading::Left}) {
        for (int k = 0; k < 250; ++k) {
            const GrammarLines lines = oneSided(random, side, k % 4 == 3);
            SCOPED_TRACE(shown(lines));
            const LinearGrammar g(lines);
            const Converted c = convert(lines);
            ASSERT_FALSE(c.build.problem);
            const ExpressionBuild e = regularExpression(c.minimal);
            ASSERT_FALSE(e.problem);
            ASSERT_EQ(e.length, characters(e.text)) << e.text;
            RegexMatcher matcher(e.text);
            // An ASSERT in the lambda leaves only the lambda: the failure is recorded and the
            // remaining words are still tried. The words use only letters the DFA knows.
            forEachWord(c.build.dfa.alphabet, 7, [&](const std::string &w) {
                const bool derived = derives(g, w);
                ASSERT_EQ(c.build.dfa.accepts(w), derived) << "DFA, word " << w;
                ASSERT_EQ(c.minimal.accepts(w), derived) << "minimal DFA, word " << w;
                ASSERT_EQ(matcher.matches(w), derived) << e.text << ", word " << w;
            });
            ASSERT_LE(c.minimal.size(), c.build.dfa.size());

            const GrammarBuild back = equivalentGrammar(c.minimal);
            // A refusal is legitimate here, for instance when there are more states than
            // nonterminal letters, so such grammars skip the way back.
            if (!back.problem) {
                const Converted again = convert(back.lines);
                ASSERT_FALSE(again.build.problem);
                EXPECT_TRUE(compareLanguages(c.minimal, again.minimal).equal) << shown(back.lines);
                // A minimal automaton is unique up to the names of its states, so a round trip
                // that keeps the language must also keep the size.
                EXPECT_EQ(again.minimal.size(), c.minimal.size()) << shown(back.lines);
            }
            ++grammars;
        }
    }
    EXPECT_EQ(grammars, 500);
}

// The states of the completed DFA told apart by the words of up to n - 1 letters they accept
// (n states in all): the Myhill–Nerode classes, the dead one left out.
std::size_t nerodeClasses(const Dfa &dfa) {
    // The extra state is the dead one that every missing move leads to. In a complete automaton of
    // n states, two states that differ are told apart by a word shorter than n, so longer words
    // would add nothing.
    const int n = dfa.size() + 1;
    std::set<std::vector<bool>> classes;
    std::vector<bool> startSignature;
    for (int s = 0; s < dfa.size(); ++s) {
        std::vector<bool> signature;
        forEachWord(dfa.alphabet, static_cast<std::size_t>(n - 1), [&](const std::string &w) {
            // -1 stands for the dead state and never changes again, so one missing move refuses
            // the word whatever letters follow.
            int state = s;
            for (const char c : w)
                state = state < 0 ? -1 : dfa.move(state, dfa.alphabet.find(c));
            signature.push_back(state >= 0 && dfa.accepting[static_cast<std::size_t>(state)]);
        });
        if (s == 0)
            startSignature = signature;
        classes.insert(signature);
    }
    // The dead class refuses every word. The first signature supplies the length, so the DFA must
    // have at least one state.
    std::vector<bool> dead(classes.begin()->size(), false);
    // The dead class counts only when the start is in it, because an automaton keeps its start
    // even for the empty language. For S->aS the one state has the signature false, false for the
    // words "" and "a"; it equals dead, stays in the set and gives 1.
    if (startSignature != dead)
        classes.erase(dead);
    return classes.size();
}

TEST(ConversionMinimality, MooreMatchesBruteForceNerodeClasses) {
    RandomSequence random;
    int compared = 0;
    for (int k = 0; k < 400; ++k) {
        const GrammarReading side = k % 2 == 0 ? GrammarReading::Right : GrammarReading::Left;
        const GrammarLines lines = oneSided(random, side, k % 3 == 0);
        const Converted c = convert(lines);
        ASSERT_FALSE(c.build.problem);
        // Keeps the brute force affordable: 8 states over 3 letters mean words of up to 8 letters,
        // 9841 of them for each state.
        if (c.build.dfa.size() > 8 || c.build.dfa.alphabet.size() > 3)
            continue;
        EXPECT_EQ(static_cast<std::size_t>(c.minimal.size()), nerodeClasses(c.build.dfa))
            << shown(lines);
        ++compared;
    }
    EXPECT_GE(compared, 100);
}

// Every counterexample is taken by the word check in the grammar named and refused in the
// other, and every shorter word, and every word as long but earlier in alphabetical order,
// gets the same answer from both grammars.
TEST(ConversionEquivalence, CounterexampleIsShortestLeastAndVerifiedByTheWordCheck) {
    RandomSequence random;
    int differing = 0;
    int equal = 0;
    for (int k = 0; k < 240; ++k) {
        const GrammarReading side = k % 2 == 0 ? GrammarReading::Right : GrammarReading::Left;
        const GrammarLines first = oneSided(random, side, false);
        GrammarLines second;
        // Every third pair is unrelated. The second side follows k % 4 and the first k % 2, so
        // right and left meet in all four combinations.
        if (k % 3 == 0) {
            second =
                oneSided(random, k % 4 < 2 ? GrammarReading::Right : GrammarReading::Left, false);
        } else {
            // A near copy: the same grammar with one alternative more, or as its minimal
            // automaton's grammar with one alternative fewer.
            second = first;
            if (k % 3 == 1) {
                const char extra = static_cast<char>('a' + random.below(3));
                second[static_cast<std::size_t>(random.below(static_cast<int>(second.size())))] +=
                    std::string("|") + extra;
            } else {
                second = equivalentGrammar(convert(first).minimal).lines;
                // equivalentGrammar leaves lines empty when it refuses, and the random pick below
                // needs at least one line.
                if (second.empty())
                    continue;
                std::string &line =
                    second[static_cast<std::size_t>(random.below(static_cast<int>(second.size())))];
                // Cuts the last alternative: "A->aB|bA" becomes "A->aB". A line with a single
                // alternative stays as it is.
                const std::size_t bar = line.rfind('|');
                if (bar != std::string::npos)
                    line.erase(bar);
            }
        }
        SCOPED_TRACE(shown(first) + " against " + shown(second));
        const LinearGrammar g1(first);
        const LinearGrammar g2(second);
        const Converted c1 = convert(first);
        const Converted c2 = convert(second);
        ASSERT_FALSE(c1.build.problem);
        ASSERT_FALSE(c2.build.problem);
        const LanguageComparison result = compareLanguages(c1.minimal, c2.minimal);
        const LanguageComparison reverse = compareLanguages(c2.minimal, c1.minimal);
        ASSERT_EQ(result.equal, reverse.equal);
        if (result.equal) {
            ++equal;
            forEachWord(c1.build.dfa.alphabet + c2.build.dfa.alphabet, 5,
                        [&](const std::string &w) { ASSERT_EQ(derives(g1, w), derives(g2, w)); });
            continue;
        }
        ++differing;
        // Swapping the arguments must find the same word, and acceptedBy, the position 0 or 1 of
        // the argument that takes it, must flip.
        ASSERT_EQ(reverse.word, result.word);
        ASSERT_EQ(reverse.acceptedBy, 1 - result.acceptedBy);
        const LinearGrammar &taker = result.acceptedBy == 0 ? g1 : g2;
        const LinearGrammar &other = result.acceptedBy == 0 ? g2 : g1;
        EXPECT_TRUE(derives(taker, result.word)) << result.word;
        EXPECT_FALSE(derives(other, result.word)) << result.word;
        // Each letter goes in once here. With at most four letters and the bound of 8 below, at
        // most 87381 words are tried; doubled letters would multiply that.
        std::string alphabet;
        for (const char c : std::string("abcd")) {
            if ((c1.build.dfa.alphabet + c2.build.dfa.alphabet).find(c) != std::string::npos)
                alphabet += c;
        }
        ASSERT_LE(result.word.size(), 8u);
        forEachWord(alphabet, result.word.size(), [&](const std::string &w) {
            // The size comes first because plain string order is not enough: "b" sorts after "ab"
            // but is shorter and so has to be checked. Words as long as the counterexample that
            // sort after it may differ and are passed over.
            if (w.size() < result.word.size() || w < result.word) {
                ASSERT_EQ(derives(g1, w), derives(g2, w)) << "earlier word " << w;
            }
        });
    }
    // Both outcomes must have come up often enough, or the loop would prove little.
    EXPECT_GE(differing, 60);
    EXPECT_GE(equal, 10);
}

// State counts leave out the dead state: a* needs one state, not two. The words in taken and
// refused are tried on both the minimal automaton and the expression.
struct TextbookCase {
    const char *name;
    GrammarLines lines;
    GrammarReading reading;
    int dfaStates;
    int minimalStates;
    const char *expression; // nullptr: any expression of the language
    std::vector<std::string> taken;
    std::vector<std::string> refused;
};

class TextbookTest : public testing::TestWithParam<TextbookCase> {};

TEST_P(TextbookTest, KnownStateCountsExpressionAndWords) {
    const TextbookCase &t = GetParam();
    const Converted c = convert(t.lines);
    ASSERT_FALSE(c.build.problem);
    EXPECT_EQ(c.build.dfa.reading, t.reading);
    EXPECT_EQ(c.build.dfa.size(), t.dfaStates);
    EXPECT_EQ(c.minimal.size(), t.minimalStates);
    const ExpressionBuild e = regularExpression(c.minimal);
    ASSERT_FALSE(e.problem);
    if (t.expression != nullptr) {
        EXPECT_EQ(e.text, t.expression);
    }
    RegexMatcher matcher(e.text);
    for (const std::string &w : t.taken) {
        EXPECT_TRUE(c.minimal.accepts(w)) << w;
        EXPECT_TRUE(matcher.matches(w)) << e.text << ", " << w;
    }
    for (const std::string &w : t.refused) {
        EXPECT_FALSE(c.minimal.accepts(w)) << w;
        EXPECT_FALSE(matcher.matches(w)) << e.text << ", " << w;
    }
}

// The left-linear "ends in ab" shows minimising at work: {#} and {B} both move to {A,B} on a and
// to {B} on b, and neither accepts, so four states become three. In the last case Z has no rules,
// so aZ adds no state and only c*b remains.
const TextbookCase TextbookCases[] = {
    {"ab_ab_star_abb",
     {"S->aS|bS|aA", "A->bB", "B->b"},
     GrammarReading::Right,
     4,
     4,
     nullptr,
     {"abb", "aabb", "babb", "abbabb"},
     {"", "ab", "abba", "bb"}},
    {"ends_in_ab_right_linear",
     {"S->aS|bS|aA", "A->b"},
     GrammarReading::Right,
     3,
     3,
     nullptr,
     {"ab", "aab", "bab", "abab"},
     {"", "a", "b", "ba", "abb"}},
    {"ends_in_ab_left_linear",
     {"S->Ab", "A->Ba|a", "B->Ba|Bb|a|b"},
     GrammarReading::Left,
     4,
     3,
     nullptr,
     {"ab", "aab", "bab", "abab"},
     {"", "a", "b", "ba", "abb"}},
    {"a_star", {"S->aS|#"}, GrammarReading::Right, 1, 1, "a*", {"", "a", "aaa"}, {"b"}},
    {"ab_star",
     {"S->aA|#", "A->bS"},
     GrammarReading::Right,
     2,
     2,
     "(ab)*",
     {"", "abab"},
     {"a", "aba"}},
    {"chain_of_two_terminals",
     {"S->abS|c"},
     GrammarReading::Right,
     3,
     3,
     "(ab)*c",
     {"c", "abc", "ababc"},
     {"", "ab", "ac"}},
    {"left_linear_chain",
     {"S->Sab|c"},
     GrammarReading::Left,
     3,
     3,
     "c(ab)*",
     {"c", "cab", "cabab"},
     {"", "ab", "ca"}},
    {"even_number_of_a",
     {"S->aA|bS|#", "A->aS|bA"},
     GrammarReading::Right,
     2,
     2,
     nullptr,
     {"", "aa", "baab", "abba"},
     {"a", "ab", "aaa", "bab"}},
    {"unit_rules",
     {"S->A|B", "A->aA|#", "B->bB|#"},
     GrammarReading::Right,
     3,
     3,
     "a*|b*",
     {"", "aa", "bbb"},
     {"ab", "ba"}},
    {"empty_language", {"S->aS"}, GrammarReading::Right, 1, 1, "∅", {}, {"", "a", "aa"}},
    {"empty_word_only", {"S->#"}, GrammarReading::Right, 1, 1, "ε", {""}, {"a"}},
    {"nonterminal_without_rules_and_other_lines",
     {"", "S->aZ|b", "note", "S->cS"},
     GrammarReading::Right,
     2,
     2,
     "c*b",
     {"b", "ccb"},
     {"a", "ab", ""}},
};

INSTANTIATE_TEST_SUITE_P(Conversions, TextbookTest, testing::ValuesIn(TextbookCases),
                         [](const auto &info) { return std::string(info.param.name); });

// State numbers follow the order of discovery: {S} reaches {A,S} on a, that reaches {B,S} on b,
// and that {S,#}, the only accepting set. "#" sorts behind the nonterminals. move takes the
// position of the letter in the alphabet, so move(3, 0) is {S,#} on a, back to state 1.
TEST(ConversionDfa, StatesAreNamedBySortedSetsBreadthFirst) {
    const DfaBuild b = buildDfa(LinearGrammar(GrammarLines{"S->aS|bS|aA", "A->bB", "B->b"}));
    EXPECT_EQ(b.dfa.alphabet, "ab");
    EXPECT_EQ(b.dfa.names, (std::vector<std::string>{"{S}", "{A,S}", "{B,S}", "{S,#}"}));
    EXPECT_EQ(b.dfa.accepting, (std::vector<char>{0, 0, 0, 1}));
    EXPECT_EQ(b.dfa.move(3, 0), 1);
    EXPECT_EQ(b.dfa.move(3, 1), 0);
    // Chain states are named after the rule's head; the left-linear start is "#".
    const DfaBuild chain = buildDfa(LinearGrammar(GrammarLines{"S->abS|abcT", "T->Sc"}));
    ASSERT_TRUE(chain.problem);
    const DfaBuild left = buildDfa(LinearGrammar(GrammarLines{"S->Sab|c"}));
    EXPECT_EQ(left.dfa.names, (std::vector<std::string>{"{#}", "{S}", "{S1}"}));
    // The chains for ab and ac each get a state of their own, S1 and S2; a reaches both at once,
    // so they share one set.
    const DfaBuild right = buildDfa(LinearGrammar(GrammarLines{"S->abS|acS|#"}));
    EXPECT_EQ(right.dfa.names, (std::vector<std::string>{"{S}", "{S1,S2}"}));
}

TEST(ConversionDfa, MinimalStatesKeepTheirSetsOfDfaStates) {
    // {A} and {B} both accept every word of a's: one state of the minimal automaton.
    const Converted c = convert({"S->aA|bB", "A->aA|#", "B->aB|#"});
    ASSERT_EQ(c.build.dfa.size(), 3);
    ASSERT_EQ(c.minimal.size(), 2);
    EXPECT_EQ(c.minimal.names, (std::vector<std::string>{"q0", "q1"}));
    EXPECT_EQ(c.minimal.members[0], (std::vector<std::string>{"{S}"}));
    EXPECT_EQ(c.minimal.members[1], (std::vector<std::string>{"{A}", "{B}"}));
}

TEST(ConversionDfa, PictureTablesPutTheStartFirstWithSquaresForAcceptingStates) {
    const Converted c = convert({"S->aS|bS|aA", "A->b"});
    StateTable states;
    TransitionTable transitions;
    dfaTables(c.build.dfa, states, transitions);
    ASSERT_EQ(states.rowCount(), 3);
    EXPECT_EQ(states.name(0), "{S}");
    EXPECT_EQ(states.kind(0), "2");
    EXPECT_EQ(states.name(2), "{S,#}");
    EXPECT_EQ(states.kind(2), "1");
    EXPECT_TRUE(states.x(0).empty());
    const int loop = transitions.findRow("{S}", "{S}");
    ASSERT_GE(loop, 0);
    EXPECT_EQ(transitions.labels(loop), "b");
    const int both = transitions.findRow("{A,S}", "{A,S}");
    ASSERT_GE(both, 0);
    EXPECT_EQ(transitions.labels(both), "a");
    // Three states with two moves each, and no two moves share both ends, so none merge into one
    // row.
    EXPECT_EQ(transitions.count(), 6);
}

TEST(ConversionLimits, ProblemsInsteadOfAnswers) {
    EXPECT_EQ(buildDfa(LinearGrammar(GrammarLines{"S->aA", "A->Sb"})).problem.kind,
              ConversionProblemKind::Mixed);
    EXPECT_EQ(buildDfa(LinearGrammar(GrammarLines{"no rules here"})).problem.kind,
              ConversionProblemKind::NoRules);

    // The grammar for k needs 2^(k+1) states: 512 for 8 still fits, 1024 for 9 does not.
    const Converted eight = convert(test::blowUpGrammar(8));
    ASSERT_FALSE(eight.build.problem);
    EXPECT_EQ(eight.minimal.size(), 512);
    const DfaBuild nine = buildDfa(LinearGrammar(test::blowUpGrammar(9)));
    EXPECT_EQ(nine.problem.kind, ConversionProblemKind::TooManyStates);
    EXPECT_EQ(nine.problem.limit, DfaStateLimit);
    EXPECT_EQ(nine.dfa.size(), 0) << "no partial automaton is handed on";

    const ExpressionBuild long8 = regularExpression(eight.minimal);
    EXPECT_EQ(long8.problem.kind, ConversionProblemKind::ExpressionTooLong);
    EXPECT_TRUE(long8.text.empty());

    // The 2^5 = 32 states cannot each be named by one of 26 capital letters, so no grammar is
    // written.
    const GrammarBuild grammar = equivalentGrammar(convert(test::blowUpGrammar(4)).minimal);
    EXPECT_EQ(grammar.problem.kind, ConversionProblemKind::TooManyNonterminals);
    EXPECT_EQ(grammar.problem.count, 32u);
    EXPECT_TRUE(grammar.lines.empty());
}

// Each grammar would take gigabytes or minutes before the state limit was reached: it is
// refused before its automaton is built.
TEST(ConversionLimits, LongChainsAndLargeSetsAreRefusedBeforeTheyAreBuilt) {
    const std::string chain(NfaStateLimit - 1, 'a'); // S, its chain states and "#": one over
    // Each chain has 990 states. After n letters a, the set holds S and n states of each chain, so
    // it grows with every letter: the sets for n from 0 to 990 hold 1472626 members together,
    // against 982081 for the two chains that pass below.
    std::string threeChains = "S->aS";
    for (const char last : {'b', 'c', 'd'})
        threeChains += '|' + std::string(990, 'a') + last;
    // A word of L letters needs L - 1 chain states besides S and "#", L + 1 in all, so chain just
    // fills the limit and one letter more gives NfaStateLimit + 1. In the second case A is a state
    // as well, though unreachable, which makes it NfaStateLimit + 2.
    const struct {
        const char *name;
        GrammarLines lines;
        ConversionProblemKind problem;
        std::size_t limit;
        std::size_t count;
    } cases[] = {
        {"one long word",
         {"S->" + chain + 'a'},
         ConversionProblemKind::ChainTooLong,
         NfaStateLimit,
         NfaStateLimit + 1},
        {"long words of an unreachable rule",
         {"S->a", "A->" + chain + "aA"},
         ConversionProblemKind::ChainTooLong,
         NfaStateLimit,
         NfaStateLimit + 2},
        {"the longest word taken",
         {"S->" + chain},
         ConversionProblemKind::TooManyStates,
         DfaStateLimit,
         0},
        // Under a thousand states, each a set of up to three chains' states.
        {"sets of thousands",
         {threeChains},
         ConversionProblemKind::SetsTooLarge,
         DfaMemberLimit,
         0},
    };
    for (const auto &c : cases) {
        const DfaBuild build = buildDfa(LinearGrammar(c.lines));
        EXPECT_EQ(build.problem.kind, c.problem) << c.name;
        EXPECT_EQ(build.problem.limit, c.limit) << c.name;
        EXPECT_EQ(build.problem.count, c.count) << c.name;
        EXPECT_EQ(build.dfa.size(), 0) << c.name;
    }
    // Two chains of 990 stay within every limit.
    const DfaBuild two = buildDfa(LinearGrammar(
        GrammarLines{"S->aS|" + std::string(990, 'a') + "b|" + std::string(990, 'a') + "c"}));
    ASSERT_FALSE(two.problem);
    // S->aS takes the first a, the second chain the other 990 and the c.
    EXPECT_TRUE(two.dfa.accepts("a" + std::string(990, 'a') + "c"));
}

// States are lettered from A in their own order, start first, so the original S does not return.
// An accepting state gets "#" as its last alternative, as C does here.
TEST(ConversionGrammar, MinimalDfaGrammarInTheEditorsSyntax) {
    EXPECT_EQ(equivalentGrammar(convert({"S->aS|bS|aA", "A->b"}).minimal).lines,
              (std::vector<std::string>{"A->aB|bA", "B->aB|bC", "C->aB|bA|#"}));
    // The empty language still needs a rule line, because a grammar without rules is refused by
    // buildDfa; A->A derives no word.
    EXPECT_EQ(equivalentGrammar(convert({"S->aS"}).minimal).lines,
              (std::vector<std::string>{"A->A"}));
}

// The matcher the cross-checks trust, against std::regex on a translation of the syntax.
TEST(RegexMatcher, AgreesWithStdRegex) {
    const char *expressions[] = {"a*", "(ab)*c",       "a|b*",       "(a|ε)b",      "∅",
                                 "ε",  "((a|b)*abb)*", "a(b|c)*a|ε", "(a*b*)*c|∅a", "(ε|a)(ε|b)*"};
    for (const char *text : expressions) {
        // std::regex gives neither symbol this meaning: ε becomes the empty group and ∅ a
        // lookahead that always fails, so "(a|ε)b" turns into "(a|(?:))b". The replacements
        // contain neither symbol, which is why the search from the beginning comes to an end.
        std::string translated = text;
        for (const auto &[from, to] :
             {std::pair<std::string, std::string>{"ε", "(?:)"}, {"∅", "(?!)"}}) {
            for (std::size_t at; (at = translated.find(from)) != std::string::npos;)
                translated.replace(at, from.size(), to);
        }
        const std::regex reference(translated);
        RegexMatcher matcher(text);
        forEachWord("abc", 5, [&](const std::string &w) {
            ASSERT_EQ(matcher.matches(w), std::regex_match(w, reference)) << text << ", " << w;
        });
    }
    // An open bracket and an empty alternative are errors to the matcher; the empty word has to be
    // written as ε.
    EXPECT_THROW(RegexMatcher("(a"), std::invalid_argument);
    EXPECT_THROW(RegexMatcher("a||b"), std::invalid_argument);
}

} // namespace
} // namespace rgfa
