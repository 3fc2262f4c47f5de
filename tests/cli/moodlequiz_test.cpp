/*
 * Runs generate with --moodle in a temporary folder, reads the quiz.xml it writes back with an XML
 * parser, and compares each question with the grammar file of the same number. The readQuiz
 * function turns the XML into Question records; the parameterised test then checks text, picture
 * and grades, and asks the check command which of the offered words belong to the language. The
 * verdicts therefore come from the grammar file and not from the quiz. A last test shows that a
 * quiz already in place stops the batch before a grammar is written.
 */
#include "clirun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using rgfa::test::CliRun;
using rgfa::test::runCli;

// One question of the quiz as an XML parser reads it.
struct Question {
    QString name;
    QString html;
    QString fileName;
    QString fileEncoding;
    // The picture after base64 decoding, empty if the text held a character outside the base64
    // alphabet.
    QByteArray file;
    // In the order of the file, which the test relies on when it matches the answers to the rows
    // printed by check.
    std::vector<std::pair<double, QString>> answers; // fraction, text
    QString single;
};

// Reads the quiz with Qt's XML parser; any fault of the XML fails the test.
std::vector<Question> readQuiz(const QByteArray &bytes) {
    std::vector<Question> questions;
    QXmlStreamReader xml(bytes);
    EXPECT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("quiz"));
    // The reader moves forward only, and readNextStartElement returns false at the end of the
    // enclosing element. Each branch below must therefore leave the reader at the end tag of its
    // own element; one that stops earlier would make the loops read the wrong level.
    while (xml.readNextStartElement()) {
        EXPECT_EQ(xml.name(), QLatin1String("question"));
        EXPECT_EQ(xml.attributes().value("type"), QLatin1String("multichoice"));
        Question q;
        while (xml.readNextStartElement()) {
            const QString tag = xml.name().toString();
            if (tag == QLatin1String("name")) {
                // The text sits one level down, as <name><text>…</text></name>. This call enters
                // <text>, readElementText stops at </text>, and skipCurrentElement goes on to
                // </name>. The answer branch does the same.
                xml.readNextStartElement();
                q.name = xml.readElementText();
                xml.skipCurrentElement();
            } else if (tag == QLatin1String("questiontext")) {
                EXPECT_EQ(xml.attributes().value("format"), QLatin1String("html"));
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("text")) {
                        q.html = xml.readElementText();
                    } else if (xml.name() == QLatin1String("file")) {
                        // Attributes belong to the current start tag, so they are taken before
                        // readElementText moves past it.
                        q.fileName = xml.attributes().value("name").toString();
                        q.fileEncoding = xml.attributes().value("encoding").toString();
                        EXPECT_EQ(xml.attributes().value("path"), QLatin1String("/"));
                        // By default Qt skips characters that aren't base64. With this option a
                        // bad one gives an empty array, and the picture's size check then fails
                        // instead of a damaged picture getting through.
                        q.file = QByteArray::fromBase64(xml.readElementText().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
                    } else {
                        xml.skipCurrentElement();
                    }
                }
            } else if (tag == QLatin1String("answer")) {
                const double fraction = xml.attributes().value("fraction").toDouble();
                xml.readNextStartElement();
                const QString text = xml.readElementText();
                q.answers.emplace_back(fraction, text);
                xml.skipCurrentElement();
            } else if (tag == QLatin1String("single")) {
                q.single = xml.readElementText();
            } else {
                xml.skipCurrentElement();
            }
        }
        questions.push_back(q);
    }
    // A fault in the XML also makes readNextStartElement return false, so the loops above end
    // quietly; only this check tells a broken file from a finished one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    return questions;
}

// The grades Moodle's import matches a fraction to, in per cent.
bool isMoodleGrade(double percent) {
    // The sign is dropped, so -50 matches 50. The tolerance is so small that the fraction must be
    // written with the listed digits: 33.33333 passes, while 33.3333 is off by 0.00003 and fails.
    for (const double g :
         {100.0, 90.0, 83.33333, 80.0,     75.0,     70.0, 66.66667, 60.0, 50.0, 40.0, 33.33333,
          30.0,  25.0, 20.0,     16.66667, 14.28571, 12.5, 11.11111, 10.0, 5.0,  0.0})
        if (std::abs(std::abs(percent) - g) < 1e-9)
            return true;
    return false;
}

// The parameter is the interface's language, passed on to generate.
class MoodleQuiz : public ::testing::TestWithParam<const char *> {};

