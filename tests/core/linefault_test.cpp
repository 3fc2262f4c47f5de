/*
 * Checks how a line of a grammar is told its first fault and how it is mended, then the same for a
 * whole text and for the notes on it. One table of lines drives two tests: one compares the fault
 * and the mended line with the expected ones, the other holds the fault finder to the verdict of
 * `LinearGrammar`. A new row must therefore satisfy both. Columns and line numbers count from 1,
 * and columns count characters, not bytes.
 */
#include "words/lineargrammar.h"
#include "words/linefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

namespace rgfa {

namespace {

// Encodes code points up to U+FFFF, which covers the texts here, in one to three bytes: U+03B5
// gives CE B5 and U+2192 gives E2 86 92. It makes failure messages readable.
std::string utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

// Stands outside the unnamed namespace so that gtest finds it by argument-dependent lookup.
// `latin` is printed as a number, since it is 0 when there is no letter to offer.
void PrintTo(const LineFault &fault, std::ostream *os) {
    *os << "{kind " << static_cast<int>(fault.kind) << ", column " << fault.column << ", \""
        << utf8(fault.text) << "\", latin " << static_cast<unsigned>(fault.latin) << "}";
}

namespace {

using K = LineFaultKind;

struct FaultCase {
    const char *name;
    std::u32string line;
    // Empty when the line has no fault. Otherwise the first one only, even if the line has more.
    std::optional<LineFault> fault;
    // The same as `line` where there is nothing the fix can mend.
    std::u32string fixed; // what the fix makes of the line
};

void PrintTo(const FaultCase &c, std::ostream *os) {
    *os << c.name;
}

LineFault fault(K kind, int column, std::u32string text = {}, char32_t latin = 0) {
    return {kind, column, std::move(text), latin};
}

class LineFaultTest : public testing::TestWithParam<FaultCase> {};

// The fix is not limited to the fault named: "S -> aA" reports the space in column 2 but loses
// both, and "S->|a b" reports the empty alternative yet loses its space.
TEST_P(LineFaultTest, NamesTheFaultAndFixesIt) {
    EXPECT_EQ(lineFault(GetParam().line), GetParam().fault);
    EXPECT_EQ(utf8(fixedLine(GetParam().line)), utf8(GetParam().fixed));
}

// Where the fault finder says "no fault", the analysis reads a rule line of fitting
// alternatives, and the other way round: the finder adds words, never a reading.
TEST_P(LineFaultTest, AgreesWithTheAnalysis) {
    const std::u32string &line = GetParam().line;
    std::string bytes;
    // One byte for each character beyond ASCII, so the analysis sees a line of the same length
    // with a byte that is no ASCII letter or sign.
    for (const char32_t c : line)
        bytes += c < 0x80 ? static_cast<char>(c) : '\xC0';
    const LinearGrammar grammar({bytes});
    const GrammarLine &read = grammar.lines().front();
    // Empty and blank lines have no fault, so the analysis must not class them as `Other`.
    const bool faulty =
        read.kind == LineKind::Other ||
        std::any_of(read.alternatives.begin(), read.alternatives.end(), [](const Alternative &a) {
            return a.form == AlternativeForm::Blank || a.form == AlternativeForm::Misfit;
        });
    EXPECT_EQ(lineFault(line).has_value(), faulty);
}

// An empty alternative is placed where its text would start: column 4 in "S->", one past the end,
// and column 6 in "S->a||b", at the second bar. A line that would still be no rule is left whole,
// so "s->аA" keeps its Cyrillic letter.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineFaultTest,
    testing::Values(
        FaultCase{"rule", U"S->aA|b|#", std::nullopt, U"S->aA|b|#"},
        FaultCase{"empty line", U"", std::nullopt, U""},
        FaultCase{"spaces alone", U"  \t", std::nullopt, U"  \t"},
        FaultCase{"space around the arrow", U"S -> aA", fault(K::Space, 2, U" "), U"S->aA"},
        FaultCase{"tab in an alternative", U"S->a\tA", fault(K::Space, 5, U"\t"), U"S->aA"},
        FaultCase{"no-break space before the line", U"\u00A0S->a", fault(K::Space, 1, U"\u00A0"),
                  U"S->a"},
        FaultCase{"arrow sign", U"S→aA", fault(K::Arrow, 2, U"→"), U"S->aA"},
        FaultCase{"minus sign for the dash", U"S−>aA", fault(K::Arrow, 2, U"−>"), U"S->aA"},
        FaultCase{"epsilon for the empty word", U"S->aA|ε", fault(K::Epsilon, 7, U"ε"), U"S->aA|#"},
        FaultCase{"Cyrillic capital on the left", U"А->aB", fault(K::Lookalike, 1, U"А", U'A'),
                  U"A->aB"},
        FaultCase{"Cyrillic small in an alternative", U"S->аB|b",
                  fault(K::Lookalike, 4, U"а", U'a'), U"S->aB|b"},
        FaultCase{"lowercase left side", U"s->aA", fault(K::LeftSide, 1, U"s"), U"s->aA"},
        FaultCase{"left side before a later look-alike", U"s->аA", fault(K::LeftSide, 1, U"s"),
                  U"s->аA"},
        FaultCase{"no arrow", U"S=>aA", fault(K::NoArrow, 2), U"S=>aA"},
        FaultCase{"empty right side", U"S->", fault(K::EmptyAlternative, 4), U"S->"},
        FaultCase{"empty alternative in the middle", U"S->a||b", fault(K::EmptyAlternative, 6),
                  U"S->a||b"},
        FaultCase{"empty alternative before a space", U"S->|a b", fault(K::EmptyAlternative, 4),
                  U"S->|ab"},
        FaultCase{"alternative of no form", U"S->aBc", fault(K::Misfit, 4, U"aBc"), U"S->aBc"},
        FaultCase{"prose is left as it is", U"Моя грамматика", fault(K::Lookalike, 1, U"М", U'M'),
                  U"Моя грамматика"}),
    [](const testing::TestParamInfo<FaultCase> &info) {
        // gtest takes only letters, digits and underscores, so "no arrow" becomes "no_arrow";
        // names must still differ after that. The cast keeps `isalnum` from getting a negative
        // value.
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// "Исправить" rewrites every line it mends, and shows only while a note it counts names one.
TEST(Fix, MendsEachLineAndIsOfferedForANotedLineItMends) {
    const std::u32string text = U"S -> aA\nA→b|ε\nМоя грамматика\n";
    EXPECT_EQ(utf8(fixedText(text)), "S->aA\nA->b|#\nМоя грамматика\n");
    EXPECT_EQ(utf8(fixedText(U"")), "");
    const std::vector<std::u32string> lines{U"S->aA", U"A→b", U"Моя грамматика"};
    const auto lineText = [&](int line) { return lines.at(static_cast<std::size_t>(line) - 1); };
    const auto noteOn = [](int line) {
        GrammarNote note;
        note.line = line;
        note.kind = NoteKind::NotARule;
        return note;
    };
    GrammarNote form; // on the whole grammar, line 0
    EXPECT_TRUE(fixableNotes({form, noteOn(3), noteOn(2)}, 3, lineText));
    EXPECT_FALSE(fixableNotes({form, noteOn(3), noteOn(2)}, 2, lineText));
    EXPECT_FALSE(fixableNotes({form, noteOn(1), noteOn(3)}, 10, lineText));
    EXPECT_FALSE(fixableNotes({}, 10, lineText));
}

} // namespace

} // namespace rgfa
