/*
 * Pins down the grammar generator and the rules for naming its batches. A RandomSequence supplies
 * the draws and moves on with each one, so generateGrammar and generateFile depend on how many
 * draws were made before them; tests that compare two runs give each its own sequence. Some tests
 * fix exact output, others check the form of many grammars from the fixed seed, which makes even
 * the statistical ones repeatable. The rest cover the seed text, the file names and the reasons
 * for refusing a batch before it is written.
 */
#include "generator/batch.h"
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace rgfa {
namespace {

using Lines = std::vector<std::string>;

// The engine multiplies by 48271 modulo 2147483647. The second value is therefore 48271 * 48271 =
// 2330089441, less 2147483647, which is 182605794.
TEST(RandomSequence, StartsFromTheSameFixedSeedEveryTime) {
    // minstd_rand from seed 1: a change of engine or seed would change every batch ever written.
    RandomSequence random;
    EXPECT_EQ(random.next(), 48271);
    EXPECT_EQ(random.next(), 182605794);
    EXPECT_EQ(random.next(), 1291394886);
}

// below(0) leaves the sequence where it was, but below(1) uses up a draw although its answer can
// only be 0. The reference therefore skips one value before the final comparison; saving that draw
// would shift every later grammar.
TEST(RandomSequence, BelowZeroIsZeroAndDrawsNothing) {
    RandomSequence random, reference;
    EXPECT_EQ(random.below(0), 0);
    EXPECT_EQ(random.below(7), reference.next() % 7);
    EXPECT_EQ(random.below(1), 0);
    reference.next();
    EXPECT_EQ(random.next(), reference.next());
}

// The range excludes n itself, so the result can index a list of n entries.
TEST(RandomSequence, BelowStaysInRange) {
    RandomSequence random;
    for (int n = 1; n <= 30; ++n) {
        for (int i = 0; i < 200; ++i) {
            const int value = random.below(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
}

TEST(Generator, FirstGrammarsOfAFreshSequencePinTheDrawOrder) {
    // Worked out by hand from the numbers above: bound, kind, then the alternative's symbols
    // (terminal before nonterminal for "aB", nonterminal before terminal for "Ba").
    RandomSequence random;
    // Both grammars start from the same draws and differ only in the number of terminals, which is
    // enough to change what the draws select. In the second, C has no alternatives and still keeps
    // its arrow.
    EXPECT_EQ(generateGrammar(3, 3, random), (Lines{"A->b|cC|cA", "B->Cc", "C->cA|aA|cA"}));
    RandomSequence again;
    EXPECT_EQ(generateGrammar(3, 2, again), (Lines{"A->b|bC", "B->b|bC", "C->"}));
}

TEST(Generator, AFreshSequenceReproducesTheFirstBatch) {
    // The sequence is taken by reference, so the draws of one file carry over to the next and from
    // one batch to the next. A copy would make every batch alike.
    const auto batch = [](RandomSequence &random) {
        std::vector<GeneratedFile> files;
        for (int k = 1; k <= 5; ++k)
            files.push_back(generateFile("test", k, 12, 9, random));
        return files;
    };
    RandomSequence first, second;
    const auto one = batch(first);
    const auto two = batch(second);
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].fileName, two[i].fileName);
        EXPECT_EQ(one[i].lines, two[i].lines);
    }
    // The sequence goes on: a second batch in the same run gets new grammars.
    EXPECT_NE(batch(first)[0].lines, one[0].lines);
}

// The number goes after the name and before the extension, and a folder in the name is kept. Lines
// end in CR LF, the last one included, so a rule with an empty right side still takes up a line
// and an empty grammar gives no bytes.
TEST(Generator, FileNamesAndBytes) {
    EXPECT_EQ(batchFileName("test", 3), "test (3).rg-fa");
    EXPECT_EQ(batchFileName("sub/x", 100), "sub/x (100).rg-fa");
    EXPECT_EQ(batchFilePath("test", 1), "files/test (1).rg-fa");
    EXPECT_EQ(grammarFileBytes({"A->a", "B->"}), "A->a\r\nB->\r\n");
    EXPECT_EQ(grammarFileBytes({}), "");
}

// Characters from `first` to `last` as a bracket expression; "]", "\" and "^" need escaping.
std::string charClass(char first, char last) {
    // Past the letters the symbols run on through ASCII punctuation. From A to ^, for example, the
    // result holds the 26 letters and then [, \, ] and ^, each with a backslash in front.
    std::string out = "[";
    for (char c = first; c <= last; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            out += '\\';
        out += c;
    }
    return out + "]";
}

// n is the number of nonterminals, counted from A, and t the number of terminals, counted from a.
struct Counts {
    int n, t;
};

class GeneratorForm : public ::testing::TestWithParam<Counts> {};

// The alternatives are terminal with nonterminal, terminal, #, and nonterminal with terminal. With
// 28 terminals or more the terminal class itself includes the bar, so the pattern also accepts a
// bar as a symbol. The optional outer group lets a rule end right after its arrow.
TEST_P(GeneratorForm, EveryLineIsARuleOfTheFourAlternativeKinds) {
    const auto [n, t] = GetParam();
    const std::string nt = charClass('A', static_cast<char>('A' + n - 1));
    const std::string te = charClass('a', static_cast<char>('a' + t - 1));
    const std::string alternative = "(?:" + te + nt + "|" + te + "|#|" + nt + te + ")";
    const std::regex rule("->(?:" + alternative + "(?:\\|" + alternative + ")*)?");
    RandomSequence random;
    for (int file = 0; file < 20; ++file) {
        const Lines lines = generateGrammar(n, t, random);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const std::string &line = lines[static_cast<std::size_t>(i)];
            // Rules come in order, one for each nonterminal: 64 + 0 + 1 is A, and the thirtieth
            // line begins with ^.
            ASSERT_EQ(line[0], static_cast<char>(64 + i + 1)) << line;
            ASSERT_TRUE(std::regex_match(line.substr(1), rule)) << line;
        }
        const std::string bytes = grammarFileBytes(lines);
        // Exactly n of each also shows that no symbol inside a rule is a line break.
        ASSERT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), n);
        ASSERT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), n);
    }
}

