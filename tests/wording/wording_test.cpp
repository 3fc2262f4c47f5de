#include "everysentence.h"
#include "sentences/sentences.h"
#include "textcodec.h"
#include "translation.h"
#include "wording.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace rgfa {
namespace {

const auto fromQt = [](const QString &text) { return text.toStdString(); };
const auto same = [](const std::string &text) { return text; };

Speech pageSpeech(bool english) {
    Speech speech;
    if (english) {
        speech.translate = [](const char *original) { return englishOf(original); };
        speech.translateNoted = [](const char *original, const char *comment) {
            return englishOf(original, comment);
        };
    }
    speech.decodeByte = [](unsigned char b) {
        return static_cast<char32_t>(TextCodec::toChar(b).unicode());
    };
    return speech;
}

// The page words with the core's sentences and the English table made from rgfa_en.ts; the
// window with the same sentences through Qt's translator and the .qm made from the same file.
// Both must say the same, byte for byte, in both languages.
TEST(Wording, TheWindowAndThePageSayTheSame) {
    const std::vector<std::string> russian = everySentence(Wording(), fromQt);
    EXPECT_EQ(russian, everySentence(Sentences(pageSpeech(false)), same));
    QTranslator translator;
    ASSERT_TRUE(loadEnglish(translator));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const std::vector<std::string> english = everySentence(Wording(), fromQt);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(english, everySentence(Sentences(pageSpeech(true)), same));
    EXPECT_NE(english, russian);
}

// A character that is no terminal is shown when it prints, as Qt tells, and only its place when
// it does not: every byte of the code page is named alike by both.
TEST(Wording, EveryByteThatIsNoTerminalIsNamedAlike) {
    const Sentences page(pageSpeech(false));
    WordCheck check;
    check.verdict = Verdict::NotDerived;
    check.refusal = Refusal::NotATerminal;
    check.position = 2;
    for (int b = 0; b < 256; ++b) {
        check.character = QString(TextCodec::toChar(static_cast<unsigned char>(b))).toStdString();
        EXPECT_EQ(page.refusal(check), fromQt(Wording::refusal(check))) << "byte " << b;
    }
}

} // namespace
} // namespace rgfa
