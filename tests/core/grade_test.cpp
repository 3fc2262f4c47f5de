#include "conversions/dfa.h"
#include "conversions/dfagrammar.h"
#include "conversions/expressiongrammar.h"
#include "conversions/languagecomparison.h"
#include "generator/randomsequence.h"
#include "randomgrammars.h"
#include "words/wordcheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace rgfa {
namespace {

using test::forEachWord;
using test::oneSided;
using test::shown;

Dfa expression(const char *text) {
    const ExpressionGrammar e = grammarOfExpression(text);
    EXPECT_FALSE(e.error) << text;
    EXPECT_NE(e.minimal.size(), 0) << text;
    return e.minimal;
}

Dfa minimalOf(const GrammarLines &lines) {
    const DfaBuild build = buildDfa(LinearGrammar(lines));
    EXPECT_FALSE(build.problem) << shown(lines);
    return minimizeDfa(build.dfa);
}

struct ScoreCase {
    const char *name;
    const char *key;
    const char *submission;
    std::size_t length;
    int score;
    std::vector<std::string> extra;
    std::vector<std::string> missing;
};

class GradeScore : public testing::TestWithParam<ScoreCase> {};

// Each score worked by hand from the words of each length: a(n) = both(n) / either(n).
TEST_P(GradeScore, IsWorkedOutByHand) {
    const ScoreCase &c = GetParam();
    const LanguageGrade grade =
        gradeLanguages(expression(c.key), expression(c.submission), c.length);
    EXPECT_EQ(grade.score, c.score);
    EXPECT_EQ(grade.extra, c.extra);
    EXPECT_EQ(grade.missing, c.missing);
    EXPECT_EQ(grade.equal, c.extra.empty() && c.missing.empty());
    EXPECT_EQ(grade.length, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, GradeScore,
    testing::Values(
        // a(0) = 0, the other ten lengths 1: 10/11.
        ScoreCase{"MissingEmptyWord", "a*", "aa*", 10, 90, {}, {""}},
        // a(0) = 1 (no word), a(1) = 0 (b only in one), a(n) = 2^(n-2) / 2^(n-1) after:
        // (1 + 0 + 9/2) / 11 = 1/2 exactly.
        ScoreCase{"EndsInAbAgainstEndsInB", "(a|b)*ab", "(a|b)*b", 10, 50, {"b", "bb", "abb"}, {}},
        ScoreCase{"EndsInBAgainstEndsInAb", "(a|b)*b", "(a|b)*ab", 10, 50, {}, {"b", "bb", "abb"}},
        ScoreCase{"SameLanguageWrittenOtherwise", "(a|b)*", "(a*b*)*", 10, 100, {}, {}},
        // Only length 1 has words, and none is in both: 10/11.
        ScoreCase{"DisjointLetters", "a", "b", 10, 90, {"b"}, {"a"}},
        ScoreCase{"EmptyKey", "∅", "a", 10, 90, {"a"}, {}},
        ScoreCase{"BothEmpty", "∅", "∅", 10, 100, {}, {}},
        // Equal up to the bound, so every a(n) is 1, yet the languages differ.
        ScoreCase{"DiffersOnlyPastTheBound", "a*", "ε|a|aa|aaaaa*", 2, 99, {}, {"aaa"}},
        ScoreCase{"LengthZero", "a*", "aa*", 0, 0, {}, {""}},
        // Three letters: length 1 has a, b, c in the key and a alone in the submission (1/3),
        // and a(0) = 1: (1 + 1/3) / 2 = 2/3, 66.
        ScoreCase{"ThirdOfOneLength", "a|b|c|ε", "a|ε", 1, 66, {}, {"b", "c"}},
        // 26 letters at the longest bound: counts of 26^25 words, every a(n) 1 but a(0) = 0.
        ScoreCase{"AllLettersAtTheLongestBound",
                  "(a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|u|v|w|x|y|z)*",
                  "(a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|u|v|w|x|y|z)+",
                  GradeLengthLimit,
                  96,
                  {},
                  {""}}),
    [](const testing::TestParamInfo<ScoreCase> &info) { return info.param.name; });

// The words named are the first of each kind in order of length, then alphabetically, and
// never more than three.
TEST(GradeWords, AreTheShortestThenLeastOfEachKind) {
    const LanguageGrade grade =
        gradeLanguages(expression("a|bb|abab"), expression("c|b|ba|aa|ab|bb|aaa"));
    EXPECT_EQ(grade.extra, (std::vector<std::string>{"b", "c", "aa"}));
    EXPECT_EQ(grade.missing, (std::vector<std::string>{"a", "abab"}));
    EXPECT_FALSE(grade.equal);
}

// A word far along a long chain is still found: the walk enters each pair of states a few
// times, never word by word.
TEST(GradeWords, AreFoundPastLongChains) {
    const std::string chain(300, 'a');
    const LanguageGrade grade =
        gradeLanguages(expression((chain + "(b|c|d)").c_str()), expression(chain.c_str()));
    EXPECT_EQ(grade.missing, (std::vector<std::string>{chain + "b", chain + "c", chain + "d"}));
    EXPECT_EQ(grade.extra, (std::vector<std::string>{chain}));
    EXPECT_EQ(grade.score, 99);
}

TEST(GradeLength, PastTheLimitIsRefused) {
    EXPECT_THROW(gradeLanguages(expression("a"), expression("a"), GradeLengthLimit + 1),
                 std::invalid_argument);
}

// On random pairs: the counts are those of the words listed one by one, symmetric in the two
// languages, and so is the score; equal languages score exactly 100 and name no word; the
// words named are in one language only and no earlier word is; and the comparison's word is
// the first of the two kinds.
TEST(GradeProperty, CountsMatchTheWordsAndAreSymmetric) {
    RandomSequence random;
    int equal = 0;
    int differing = 0;
    for (int k = 0; k < 200; ++k) {
        const GrammarReading side = k % 2 == 0 ? GrammarReading::Right : GrammarReading::Left;
        const GrammarLines first = oneSided(random, side, k % 5 == 0);
        GrammarLines second =
            k % 3 == 0 ? equivalentGrammar(minimalOf(first)).lines : oneSided(random, side, false);
        if (k % 3 == 1) {
            second = first;
            second.back() += std::string("|") + static_cast<char>('a' + random.below(3));
        }
        SCOPED_TRACE(shown(first) + " against " + shown(second));
        const Dfa a = minimalOf(first);
        const Dfa b = minimalOf(second);
        // The subset construction's automaton, not minimal, has the same language.
        const Dfa unminimised = buildDfa(LinearGrammar(first)).dfa;
        const LanguageGrade same = gradeLanguages(a, unminimised);
        EXPECT_TRUE(same.equal);
        EXPECT_EQ(same.score, 100);

        constexpr std::size_t Length = 5;
        const LanguageGrade grade = gradeLanguages(a, b, Length);
        const LanguageGrade reverse = gradeLanguages(b, a, Length);
        EXPECT_EQ(grade.score, reverse.score);
        EXPECT_EQ(grade.extra, reverse.missing);
        EXPECT_EQ(grade.missing, reverse.extra);
        const LengthCounts counts = countWords(a, b, Length);
        const LengthCounts back = countWords(b, a, Length);
        EXPECT_EQ(counts.both, back.both);
        EXPECT_EQ(counts.either, back.either);
        EXPECT_EQ(counts.key, back.submission);

        std::string alphabet = a.alphabet + b.alphabet;
        std::sort(alphabet.begin(), alphabet.end());
        alphabet.erase(std::unique(alphabet.begin(), alphabet.end()), alphabet.end());
        std::vector<unsigned long long> inA(Length + 1), inB(Length + 1), both(Length + 1),
            either(Length + 1);
        std::vector<std::string> firstExtra, firstMissing;
        forEachWord(alphabet, Length, [&](const std::string &w) {
            const bool x = a.accepts(w);
            const bool y = b.accepts(w);
            inA[w.size()] += x;
            inB[w.size()] += y;
            both[w.size()] += x && y;
            either[w.size()] += x || y;
            if (y && !x && firstExtra.size() < GradeWordCount)
                firstExtra.push_back(w);
            if (x && !y && firstMissing.size() < GradeWordCount)
                firstMissing.push_back(w);
        });
        // The words listed one by one in order begin each list; the rest are longer.
        for (const auto &[listed, named] :
             {std::pair{&firstExtra, &grade.extra}, std::pair{&firstMissing, &grade.missing}}) {
            ASSERT_LE(listed->size(), named->size());
            EXPECT_TRUE(std::equal(listed->begin(), listed->end(), named->begin()));
            for (std::size_t i = listed->size(); i < named->size(); ++i)
                EXPECT_GT((*named)[i].size(), Length);
        }
        EXPECT_EQ(counts.key, inA);
        EXPECT_EQ(counts.submission, inB);
        EXPECT_EQ(counts.both, both);
        EXPECT_EQ(counts.either, either);

        const LanguageComparison compared = compareLanguages(a, b);
        EXPECT_EQ(compared.equal, grade.equal);
        if (grade.equal) {
            ++equal;
            EXPECT_EQ(grade.score, 100);
            continue;
        }
        ++differing;
        EXPECT_LE(grade.score, 99);
        for (const std::string &w : grade.extra)
            EXPECT_TRUE(b.accepts(w) && !a.accepts(w)) << w;
        for (const std::string &w : grade.missing)
            EXPECT_TRUE(a.accepts(w) && !b.accepts(w)) << w;
        const std::vector<std::string> &firstKind =
            compared.acceptedBy == 0 ? grade.missing : grade.extra;
        ASSERT_FALSE(firstKind.empty());
        EXPECT_EQ(compared.word, firstKind.front());
    }
    EXPECT_GE(equal, 40);
    EXPECT_GE(differing, 60);
}

} // namespace
} // namespace rgfa