// 26 is the last count that stays within the letters, 27 adds [ and {, and 30 is the largest count
// the generator accepts. The test names are built from the two numbers.
INSTANTIATE_TEST_SUITE_P(Counts, GeneratorForm,
                         ::testing::Values(Counts{1, 1}, Counts{2, 1}, Counts{5, 3}, Counts{26, 26},
                                           Counts{27, 27}, Counts{30, 30}),
                         [](const auto &info) {
                             return "N" + std::to_string(info.param.n) + "T" +
                                    std::to_string(info.param.t);
                         });

// Number of alternatives of a line whose terminals hold no "|".
int alternativeCount(const std::string &line) {
    // The first three characters are the nonterminal and its arrow. A->b|cC|cA leaves b|cC|cA with
    // two bars, hence three alternatives, while a bare arrow has none.
    const std::string right = line.substr(3);
    return right.empty() ? 0 : 1 + static_cast<int>(std::count(right.begin(), right.end(), '|'));
}

TEST(Generator, PassesRunFromTwoToTerminalsPlusOne) {
    // These counts stay below 28, so a bar can only be a separator and alternativeCount is exact.
    for (int t : {1, 3, 6}) {
        RandomSequence random;
        // The set is ordered, so its first element is the smallest count seen and its last the
        // largest. For three terminals these must be 0 and 4.
        std::set<int> seen;
        for (int file = 0; file < 300; ++file)
            for (const std::string &line : generateGrammar(4, t, random))
                seen.insert(alternativeCount(line));
        // Every pass may add nothing, so the counts run from 0 up to the number of passes.
        EXPECT_EQ(*seen.begin(), 0) << "T=" << t;
        EXPECT_EQ(*seen.rbegin(), t + 1) << "T=" << t;
    }
}

// A line of length 3 is a bare arrow. The sequence is fixed, so whether one turns up in 100
// grammars does not vary from run to run.
TEST(Generator, OneTerminalGivesOnlyTerminalAAndAnEmptyRuleKeepsItsArrow) {
    RandomSequence random;
    bool sawEmpty = false;
    for (int file = 0; file < 100; ++file) {
        for (const std::string &line : generateGrammar(3, 1, random)) {
            sawEmpty = sawEmpty || line.size() == 3;
            for (char c : line.substr(3))
                ASSERT_TRUE(c == 'a' || c == '#' || c == '|' || (c >= 'A' && c <= 'C')) << line;
        }
    }
    EXPECT_TRUE(sawEmpty);
}

