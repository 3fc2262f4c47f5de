/*
 * Runs the built rgfa-cli on small grammar files and checks its standard output, standard error
 * and exit code, mainly for the dfa, regex and equiv commands. Grammars are written into one
 * temporary folder shared by the tests, and the path handed back goes both into the arguments and
 * into the expected text. Where a slot has a partner ending in _data, Qt Test calls the partner
 * first and then runs the slot once per row; QFETCH finds columns by name and type, so both must
 * agree on them. A failed QCOMPARE or QVERIFY leaves the slot at once, so later checks may rely on
 * earlier ones.
 */
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "clirun.h"

namespace {

using Run = rgfa::test::CliRun;

// (a|b)*a(a|b)^k, whose minimal automaton has 2^(k+1) states.
QByteArray blowUp(int k) {
    // For k = 1 this gives S->aS|bS|aA, A->aB|bB and B->#. S loops until it guesses the marked a,
    // and the letters from A on count the k symbols after it. k must stay at 17 or less, since 'A'
    // + 18 is S again.
    QByteArray text = "S->aS|bS|aA\n";
    for (int i = 1; i <= k; ++i) {
        const char from = static_cast<char>('A' + i - 1);
        const char to = static_cast<char>('A' + i);
        text += QByteArray(1, from) + "->a" + to + "|b" + to + "\n";
    }
    // The last letter of the chain ends the word. With k = 0 the loop adds nothing and this line
    // is A->#.
    return text + QByteArray(1, static_cast<char>('A' + k)) + "->#\n";
}

} // namespace

class ConversionCommandsTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so files stay between slots and rows. A name used again is
    // overwritten, which is why each test writes the files it needs itself.
    QTemporaryDir m_dir;

    QString grammarFile(const QString &name, const QByteArray &text) {
        return rgfa::test::writeTestFile(m_dir.filePath(name), text);
    }

    // English unless told, whatever the user's own settings.
    static Run run(const QStringList &arguments, const QString &language = QStringLiteral("en")) {
        return rgfa::test::runCli(arguments, language);
    }

