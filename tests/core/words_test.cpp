/*
 * Checks whether words are derived by linear grammars, and what is reported with the answer: a
 * derivation, a path through the automaton, a reason for refusal or the place where a run stops.
 * Tables of hand-worked cases go through checkWord with each method, and isDerivation replays the
 * steps it returns, so an answer is tested by its proof and not just by its verdict. Further tests
 * cover the word limit and the size of the normal form it rests on. Random grammars are then
 * compared with a plain breadth-first search that shares only the parsed rules with the checker.
 * The random sequence depends on the seed and on the order of the calls to Dice.
 */
#include "words/grammarnote.h"
#include "words/normalgrammar.h"
#include "words/wordcheck.h"
#include "words/wordrun.h"
#include "words/wordtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace rgfa {
namespace {

// Replays a derivation against the grammar: every step must replace the one nonterminal of the
// form by one of its alternatives, and the last form must be the word.
testing::AssertionResult isDerivation(const LinearGrammar &g, const WordCheck &c) {
    // The first step must rewrite the start symbol while it still stands for the whole word, from
    // position 0 to the word's size.
    if (c.steps.empty() || c.steps.front().nonterminal != g.start() || c.steps.front().begin != 0 ||
        c.steps.front().end != c.word.size())
        return testing::AssertionFailure() << "does not begin at the start cell";
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
        const DerivationStep &s = c.steps[k];
        // The line number is compared too, since the same alternative may stand on several lines
        // and the step has to name one that really holds it.
        const bool known =
            std::any_of(g.rules().begin(), g.rules().end(), [&](const Alternative &r) {
                return r.head == s.nonterminal && r.line == s.line && r.text == s.alternative;
            });
        if (!known)
            return testing::AssertionFailure() << "step " << k << " uses no rule of the grammar";
        // The nonterminal sits at s.begin, with the letters already derived on both sides. For
        // "ab" by S->aA|#, A->Sb the second step has the form "aA"; replacing the A at position 1
        // by "Sb" gives "aSb", which must be the form of the third step.
        std::string next = sententialForm(c.word, s);
        // "#" stands for the empty word, so it removes the nonterminal instead of leaving a
        // character behind.
        next.replace(s.begin, 1, s.alternative == "#" ? "" : s.alternative);
        // Comparing with the next step's form ties neighbouring steps together; the last step has
        // no successor and must give the word itself.
        const std::string expected =
            k + 1 < c.steps.size() ? sententialForm(c.word, c.steps[k + 1]) : c.word;
        if (next != expected)
            return testing::AssertionFailure()
                   << "step " << k << " gives " << next << ", not " << expected;
    }
    return testing::AssertionSuccess();
}

// One word asked of one grammar. When derived is false the derivation is not looked at, and those
// rows leave it null.
struct WordCase {
    const char *name;
    GrammarLines lines;
    const char *word;
    bool derived;
    const char *derivation; // nullptr: any valid derivation
};

class CheckWordTest : public testing::TestWithParam<WordCase> {};

// Automatic leaves the choice of method to the checker; the other two force one, whatever the kind
// of grammar. All three must give the same verdict and, where one is listed, the same derivation
// text.
TEST_P(CheckWordTest, EveryMethodAgreesAndGivesAValidDerivation) {
    const WordCase &c = GetParam();
    const LinearGrammar g(c.lines);
    for (const CheckMethod method :
         {CheckMethod::Automatic, CheckMethod::AutomatonRun, CheckMethod::SubstringTable}) {
        SCOPED_TRACE(static_cast<int>(method));
        const WordCheck check = checkWord(g, c.word, method);
        // A wrong verdict ends the test here, because the checks below depend on it; the refusal
        // is printed to show what the checker thought.
        ASSERT_EQ(check.verdict, c.derived ? Verdict::Derived : Verdict::NotDerived)
            << static_cast<int>(check.refusal);
        if (!c.derived) {
            // A refused word must carry a reason and no leftover steps from the search.
            EXPECT_NE(check.refusal, Refusal::None);
            EXPECT_TRUE(check.steps.empty());
            continue;
        }
        // The replay runs even when the text is compared below: the text is for display, while the
        // steps carry the rule lines and positions.
        EXPECT_TRUE(isDerivation(g, check));
        if (c.derivation != nullptr) {
            EXPECT_EQ(check.derivation, c.derivation);
        }
    }
}