namespace rgfa {
namespace {

struct TextCase {
    const char *name;
    const char *text;
    bool read;
};

class LanguageOfText : public testing::TestWithParam<TextCase> {};

// A text with an arrow is a grammar, anything else an expression; spaces alone are nothing.
TEST_P(LanguageOfText, ReadsAGrammarOrAnExpression) {
    const TextCase &c = GetParam();
    const TextLanguage language = languageOfText(c.text);
    EXPECT_EQ(language.minimal.has_value(), c.read);
    if (language.minimal) {
        EXPECT_TRUE(gradeLanguages(*language.minimal, expression("(a|b)*ab")).equal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LanguageOfText,
    testing::Values(TextCase{"Grammar", "S->aS|bS|aA\nA->b\n", true},
                    TextCase{"GrammarWithCarriageReturns", "S->aS|bS|aA\r\nA->b\r\n", true},
                    TextCase{"Expression", "(a|b)*ab", true},
                    TextCase{"ExpressionOnItsOwnLine", "\n  (a|b)*ab \n", true},
                    TextCase{"ExpressionThatDoesNotRead", "(ab", false},
                    TextCase{"MixedGrammar", "S->aA\nA->Sb", false},
                    TextCase{"Spaces", " \n\t", false}),
    [](const testing::TestParamInfo<TextCase> &info) { return info.param.name; });

TEST(LanguageOfTextReasons, SayWhyItReadsNone) {
    EXPECT_TRUE(languageOfText("  ").empty);
    EXPECT_EQ(languageOfText("(ab").error.kind, ExpressionErrorKind::Unclosed);
    EXPECT_EQ(languageOfText("S->aA\nA->Sb").problem.kind, ConversionProblemKind::Mixed);
}

// One language gives one text however it is written: as a grammar with a terminal that leads
// nowhere, with its states named otherwise, or as an expression; another language another text.
TEST(CanonicalText, IsTheSameForOneLanguageAndDiffersForAnother) {
    const std::string text = canonicalText(*languageOfText("(a|b)*ab").minimal);
    EXPECT_EQ(text,
              "letters ab\nstates 3\naccepting 2\n0 a 1\n0 b 0\n1 a 1\n1 b 2\n2 a 1\n2 b 0\n");
    for (const char *same : {"S->aS|bS|aA\nA->b", "X->bX|aY|c Z\nY->aY|bW\nW->aY|bX|#",
                             "Q->aR|bQ|cD\nR->aR|bE\nE->#|aR|bQ\nD->cD"})
        EXPECT_EQ(canonicalText(*languageOfText(same).minimal), text) << same;
    EXPECT_NE(canonicalText(*languageOfText("(a|b)*b").minimal), text);
    EXPECT_EQ(canonicalText(*languageOfText("∅").minimal), "letters \nstates 1\naccepting\n");
}

} // namespace
} // namespace rgfa