// With one nonterminal, each capital on the right side must be A, since a rule may refer only to
// nonterminals that have a line of their own.
TEST(Generator, OneNonterminalGivesOnlyA) {
    RandomSequence random;
    for (int file = 0; file < 100; ++file) {
        const Lines lines = generateGrammar(1, 5, random);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, 3), "A->");
        for (char c : lines[0].substr(3))
            ASSERT_FALSE(std::isupper(static_cast<unsigned char>(c)) && c != 'A') << lines[0];
    }
}

TEST(Generator, ThirtyTerminalsMayWriteTheSeparatorAsATerminal) {
    // Terminal 28 is "|": it shows as two "|" in a row, or a "|" right after the arrow or at
    // the end, none of which a separator alone can give.
    RandomSequence random;
    bool sawBarTerminal = false;
    // Stops after the first grammar that shows the bar as a terminal; 200 is merely the upper
    // bound on the search.
    for (int file = 0; file < 200 && !sawBarTerminal; ++file) {
        for (const std::string &line : generateGrammar(5, 30, random)) {
            const std::string right = line.substr(3);
            if (right.find("||") != std::string::npos || right.starts_with('|') ||
                right.ends_with('|'))
                sawBarTerminal = true;
        }
    }
    EXPECT_TRUE(sawBarTerminal);
}

// Too small a count becomes 1 and too large a one becomes 30, for nonterminals and terminals
// separately. Each side has a fresh sequence, because a call advances the one it is given.
TEST(Generator, CountsOutsideTheRangeAreClamped) {
    RandomSequence a, b;
    EXPECT_EQ(generateGrammar(0, -4, a), generateGrammar(1, 1, b));
    RandomSequence c, d;
    EXPECT_EQ(generateGrammar(99, 1000, c), generateGrammar(30, 30, d));
}

// The overload with options must match the plain one in its draws as well as its text. Comparing
// the next value afterwards catches an extra draw that left no trace in the lines.
TEST(Generator, DefaultOptionsAreTheOriginalGenerator) {
    RandomSequence a, b;
    for (int k = 0; k < 20; ++k)
        ASSERT_EQ(generateGrammar(7, 4, GeneratorOptions{}, a), generateGrammar(7, 4, b));
    EXPECT_EQ(a.next(), b.next());
}

// The original grammar with each aB (or Ba) written the other way round.
std::string turned(const std::string &line, bool toLeft) {
    // Copies the nonterminal and arrow, then goes through the right side one alternative at a
    // time. With toLeft false, B->Cc becomes B->cC; an empty right side never enters the loop.
    std::string out = line.substr(0, 3);
    const std::string right = line.substr(3);
    for (std::size_t begin = 0; begin < right.size();) {
        // At the last alternative find gives npos, and the minimum turns that into the end of the
        // text. begin then moves one past the end and the loop stops.
        const std::size_t end = std::min(right.find('|', begin), right.size());
        std::string alternative = right.substr(begin, end - begin);
        // Only a pair with one capital and one other character can be turned; single terminals and
        // # pass through unchanged.
        if (alternative.size() == 2 &&
            std::isupper(static_cast<unsigned char>(alternative[0])) !=
                std::isupper(static_cast<unsigned char>(alternative[1]))) {
            const bool left = std::isupper(static_cast<unsigned char>(alternative[0]));
            if (left != toLeft)
                std::swap(alternative[0], alternative[1]);
        }
        if (begin > 0)
            out += '|';
        out += alternative;
        begin = end + 1;
    }
    return out;
}

// toLeft tells turned which way round the chosen form writes a pair: true puts the nonterminal
// first.
struct FormCase {
    const char *name;
    GeneratedForm form;
    bool toLeft;
};

class ChosenForm : public ::testing::TestWithParam<FormCase> {};