// Right-linear: where an alternative has a nonterminal, it comes last. After "a" the word "ab"
// would need B or C to end, but both lead on to further nonterminals without end, which makes it a
// dead end.
const GrammarLines defaultGrammar = {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"};
// Derives "ab" repeated any number of times, including none. A->b ends a word directly, so "abab"
// has two derivations: by A->b, or by A->bS and then S->#. The tables expect the shorter one.
const GrammarLines abStar = {"S->aA|#", "A->bS|b"};
// Derives n letters a followed by n letters b. S->aA puts its nonterminal last and A->Sb puts it
// first, so the grammar is mixed and no finite automaton can accept its language.
const GrammarLines anbn = {"S->aA|#", "A->Sb"};
const GrammarLines leftLinear = {"A->Ba|Cb", "B->Ab|#", "C->Ca|a"};
// A and B lead to each other without reading a letter, so a search that does not remember where it
// has been would never end.
const GrammarLines unitCycle = {"A->B", "B->A", "B->a"};
// Derives n letters a, any number of c, then n letters b. It joins a unit rule, S->B, with a
// left-recursive loop inside a mixed grammar.
const GrammarLines ancmbn = {"S->aA|B", "A->Sb", "B->Bc|#"};

// The names become part of the test names, so they have to be unique and made of letters, digits
// and underscores. The expected derivations show how "#" is written: alone it stays visible, as in
// "A ⇒ #", but within a longer form it vanishes, as in "aSb ⇒ ab".
INSTANTIATE_TEST_SUITE_P(
    Words, CheckWordTest,
    testing::Values(
        WordCase{"DefaultEmptyWord", defaultGrammar, "", true, "A ⇒ #"},
        WordCase{"DefaultHashIsTheEmptyWord", defaultGrammar, "#", true, "A ⇒ #"},
        WordCase{"DefaultOneLetter", defaultGrammar, "a", true, "A ⇒ a"},
        WordCase{"DefaultDeadEnd", defaultGrammar, "ab", false, nullptr},
        WordCase{"RightLinearLoop", abStar, "abab", true, "S ⇒ aA ⇒ abS ⇒ abaA ⇒ abab"},
        WordCase{"RightLinearWrongOrder", abStar, "ba", false, nullptr},
        WordCase{"MixedEmpty", anbn, "", true, "S ⇒ #"},
        WordCase{"MixedAB", anbn, "ab", true, "S ⇒ aA ⇒ aSb ⇒ ab"},
        WordCase{"MixedAABB", anbn, "aabb", true, "S ⇒ aA ⇒ aSb ⇒ aaAb ⇒ aaSbb ⇒ aabb"},
        WordCase{"MixedUnbalanced", anbn, "aab", false, nullptr},
        WordCase{"MixedInterleaved", anbn, "abab", false, nullptr},
        WordCase{"MixedWithUnitAndLeftLoop", ancmbn, "aacbb", true,
                 "S ⇒ aA ⇒ aSb ⇒ aaAb ⇒ aaSbb ⇒ aaBbb ⇒ aaBcbb ⇒ aacbb"},
        WordCase{"MixedWithUnitUnbalanced", ancmbn, "aacb", false, nullptr},
        WordCase{"LeftLinearOneLetter", leftLinear, "a", true, "A ⇒ Ba ⇒ a"},
        WordCase{"LeftLinearRecursion", leftLinear, "aba", true, nullptr},
        WordCase{"LeftLinearTerminalLoop", leftLinear, "aab", true, "A ⇒ Cb ⇒ Cab ⇒ aab"},
        WordCase{"LeftLinearNo", leftLinear, "b", false, nullptr},
        WordCase{"LeftLinearNoEmpty", leftLinear, "", false, nullptr},
        WordCase{"UnitCycle", unitCycle, "a", true, "A ⇒ B ⇒ a"},
        WordCase{"UnitCycleNoEmpty", unitCycle, "", false, nullptr},
        WordCase{"UnitCycleTooMany", unitCycle, "aa", false, nullptr},
        WordCase{"SelfUnit", {"S->S|aS|b"}, "ab", true, "S ⇒ aS ⇒ ab"},
        WordCase{"SeveralLinesPerNonterminal",
                 {"S->aS", "S->b", "S->#"},
                 "aab",
                 true,
                 "S ⇒ aS ⇒ aaS ⇒ aab"},
        WordCase{"StartIsTheFirstRuleLine", {"x", "T->b", "S->a"}, "b", true, "T ⇒ b"},
        WordCase{"LongerTerminalPrefix", {"S->abS|ba"}, "abba", true, "S ⇒ abS ⇒ abba"},
        WordCase{"LongerTerminalPrefixNo", {"S->abS|ba"}, "aba", false, nullptr},
        WordCase{"LongerTerminalSuffix", {"S->Sab|c"}, "cabab", true, "S ⇒ Sab ⇒ Sabab ⇒ cabab"},
        WordCase{"TerminalWordAlone", {"S->A", "A->ab"}, "ab", true, "S ⇒ A ⇒ ab"},
        WordCase{"MisfitIgnored", {"S->a#|b|"}, "a", false, nullptr},
        WordCase{"MisfitDoesNotHideTheRest", {"S->a#|b|"}, "b", true, "S ⇒ b"},
        WordCase{"UndefinedNonterminalDerivesNothing", {"S->aZ|b"}, "a", false, nullptr},
        WordCase{"HashesInsideTheWordAreDropped", abStar, "a#b", true, "S ⇒ aA ⇒ ab"},
        // The answer sheets write the empty word as ε: it reads as "#" does.
        WordCase{"EpsilonIsTheEmptyWord", defaultGrammar, "ε", true, "A ⇒ #"},
        WordCase{"EpsilonInsideTheWordIsDropped", abStar, "aεb", true, "S ⇒ aA ⇒ ab"},
        WordCase{"EpsilonIsNoWordOfAGrammarWithout", leftLinear, "ε", false, nullptr}),
    [](const testing::TestParamInfo<WordCase> &info) { return std::string(info.param.name); });

// One word that must be refused, with the reason. The position counts from 1, and 0 means that the
// reason has no place in the word.
struct RefusalCase {
    const char *name;
    GrammarLines lines;
    const char *word;
    Refusal refusal;
    std::size_t position;
    const char *what; // the character that is no terminal, or the start symbol
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, SaysWhyAndWhere) {
    const RefusalCase &c = GetParam();
    const WordCheck check = checkWord(LinearGrammar(c.lines), c.word);
    EXPECT_EQ(check.verdict, Verdict::NotDerived);
    EXPECT_EQ(check.refusal, c.refusal);
    EXPECT_EQ(check.position, c.position);
    // The detail is kept in a different field for each reason: the offending character as text, or
    // the start symbol as a single char. The other reasons are compared with an empty string.
    const std::string what = c.refusal == Refusal::NotATerminal    ? check.character
                             : c.refusal == Refusal::NotInLanguage ? std::string(1, check.symbol)
                                                                   : std::string();
    EXPECT_EQ(what, c.what);
    EXPECT_TRUE(check.derivation.empty());
}

// Characters dropped from the word still count for the position: in "a#\xE0" the stray byte is
// third although "#" reads as nothing. The rule line "abc" has no arrow, so that grammar has no
// rules at all.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    testing::Values(
        RefusalCase{"UpperCaseLetterIsNoTerminal", abStar, "aB", Refusal::NotATerminal, 2, "B"},
        // A word is UTF-8 text: a character outside ASCII is named as itself, at its place
        // counted in characters, never as "?".
        RefusalCase{"CyrillicLetterNamedAsItself", abStar, "aεЖ", Refusal::NotATerminal, 3, "Ж"},
        RefusalCase{"GreekLetterOtherThanEpsilon", abStar, "λ", Refusal::NotATerminal, 1, "λ"},
        RefusalCase{"ByteOfNoCharacterNamedAsReplacement", abStar, "a#\xE0", Refusal::NotATerminal,
                    3, "\uFFFD"},
        RefusalCase{"NoRuleLine", {"abc"}, "a", Refusal::NoRules, 0, ""},
        RefusalCase{"NotInTheLanguageNamesTheStart", abStar, "ba", Refusal::NotInLanguage, 0, "S"}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST(CheckWord, PathOfARightLinearGrammar) {
    const LinearGrammar g({"A->aB|#", "B->bA|B"});
    const WordCheck c = checkWord(g, "ab");
    ASSERT_EQ(c.verdict, Verdict::Derived);
    EXPECT_EQ(c.derivation, "A ⇒ aB ⇒ abA ⇒ ab");
    // Rows 0 and 1 belong to A and B, and the final state "#" takes the row after them. The path
    // lists the start as well, so it has one state more than there are edges.
    const std::vector<std::pair<char, int>> states = {{'A', 0}, {'B', 1}, {'A', 0}, {'#', 2}};
    ASSERT_EQ(c.path.size(), states.size());
    for (std::size_t k = 0; k < states.size(); ++k) {
        EXPECT_EQ(c.path[k].name, states[k].first);
        EXPECT_EQ(c.path[k].row, states[k].second);
    }
    ASSERT_EQ(c.edges.size(), 3u);
    EXPECT_EQ(c.edges[0].fromRow, 0);
    EXPECT_EQ(c.edges[0].toRow, 1);
    EXPECT_EQ(c.edges[0].label, "a");
    EXPECT_EQ(c.edges[1].from, 'B');
    EXPECT_EQ(c.edges[1].to, 'A');
    EXPECT_EQ(c.edges[1].label, "b");
    EXPECT_EQ(c.edges[2].to, '#');
    EXPECT_EQ(c.edges[2].toRow, 2);
    // The last step is A->#, which goes to the final state without reading a letter.
    EXPECT_EQ(c.edges[2].label, "");
    // Each edge here reads at most one letter, so the picture of the automaton has an arrow for
    // it.
    EXPECT_TRUE(c.pathOnPicture);
}

// The path follows the rules as written and not the normal form: S to A reading nothing, A to S
// reading "ab", S to A again, then A to "#". That makes four edges for two letters.
TEST(CheckWord, PathThroughUnitAndLongRules) {
    const LinearGrammar g({"S->A", "A->abS|#"});
    const WordCheck c = checkWord(g, "ab");
    ASSERT_EQ(c.verdict, Verdict::Derived);
    EXPECT_EQ(c.derivation, "S ⇒ A ⇒ abS ⇒ abA ⇒ ab");
    ASSERT_EQ(c.edges.size(), 4u);
    EXPECT_EQ(c.edges[0].label, "") << "a unit rule reads nothing";
    EXPECT_EQ(c.edges[1].label, "ab");
    EXPECT_EQ(c.edges[3].to, '#');
    EXPECT_FALSE(c.pathOnPicture) << "no arrow of the picture reads two letters";
}

// Both words are derived, so the empty path comes from the kind of grammar and not from a refusal.
TEST(CheckWord, NoPathUnlessRightLinear) {
    EXPECT_TRUE(checkWord(LinearGrammar(leftLinear), "a").path.empty());
    EXPECT_TRUE(checkWord(LinearGrammar(anbn), "ab").path.empty());
}

TEST(CheckWord, LongWordsAndTheLimit) {
    // Long enough for several checkpoint segments of the substring search.
    const std::string half(1500, 'a');
    // 3000 letters, 1500 of each kind.
    const std::string word = half + std::string(1500, 'b');
    const LinearGrammar mixed(anbn);
    const WordCheck yes = checkWord(mixed, word);
    ASSERT_EQ(yes.verdict, Verdict::Derived);
    // Each pair of letters takes two steps, S->aA and A->Sb, so 1500 pairs take 3000, and S-># is
    // the last one.
    EXPECT_EQ(yes.steps.size(), 3001u);
    EXPECT_TRUE(isDerivation(mixed, yes));
    // Written in full, the forms grow from 1 to about 3000 characters over 3001 steps, some 4.5
    // million in all. The steps stay complete; only the text is cut.
    EXPECT_LT(yes.derivation.size(), word.size() + 1000) << "a long derivation is shortened";
    // The count is in bytes: each arrow takes three in UTF-8, so two arrows, four spaces and the
    // six letters of the forms make 16.
    EXPECT_EQ(yes.derivation.substr(0, 16), "S ⇒ aA ⇒ aSb");
    // One b too many, 1501 against 1500: an answer that only looked at the order of the letters
    // would accept it.
    EXPECT_EQ(checkWord(mixed, half + "b" + std::string(1499, 'b') + "b").verdict,
              Verdict::NotDerived);

    // The limit depends on the grammar and the method, so the test asks for it and goes just one
    // letter beyond instead of fixing a number.
    const std::size_t limit = longestWord(mixed, CheckMethod::Automatic);
    EXPECT_GE(limit, 10000u);
    const WordCheck tooLong = checkWord(mixed, std::string(limit + 1, 'a'));
    EXPECT_EQ(tooLong.verdict, Verdict::TooLong);
    EXPECT_EQ(tooLong.limit, limit);
    EXPECT_EQ(tooLong.refusal, Refusal::TooLong);
    EXPECT_EQ(tooLong.length, limit + 1);
    // The result names the method that was chosen, not the Automatic that was asked for.
    EXPECT_EQ(tooLong.method, CheckMethod::SubstringTable);

    const LinearGrammar right(abStar);
    std::string ab;
    for (int k = 0; k < 20000; ++k)
        ab += "ab";
    const WordCheck run = checkWord(right, ab);
    ASSERT_EQ(run.verdict, Verdict::Derived);
    EXPECT_TRUE(isDerivation(right, run));
    // Each of the 40000 letters is one move, the last b going straight to the final state by A->b.
    // Ending with S-># instead would add a move and a state.
    EXPECT_EQ(run.path.size(), 40001u) << "one state a letter and the final state";
}

// A word cannot use a terminal word longer than itself: the chains of those are not built, so
// that a grammar of a few rules with millions of letters answers a short word at once.
TEST(WordCheckBound, ChainsLongerThanTheWordAreLeftOut) {
    const std::string longWord(1'000'000, 'a');
    const LinearGrammar grammar(GrammarLines{"S->" + longWord + "|abS|b"});
    // The bound 3 is the length of the word to be checked. The long alternative is left out, while
    // "ab" needs one state between its two letters.
    EXPECT_EQ(NormalGrammar(grammar, Side::FromLeft, 3).count(), 2) << "S and the chain of ab";
    // Without a bound the chain of a million letters adds 999,999 states, the chain of "ab" one,
    // and S itself one.
    EXPECT_EQ(NormalGrammar(grammar, Side::FromLeft).count(), 1'000'001);
    // The word is derived by the rules that remain, which shows that leaving out the long chain
    // does not disturb its neighbours on the same line.
    const WordCheck yes = checkWord(grammar, "abb");
    EXPECT_EQ(yes.verdict, Verdict::Derived);
    EXPECT_EQ(yes.derivation, "S ⇒ abS ⇒ abb");
    EXPECT_EQ(checkWord(grammar, "aab").verdict, Verdict::NotDerived);
}

// The limit of a word is worked out from the size the normal form would have, before it is
// built: the size must be the one the built form has, for each side and each word length.
TEST(WordCheckBound, SizeCountedBeforeBuildingIsTheBuiltSize) {
    // The grammars mix what may upset the count: terminal words of several letters, unit rules, a
    // nonterminal on either side, the undefined Z, the empty word, and no rules at all.
    const std::vector<GrammarLines> grammars = {
        {"S->abcS|abc|#", "S->T", "T->Ta|bbT|x"},
        {"S->" + std::string(50, 'a') + "|aS|Z"},
        {"A->Bab|b", "B->Aba|#"},
        {"no rules here"},
    };
    for (const GrammarLines &lines : grammars) {
        const LinearGrammar grammar(lines);
        for (const Side side : {Side::FromLeft, Side::FromRight}) {
            // Lengths 2 and 3 lie on both sides of the three-letter word "abc", where an error of
            // one in the bound would show; the largest value stands for no bound and must not
            // overflow.
            for (const std::size_t longest : {std::size_t{0}, std::size_t{2}, std::size_t{3},
                                              std::numeric_limits<std::size_t>::max()}) {
                SCOPED_TRACE(lines.front() + ", longest " + std::to_string(longest));
                const NormalGrammar built(grammar, side, longest);
                const NormalGrammar::Size counted = NormalGrammar::sizeOf(grammar, side, longest);
                // If the count were too small, the limit would admit words for which the real form
                // is too large; if too large, it would refuse words that could be checked.
                EXPECT_EQ(counted.nonterminals, static_cast<std::size_t>(built.count()));
                EXPECT_EQ(counted.rules, built.rules().size());
            }
        }
    }
}

// Both grammars have the single nonterminal A, so a limit worked out from nonterminals alone would
// come out the same for them. The 200000 equal rules have to lower it more than a thousandfold.
TEST(WordCheckBound, countsRulesNotNonterminals_manyCopiesOfOneRule) {
    const LinearGrammar many(GrammarLines(200000, "A->aA"));
    const LinearGrammar one(GrammarLines{"A->aA", "A->a"});
    const std::size_t limit = longestWord(many, CheckMethod::Automatic);
    EXPECT_LT(limit, longestWord(one, CheckMethod::Automatic) / 1000);
    const WordCheck check = checkWord(many, std::string(20000, 'a'));
    EXPECT_EQ(check.verdict, Verdict::TooLong);
    EXPECT_EQ(check.limit, limit);
    // Within the limit the question is answered again, and the answer is no: A->aA always leaves
    // an A, so no word ever ends.
    EXPECT_EQ(checkWord(many, std::string(limit / 2, 'a')).verdict, Verdict::NotDerived);
}

// Every word over {a, b} of at most MaxLength letters that the grammar derives, found by
// expanding sentential forms breadth first; forms never shrink except by their last step.
constexpr std::size_t MaxLength = 6;

// The reference for the random test. A form in the queue holds exactly one nonterminal, as the
// rules are linear, so find_first_of always finds it. Only forms within the length bound are
// queued and none twice, so the search ends even with unit cycles. A nonterminal without rules
// matches nothing and its form is simply dropped.
std::set<std::string> derivableWords(const LinearGrammar &g) {
    std::set<std::string> words;
    std::set<std::string> seen{std::string(1, g.start())};
    std::deque<std::string> queue{std::string(1, g.start())};
    while (!queue.empty()) {
        // A copy, because pop_front destroys the element while the form is still needed below.
        const std::string form = queue.front();
        queue.pop_front();
        const std::size_t at = form.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        for (const Alternative &r : g.rules()) {
            if (r.head != form[at])
                continue;
            std::string next = form;
            next.replace(at, 1, r.text == "#" ? "" : r.text);
            // No nonterminal in the alternative means that the form has become a word; it is kept
            // only when short enough to be among those compared.
            if (r.nonterminal == 0) {
                if (next.size() <= MaxLength)
                    words.insert(next);
            } else if (next.size() <= MaxLength + 1 && seen.insert(next).second) {
                queue.push_back(next);
            }
        }
    }
    return words;
}

// The same sequence on every standard library: only the raw engine output is used.
class Dice {
public:
    // The standard fixes the numbers std::mt19937 gives for a seed, but not how its distributions
    // turn them into ranges, hence the plain remainder below.
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}
    // n must not be zero. The engine advances even for n = 1, so adding, removing or reordering
    // calls changes all the grammars that follow.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(m_engine() % n); }

private:
    std::mt19937 m_engine;
};

