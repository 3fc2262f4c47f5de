/*
 * Runs the built rgfa-cli's check and analyze commands in child processes and holds their exit
 * code, standard output and standard error against exact expected texts. Most tests write a
 * grammar to a numbered file, hand its path to run() with a language list, and compare the Run
 * that comes back. The table-driven tests come in pairs: QTest calls the _data function first to
 * fill named rows, then calls the slot of the same name once for each row, where QFETCH reads the
 * columns by name. Column names and types must therefore agree between the two halves.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "clirun.h"

using Run = rgfa::test::CliRun;

class CheckCommandTest : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run, because QTest calls all the slots on a single object. Files
    // of earlier rows are still there when later rows run, so file names must not repeat; the
    // folder goes when the object is destroyed.
    QTemporaryDir m_dir;

    // Takes bytes rather than a QString, since some rows hold bytes in the code page of grammar
    // files that must reach the disk unchanged.
    QString grammarFile(const QByteArray &text) {
        // Counts across all tests and rows, and is raised before use: the first file is g1.rg-fa,
        // the next g2.rg-fa.
        static int count = 0;
        return rgfa::test::writeTestFile(m_dir.filePath(QStringLiteral("g%1.rg-fa").arg(++count)),
                                         text);
    }

    // The language is set for each run, so that the user's own settings do not change answers.
    static Run run(const QStringList &arguments, const QString &language = QStringLiteral("ru")) {
        return rgfa::test::runCli(arguments, language);
    }

private slots:
    // The lists words and lines run in parallel: one answer line for each word, in the order
    // given. A line is the word, "yes" or "no", and the derivation or the reason, parted by tabs.
    void check_data() {
        QTest::addColumn<QByteArray>("grammar");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("lines");
        // S and A take turns on a and b, so the language is ab repeated, the empty word included.
        // The rule ends are CR LF here and a bare LF in other rows, so both kinds are covered.
        const QByteArray abStar = "S->aA|#\r\nA->bS|b\r\n";
        // The derivation of abab ends with A->b, not with A->bS followed by S->#. The word ba
        // fails on its first letter, as S has a move on a alone.
        QTest::newRow("right-linear: yes with a derivation, no with the reason")
            << abStar << QStringList{"abab", "ba"}
            << QStringList{"abab\tyes\tS ⇒ aA ⇒ abS ⇒ abaA ⇒ abab",
                           "ba\tno\tв начале — состояние S, хода по «b» нет"};
        // The empty argument is echoed as #, so the first column is not a plain copy of what was
        // passed.
        QTest::newRow("empty argument and # are the empty word")
            << abStar << QStringList{"", "#"} << QStringList{"#\tyes\tS ⇒ #", "#\tyes\tS ⇒ #"};
        // S->aA adds a letter on the left and A->Sb one on the right, so the nonterminal stays in
        // the middle: aSb, then aaSbb. A refusal names only the start symbol here, with no state
        // or letter where a run stopped.
        QTest::newRow("mixed grammar a^n b^n")
            << QByteArray("S->aA|#\nA->Sb") << QStringList{"aabb", "abab"}
            << QStringList{"aabb\tyes\tS ⇒ aA ⇒ aSb ⇒ aaAb ⇒ aaSbb ⇒ aabb",
                           "abab\tno\tS не выводит это слово"};
        // A left-linear word grows from its right end: Cb, then Cab, then aab. The derivation
        // starts from A, the left side of the first rule.
        QTest::newRow("left-linear grammar")
            << QByteArray("A->Ba|Cb\nB->Ab|#\nC->Ca|a\n") << QStringList{"aab"}
            << QStringList{"aab\tyes\tA ⇒ Cb ⇒ Cab ⇒ aab"};
        // Positions count from 1, so the B of aB is at 2. The grammar has no B at all, and the
        // answer is still about terminals, not about a missing state.
        QTest::newRow("a letter that is no terminal")
            << abStar << QStringList{"aB"}
            << QStringList{"aB\tno\tсимвол «B» на месте 2 — не терминал"};
        // Text without any rule is no failure of the command: the word is answered "no" and
        // check() still expects exit code 0.
        QTest::newRow("no rule line") << QByteArray("abc\n") << QStringList{"a"}
                                      << QStringList{"a\tno\tв грамматике нет правил"};
        // Alone, ε is the empty word but is echoed as typed, not as #. Inside a word it is passed
        // over: aεb is derived as ab while the first column keeps aεb.
        QTest::newRow("ε is the empty word, as the answer sheets write it")
            << abStar << QStringList{"ε", "aεb"}
            << QStringList{"ε\tyes\tS ⇒ #", "aεb\tyes\tS ⇒ aA ⇒ ab"};
        // λ gets no such treatment: it is refused like other characters that are not terminals.
        QTest::newRow("a character outside the code page named as itself")
            << abStar << QStringList{"λ", "aЖ"}
            << QStringList{"λ\tno\tсимвол «λ» на месте 1 — не терминал",
                           "aЖ\tno\tсимвол «Ж» на месте 2 — не терминал"};
    }

    void check() {
        QFETCH(QByteArray, grammar);
        QFETCH(QStringList, words);
        QFETCH(QStringList, lines);
        // All words of a row go into one run, which also checks that the answers keep the order of
        // the arguments.
        const Run r = run(QStringList{"check", grammarFile(grammar)} + words);
        // Compared before the exit code, so that a run that went wrong shows its own message in
        // the test's report.
        QCOMPARE(r.err, QString());
        // A refused word is an answer, not an error, so rows with "no" also end with 0.
        QCOMPARE(r.exitCode, 0);
        // The whole output is compared: join puts a line end between the answers and the last one
        // is added, so an extra or a missing line fails.
        QCOMPARE(r.out, lines.join('\n') + '\n');
    }

    // The language column is a list parted by colons, as in "en_GB:ru". Only the sentences change
    // with it; the tabs, "yes", "no" and the derivation stay the same.
    void checkInTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("grammar");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("lines");
        const QByteArray abStar = "S->aA|#\r\nA->bS|b\r\n";
        QTest::newRow("English: the derivation, where the run stops")
            << "en_US:en" << abStar << QStringList{"ab", "ba"}
            << QStringList{"ab\tyes\tS ⇒ aA ⇒ ab",
                           "ba\tno\tat the start — state S, no move on “b”"};
        QTest::newRow("English: a letter that is no terminal")
            << "en_US:en" << QByteArray("S->a") << QStringList{"aB"}
            << QStringList{"aB\tno\tcharacter “B” at position 2 is not a terminal"};
        // Together with the next row this shows that order decides: en_GB:ru answers in English
        // and ru_RU:en in Russian, and a country suffix does not hinder the match.
        QTest::newRow("English before Russian")
            << "en_GB:ru" << QByteArray("abc\n") << QStringList{"a"}
            << QStringList{"a\tno\tthe grammar has no rules"};
        QTest::newRow("Russian before English")
            << "ru_RU:en" << abStar << QStringList{"ba"}
            << QStringList{"ba\tno\tв начале — состояние S, хода по «b» нет"};
    }

    void checkInTheChosenLanguage() {
        QFETCH(QString, language);
        QFETCH(QByteArray, grammar);
        QFETCH(QStringList, words);
        QFETCH(QStringList, lines);
        const Run r = run(QStringList{"check", grammarFile(grammar)} + words, language);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, lines.join('\n') + '\n');
    }

    // Feeds the grammar through "-", so it starts the process itself instead of using run(). No
    // language is set, which does not matter: a derivation has no translated words.
    void checkReadsStandardInput() {
        QProcess process;
        process.start(QStringLiteral(RGFA_CLI), {"check", "-", "ab"});
        process.write("S->aB\nB->b\n");
        // Ends the program's input; a reader that waits for the end of the grammar would otherwise
        // hang until the time limit below.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
                 QStringLiteral("ab\tyes\tS ⇒ aB ⇒ ab\n"));
    }

    void checkTooLongForAMixedGrammar() {
        // The word belongs to the language, 60000 a's and then as many b's, 120000 letters in all.
        // The expected answer is "unknown", neither yes nor no, and the exit code stays 0.
        const QString word = QString(60000, 'a') + QString(60000, 'b');
        const Run r = run({"check", grammarFile("S->aA|#\nA->Sb\n"), word});
        QCOMPARE(r.exitCode, 0);
        // The text is checked up to the limit and again after it, so the limit's own value may
        // change without touching this test. On failure only the last 200 characters are printed,
        // not the whole word.
        QVERIFY2(r.out.startsWith(word + "\tunknown\tдлина слова 120000 больше предела "),
                 qPrintable(r.out.right(200)));
        QVERIFY(r.out.endsWith(" для смешанной грамматики\n"));
    }

    // Separates the two failure codes: 1 when the grammar cannot be read, 2 when the command line
    // itself is wrong.
    void checkErrors() {
        const Run missing = run({"check", m_dir.filePath("missing.rg-fa"), "a"});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.contains("missing.rg-fa"), qPrintable(missing.err));
        QCOMPARE(missing.out, QString());

        // The grammar's path is the one argument that the message counts; at least one word must
        // follow it.
        const Run noWord = run({"check", grammarFile("S->a")});
        QCOMPARE(noWord.exitCode, 2);
        QVERIFY(noWord.out.isEmpty());
        QVERIFY2(noWord.err.startsWith("rgfa-cli: expected at least 2 argument(s), got 1\n"),
                 qPrintable(noWord.err));
    }

    void analyzeJsonHasNotes_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Russian") << "ru"
                                 << QStringList{"грамматика праволинейная",
                                                "нетерминал Z не имеет правил, на нём "
                                                "обрывается схема",
                                                "нетерминал B не выводит ни одного слова",
                                                "левая часть правила — заглавная латинская "
                                                "буква, а в позиции 1 «x»"};
        QTest::newRow("English") << "en_US:en"
                                 << QStringList{"the grammar is right-linear",
                                                "nonterminal Z has no rules; the diagram stops "
                                                "at it",
                                                "nonterminal B derives no word",
                                                "the left side of a rule is a capital Latin "
                                                "letter, but column 1 holds “x”"};
    }

    // Z has no rules, so B, whose only rule is aZ, derives no word. A still derives bc through C
    // and gets no such note.
    void analyzeJsonHasNotes() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        const Run r = run({"analyze", "--json", grammarFile("A->aB|bC\r\nB->aZ\r\nC->c\r\nxy\r\n")},
                          language);
        QCOMPARE(r.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        for (const char *key : {"N", "T", "S", "states", "transitions"})
            QVERIFY2(o.contains(key), key);
        // Z is used but has no rule of its own, and so is not listed in N.
        QCOMPARE(o.value("N").toString(), QStringLiteral("A,B,C"));
        // Lines count from 1, and 0 marks the note about the grammar as a whole. Array comparison
        // is ordered, so the notes must also come in this order.
        const QJsonArray expected = {
            QJsonObject{{"line", 0}, {"kind", "form"}, {"text", texts[0]}},
            QJsonObject{{"line", 2}, {"kind", "undefined-nonterminal"}, {"text", texts[1]}},
            QJsonObject{{"line", 2}, {"kind", "unproductive"}, {"text", texts[2]}},
            QJsonObject{{"line", 4}, {"kind", "not-a-rule"}, {"text", texts[3]}},
        };
        QCOMPARE(o.value("notes").toArray(), expected);
    }

    // Every kind of note, with the symbols it names, in either language: the plain text output
    // numbers each note after its line.
    void analyzeWordsEveryKindOfNote_data() {
        QTest::addColumn<QByteArray>("grammar");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("notes");
        const QByteArray everyKind = "S->aA|Sb||ab|a#\r\nA->aZ\r\n  \r\nxyz\r\nB->\r\n";
        QTest::newRow("every kind, Russian")
            << everyKind << "ru"
            << QStringList{
                   "грамматика смешанная: «aA» (строка 1) праволинейна, «Sb» (строка 1) "
                   "леволинейна",
                   "строка 1: пустая альтернатива в позиции 10 (пустое слово пишется #)",
                   "строка 1: альтернатива «ab» не видна на схеме: стрелка несёт одну букву",
                   "строка 1: альтернатива «a#» не подходит ни под один вид: #, a, B, aB, Ba",
                   "строка 1: здесь обрывается схема: нет состояния «b»",
                   "строка 2: нетерминал Z не имеет правил",
                   "строка 2: нетерминал A не выводит ни одного слова",
                   "строка 3: строка из одних пробелов",
                   "строка 4: левая часть правила — заглавная латинская буква, а в позиции 1 «x»",
                   "строка 5: пустая альтернатива в позиции 4 (пустое слово пишется #)",
                   "строка 5: нетерминал B недостижим из S",
                   "строка 5: нетерминал B не выводит ни одного слова"};
        QTest::newRow("every kind, English")
            << everyKind << "en_US:en"
            << QStringList{
                   "the grammar is mixed: “aA” (line 1) is right-linear, “Sb” (line 1) is "
                   "left-linear",
                   "line 1: an empty alternative at column 10 (the empty word is written #)",
                   "line 1: alternative “ab” is not shown on the diagram: an arrow carries one "
                   "letter",
                   "line 1: alternative “a#” fits no form: #, a, B, aB, Ba",
                   "line 1: the diagram stops here: there is no state “b”",
                   "line 2: nonterminal Z has no rules",
                   "line 2: nonterminal A derives no word",
                   "line 3: a line of spaces alone",
                   "line 4: the left side of a rule is a capital Latin letter, but column 1 holds "
                   "“x”",
                   "line 5: an empty alternative at column 4 (the empty word is written #)",
                   "line 5: nonterminal B is unreachable from S",
                   "line 5: nonterminal B derives no word"};
        // S and A lead only to each other and never to a finished word. The start symbol's note
        // adds that the language is empty; A's does not.
        const QByteArray empty = "S->aS|A\r\nA->S\r\n";
        QTest::newRow("empty language, Russian")
            << empty << "ru"
            << QStringList{"грамматика праволинейная",
                           "строка 1: нетерминал S не выводит ни одного слова: язык пуст",
                           "строка 2: нетерминал A не выводит ни одного слова"};
        QTest::newRow("empty language, English")
            << empty << "en_US:en"
            << QStringList{"the grammar is right-linear",
                           "line 1: nonterminal S derives no word: the language is empty",
                           "line 2: nonterminal A derives no word"};
        QTest::newRow("no rules, English")
            << QByteArray("xyz") << "en_US:en"
            << QStringList{"the grammar has no rules",
                           "line 1: the left side of a rule is a capital Latin letter, but column "
                           "1 holds “x”"};
        // A line's exact fault, as the window names it, and the grammar's characters as
        // themselves in the code page of grammar files.
        QTest::newRow("Cyrillic letters, named as the window names them")
            << QByteArray("S->a\xC0\r\n\xC0->b\r\n") << "ru"
            << QStringList{"грамматика праволинейная и леволинейная",
                           "строка 1: кириллическая «А» в позиции 5",
                           "строка 1: нетерминал S не выводит ни одного слова: язык пуст",
                           "строка 1: здесь обрывается схема: нет состояния «А»",
                           "строка 2: кириллическая «А» в позиции 1"};
        // The three bytes before S are the UTF-8 byte order mark and take no position: "S->a|" is
        // five characters, so ε is at 6.
        QTest::newRow("a UTF-8 file: its fault named by the character typed")
            << QByteArray("\xEF\xBB\xBFS->a|ε\r\n") << "ru"
            << QStringList{"грамматика праволинейная и леволинейная",
                           "строка 1: «ε» в позиции 6: пустое слово пишется «#»",
                           "строка 1: здесь обрывается схема: нет состояния «»"};
    }

    void analyzeWordsEveryKindOfNote() {
        QFETCH(QByteArray, grammar);
        QFETCH(QString, language);
        QFETCH(QStringList, notes);
        const Run r = run({"analyze", grammarFile(grammar)}, language);
        QCOMPARE(r.exitCode, 0);
        const qsizetype start = r.out.indexOf(QStringLiteral("\nNotes:\n"));
        // Without this stop a missing heading would give -1, and the cut below would start at
        // character 7 of unrelated text.
        QVERIFY2(start >= 0, qPrintable(r.out));
        // The heading with its two line ends is 8 characters long, so the cut begins at the first
        // note and runs to the next blank line or the end of the output.
        QStringList lines = r.out.mid(start + 8).section(QStringLiteral("\n\n"), 0, 0).split(u'\n');
        // Drops the empty piece that a closing line end leaves when the notes come last.
        lines.removeAll(QString());
        QCOMPARE(lines, notes);
    }
};

// Makes a main with a QCoreApplication, so no display is needed. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CheckCommandTest)
#include "checkcommand_test.moc"
