/*
 * Drives the run, check --words and grammar commands through runCli and compares exit code,
 * standard output and standard error with literal texts. Each test writes its grammar or word list
 * through file(), which gives every text a name of its own in a shared temporary folder, and
 * passes that path to the command. The slots ending in _data supply rows, and Qt Test runs the
 * slot of the same name once for each. The language is Russian unless a row or call gives another.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "clirun.h"

using Run = rgfa::test::CliRun;

// rgfa-cli run, check --words and grammar.
class RunCommandTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so files written for one row remain until the whole run
    // ends.
    QTemporaryDir m_dir;

    QString file(const QByteArray &text) {
        // The counter gives f1.txt, f2.txt and so on. A test that needs a grammar and a word list
        // at once relies on this, since a repeated name would make them the same file.
        static int count = 0;
        return rgfa::test::writeTestFile(m_dir.filePath(QStringLiteral("f%1.txt").arg(++count)),
                                         text);
    }

    static Run run(const QStringList &arguments, const QString &language = QStringLiteral("ru")) {
        return rgfa::test::runCli(arguments, language);
    }

private slots:
    void runPrintsEveryStep_data() {
        // Column names and types must match the QFETCH lines of the test slot; Qt looks them up by
        // name at run time.
        QTest::addColumn<QByteArray>("grammar");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lines");
        // Both S->aA and S->aB start with a, so after one letter two states are current. From
        // {A,B}, b goes by A->b and c by B->c to "#", the final state, and d has no move: the word
        // "ad" ends after row 1 with the reason in place of a row 2.
        const QByteArray twoWays = "S->aA|aB\nA->b\nB->c\n";
        QTest::newRow("two current states, accepted")
            << twoWays << "ab"
            << "ru" << QStringList{"0\t\t{S}", "1\ta\t{A,B}", "2\tb\t{#}", "принято"};
        QTest::newRow("no move, in English")
            << twoWays << "ad"
            << "en_US:en"
            << QStringList{"0\t\t{S}", "1\ta\t{A,B}",
                           "not accepted: after “a” — states A, B, no move on “d”"};
        QTest::newRow("ends in a state that is not final")
            << QByteArray("S->aA\nA->bB\nB->c\n") << "ab"
            << "ru"
            << QStringList{"0\t\t{S}", "1\ta\t{A}", "2\tb\t{B}",
                           "не принято: после «ab» слово кончилось — состояние B не "
                           "заключительное"};
        // A left-linear grammar is run in the other direction: it starts in "#" and accepts in S.
        // For "cab", c leads to B by B->c, a to A by A->Ba, and b to S by S->Ab.
        QTest::newRow("left-linear, read from the left")
            << QByteArray("S->Ab\nA->Ba\nB->c\n") << "cab"
            << "ru" << QStringList{"0\t\t{#}", "1\tc\t{B}", "2\ta\t{A}", "3\tb\t{S}", "принято"};
        QTest::newRow("# is the empty word") << QByteArray("S->aS|#\n") << "#"
                                             << "ru" << QStringList{"0\t\t{S}", "принято"};
        QTest::newRow("ε is the empty word, as the answer sheets write it")
            << QByteArray("S->aS|#\n") << "ε"
            << "ru" << QStringList{"0\t\t{S}", "принято"};
    }

    void runPrintsEveryStep() {
        QFETCH(QByteArray, grammar);
        QFETCH(QString, word);
        QFETCH(QString, language);
        QFETCH(QStringList, lines);
        const Run r = run({"run", file(grammar), word}, language);
        QCOMPARE(r.err, QString());
        // The exit code is 0 for words that are not accepted too: the run itself succeeded, and
        // the verdict is in the last line.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, lines.join('\n') + '\n');
    }

    void runJson() {
        const Run r = run({"run", "--json", file("S->aA|aB\nA->b\nB->c\n"), "ad"});
        QCOMPARE(r.exitCode, 0);
        // The raw text is checked before parsing because QJsonObject doesn't keep the order of
        // keys; the parsed object couldn't show that "word" comes first.
        QVERIFY2(r.out.startsWith("{\"word\":\"ad\",\"accepted\":false,\"steps\":[{\"position\":0,"
                                  "\"letter\":null,\"states\":[\"S\"]}"),
                 qPrintable(r.out));
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // The default passed to toBool is the opposite of the expected value, so a missing key
        // fails instead of passing by chance. The accepted word below uses false for the same
        // reason.
        QCOMPARE(o.value("accepted").toBool(true), false);
        const QJsonArray steps = o.value("steps").toArray();
        // Two steps for "ad": the start and the state after a. The letter d has no move and adds
        // none.
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[1].toObject().value("letter").toString(), QStringLiteral("a"));
        QCOMPARE(steps[1].toObject().value("states").toArray(), (QJsonArray{"A", "B"}));
        QCOMPARE(o.value("reason").toString(),
                 QStringLiteral("после «a» — состояния A, B, хода по «d» нет"));

        const Run yes = run({"run", "--json", file("S->aS|#\n"), "aa"});
        const QJsonObject accepted = QJsonDocument::fromJson(yes.out.toUtf8()).object();
        QCOMPARE(accepted.value("accepted").toBool(false), true);
        // The key has to be there with the value null: for a missing key Qt returns an undefined
        // value, and isNull is false for that.
        QVERIFY(accepted.value("reason").isNull());
        QCOMPARE(accepted.value("steps").toArray().size(), 3);
    }

    void runRefusals_data() {
        QTest::addColumn<QByteArray>("grammar");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // The status tells whose fault it is: 1 when the grammar can't be used, 2 when the word
        // given on the command line has a character that is no terminal. Places in the word count
        // from 1, so B in "aB" is at 2.
        QTest::newRow("mixed grammar") << QByteArray("S->aS|Sb\n") << "ab" << 1 << "правые (wB)";
        QTest::newRow("no rules") << QByteArray("xyz\n") << "a" << 1 << "нет ни одного правила";
        QTest::newRow("no terminal in the word")
            << QByteArray("S->a\n") << "aB" << 2 << "символ «B» на месте 2 — не терминал";
        QTest::newRow("a character outside the code page named as itself")
            << QByteArray("S->a\n") << "aλ" << 2 << "символ «λ» на месте 2 — не терминал";
    }

    void runRefusals() {
        QFETCH(QByteArray, grammar);
        QFETCH(QString, word);
        QFETCH(int, status);
        QFETCH(QString, error);
        const Run r = run({"run", file(grammar), word});
        QCOMPARE(r.exitCode, status);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(error), qPrintable(r.err));
    }

    void checkWordList() {
        const QString grammar = file("S->aA|aB\nA->b\nB->c\n");
        // The list mixes "\r\n" and "\n", and its last row has no answer. Each output row holds
        // the word, the verdict and the derivation or the reason; pass or fail follows only where
        // an answer was given, so "ac" has three columns. One wrong answer, "ad" as yes, is enough
        // for exit code 1.
        const Run graded =
            run({"check", grammar, "--words", file("ab\tyes\r\nad\tyes\n#\tno\nac\n")});
        QCOMPARE(graded.err, QString());
        QCOMPARE(graded.exitCode, 1);
        QCOMPARE(graded.out, QStringLiteral("ab\tyes\tS ⇒ aA ⇒ ab\tpass\n"
                                            "ad\tno\tпосле «a» — состояния A, B, хода по «d» "
                                            "нет\tfail\n"
                                            "#\tno\tв начале слово кончилось — состояние S не "
                                            "заключительное\tpass\n"
                                            "ac\tyes\tS ⇒ aB ⇒ ac\n"));

        const Run allPass = run({"check", grammar, "--words", file("ab\tyes\nb\tno\n")});
        QCOMPARE(allPass.exitCode, 0);
        // "ad" is not in the language, yet the exit code is 0: with no answers given, nothing can
        // be wrong.
        const Run noAnswers = run({"check", grammar, "--words", file("ad\nb\n")});
        QCOMPARE(noAnswers.exitCode, 0);
        QCOMPARE(noAnswers.out.count('\n'), 2);
        // Without answers, the list's rows are those `check` gives for the same words.
        QCOMPARE(noAnswers.out, run({"check", grammar, "ad", "b"}).out);

        // The fault is on the second line, but standard output stays empty: no row is printed for
        // the valid first line either.
        const Run bad = run({"check", grammar, "--words", file("ab\nab\tperhaps\n")});
        QCOMPARE(bad.exitCode, 1);
        QCOMPARE(bad.out, QString());
        QVERIFY2(bad.err.contains("line 2"), qPrintable(bad.err));

        const Run missing = run({"check", grammar, "--words", m_dir.filePath("none.txt")});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.contains("none.txt"), qPrintable(missing.err));
    }

    // A list is read as UTF-8 when it is (with or without the mark), otherwise as
    // Windows-1251; "ε" is the empty word there as "#" is.
    void checkWordListEncodings_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("out");
        // ε inside a word counts for nothing: "aεa" is derived as aa, while the first column
        // repeats the word as the list has it.
        QTest::newRow("UTF-8 with ε")
            << QByteArray("ε\tno\naεa\tyes\n")
            << QStringLiteral("ε\tyes\tS ⇒ #\tfail\naεa\tyes\tS ⇒ aS ⇒ aaS ⇒ aa\tpass\n");
        // The literal is cut after \xBF because a C++ hex escape takes every hex digit that
        // follows, and the next character, a, is one. Were the mark kept as part of the first
        // word, that word would not be a.
        QTest::newRow("UTF-8 mark before the first row")
            << QByteArray("\xEF\xBB\xBF"
                          "a\tno\n#\tyes\n")
            << QStringLiteral("a\tyes\tS ⇒ aS ⇒ a\tfail\n#\tyes\tS ⇒ #\tpass\n");
        // Byte C6 followed by a tab is not valid UTF-8, so the list is read as Windows-1251, where
        // C6 is Ж. No terminal has that letter, so the answer "no" passes.
        QTest::newRow("Windows-1251")
            << QByteArray("\xC6\tno\n")
            << QStringLiteral("Ж\tno\tсимвол «Ж» на месте 1 — не терминал\tpass\n");
    }

    void checkWordListEncodings() {
        QFETCH(QByteArray, list);
        QFETCH(QString, out);
        const Run r = run({"check", file("S->aS|#\n"), "--words", file(list)});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, out);
    }

    void grammarOfAnExpression_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("out");
        // Each state remembers how much of abb has been read: A nothing, B after a, C after ab, D
        // after abb, which alone may end the word. From D, a goes back to B and b to A.
        QTest::newRow("star and union") << "(a|b)*abb"
                                        << "A->aB|bA\nB->aB|bC\nC->aB|bD\nD->aB|bA|#\n";
        QTest::newRow("plus and optional") << "ab+c?"
                                           << "A->aB\nB->bC\nC->bC|cD|#\nD->#\n";
        QTest::newRow("empty word") << "ε"
                                    << "A->#\n";
        // A->A can be applied without end and yields no word, which lets the empty language be
        // written as a grammar that still has a rule.
        QTest::newRow("empty language") << "∅"
                                        << "A->A\n";
    }

    void grammarOfAnExpression() {
        QFETCH(QString, expression);
        QFETCH(QString, out);
        const Run r = run({"grammar", expression});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, out);
    }

    void grammarErrors_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("error");
        // The column is that of the closing parenthesis, the fifth character of "a(b|)c", and not
        // that of the bar before it.
        QTest::newRow("column of an empty alternative")
            << "a(b|)c"
            << "ru"
            << "rgfa-cli: Позиция 5: пустая альтернатива у «)» (пустое слово пишется ε).\n";
        // Each ε takes two bytes in UTF-8, so counting bytes would give column 5 for X; the
        // message must say 3.
        QTest::newRow("column counts characters, in English")
            << "εεX"
            << "en_US:en"
            << "rgfa-cli: Column 3: “X” is no letter a–z, nor |, *, +, ?, a parenthesis, ε or ∅.\n";
        // One character more than the limit, to test the boundary itself.
        QTest::newRow("a limit")
            << QString(20001, 'a') << "ru"
            << "rgfa-cli: Выражение из 20001 символов длиннее предела 20000 и не читается.\n";
    }

    void grammarErrors() {
        QFETCH(QString, expression);
        QFETCH(QString, language);
        QFETCH(QString, error);
        const Run r = run({"grammar", expression}, language);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err, error);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it; the guiless
// main creates a QCoreApplication, and no display is needed.
QTEST_GUILESS_MAIN(RunCommandTest)
#include "runcommand_test.moc"