// Builds one to four lines, for S, A, B and C in this order, with one to four alternatives each.
// The flags say on which side of the letters a nonterminal may stand; S comes first and so is the
// start symbol.
GrammarLines randomGrammar(Dice &dice, bool right, bool left) {
    // One name more than the rules use: now and then a rule leads to a nonterminal without rules.
    const std::string names = "SABCD";
    const std::size_t count = 1 + dice.below(4);
    GrammarLines lines;
    for (std::size_t x = 0; x < count; ++x) {
        std::string line = std::string(1, names[x]) + "->";
        const std::size_t alternatives = 1 + dice.below(4);
        for (std::size_t k = 0; k < alternatives; ++k) {
            if (k > 0)
                line += '|';
            // One letter mostly; in one of four cases the length is drawn from 1 and 2, so about
            // one word in eight has two letters and needs a chain in the automaton.
            std::string w(1 + dice.below(dice.below(4) == 0 ? 2 : 1), 'a');
            for (char &c : w)
                c = "ab"[dice.below(2)];
            // The index is below count, or in one of eight cases below count + 1, which can pick
            // the name after the last one used. With four lines that is index 4, D, still inside
            // the string.
            const char y = names[dice.below(count + (dice.below(8) == 0 ? 1 : 0))];
            // Of ten values one gives "#", one a terminal word and one a unit rule. The other
            // seven put the nonterminal on the permitted side; if both are permitted, 3 to 5 put
            // it last and 6 to 9 first.
            const std::size_t form = dice.below(10);
            if (form == 0)
                line += '#';
            else if (form == 1)
                line += w;
            else if (form == 2)
                line += y;
            else if ((form < 6 && right) || !left)
                line += w + y;
            else
                line += std::string(1, y) + w;
        }
        lines.push_back(line);
    }
    return lines;
}

