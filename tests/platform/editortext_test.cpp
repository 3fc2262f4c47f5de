/*
 * Checks the conversion between the bytes of a grammar file and the text the editor holds, in both
 * directions. LineEnds rows feed two table-driven suites: one turns bytes into text with single
 * line feeds, the other turns text into bytes with CR LF. A last test chains both conversions and
 * expects the original bytes back.
 */
#include "editortext.h"

#include <gtest/gtest.h>

#include <string>

namespace rgfa {
namespace {

// One row for either direction: bytes is the file side and text the editor side. The label becomes
// part of the test name, so it holds only letters, digits and underscores.
struct LineEnds {
    const char *label;
    std::string bytes;
    QString text;
};

class FileToEditor : public ::testing::TestWithParam<LineEnds> {};

TEST_P(FileToEditor, EveryKindOfLineEndBecomesOneLineBreak) {
    EXPECT_EQ(fileBytesToEditorText(GetParam().bytes), GetParam().text);
}

// CR LF counts as one break and a CR without LF as a break of its own. In "a\r\r\nb" the first CR
// is one break and the following pair another, so the text has two.
INSTANTIATE_TEST_SUITE_P(Table, FileToEditor,
                         ::testing::Values(LineEnds{"cr_lf", "A->a\r\nB->b", "A->a\nB->b"},
                                           LineEnds{"lone_cr", "A->a\rB->b", "A->a\nB->b"},
                                           LineEnds{"lone_lf", "A->a\nB->b", "A->a\nB->b"},
                                           LineEnds{"cr_then_cr_lf", "a\r\r\nb", "a\n\nb"},
                                           LineEnds{"lf_then_cr", "a\n\rb", "a\n\nb"},
                                           LineEnds{"trailing_cr_lf", "a\r\n", "a\n"},
                                           LineEnds{"trailing_lone_cr", "a\r", "a\n"},
                                           LineEnds{"empty", "", ""},
                                           LineEnds{"cyrillic_byte", "\xc0", QStringLiteral("А")}),
                         [](const auto &info) { return std::string(info.param.label); });

class EditorToFile : public ::testing::TestWithParam<LineEnds> {};

TEST_P(EditorToFile, LinesAreSeparatedByCrLf) {
    EXPECT_EQ(editorTextToFileBytes(GetParam().text), GetParam().bytes);
}

// Some rows work in this direction only: U+4E2D becomes "?", and a lone CR or a Unicode separator
// becomes CR LF, so the original text cannot be recovered from the bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorToFile,
    ::testing::Values(LineEnds{"no_break_after_the_last_line", "A->a\r\nB->b", "A->a\nB->b"},
                      LineEnds{"break_after_the_last_line", "A->a\r\n", "A->a\n"},
                      LineEnds{"empty_lines", "\r\n\r\n", "\n\n"},
                      LineEnds{"cr_lf_in_the_text_stays_one_break", "a\r\nb", "a\r\nb"},
                      LineEnds{"lone_cr_in_the_text", "a\r\nb", "a\rb"},
                      LineEnds{"paragraph_separator", "a\r\nb",
                               QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + "b"},
                      LineEnds{"line_separator", "a\r\nb",
                               QStringLiteral("a") + QChar(QChar::LineSeparator) + "b"},
                      LineEnds{"outside_the_code_page", "?", QString(QChar(0x4E2D))},
                      LineEnds{"cyrillic", "\xc0\xff", QStringLiteral("Ая")}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(EditorText, AFileWithCrLfLineEndsComesBackByteForByte) {
    // Every byte that is no line end, alone on a line and all together on one, with and without
    // a line end after the last line: NUL, 0x98 (unassigned in Windows-1251), 0xA0 (no-break
    // space) and bytes that are no valid UTF-8 among them.
    std::string all;
    std::string eachOnItsLine;
    for (int b = 0; b < 256; ++b) {
        // A lone CR or LF would come back as CR LF and break the byte comparison, which leaves 254
        // values to try.
        if (b == '\r' || b == '\n')
            continue;
        all += static_cast<char>(b);
        eachOnItsLine += static_cast<char>(b);
        eachOnItsLine += "\r\n";
    }
    for (const std::string &bytes :
         {all, all + "\r\n", eachOnItsLine, eachOnItsLine + "tail", "\r\n" + all + "\r\n\r\n"}) {
        const QString text = fileBytesToEditorText(bytes);
        EXPECT_EQ(editorTextToFileBytes(text), bytes);
    }
}

} // namespace
} // namespace rgfa