// Choosing a form must change only how a pair is written, not what is drawn. Both sequences run on
// through 50 grammars, so a single extra or missing draw would upset the ones after it. Three
// terminals keep the bar out of the symbols, which turned relies on when it splits.
TEST_P(ChosenForm, WritesTheOriginalDrawsInThatFormOnly) {
    RandomSequence original, chosen;
    for (int k = 0; k < 50; ++k) {
        const Lines expected = generateGrammar(6, 3, original);
        const Lines lines = generateGrammar(6, 3, GeneratorOptions{GetParam().form, false}, chosen);
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines[i], turned(expected[i], GetParam().toLeft));
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ChosenForm,
                         ::testing::Values(FormCase{"RightLinear", GeneratedForm::RightLinear,
                                                    false},
                                           FormCase{"LeftLinear", GeneratedForm::LeftLinear, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Three draws stand for a whole sequence. The seeds are chosen around the engine's modulus,
// 2147483647: seeding the engine with them directly would reduce 2147483648 to 1, and would also
// turn 0 and 2147483647 into state 1, so all of these would repeat the fixed sequence.
TEST(RandomSequence, ASeedGivesItsOwnSequenceNeverTheFixedOne) {
    std::set<std::vector<int>> starts;
    // The sequence is passed by value, and the braces guarantee that the three draws are made from
    // left to right.
    const auto start = [](RandomSequence random) {
        return std::vector<int>{random.next(), random.next(), random.next()};
    };
    starts.insert(start(RandomSequence()));
    for (const std::uint64_t seed :
         {0ull, 1ull, 2ull, 2147483647ull, 2147483648ull, 18446744073709551615ull})
        EXPECT_TRUE(starts.insert(start(RandomSequence(seed))).second) << seed;
    EXPECT_EQ(start(RandomSequence(42)), start(RandomSequence(42)));
}

// An empty seed means that the text has to be refused, which keeps a refusal apart from the valid
// seed 0.
struct SeedCase {
    const char *name;
    std::string text;
    std::optional<std::uint64_t> seed;
};

class SeedText : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeedText, IsReadOrRefused) {
    EXPECT_EQ(parseSeed(GetParam().text), GetParam().seed);
}

// The range is that of 64 unsigned bits: 18446744073709551615 is read, and one more is refused
// instead of wrapping round to 0. The whole text must be digits, so a sign, a leading space or a
// trailing letter is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Texts, SeedText,
    ::testing::Values(SeedCase{"Zero", "0", 0}, SeedCase{"Plain", "2026", 2026},
                      SeedCase{"Largest", "18446744073709551615", 18446744073709551615ull},
                      SeedCase{"OnePastTheLargest", "18446744073709551616", std::nullopt},
                      SeedCase{"Empty", "", std::nullopt}, SeedCase{"Sign", "-1", std::nullopt},
                      SeedCase{"Space", " 5", std::nullopt},
                      SeedCase{"Letters", "12a", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// The stem is the same as that of the grammar file, so the two stand side by side in a folder.
TEST(Generator, AnswersFileName) {
    EXPECT_EQ(answersFileName("sub/test", 12), "sub/test (12).answers.txt");
}

struct NameCase {
    const char *label;
    std::string name;
    BatchNameProblem problem;
};

class BatchName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BatchName, IsAcceptedOrRefusedForItsReason) {
    EXPECT_EQ(batchNameProblem(GetParam().name), GetParam().problem) << GetParam().name;
}

using P = BatchNameProblem;

// A name is judged by its parts between slashes. A part must be exactly two dots to count as the
// parent folder, so x..y and three dots pass. More specific reasons win: sub/ is a trailing slash
// and /etc/x is absolute, although both have an empty part. The nul case gives its length because
// a plain literal would end after the a.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchName,
    ::testing::Values(NameCase{"plain", "test", P::None}, NameCase{"spaces", "my grammar", P::None},
                      NameCase{"cyrillic", "грамматика", P::None},
                      NameCase{"subfolder", "sub/x", P::None},
                      NameCase{"nested_subfolders", "a/b/c", P::None},
                      NameCase{"dots_inside_a_part", "x..y", P::None},
                      NameCase{"leading_dot", ".hidden", P::None},
                      NameCase{"three_dots", "...", P::None}, NameCase{"empty", "", P::Empty},
                      NameCase{"parent", "..", P::ParentFolder},
                      NameCase{"parent_first", "../x", P::ParentFolder},
                      NameCase{"parent_inside", "sub/../../x", P::ParentFolder},
                      NameCase{"parent_last", "sub/..", P::ParentFolder},
                      NameCase{"current_folder", "./x", P::CurrentFolder},
                      NameCase{"absolute", "/etc/x", P::Absolute},
                      NameCase{"trailing_slash", "sub/", P::TrailingSlash},
                      NameCase{"double_slash", "a//b", P::EmptyFolderName},
                      NameCase{"backslash", "a\\b", P::Backslash},
                      NameCase{"backslash_parent", "..\\x", P::Backslash},
                      NameCase{"tab", "a\tb", P::ControlCharacter},
                      NameCase{"nul", std::string("a\0b", 3), P::ControlCharacter},
                      NameCase{"delete", "a\x7f", P::ControlCharacter},
                      NameCase{"line_break", "a\nb", P::ControlCharacter}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace rgfa

namespace rgfa {
namespace {

// The subject is what the refusal reports along with its kind: a code point, the name, the length
// limit or the path of the file in the way. It is empty where the kind says enough.
struct RefusalCase {
    const char *label;
    std::string name;
    bool answers;
    BatchRefusal::Kind kind;
    std::string subject;
};

class BatchRefused : public ::testing::TestWithParam<RefusalCase> {};

// A folder of 30-byte names whose writer adds 7, in which "taken (2).rg-fa" and
// "quiz (1).answers.txt" stand already.
TEST_P(BatchRefused, ForItsFirstReason) {
    // The temporary name has to fit too, so 30 - 7 = 23 bytes remain for a file name. Thirteen
    // letters with " (3)" and ".rg-fa" make 13 + 4 + 6 = 23 and fit; fourteen make 24 and are
    // refused with subject 23.
    BatchTarget target;
    target.nameLimit = 30;
    target.temporarySuffix = 7;
    // Gives the path of a file that already stands, which becomes the subject of the refusal, or
    // nothing when the name is free.
    target.existing = [](const std::string &fileName) -> std::optional<std::string> {
        if (fileName == "taken (2).rg-fa" || fileName == "quiz (1).answers.txt")
            return "files/" + fileName;
        return std::nullopt;
    };
    // The batch has three files, so the taken number 2 is found although number 1 is free.
    const BatchRefusal refusal = batchRefusal(GetParam().name, 3, GetParam().answers, target);
    EXPECT_EQ(refusal.kind, GetParam().kind) << refusal.subject;
    EXPECT_EQ(refusal.subject, GetParam().subject);
}

using R = BatchRefusal::Kind;

INSTANTIATE_TEST_SUITE_P(
    Table, BatchRefused,
    ::testing::Values(
        RefusalCase{"free", "new", false, R::None, ""},
        RefusalCase{"right_to_left_mark", "a\u202Eb", false, R::InvisibleCharacter, "U+202E"},
        RefusalCase{"tag_character", "a\U000E0041", false, R::InvisibleCharacter, "U+E0041"},
        RefusalCase{"line_separator", "a\u2028", false, R::InvisibleCharacter, "U+2028"},
        RefusalCase{"parent_folder", "../x", false, R::BadName, "../x"},
        RefusalCase{"white_space_after_folder", "sub/ \u00A0\u3000", false, R::OnlyWhiteSpace, ""},
        RefusalCase{"leading_dot", "sub/.x", false, R::LeadingDot, ""},
        RefusalCase{"too_long", "abcdefghijklmn", false, R::TooLong, "23"},
        RefusalCase{"longest_fits", "abcdefghijklm", false, R::None, ""},
        RefusalCase{"grammar_taken", "taken", false, R::Exists, "files/taken (2).rg-fa"},
        RefusalCase{"answers_not_written", "quiz", false, R::None, ""},
        RefusalCase{"answers_taken", "quiz", true, R::Exists, "files/quiz (1).answers.txt"}),
    [](const auto &info) { return std::string(info.param.label); });

// A target without a lookup checks no existing files, so the name taken in the cases above passes
// here. A refusal with no reason converts to false.
TEST(BatchRefused, WrittenOverChecksNoFile) {
    EXPECT_FALSE(batchRefusal("taken", 3, true, BatchTarget{}));
}

} // namespace
} // namespace rgfa

namespace rgfa {
namespace {

// A seeded clean batch is the same with every compiler: the page's module (clang) writes the
// files rgfa-cli (GCC) writes. Its draws once depended on the order a call's arguments are
// worked out in, which the language leaves to the compiler.
TEST(Generator, CleanBatchOfASeedIsFixed) {
    // Unlike the ChosenForm cases, this asks for a clean grammar as well. In the expected lines no
    // rule is empty or repeats an alternative.
    GeneratorOptions options;
    options.form = GeneratedForm::RightLinear;
    options.clean = true;
    RandomSequence random(5);
    EXPECT_EQ(generateFile("g", 1, 4, 3, options, random).lines,
              (Lines{"A->cD|aB", "B->cC", "C->#|cC", "D->bA|bC|aD"}));
    // The second file goes on from where the first left the sequence, so it also checks how many
    // draws the first one used.
    EXPECT_EQ(generateFile("g", 2, 4, 3, options, random).lines,
              (Lines{"A->bA|aB|cC|aC", "B->cB|#", "C->cC|bC|aA|bD", "D->#"}));
}

} // namespace
} // namespace rgfa