// Gives the 127 words over {a, b} of zero to six letters, shorter ones first: 1 + 2 + 4 up to 64.
std::vector<std::string> allWords() {
    std::vector<std::string> words{""};
    // The list grows while it is walked, so it is read by index: push_back may move the storage,
    // and an iterator or reference would not survive that.
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (words[k].size() < MaxLength) {
            words.push_back(words[k] + "a");
            words.push_back(words[k] + "b");
        }
    }
    return words;
}

// Where the automaton, reading a refused word from its left, stops: after which letters, in
// which states, on which letter; and the runs that lead there.
struct StopCase {
    const char *name;
    GrammarLines grammar;
    std::string word;
    RunOutcome outcome;
    std::string prefix;
    std::vector<std::string> states;
    // Zero when the word was read to its end and the run merely stopped in states that are not
    // final.
    char letter;
    std::vector<std::string> trailStates;
    std::vector<std::string> trailMoves; // "from letter to", "-" for an empty move
};

class RunStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(RunStopTest, SaysWhereTheRunStops) {
    const StopCase &c = GetParam();
    const LinearGrammar g(c.grammar);
    const WordCheck check = checkWord(g, c.word);
    ASSERT_EQ(check.refusal, Refusal::NotInLanguage);
    // Has to hold before the stop is dereferenced below.
    ASSERT_TRUE(check.stop);
    const RunStop &stop = *check.stop;
    EXPECT_EQ(stop.outcome, c.outcome);
    EXPECT_EQ(stop.prefix, c.prefix);
    EXPECT_EQ(stop.states, c.states);
    EXPECT_EQ(stop.letter, c.letter);
    // The runs drawn up to the stop: every state and move on a run from the start into it.
    ASSERT_TRUE(check.run);
    const Nfa &nfa = check.run->automaton();
    // The trail holds state numbers; they are turned into names so that the table can be read. It
    // is narrower than the set of states reached on the way, as runs that died before the stop are
    // left out.
    const RunTrail trail = check.run->trail();
    std::vector<std::string> states;
    for (const int x : trail.states)
        states.push_back(nfa.names[static_cast<std::size_t>(x)]);
    EXPECT_EQ(states, c.trailStates);
    std::vector<std::string> moves;
    for (const RunEdge &m : trail.edges)
        moves.push_back(nfa.names[static_cast<std::size_t>(m.from)] + ' ' +
                        (m.letter == 0 ? '-' : m.letter) + ' ' +
                        nfa.names[static_cast<std::size_t>(m.to)]);
    // Sorted and freed of repeats, so that the table lists each move once, in text order, however
    // often and in whatever order the trail gives it.
    std::sort(moves.begin(), moves.end());
    moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
    EXPECT_EQ(moves, c.trailMoves);
}