private slots:
    void dfaTable_data() {
        QTest::addColumn<QByteArray>("grammar");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("table");
        const QByteArray abb = "S->aS|bS|aA\nA->bB\nB->b\n";
        // From {S}, a leads to S and A together, hence {A,S}. From {B,S}, b gives S by S->bS and
        // ends the word by B->b, hence {S,#}, which is accepting because it holds #. In the table
        // -> marks the start, * an accepting state and - a missing move.
        QTest::newRow("subset construction of (a|b)*abb")
            << abb << QStringList{}
            << QStringLiteral("\ta\tb\n->{S}\t{A,S}\t{S}\n{A,S}\t{A,S}\t{B,S}\n"
                              "{B,S}\t{A,S}\t{S,#}\n*{S,#}\t{A,S}\t{S}\n");
        // {A} and {B} both accept at once and then loop on a, so they merge into q1. The extra
        // last column names the sets behind each minimal state.
        QTest::newRow("minimal automaton with the sets it stands for")
            << QByteArray("S->aA|bB\nA->aA|#\nB->aB|#\n") << QStringList{"--minimal"}
            << QStringLiteral("\ta\tb\tDFA states\n->q0\tq1\tq1\t{S}\n*q1\tq1\t-\t{A},{B}\n");
        // A left-linear grammar builds its word from the left end, so the automaton starts in #
        // and accepts in S: c leads from # to S. Sab adds two symbols at once and needs the helper
        // state S1 between a and b.
        QTest::newRow("left-linear grammar starts in #")
            << QByteArray("S->Sab|c\n") << QStringList{}
            << QStringLiteral("\ta\tb\tc\n->{#}\t-\t-\t{S}\n*{S}\t{S1}\t-\t-\n{S1}\t-\t{S}\t-\n");
    }
    void dfaTable() {
        QFETCH(QByteArray, grammar);
        QFETCH(QStringList, options);
        QFETCH(QString, table);
        const Run r = run(QStringList{"dfa", grammarFile("g.rg-fa", grammar)} + options);
        // Standard error is compared first, so a refused grammar fails with the program's own
        // message and not just a wrong exit code.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, table);
    }

    // The grammar describes the words over a and b that end in ab, written left-linear and with
    // CRLF line ends. Its minimal automaton has three states.
    void dfaJsonIsOneObjectOfTheFixedShape() {
        const QString path =
            grammarFile("left.rg-fa", QByteArray("S->Ab\r\nA->Ba|a\r\nB->Ba|Bb|a|b\r\n"));
        const Run r = run({"dfa", "--json", "--minimal", path});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.endsWith('\n'));
        // Together with the check above, this means the whole object stands on a single line ended
        // by one newline.
        QCOMPARE(r.out.count('\n'), 1);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject o = doc.object();
        // QJsonObject returns its keys sorted, so this checks which keys there are, not the order
        // in which they were printed.
        QCOMPARE(o.keys(), (QStringList{"accepting", "kind", "start", "states", "transitions"}));
        QCOMPARE(o["kind"].toString(), QStringLiteral("left"));
        QCOMPARE(o["states"].toArray(), (QJsonArray{"q0", "q1", "q2"}));
        QCOMPARE(o["start"].toString(), QStringLiteral("q0"));
        QCOMPARE(o["accepting"].toArray(), QJsonArray{"q2"});
        const QJsonArray moves = o["transitions"].toArray();
        // Three states with a move on both a and b give 3 * 2 = 6 transitions.
        QCOMPARE(moves.size(), 6);
        QCOMPARE(moves[0].toObject(), (QJsonObject{{"from", "q0"}, {"symbol", "a"}, {"to", "q1"}}));
        // The right-linear reading of the same language.
        const Run right = run({"dfa", "--json", grammarFile("r.rg-fa", "S->aS|bS|aA\nA->b\n")});
        QCOMPARE(QJsonDocument::fromJson(right.out.toUtf8()).object()["kind"].toString(),
                 QStringLiteral("right"));
    }

    void dfaDrawsThePictureByExtension() {
        const QString path = grammarFile("abb.rg-fa", "S->aS|bS|aA\nA->bB\nB->b\n");
        const QString png = m_dir.filePath("abb.png");
        const Run r =
            run({"dfa", path, "--minimal", "-o", png, "--width", "300", "--height", "200"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        const QImage image(png);
        // An image that could not be loaded has size 0 by 0, so this also proves that a readable
        // picture was written.
        QCOMPARE(image.size(), QSize(300, 200));
        const QString dot = m_dir.filePath("abb.dot");
        // Without --minimal the states are named by their sets, which is what the search for {A,S}
        // below relies on.
        QCOMPARE(run({"dfa", path, "-o", dot}).exitCode, 0);
        QFile file(dot);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("{A,S}"), text.constData());
        // An extension with no picture format gives exit code 2, whereas the refused grammars in
        // the other tests give 1.
        QCOMPARE(run({"dfa", path, "-o", m_dir.filePath("abb.gif")}).exitCode, 2);
    }

    void regex_data() {
        QTest::addColumn<QByteArray>("grammar");
        QTest::addColumn<QString>("line");
        QTest::newRow("star of a chain") << QByteArray("S->aA|#\nA->bS\n") << "(ab)*\n";
        QTest::newRow("left-linear") << QByteArray("S->Sab|c\n") << "c(ab)*\n";
        // S->aS never ends a word, so no word is accepted. That is a valid answer with exit code
        // 0, and it differs from the next row, whose language holds exactly the empty word.
        QTest::newRow("empty language") << QByteArray("S->aS\n") << "∅\n";
        QTest::newRow("empty word") << QByteArray("S->#\n") << "ε\n";
    }
    void regex() {
        QFETCH(QByteArray, grammar);
        QFETCH(QString, line);
        const Run r = run({"regex", grammarFile("g.rg-fa", grammar)});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, line);
    }

    // The first file is the key and each later one is compared with it, giving one row per file in
    // argument order. One differing file is enough to turn the exit code from 0 to 1.
    void equivLinesAndExitStatus() {
        const QString key = grammarFile("key.rg-fa", "S->aS|bS|aA\nA->b\n");
        const QString same = grammarFile("same.rg-fa", "S->Ab\nA->Ba|a\nB->Ba|Bb|a|b\n");
        const QString other = grammarFile("other.rg-fa", "S->aS|bS|aA\nA->bB\nB->b\n");
        const QString empty = grammarFile("empty.rg-fa", "S->aS|bS|aA|#\nA->b\n");
        Run r = run({"equiv", key, same});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, same + "\tequal\n");
        r = run({"equiv", key, same, other, empty});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QString());
        // A differing row gives a word that tells the languages apart and then the file that
        // accepts it. The key accepts ab while other needs abb at the end, so the key is named;
        // only empty accepts the empty word, written #, so it is named itself.
        QCOMPARE(r.out, same + "\tequal\n" + other + "\tdiffers\tab\t" + key + '\n' + empty +
                            "\tdiffers\t#\t" + empty + '\n');
    }

    // equiv grades: a file that the analysis would read with a line silently dropped is
    // refused with that line named, never graded.
    void equivRefusesLinesThatAreNoRules_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        const QByteArray mark = "\xEF\xBB\xBF";
        // The notice about the mark goes to standard error, while the row and the exit code are
        // those of a plain equal file.
        QTest::newRow("UTF-8 byte-order mark is read, not refused")
            << mark + "S->aS|bS|aA\r\nA->b\r\n"
            << "\tequal\n"
            << 0 << "read as UTF-8";
        // %1 stands for the path of the file, which is known only once the test has written it.
        QTest::newRow("lowercase left side on the first line")
            << QByteArray("s->\nS->aS|bS|aA\nA->b\n")
            << "\trefused\t\"%1\", line 1 is not a rule: the left side of a rule is a capital "
               "Latin letter, but column 1 holds “s”.\n"
            << 1 << QString();
        QTest::newRow("spaces around the arrow")
            << QByteArray("S->aS|bS|aA\nA -> b\n")
            << "\trefused\t\"%1\", line 2 is not a rule: a space at column 2.\n"
            << 1 << QString();
        QTest::newRow("empty alternative")
            << QByteArray("S->aS|bS|aA|\nA->b\n")
            << "\trefused\t\"%1\", line 1 is not a rule: an empty alternative at column 13 (the "
               "empty word is written #).\n"
            << 1 << QString();
        // The literal is split because A is a hexadecimal digit and would otherwise be taken into
        // the escape \xB0. Column 10 shows that the mark is not counted and that the two bytes of
        // the Cyrillic letter are one column.
        QTest::newRow("Cyrillic look-alike after a byte-order mark")
            << mark + "S->aS|bS|\xD0\xB0"
                      "A\nA->b\n"
            << "\trefused\t\"%1\", line 1 is not a rule: Cyrillic “а” at column 10.\n"
            << 1 << "read as UTF-8";
    }
    void equivRefusesLinesThatAreNoRules() {
        QFETCH(QByteArray, file);
        QFETCH(QString, row);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        const QString key = grammarFile("key.rg-fa", "S->aS|bS|aA\nA->b\n");
        const QString student = grammarFile("student.rg-fa", file);
        const Run r = run({"equiv", key, student});
        // arg() is called only when there is a %1 to fill, because Qt prints a warning when the
        // place marker is missing.
        QCOMPARE(r.out, student + (row.contains(QLatin1String("%1")) ? row.arg(student) : row));
        QCOMPARE(r.exitCode, exitCode);
        if (err.isEmpty())
            QCOMPARE(r.err, QString());
        else
            QVERIFY2(r.err.contains(err) && r.err.count('\n') == 1, qPrintable(r.err));
    }

    // The arguments are split around the file, since check takes the word to test after it.
    void strictRefusesOnlyWhenAsked_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("dfa") << QStringList{"dfa"} << QStringList{};
        QTest::newRow("regex") << QStringList{"regex"} << QStringList{};
        QTest::newRow("check") << QStringList{"check"} << QStringList{"ab"};
    }
    void strictRefusesOnlyWhenAsked() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        const QString path = grammarFile("spaced.rg-fa", "S->aA\nA ->b\n");
        const Run lenient = run(before + QStringList{path} + after);
        QCOMPARE(lenient.err, QString());
        QCOMPARE(lenient.exitCode, 0);
        const Run strict = run(before + QStringList{"--strict", path} + after);
        QCOMPARE(strict.exitCode, 1);
        // Here the refusal goes to standard error and leaves standard output empty, unlike equiv,
        // where it is a row of the answer.
        QCOMPARE(strict.out, QString());
        QCOMPARE(strict.err,
                 "rgfa-cli: \"" + path + "\", line 2 is not a rule: a space at column 2.\n");
        // The help says which mode the command has.
        QVERIFY(run(before + QStringList{"--help"}).out.contains("unless --strict is given"));
    }

    // The README said every refused grammar goes to standard error, while a file that breaks
    // the strict reading is a row of the answer: the README now says which goes where, and so
    // does the program.
    void equivReadmeSaysWhereEachRefusalGoes() {
        QFile readme(QStringLiteral(RGFA_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        // simplified() turns each run of white space, line breaks included, into one space, so
        // rewrapping the README does not break the searches below.
        const QString text = QString::fromUtf8(readme.readAll()).simplified();
        QVERIFY(text.contains(QStringLiteral("a file with a line that is no rule gives the row "
                                             "`FILE<TAB>refused<TAB>REASON` on standard output")));
        QVERIFY(text.contains(QStringLiteral("a file that cannot be read or has no automaton "
                                             "gives one line on standard error")));
        const QString key = grammarFile("key.rg-fa", "S->aS|bS|aA\nA->b\n");
        const QString faulty = grammarFile("faulty.rg-fa", "S->aS|bS|aA\nA ->b\n");
        // Each line is a proper rule and passes the strict reading, but S->aA is right-linear and
        // A->Sb left-linear, so the grammar as a whole is refused.
        const QString mixed = grammarFile("mixed.rg-fa", "S->aA\nA->Sb\n");
        Run r = run({"equiv", key, faulty});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.startsWith(faulty + "\trefused\t"), qPrintable(r.out));
        QCOMPARE(r.err, QString());
        r = run({"equiv", key, mixed});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(mixed) && r.err.count('\n') == 1, qPrintable(r.err));
    }

    void equivHelpSaysItIsStrict() {
        QVERIFY(run({"equiv", "--help"}).out.contains("always reads strictly"));
    }

    void byteOrderMarkIsReadAsUtf8() {
        const QString path = grammarFile("notepad.rg-fa", "\xEF\xBB\xBFS->aA\r\nA->b\r\n");
        const Run r = run({"dfa", path});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("\ta\tb\n->{S}\t{A}\t-\n{A}\t-\t{#}\n*{#}\t-\t-\n"));
        QCOMPARE(r.err, "rgfa-cli: \"" + path +
                            "\" starts with a UTF-8 byte-order mark, so it is read as UTF-8.\n");
    }

    void problemsGiveOneLineOnStandardError_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("grammar");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("says");
        QTest::newRow("mixed grammar, dfa")
            << QStringList{"dfa"} << QByteArray("S->aA\nA->Sb\n") << "en"
            << "need not be regular";
        QTest::newRow("mixed grammar, in Russian")
            << QStringList{"regex"} << QByteArray("S->aA\nA->Sb\n") << "ru"
            << "может быть не регулярной";
        // Only the path is formed here; the test body writes the key before it runs the program.
        QTest::newRow("mixed grammar, equiv file")
            << QStringList{"equiv", m_dir.filePath("key.rg-fa")} << QByteArray("S->aA\nA->Sb\n")
            << "en"
            << "need not be regular";
        QTest::newRow("no rule line, regex")
            << QStringList{"regex"} << QByteArray("hello\n") << "en"
            << "has no rule line";
        // blowUp(9) needs 2^10 = 1024 states, just past the limit.
        QTest::newRow("subset construction past 1000 states")
            << QStringList{"dfa", "--minimal"} << blowUp(9) << "en"
            << "more than 1000 states";
        // blowUp(8) has 2^9 = 512 states, below the limit of the row above, so it is the length of
        // the expression that is refused.
        QTest::newRow("expression past 20000 characters")
            << QStringList{"regex"} << blowUp(8) << "en"
            << "longer than 20000 characters";
    }
    void problemsGiveOneLineOnStandardError() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, grammar);
        QFETCH(QString, language);
        QFETCH(QString, says);
        grammarFile("key.rg-fa", "S->a\n");
        const QString path = grammarFile("problem.rg-fa", grammar);
        // The problem file comes last, which for equiv makes it the file compared with the key.
        const Run r = run(arguments + QStringList{path}, language);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.contains(says) && r.err.contains(path), qPrintable(r.err));
    }
};

// Creates a QCoreApplication only, which is enough for QProcess and for loading a QImage, so the
// tests need no display.
QTEST_GUILESS_MAIN(ConversionCommandsTest)
#include "conversioncommands_test.moc"
