// Grammars for exercise sheets and their answers, checked with the project's own analysis,
// notes and conversions.

#include "conversions/answersheet.h"
#include "conversions/dfa.h"
#include "conversions/moodlequiz.h"
#include "generator/generator.h"
#include "words/grammarnote.h"
#include "words/lineargrammar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace rgfa {
namespace {

using Lines = std::vector<std::string>;

// One shape of grammar to generate. The two counts go to the generator unchanged, and the name
// becomes the last part of the test's name.
struct CleanCase {
    const char *name;
    GeneratedForm form;
    int nonterminals;
    int terminals;
};

class CleanGrammars : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanGrammars, KeepEveryPromise) {
    const CleanCase &c = GetParam();
    // The seed is fixed, so a failing grammar comes back on the next run. The sequence is made
    // once, outside the loop: each of the 60 grammars continues it, whereas a new sequence per
    // round would repeat the first grammar.
    RandomSequence random(20261216);
    for (int k = 0; k < 60; ++k) {
        const Lines lines =
            generateGrammar(c.nonterminals, c.terminals, GeneratorOptions{c.form, true}, random);
        const std::string shown = ::testing::PrintToString(lines);
        // One line per nonterminal: all alternatives of a nonterminal stand on the same line,
        // which is why the search for repeats below can work line by line.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.nonterminals)) << shown;
        // Just these six kinds are ruled out; notes of other kinds, such as the one on the
        // grammar's form, may appear.
        for (const GrammarNote &note : grammarNotes(lines)) {
            EXPECT_NE(note.kind, NoteKind::Unreachable) << shown;
            EXPECT_NE(note.kind, NoteKind::Unproductive) << shown;
            EXPECT_NE(note.kind, NoteKind::BlankRightSide) << shown;
            EXPECT_NE(note.kind, NoteKind::BlankAlternative) << shown;
            EXPECT_NE(note.kind, NoteKind::Misfit) << shown;
            EXPECT_NE(note.kind, NoteKind::UndefinedNonterminal) << shown;
        }
        for (const std::string &line : lines) {
            std::set<std::string> seen;
            const std::string right = line.substr(line.find("->") + 2);
            ASSERT_FALSE(right.empty()) << shown;
            // Splits the right side at each '|'. For "a|bS", of size 4, the pieces are "a" (0 to
            // 1) and "bS" (2 to 4); then begin is 5 and the loop ends. The comparison is <= so
            // that an empty piece after a final '|' is looked at too. Without std::min, npos + 1
            // would wrap to 0 and the loop would start over.
            for (std::size_t begin = 0; begin <= right.size();) {
                const std::size_t end = std::min(right.find('|', begin), right.size());
                EXPECT_TRUE(seen.insert(right.substr(begin, end - begin)).second)
                    << "repeated alternative in " << line;
                begin = end + 1;
            }
        }
        const LinearGrammar grammar(lines);
        // The one-sided forms exclude the opposite side and Mixed instead of demanding an exact
        // kind, so a grammar whose kind is on neither side passes. A grammar asked for as Mixed
        // may come out one-sided; it then goes on to the automaton check below.
        switch (c.form) {
        case GeneratedForm::RightLinear:
            EXPECT_NE(grammar.kind(), GrammarKind::LeftLinear) << shown;
            EXPECT_NE(grammar.kind(), GrammarKind::Mixed) << shown;
            break;
        case GeneratedForm::LeftLinear:
            EXPECT_NE(grammar.kind(), GrammarKind::RightLinear) << shown;
            EXPECT_NE(grammar.kind(), GrammarKind::Mixed) << shown;
            break;
        case GeneratedForm::Mixed:
            break;
        }
        if (grammar.kind() == GrammarKind::Mixed)
            continue; // no automaton: the notes above already found the start productive
        const DfaBuild build = buildDfa(grammar);
        ASSERT_FALSE(build.problem) << shown;
        // One sample word is enough to show that the language is not empty.
        EXPECT_FALSE(sampleWords(minimizeDfa(build.dfa), 1).in.empty())
            << "empty language: " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CleanGrammars,
    ::testing::Values(CleanCase{"RightOneByOne", GeneratedForm::RightLinear, 1, 1},
                      CleanCase{"RightFourByTwo", GeneratedForm::RightLinear, 4, 2},
                      CleanCase{"RightTwentySixByThree", GeneratedForm::RightLinear, 26, 3},
                      CleanCase{"LeftFourByTwo", GeneratedForm::LeftLinear, 4, 2},
                      CleanCase{"LeftTenByTwentySix", GeneratedForm::LeftLinear, 10, 26},
                      CleanCase{"MixedFourByTwo", GeneratedForm::Mixed, 4, 2},
                      CleanCase{"MixedTwelveByFive", GeneratedForm::Mixed, 12, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CleanGrammars, TheSameSeedGivesTheSameGrammarsAndAnotherSeedOthers) {
    // Every call starts a new sequence from its seed, so equal batches can come from the seed
    // alone and not from a state left by an earlier call.
    const auto batch = [](std::uint64_t seed) {
        RandomSequence random(seed);
        std::vector<Lines> grammars;
        for (int k = 0; k < 5; ++k)
            grammars.push_back(
                generateGrammar(6, 3, GeneratorOptions{GeneratedForm::RightLinear, true}, random));
        return grammars;
    };
    EXPECT_EQ(batch(7), batch(7));
    EXPECT_NE(batch(7), batch(8));
}

Dfa minimalOf(const Lines &lines) {
    const DfaBuild build = buildDfa(LinearGrammar(lines));
    // An ASSERT needs a function that returns void, so this helper can only record the failure and
    // carry on.
    EXPECT_FALSE(build.problem);
    return minimizeDfa(build.dfa);
}

struct SampleCase {
    const char *name;
    Lines grammar;
    std::vector<std::string> in;
    std::vector<std::string> out;
};

class SampleWordsOf : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleWordsOf, AreTheShortestOnEachSide) {
    const SampleCase &c = GetParam();
    // At most three words per side are asked for. The vectors are compared in order: shorter words
    // first, and words of one length alphabetically, as with "aabb" before "babb".
    const SampleWords words = sampleWords(minimalOf(c.grammar), 3);
    EXPECT_EQ(words.in, c.in);
    EXPECT_EQ(words.out, c.out);
}

// A list shorter than three means that side has no more words: "OneLongWord" derives a single
// word, and "EveryWord" leaves none outside. In the last grammar S->b ends each derivation and the
// other rules add letters on the right, so its words are those that begin with b.
INSTANTIATE_TEST_SUITE_P(
    Languages, SampleWordsOf,
    ::testing::Values(
        SampleCase{"EndingInAbb",
                   {"S->aS|bS|aA", "A->bB", "B->b"},
                   {"abb", "aabb", "babb"},
                   {"", "a", "b"}},
        // Shorter words than the only one miss it: it is found through its moves.
        SampleCase{"OneLongWord",
                   {"A->aB", "B->aC", "C->aD", "D->aE", "E->aF", "F->aG", "G->aH", "H->aI", "I->aJ",
                    "J->aK", "K->aL", "L->aM", "M->b"},
                   {"aaaaaaaaaaaab"},
                   {"", "a", "b"}},
        SampleCase{"EveryWord", {"S->aS|bS|#"}, {"", "a", "b"}, {}},
        SampleCase{"LeftLinearEndingInB", {"S->Sa|Sb|b"}, {"b", "ba", "bb"}, {"", "a", "aa"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AnswerSheet, HoldsTheFieldsTheMinimalAutomatonAndAnExpression) {
    const AnswerSheet sheet = answerSheet({"S->aS|bS|aA", "A->bB", "B->b"});
    EXPECT_EQ(sheet.fields.n, "S,A,B");
    EXPECT_EQ(sheet.fields.t, "a,b");
    EXPECT_EQ(sheet.fields.s, "S");
    ASSERT_FALSE(sheet.problem);
    // Four states follow how much of "abb" has just been read: nothing, "a", "ab" or all of it.
    EXPECT_EQ(sheet.minimal.size(), 4);
    EXPECT_FALSE(sheet.expression.problem);
    EXPECT_FALSE(sheet.expression.text.empty());
    EXPECT_EQ(sheet.words.in, (std::vector<std::string>{"abb", "aabb", "babb"}));
}

TEST(AnswerSheet, AMixedGrammarHasNoAutomatonButItsWordsAreStillChecked) {
    // The words a^n b^n, which no automaton reads.
    const AnswerSheet mixed = answerSheet({"S->aA|#", "A->Sb"});
    EXPECT_EQ(mixed.problem.kind, ConversionProblemKind::Mixed);
    // S gives aA and A gives Sb, so each round puts one a in front and one b behind: "", "ab",
    // "aabb".
    EXPECT_EQ(mixed.words.in, (std::vector<std::string>{"", "ab", "aabb"}));
    EXPECT_EQ(mixed.words.out, (std::vector<std::string>{"a", "b", "aa"}));
}

TEST(DfaTableText, MarksTheStartAndTheAcceptingStatesAndMissingMoves) {
    const Dfa dfa = minimalOf({"S->aA", "A->b"});
    // The only word is "ab", read along q0, q1, q2. "->" marks the start, "*" an accepting state
    // and "-" a missing move; no row is printed for a dead state.
    EXPECT_EQ(dfaTableText(dfa), "\ta\tb\n->q0\tq1\t-\nq1\t-\tq2\n*q2\t-\t-\n");
    // The heading "\ta\tb\tsets\n" is exactly 10 characters long, so the comparison covers the
    // whole first line, with the extra column last.
    EXPECT_EQ(dfaTableText(dfa, "sets").substr(0, 10), "\ta\tb\tsets\n");
}

} // namespace
} // namespace rgfa

namespace rgfa {
namespace {

// The test vectors of RFC 4648, and every byte value.
TEST(QuizBase64, EncodesTheStandardsVectors) {
    const std::vector<std::pair<std::string, std::string>> vectors{{"", ""},
                                                                   {"f", "Zg=="},
                                                                   {"fo", "Zm8="},
                                                                   {"foo", "Zm9v"},
                                                                   {"foob", "Zm9vYg=="},
                                                                   {"fooba", "Zm9vYmE="},
                                                                   {"foobar", "Zm9vYmFy"}};
    for (const auto &[plain, coded] : vectors)
        EXPECT_EQ(base64(plain), coded) << plain;
    // The length is given because a string built from the bare literal would end at the zero byte.
    // The bits of FF FE 00 split into 63, 63, 56 and 0, which are '/', '/', '4' and 'A'; the high
    // bytes would go wrong if they were shifted as negative chars.
    EXPECT_EQ(base64(std::string("\xFF\xFE\x00", 3)), "//4A");
}

// A grammar whose sheet has no word in the language still gets a right choice, "none of
// these", so that the right fractions add up to 100 as a question of several answers needs;
// and a name or a line with markup or a control character stays text.
TEST(QuizXml, GivesEveryQuestionARightChoiceAndEscapesItsTexts) {
    QuizQuestion empty;
    empty.name = "<b>&\x01";
    empty.lines = {"S->S"};
    // words.in stays empty, so both words given here are wrong choices.
    empty.words.out = {"", "a"};
    const std::string xml = moodleQuiz({empty}, {"prompt", "none", "picture"});
    EXPECT_NE(xml.find("<answer fraction=\"100\" format=\"html\">\n      <text>none</text>"),
              std::string::npos);
    // Two wrong words carry -50 each, which together cancel the 100 of the right choice. The empty
    // word is shown as ε, since an empty choice could not be read.
    EXPECT_NE(xml.find("<answer fraction=\"-50\" format=\"html\">\n      <text>ε</text>"),
              std::string::npos);
    // The control character U+0001 is not allowed in XML 1.0 even when escaped, so it is replaced
    // by U+FFFD, the bytes EF BF BD.
    EXPECT_NE(xml.find("<name><text>&lt;b&gt;&amp;\xEF\xBF\xBD</text></name>"), std::string::npos);
    // The grammar line is escaped twice: '>' becomes "&gt;" for the HTML, and its '&' becomes
    // "&amp;" for the XML around it.
    EXPECT_NE(xml.find("S-&amp;gt;S"), std::string::npos);
    // No picture, no file and no image.
    EXPECT_EQ(xml.find("<file"), std::string::npos);
    // Moodle's placeholder for an attached file would point to nothing in a question without a
    // picture.
    EXPECT_EQ(xml.find("PLUGINFILE"), std::string::npos);
}

} // namespace
} // namespace rgfa