// The quiz of a sheet: one question a grammar with its text and its picture as a PNG in the
// question's file area, the words as choices, each right by the grammar's own check, the right
// ones sharing 100 per cent and the wrong ones -100, in the interface's language.
TEST_P(MoodleQuiz, HoldsEveryGrammarWithItsPictureAndWordsThatCheckSays) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("files")));
    const QString language = QString::fromLatin1(GetParam());
    // The fixed seed keeps the four grammars and their words the same from run to run, for both
    // languages.
    const CliRun made =
        runCli({"generate", "--name", "q", "--count", "4", "--seed", "7", "--clean", "--kind",
                "right", "--nonterminals", "3", "--terminals", "2", "--moodle", "quiz.xml"},
               language, dir.path());
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    QFile file(dir.filePath(QStringLiteral("quiz.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    const std::vector<Question> questions = readQuiz(bytes);
    // ASSERT, because the loop below indexes four questions without looking at the size again.
    ASSERT_EQ(questions.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const Question &q = questions[static_cast<std::size_t>(k)];
        const QString grammarFile = QStringLiteral("files/q (%1).rg-fa").arg(k + 1);
        EXPECT_EQ(q.name, QStringLiteral("q (%1)").arg(k + 1));
        EXPECT_TRUE(q.html.contains(language == QLatin1String("en")
                                        ? QStringLiteral("Which words belong to the language")
                                        : QStringLiteral("Какие слова принадлежат языку")));
        QFile grammar(dir.filePath(grammarFile));
        ASSERT_TRUE(grammar.open(QIODevice::ReadOnly));
        // Splitting at "\n" leaves the "\r" of a line end, which trimmed removes. The rule is then
        // escaped as in the HTML: "S->aA" is looked for as "S-&gt;aA".
        for (const QByteArray &line : grammar.readAll().split('\n')) {
            if (!line.trimmed().isEmpty()) {
                EXPECT_TRUE(q.html.contains(QString::fromLatin1(line.trimmed()).toHtmlEscaped()))
                    << line.toStdString();
            }
        }
        EXPECT_TRUE(q.html.contains(QStringLiteral("src=\"@@PLUGINFILE@@/") + q.fileName + '"'));
        EXPECT_EQ(q.fileEncoding, QStringLiteral("base64"));
        const QImage picture = QImage::fromData(q.file, "PNG");
        // Bytes that aren't a readable PNG give a null image of size 0 by 0, so this line checks
        // the decoding as well as the size.
        EXPECT_EQ(picture.size(), QSize(284, 284));
        EXPECT_EQ(q.single, QStringLiteral("false"));
        double right = 0;
        double wrong = 0;
        QStringList words;
        std::vector<bool> expected;
        for (const auto &[fraction, text] : q.answers) {
            EXPECT_TRUE(isMoodleGrade(fraction)) << fraction;
            (fraction > 0 ? right : wrong) += fraction;
            // The quiz shows the empty word as ε; it is handed to check as "#".
            words << (text == QStringLiteral("ε") ? QStringLiteral("#") : text);
            expected.push_back(fraction > 0);
        }
        // Rounded fractions don't add up exactly: three answers of 33.33333 make 99.99999, hence
        // the tolerance of 0.0001.
        EXPECT_NEAR(right, 100, 1e-4);
        // If all the words offered are right, there is nothing to share the -100 and the sum stays
        // 0, so the check is left out.
        if (std::find(expected.begin(), expected.end(), false) != expected.end()) {
            EXPECT_NEAR(wrong, -100, 1e-4);
        }
        // The grammar's own check says which words are in the language.
        const CliRun check = runCli(QStringList{"check", grammarFile} + words, {}, dir.path());
        const QStringList rows = check.out.split('\n', Qt::SkipEmptyParts);
        // The rows are matched to the words by position, so the numbers must agree before the loop
        // indexes both lists.
        ASSERT_EQ(rows.size(), words.size()) << check.out.toStdString();
        for (qsizetype w = 0; w < rows.size(); ++w)
            EXPECT_EQ(rows[w].section('\t', 1, 1) == QLatin1String("yes"),
                      expected[static_cast<std::size_t>(w)])
                << rows[w].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MoodleQuiz, ::testing::Values("ru", "en"));

// An existing quiz is kept, and so is every grammar: the batch is refused before it begins.
TEST(MoodleQuizFile, AnExistingQuizRefusesTheBatch) {
    QTemporaryDir dir;
    // The folder for the grammars is there, so the absence of the first grammar below can't be put
    // down to a missing folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("files")));
    rgfa::test::writeTestFile(dir.filePath(QStringLiteral("quiz.xml")), "mine");
    const CliRun refused =
        runCli({"generate", "--name", "q", "--moodle", "quiz.xml"}, {}, dir.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QLatin1String("already exists")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("files/q (1).rg-fa"))));
    QFile quiz(dir.filePath(QStringLiteral("quiz.xml")));
    ASSERT_TRUE(quiz.open(QIODevice::ReadOnly));
    EXPECT_EQ(quiz.readAll(), QByteArray("mine"));
}

} // namespace