// For "abb" the run is in A after "a" and in S and "#" after "ab", and neither has a move on b. A
// left-linear grammar is run backwards, from "#" to the start symbol: for "aa" the first a leads
// to C and, through B, to A, but only C reads the second a. So A and B are missing from that
// trail.
INSTANTIATE_TEST_SUITE_P(
    Words, RunStopTest,
    testing::Values(
        StopCase{"NoMoveAfterTwoLetters",
                 abStar,
                 "abb",
                 RunOutcome::NoMove,
                 "ab",
                 {"S", "#"},
                 'b',
                 {"A", "S", "#"},
                 {"A b #", "A b S", "S a A"}},
        StopCase{"NoMoveAtTheStart", abStar, "ba", RunOutcome::NoMove, "", {"S"}, 'b', {"S"}, {}},
        StopCase{"EndsWhereNoWordEnds",
                 abStar,
                 "a",
                 RunOutcome::NotFinal,
                 "a",
                 {"A"},
                 0,
                 {"A", "S"},
                 {"S a A"}},
        StopCase{"LeftLinearReadFromTheLeft",
                 leftLinear,
                 "aa",
                 RunOutcome::NotFinal,
                 "aa",
                 {"C"},
                 0,
                 {"C", "#"},
                 {"# a C", "C a C"}},
        StopCase{"LeftLinearStartsWithItsEmptyMoves",
                 leftLinear,
                 "b",
                 RunOutcome::NoMove,
                 "",
                 {"B", "#"},
                 'b',
                 {"B", "#"},
                 {"# - B"}},
        StopCase{"InsideTheChainOfALongerWord",
                 {"S->abc"},
                 "ab",
                 RunOutcome::NotFinal,
                 "ab",
                 {"S2"},
                 0,
                 {"S", "S1", "S2"},
                 {"S a S1", "S1 b S2"}}),
    [](const testing::TestParamInfo<StopCase> &info) { return std::string(info.param.name); });

