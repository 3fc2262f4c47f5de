#include "everysentence.h"
#include "sentences/sentences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace rgfa {
namespace {

const auto same = [](const std::string &text) { return text; };

bool hasCyrillic(const std::string &utf8) {
    // Cyrillic letters are U+0400 to U+04FF: lead bytes D0 to D3 in UTF-8.
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xD0 && b <= 0xD3)
            return true;
    }
    return false;
}

TEST(Sentences, EveryWordedKindHasItsEnglishText) {
    std::set<std::string> asked;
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
    const Sentences cyrillic(Speech{
        {}, [](unsigned char b) { return b == 0xC0 ? U'А' : static_cast<char32_t>(b); }, {}});
    EXPECT_EQ(cyrillic.verdict(check), "нет: символ «А» на месте 4 — не терминал");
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

TEST(Sentences, FirstNoteOnAFaultyLineNamesItsFault) {
    GrammarNote notARule;
    notARule.line = 1;
    notARule.kind = NoteKind::NotARule;
    const std::vector<std::string> lines =
        Sentences().noteLines({notARule, notARule}, 5, [](int) { return std::u32string(U"S→a"); });
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "строка 1: «→» в позиции 2 вместо «->»");
    EXPECT_EQ(lines[1], "строка 1: не правило: правило имеет вид A->…");
}

} // namespace
} // namespace rgfa
