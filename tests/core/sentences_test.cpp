#include "sentences/sentences.h"

#include "analysis/grammar.h"
#include "layout/layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace rgfa {
namespace {

// Every sentence the core words, each kind and variant once: the page and the window word the
// same findings, so each needs its English in the translation file.
std::vector<std::string> everySentence(const Sentences &s) {
    std::vector<std::string> said;
    for (int k = 0; k <= static_cast<int>(NoteKind::Unproductive); ++k) {
        for (const bool flag : {false, true}) {
            GrammarNote note;
            note.line = 2;
            note.kind = static_cast<NoteKind>(k);
            note.symbol = "B";
            note.other = "S";
            note.stopsDrawing = flag;
            note.emptyLanguage = flag;
            if (note.kind == NoteKind::Form) {
                for (int f = 0; f <= static_cast<int>(GrammarKind::Mixed); ++f) {
                    note.form = static_cast<GrammarKind>(f);
                    said.push_back(s.numberedNote(note));
                }
            } else {
                said.push_back(s.numberedNote(note));
            }
        }
    }
    said.push_back(s.notes(std::vector<GrammarNote>(3), 1));
    for (int r = 1; r <= static_cast<int>(Refusal::TooLong); ++r) {
        for (const CheckMethod method : {CheckMethod::AutomatonRun, CheckMethod::SubstringTable}) {
            for (const char symbol : {'\x01', 'x'}) {
                WordCheck check;
                check.verdict = r == static_cast<int>(Refusal::TooLong) ? Verdict::TooLong
                                                                        : Verdict::NotDerived;
                check.refusal = static_cast<Refusal>(r);
                check.method = method;
                check.symbol = symbol;
                said.push_back(s.verdict(check));
            }
        }
    }
    WordCheck derived;
    derived.derivation = "S ⇒ a";
    said.push_back(s.verdict(derived));
    for (int f = 0; f <= static_cast<int>(LineFaultKind::Misfit); ++f) {
        for (const std::u32string text : {U" ", U"\t", U"\u00A0"}) {
            LineFault fault;
            fault.kind = static_cast<LineFaultKind>(f);
            fault.column = 3;
            fault.text = text;
            said.push_back(s.lineFault(fault));
        }
    }
    for (int p = 1; p <= static_cast<int>(ConversionProblemKind::SetsTooLarge); ++p)
        said.push_back(s.conversionProblem({static_cast<ConversionProblemKind>(p), 10, 20}));
    Automaton automaton;
    analyse(GrammarLines{"S->aA|b", "A->b"}, automaton);
    for (int c = 0; c <= static_cast<int>(CollisionKind::StateOutside); ++c) {
        for (const int edge : {-1, 0})
            said.push_back(s.collision({static_cast<CollisionKind>(c), edge, 0, 1, 0},
                                       automaton.stateTable, automaton.transitionTable));
    }
    return said;
}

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
                                   {}});
    std::set<std::string_view> translated;
    for (const EnglishText &text : englishTexts())
        translated.insert(text.original);
    const std::vector<std::string> inEnglish = everySentence(english);
    const std::vector<std::string> inRussian = everySentence(Sentences());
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
    check.symbol = '\xC0';
    check.position = 4;
    const Sentences cyrillic(
        Speech{{}, [](unsigned char b) { return b == 0xC0 ? U'А' : static_cast<char32_t>(b); }});
    EXPECT_EQ(cyrillic.verdict(check), "нет: символ «А» на месте 4 — не терминал");
    check.symbol = '\x7F';
    EXPECT_EQ(cyrillic.verdict(check), "нет: символ на месте 4 — не терминал");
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