// A derived word has nowhere to stop, and a mixed grammar has no automaton to run, so its refusal
// comes without a place.
TEST(RunStop, NoneForADerivedWordOrAMixedGrammar) {
    EXPECT_FALSE(checkWord(LinearGrammar(abStar), "ab").stop);
    const WordCheck mixed = checkWord(LinearGrammar(anbn), "aab");
    EXPECT_EQ(mixed.refusal, Refusal::NotInLanguage);
    EXPECT_FALSE(mixed.stop);
}

struct RandomCase {
    const char *name;
    bool right;
    bool left;
    std::uint32_t seed;
};

class RandomGrammarTest : public testing::TestWithParam<RandomCase> {};

// 150 grammars are asked all 127 words by both methods. The expected set is worked out once for
// each grammar, before the checker is used.
TEST_P(RandomGrammarTest, BothMethodsMatchTheDerivableWords) {
    Dice dice(GetParam().seed);
    const std::vector<std::string> words = allWords();
    std::size_t derived = 0;
    for (int round = 0; round < 150; ++round) {
        const GrammarLines lines = randomGrammar(dice, GetParam().right, GetParam().left);
        const LinearGrammar g(lines);
        const std::set<std::string> expected = derivableWords(g);
        for (const std::string &word : words) {
            for (const CheckMethod method :
                 {CheckMethod::AutomatonRun, CheckMethod::SubstringTable}) {
                const WordCheck c = checkWord(g, word, method);
                // The first mismatch ends the test, with the grammar's lines, at most four, the
                // word and the method in the message, enough to repeat the case by hand.
                ASSERT_EQ(c.verdict == Verdict::Derived, expected.count(word) != 0)
                    << lines[0] << (lines.size() > 1 ? " " + lines[1] : "")
                    << (lines.size() > 2 ? " " + lines[2] : "")
                    << (lines.size() > 3 ? " " + lines[3] : "") << " word '" << word << "' method "
                    << static_cast<int>(method);
                if (c.verdict == Verdict::Derived) {
                    ++derived;
                    ASSERT_TRUE(isDerivation(g, c)) << lines[0] << " word '" << word << "'";
                }
                // The kind is asked of the grammar itself and not taken from the flags: a draw
                // that permits both sides may by chance use just one, and then a stop is expected
                // too.
                if (c.verdict != Verdict::Derived && method == CheckMethod::AutomatonRun &&
                    g.kind() != GrammarKind::Mixed) {
                    ASSERT_TRUE(c.stop) << lines[0] << " word '" << word << "'";
                    const RunStop &stop = *c.stop;
                    // There is a last set of states even when the first letter has no move: the
                    // states the run starts in.
                    ASSERT_FALSE(stop.states.empty());
                    ASSERT_EQ(word.substr(0, stop.prefix.size()), stop.prefix);
                    // The two outcomes divide the word differently: either all of it was read, or
                    // the letter named is the one right after the prefix.
                    if (stop.outcome == RunOutcome::NotFinal)
                        ASSERT_EQ(stop.prefix, word);
                    else
                        ASSERT_EQ(stop.letter, word[stop.prefix.size()]);
                }
            }
        }
    }
    // Both answers must be common, or the table would prove little.
    const std::size_t checks = 150 * words.size() * 2;
    // Of the 38100 checks, more than 1905 and fewer than 36195 must be derived, counting both
    // methods. New seeds or changed odds in randomGrammar can break this without any fault in the
    // checker.
    EXPECT_GT(derived, checks / 20);
    EXPECT_LT(derived, checks - checks / 20);
}

