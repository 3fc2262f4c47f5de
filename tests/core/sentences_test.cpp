/*
 * Checks the sentences worded from grammar notes and word verdicts, in Russian and in English. A
 * Speech given to Sentences supplies the translation and the mapping from code page bytes to
 * characters; with no translation the texts come out in Russian. Notes are filled in by hand or
 * come from grammarNotes, then pass through note, numberedNote or noteLines, the last of which
 * also asks a callback for the line as typed.
 */
#include "everysentence.h"
#include "sentences/sentences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace rgfa {
namespace {

const auto same = [](const std::string &text) { return text; };

bool hasCyrillic(const std::string &utf8) {
    // Cyrillic letters are U+0400 to U+04FF: lead bytes D0 to D3 in UTF-8.
    for (const char c : utf8) {
        // char may be signed, and then a byte such as 0xD0 would be negative and never fall in the
        // range. Continuation bytes are 0x80 to 0xBF, so only a lead byte can match.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xD0 && b <= 0xD3)
            return true;
    }
    return false;
}

TEST(Sentences, EveryWordedKindHasItsEnglishText) {
    std::set<std::string> asked;
    // The wrapper records each original looked up while sentences are built, so everySentence must
    // run on this object before the last loop compares the record with the table.
    const Sentences english(Speech{[&asked](const char *original) {
                                       asked.insert(original);
                                       return englishOf(original);
                                   },
                                   {},
                                   {}});
    std::set<std::string_view> translated;
    for (const EnglishText &text : englishTexts())
        translated.insert(text.original);
    const std::vector<std::string> inEnglish = everySentence(english, same);
    const std::vector<std::string> inRussian = everySentence(Sentences(), same);
    ASSERT_EQ(inEnglish.size(), inRussian.size());
    for (std::size_t i = 0; i < inEnglish.size(); ++i) {
        EXPECT_TRUE(hasCyrillic(inRussian[i])) << inRussian[i];
        EXPECT_FALSE(hasCyrillic(inEnglish[i])) << inEnglish[i];
    }
    for (const std::string &original : asked)
        EXPECT_TRUE(translated.contains(original)) << "no English for: " << original;
}

TEST(Sentences, ValuesGoInOnePassAndBytesAsTheirCodePage) {
    GrammarNote mixed;
    mixed.kind = NoteKind::Form;
    mixed.form = GrammarKind::Mixed;
    // A value that itself looks like a placeholder: filling in the values one after another would
    // replace this "%2" with bA, and the sentence would name bA twice.
    mixed.symbol = "%2";
    mixed.other = "bA";
    mixed.symbolLine = 1;
    mixed.otherLine = 3;
    EXPECT_EQ(Sentences().note(mixed),
              "грамматика смешанная: «%2» (строка 1) праволинейна, «bA» (строка 3) леволинейна");
    WordCheck check;
    check.verdict = Verdict::NotDerived;
    check.refusal = Refusal::NotATerminal;
    check.character = "А";
    check.position = 4;
    // The second function maps a code page byte to its character: 0xC0 gives А, other bytes their
    // own number. The character in the verdict is UTF-8 already and comes out unchanged.
    const Sentences cyrillic(Speech{
        {}, [](unsigned char b) { return b == 0xC0 ? U'А' : static_cast<char32_t>(b); }, {}});
    EXPECT_EQ(cyrillic.verdict(check), "нет: символ «А» на месте 4 — не терминал");
    // For a control character the sentence leaves out the quoted character and gives only the
    // position.
    check.character = "\x7F";
    EXPECT_EQ(cyrillic.verdict(check), "нет: символ на месте 4 — не терминал");
}

// A note names the grammar's characters as they are in its code page, never as "?"; a control
// character is shown by its picture.
TEST(Sentences, NotesShowTheGrammarsCharactersAsThemselves) {
    const Sentences cyrillic(Speech{
        {}, [](unsigned char b) { return b == 0xC0 ? U'А' : static_cast<char32_t>(b); }, {}});
    const std::vector<GrammarNote> notes = grammarNotes(GrammarLines{"S->a\xC0", "S->b\x01"});
    std::vector<std::string> texts;
    for (const GrammarNote &note : notes)
        texts.push_back(cyrillic.numberedNote(note));
    const auto said = [&](const std::string &text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(said("строка 1: здесь обрывается схема: нет состояния «А»"));
    EXPECT_TRUE(said("строка 1: альтернатива «aА» не подходит ни под один вид: #, a, B, aB, Ba"));
    EXPECT_TRUE(said("строка 2: альтернатива «b␁» не подходит ни под один вид: #, a, B, aB, Ba"));
}

struct StopCase {
    const char *name;
    GrammarLines bytes;                // the grammar in its code page, "?" for what it has not
    std::vector<std::u32string> typed; // the lines as the front end holds them
    std::string note;                  // the note on where the drawing stops
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// StopCase; without it a failure would print the raw bytes of the case.
void PrintTo(const StopCase &c, std::ostream *os) {
    *os << c.name;
}

class StopNoteTest : public testing::TestWithParam<StopCase> {};

// The note on where the drawing stops names the state by the characters typed, where the
// code page held a "?" for them; the picture's tables keep the bytes.
TEST_P(StopNoteTest, NamesTheStateAsTyped) {
    const StopCase &c = GetParam();
    const Sentences cyrillic(Speech{
        {}, [](unsigned char b) { return b == 0xC0 ? U'А' : static_cast<char32_t>(b); }, {}});
    // Notes count lines from 1 and typed is indexed from 0; at throws if a note names a line
    // outside the case.
    const auto lineText = [&](int line) { return c.typed.at(static_cast<std::size_t>(line) - 1); };
    const std::vector<std::string> lines = cyrillic.noteLines(grammarNotes(c.bytes), 100, lineText);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.note), lines.end())
        << testing::PrintToString(lines);
}

// A "?" in the bytes can stand for a typed character the page lacks: S?aA|b fits S→aA|b but not
// S→aB|b, where the name from the bytes is kept. 😀 may appear as one "?" or as two, like its two
// UTF-16 units. In S->a?|b? both states have the same name in bytes, and the first one typed, λ,
// is used.
INSTANTIATE_TEST_SUITE_P(
    Names, StopNoteTest,
    testing::Values(StopCase{"arrow in a left part",
                             {"S?aA|b"},
                             {U"S→aA|b"},
                             "строка 1: здесь обрывается схема: нет состояния «S→aA|b»"},
                    StopCase{"Greek letter as a state",
                             {"S->aA", "A->b|a?"},
                             {U"S->aA", U"A->b|aλ"},
                             "строка 2: здесь обрывается схема: нет состояния «λ»"},
                    StopCase{"the first alternative that names it",
                             {"S->a?|b?"},
                             {U"S->aλ|b→"},
                             "строка 1: здесь обрывается схема: нет состояния «λ»"},
                    StopCase{"Cyrillic the code page has",
                             {"S->a\xC0"},
                             {U"S->aА"},
                             "строка 1: здесь обрывается схема: нет состояния «А»"},
                    StopCase{"beyond 16 bits, one question mark as the page has it",
                             {"S?aA|b"},
                             {U"S😀aA|b"},
                             "строка 1: здесь обрывается схема: нет состояния «S😀aA|b»"},
                    StopCase{"beyond 16 bits, two question marks as the window has it",
                             {"S??aA|b"},
                             {U"S😀aA|b"},
                             "строка 1: здесь обрывается схема: нет состояния «S😀aA|b»"},
                    StopCase{"a typed question mark",
                             {"S?aA|b"},
                             {U"S?aA|b"},
                             "строка 1: здесь обрывается схема: нет состояния «S?aA|b»"},
                    StopCase{"a line that does not hold the name",
                             {"S?aA|b"},
                             {U"S→aB|b"},
                             "строка 1: здесь обрывается схема: нет состояния «S?aA|b»"}),
    [](const testing::TestParamInfo<StopCase> &info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores here, so "Greek letter as a
        // state" becomes Greek_letter_as_a_state. The cast keeps negative values from isalnum, for
        // which they are undefined.
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(Sentences, FirstNoteOnAFaultyLineNamesItsFault) {
    GrammarNote notARule;
    notARule.line = 1;
    notARule.kind = NoteKind::NotARule;
    // The same note is given twice for one line. The first is worded from the typed text S→a,
    // where the arrow is character 2 counting from 1; the second keeps the general wording.
    const std::vector<std::string> lines =
        Sentences().noteLines({notARule, notARule}, 5, [](int) { return std::u32string(U"S→a"); });
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "строка 1: «→» в позиции 2 вместо «->»");
    EXPECT_EQ(lines[1], "строка 1: не правило: правило имеет вид A->…");
}

} // namespace
} // namespace rgfa