// The two flags select the sides on which nonterminals may stand; both together give mostly mixed
// grammars. The seeds are fixed, so a failure comes back on the next run.
INSTANTIATE_TEST_SUITE_P(Grammars, RandomGrammarTest,
                         testing::Values(RandomCase{"RightLinear", true, false, 20261215},
                                         RandomCase{"LeftLinear", false, true, 4242},
                                         RandomCase{"Mixed", true, true, 777}),
                         [](const testing::TestParamInfo<RandomCase> &info) {
                             return std::string(info.param.name);
                         });

struct ListTextCase {
    const char *name;
    std::string bytes;
    std::string text;
};

class ListTextTest : public testing::TestWithParam<ListTextCase> {};

// A list file is UTF-8 when its bytes are, otherwise the code page of grammar files.
TEST_P(ListTextTest, ReadsUtf8WhenItIsOtherwiseTheCodePage) {
    // Maps 0xC0 to 0xFF onto consecutive letters from U+0410, so 0xC6 becomes U+0416, Ж; lower
    // bytes stay as they are.
    const auto cyrillic = [](unsigned char b) {
        return b >= 0xC0 ? static_cast<char32_t>(U'А' + (b - 0xC0)) : static_cast<char32_t>(b);
    };
    EXPECT_EQ(wordListText(GetParam().bytes, cyrillic), GetParam().text);
}

// In "CodePage" the byte 0xC6 opens a two-byte UTF-8 character that the tab does not continue, so
// the whole text is read by the code page. A leading mark settles the matter the other way: the
// same byte then becomes U+FFFD. The mark is kept in the result. Its literals are split because a
// hex escape would otherwise take the following "a" as a further digit.
INSTANTIATE_TEST_SUITE_P(Lists, ListTextTest,
                         testing::Values(ListTextCase{"Ascii", "ab\tno\n", "ab\tno\n"},
                                         ListTextCase{"Utf8", "ε\tno\nЖ\n", "ε\tno\nЖ\n"},
                                         ListTextCase{"Utf8WithItsMark",
                                                      "\xEF\xBB\xBF"
                                                      "a\n",
                                                      "\xEF\xBB\xBF"
                                                      "a\n"},
                                         ListTextCase{"CodePage", "\xC6\tno\n", "Ж\tno\n"},
                                         ListTextCase{"MarkThenABrokenByte",
                                                      "\xEF\xBB\xBF"
                                                      "a\xC6\n",
                                                      "\xEF\xBB\xBF"
                                                      "a\uFFFD\n"}),
                         [](const testing::TestParamInfo<ListTextCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace rgfa
