/*
 * Runs rgfa-cli grade on submissions written into a temporary folder and checks the verdict,
 * score, example words and feedback of each row, the order of rows, the JSON and CSV forms and the
 * exit status. Nearly all tests use one key grammar whose language is (a|b)*abb, so the expected
 * scores can be worked out by hand. Test functions with a _data partner run once for each row that
 * partner adds. The temporary folder belongs to the test object and is shared by all its
 * functions, so files of one function are still there for the next, and a function writes the
 * files it relies on itself.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "clirun.h"

namespace {

using Run = rgfa::test::CliRun;

// The automaton of (a|b)*abb, as JFLAP writes one.
const QByteArray EndsInAbbJflap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><structure><type>fa</type><automaton>"
    "<state id=\"0\" name=\"q0\"><initial/></state><state id=\"1\" name=\"q1\"/>"
    "<state id=\"2\" name=\"q2\"/><state id=\"3\" name=\"q3\"><final/></state>"
    "<transition><from>0</from><to>0</to><read>b</read></transition>"
    "<transition><from>0</from><to>1</to><read>a</read></transition>"
    "<transition><from>1</from><to>1</to><read>a</read></transition>"
    "<transition><from>1</from><to>2</to><read>b</read></transition>"
    "<transition><from>2</from><to>1</to><read>a</read></transition>"
    "<transition><from>2</from><to>3</to><read>b</read></transition>"
    "<transition><from>3</from><to>1</to><read>a</read></transition>"
    "<transition><from>3</from><to>0</to><read>b</read></transition>"
    "</automaton></structure>\n";

// The rows of a CSV text as RFC 4180 reads them: fields parted by commas, a quoted field's
// quotes doubled, rows ended by CR LF. Fails the test on anything else.
QList<QStringList> parseCsv(const QString &text) {
    // A scan with one character of lookahead. A bare line break, a quote left open or a last row
    // without CR LF gives an empty list, which the caller notices by the number of rows.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Remembers that the current field began with a quote, since a quoted field that is still
    // empty cannot be told from an unstarted one by its text.
    bool wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one, as both begin alike. The
            // cell "Иванов, ""A"".re" is read as Иванов, "A".re, and its comma does not part
            // fields because the scan is inside quotes.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            if (!field.isEmpty() || wasQuoted)
                qWarning("a quote inside an unquoted field at %lld", static_cast<long long>(i));
            quoted = wasQuoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
            // Only the pair CR LF ends a row; the index then steps over the LF, which would
            // otherwise count as a bare line break.
            wasQuoted = false;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else if (c == u'\n' || c == u'\r') {
            qWarning("a bare line break at %lld", static_cast<long long>(i));
            return {};
        } else {
            field += c;
        }
    }
    // Each complete row leaves field and row empty, so anything left over here is a row that was
    // not ended.
    if (quoted || !field.isEmpty() || !row.isEmpty())
        return {};
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests, so the helpers stand in the plain private section above
// the slots, where they are not taken for tests.
class GradeCommandTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The name may hold a folder, as in "class/b.re"; the tests make that folder first. Returns
    // the path to hand to the command.
    QString file(const QString &name, const QByteArray &bytes) {
        return rgfa::test::writeTestFile(m_dir.filePath(name), bytes);
    }
    // The language is fixed to English unless a test asks for another, because the rows are
    // compared with whole sentences.
    static Run run(const QStringList &arguments, const QString &language = QStringLiteral("en")) {
        return rgfa::test::runCli(arguments, language);
    }
    // Writes the key anew on each call. S loops on a and b and leaves with an a, then A and B add
    // b and b, which gives the words ending in abb.
    QString key() { return file(QStringLiteral("key.rg-fa"), "S->aS|bS|aA\nA->bB\nB->b\n"); }

private slots:
    // The three kinds of file, each graded against a grammar key.
    void rowsOfEachKind_data() {
        // A row is the text after the path: verdict, score, words accepted in excess, words
        // missing, and feedback, parted by tabs. Refused rows have "-" as score and stop after the
        // last tab, so the reason is left open here and checked word for word in the next test.
        // The fractions worked out below are cut to whole percents: 6/11 is 54.5 and gives 54,
        // 4/11 is 36.4 and gives 36.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("row");
        QTest::newRow("grammar file, equal")
            << "same.rg-fa" << QByteArray("S->aS|bS|aA\nA->bB\nB->b\n")
            << "equal\t100\t\t\tThe language is the key's.";
        QTest::newRow("expression, equal") << "same.re" << QByteArray("(a|b)*abb\n")
                                           << "equal\t100\t\t\tThe language is the key's.";
        QTest::newRow("JFLAP automaton, equal")
            << "same.jff" << EndsInAbbJflap << "equal\t100\t\t\tThe language is the key's.";
        // The key is (a|b)*abb. Words ending in bb: at each length n >= 3, 2^(n-3) in the key of
        // 2^(n-2) in either; a(2) = 0 (bb alone), a(0) = a(1) = 1: (2 + 0 + 8/2) / 11 = 6/11.
        QTest::newRow("expression, too large") << "wide.re" << QByteArray("(a|b)*bb")
                                               << "differs\t54\tbb bbb abbb\t\t"
                                                  "The language is too large: it accepts "
                                                  "“bb”, “bbb”, “abbb”.";
        // abb alone: a(0..3) = 1, then 0: 4/11.
        QTest::newRow("grammar file, too small")
            << "narrow.rg-fa" << QByteArray("S->aA\nA->bB\nB->b\n")
            << "differs\t36\t\taabb babb aaabb\tThe language is too small: it does not accept "
               "“aabb”, “babb”, “aaabb”.";
        QTest::newRow("expression with a syntax error")
            << "broken.re" << QByteArray("(ab") << "refused\t-\t\t\t";
        QTest::newRow("grammar file with a line that is no rule")
            << "typo.rg-fa" << QByteArray("S->aS|bS|aA\nA->b B\n") << "refused\t-\t\t\t";
        QTest::newRow("mixed grammar")
            << "mixed.rg-fa" << QByteArray("S->aA\nA->Sb\n") << "refused\t-\t\t\t";
        QTest::newRow("JFLAP file that is no XML")
            << "broken.jff" << QByteArray("<structure>") << "refused\t-\t\t\t";
    }
    // The output is compared from its start, so a row of the table may end before the feedback
    // does. Exit code 0 goes with an equal submission alone; a refused one counts like one that
    // differs.
    void rowsOfEachKind() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, row);
        const QString path = file(name, bytes);
        const Run r = run({"grade", key(), path});
        QVERIFY2(r.out.startsWith(path + u'\t' + row), qPrintable(r.out + r.err));
        QCOMPARE(r.out.count(u'\n'), 1);
        QCOMPARE(r.exitCode, row.startsWith(QLatin1String("equal")) ? 0 : 1);
        if (row.startsWith(QLatin1String("refused")))
            QVERIFY2(r.out.contains(name), qPrintable(r.out)); // the reason names the file
    }

    // Each refused submission says why in one sentence of the interface's language that names
    // the file ("%1" here): no sentence of an import that writes ("nothing was written"), no
    // English part in Russian. Each is alone in a folder of its own, as a class's folder holds it.
    void aRefusedRowSaysWhyInOneSentence_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");
        // One case with both its sentences. Each case becomes two data rows, and the name in row
        // is also used for a folder, so it must not hold a slash. Empty bytes mark the two cases
        // whose entry is not a regular file and is made by the test itself.
        struct Refused {
            const char *row;
            const char *name;
            QByteArray bytes;
            const char *russian;
            const char *english;
        };
        // Columns count characters from 1. In "A->b B" the space is the fifth. In the Cyrillic
        // case the letter is at 4 although three bytes of byte-order mark come before the S, so
        // the mark is not counted.
        const Refused cases[] = {
            {"line that is no rule", "typo.rg-fa", "S->aS|bS|aA\nA->b B\n",
             "«%1», строка 2 — не правило: пробел в позиции 5.",
             "\"%1\", line 2 is not a rule: a space at column 5."},
            {"Cyrillic look-alike", "cyrillic.rg-fa", "\xEF\xBB\xBFS->\xD0\xB0S|b\n",
             "«%1», строка 1 — не правило: кириллическая «а» в позиции 4.",
             "\"%1\", line 1 is not a rule: Cyrillic “а” at column 4."},
            {"mixed grammar", "mixed.rg-fa", "S->aA\nA->Sb\n",
             "«%1»: В грамматике есть и правые (wB), и левые (Bw) альтернативы; такая грамматика "
             "может быть не регулярной, поэтому автомат не строится.",
             "\"%1\": The grammar has both right-linear (wB) and left-linear (Bw) alternatives; "
             "such a grammar need not be regular, so no automaton is built."},
            {"expression with a syntax error", "broken.re", "(ab",
             "«%1»: Позиция 1: скобка «(» не закрыта.",
             "\"%1\": Column 1: the “(” is never closed."},
            {"expression file of two lines", "two.re", "ab\nb\n",
             "«%1»: в файле .re одно регулярное выражение в одной строке, а в этом строк больше.",
             "\"%1\": a .re file holds one regular expression on one line, and this one has more "
             "lines."},
            {"JFLAP file that is no XML", "broken.jff", "<structure>",
             "«%1», строка 1: файл не читается как XML (Premature end of document).",
             "\"%1\", line 1: the file is no well-formed XML (Premature end of document)."},
            {"JFLAP move on a capital", "capital.jff",
             "<structure><type>fa</type><automaton><state id=\"0\" name=\"q0\"><initial/>"
             "</state><transition><from>0</from><to>0</to><read>aB</read></transition>"
             "</automaton></structure>",
             "«%1», строка 1: в «aB» заглавная буква «B», а символы автомата — строчные буквы a–z: "
             "заглавными грамматика называет нетерминалы.",
             "\"%1\", line 1: \"aB\" holds the capital letter \"B\", and an automaton's symbols "
             "are the small letters a–z: the grammar names its nonterminals with capitals."},
            {"pipe",
             "pipe.rg-fa",
             {},
             "«%1» не читается: это не обычный файл.",
             "\"%1\" is not read: it is not a regular file."},
            {"link out of the folder",
             "out.re",
             {},
             "«%1» не читается: это ссылка за пределы папки.",
             "\"%1\" is not read: it is a link out of the folder."},
        };
        for (const Refused &c : cases) {
            // The language in the tag keeps the two runs of a case in separate folders.
            QTest::addRow("%s, Russian", c.row) << c.name << c.bytes << "ru" << c.russian;
            QTest::addRow("%s, English", c.row) << c.name << c.bytes << "en" << c.english;
        }
    }
    void aRefusedRowSaysWhyInOneSentence() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, language);
        QFETCH(QString, reason);
        // The tag of the data row names the folder, for example "pipe, English". With a single
        // entry in it, the output must be a single row.
        const QString folder = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + u'/' + name;
        // A named pipe and a symbolic link cannot be written as bytes. Opening the pipe for
        // reading would block until someone writes to it, so a command that opened it before
        // checking its kind would hang here. The link points to a file beside the folder, not
        // inside it.
        if (name == QLatin1String("pipe.rg-fa"))
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else if (name == QLatin1String("out.re"))
            QVERIFY(QFile::link(file(QStringLiteral("outside.re"), "a"), path));
        else
            file(path.mid(m_dir.path().size() + 1), bytes);
        // The folder is passed, not the file, so the entry is found by listing the folder as well
        // as refused with its full path.
        const Run r = run({"grade", key(), folder}, language);
        // The whole output is compared, with the path put in for "%1" in the sentence, so a second
        // line or an untranslated part fails the test.
        QCOMPARE(r.out, path + QStringLiteral("\trefused\t-\t\t\t") + reason.arg(path) + u'\n');
        QCOMPARE(r.exitCode, 1);
    }

    // A folder is its grammar, JFLAP and expression files in name order; a pipe and a link out
    // of the folder are refused rows, never opened; other files and subfolders are passed over.
    void folderInNameOrder() {
        const QString folder = m_dir.filePath(QStringLiteral("class"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
        file(QStringLiteral("class/b.re"), "(a|b)*abb");
        file(QStringLiteral("class/a.rg-fa"), "S->aA\nA->bB\nB->b\n");
        file(QStringLiteral("class/c.jff"), EndsInAbbJflap);
        file(QStringLiteral("class/notes.txt"), "not a submission");
        file(QStringLiteral("class/inner/d.re"), "a");
        file(QStringLiteral("outside.re"), "(a|b)*abb");
        // The names are chosen so that the pipe and the links sort between and after regular
        // files, which shows that refused entries keep their place in the order.
        QVERIFY(::mkfifo(QFile::encodeName(folder + QStringLiteral("/p.rg-fa")).constData(),
                         0600) == 0);
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("outside.re")),
                            folder + QStringLiteral("/l.re")));
        // The target is relative and lies in the same folder, so this link is followed and graded
        // like b.re, while l.re leads out and is refused.
        QVERIFY(QFile::link(QStringLiteral("b.re"), folder + QStringLiteral("/k.re")));
        const Run r = run({"grade", key(), folder});
        QStringList files;
        QStringList verdicts;
        for (const QString &line : r.out.split(u'\n', Qt::SkipEmptyParts)) {
            files << QFileInfo(line.section(u'\t', 0, 0)).fileName();
            verdicts << line.section(u'\t', 1, 1);
        }
        // notes.txt has another ending and inner/d.re lies in a subfolder, so neither has a row.
        // a.rg-fa accepts abb alone and so differs; the two refused entries are the link out and
        // the pipe.
        QCOMPARE(files, (QStringList{"a.rg-fa", "b.re", "c.jff", "k.re", "l.re", "p.rg-fa"}));
        QCOMPARE(verdicts,
                 (QStringList{"differs", "equal", "equal", "equal", "refused", "refused"}));
        QVERIFY(r.out.contains(QLatin1String("link out of the folder")));
        QVERIFY(r.out.contains(QLatin1String("not a regular file")));
        QCOMPARE(r.exitCode, 1);
    }

    void jsonObject() {
        const QString wide = file(QStringLiteral("wide.re"), "(a|b)*bb");
        const QString broken = file(QStringLiteral("broken.re"), "(ab");
        // --length 4 limits the comparison to the lengths 0 to 4, so the score is a mean of five
        // values and not of the eleven used by default.
        const Run r = run({"grade", key(), wide, broken, "--json", "--length", "4"});
        QCOMPARE(r.exitCode, 1);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o.keys(), (QStringList{"key", "length", "submissions"}));
        QCOMPARE(o[QLatin1String("length")].toInt(), 4);
        // QJsonObject sorts its keys, so the order in which the program wrote them can only be
        // seen in the text itself.
        QVERIFY(r.out.startsWith(QLatin1String("{\"key\":")));
        const QJsonArray rows = o[QLatin1String("submissions")].toArray();
        QCOMPARE(rows.size(), 2);
        const QJsonObject first = rows[0].toObject();
        QCOMPARE(first[QLatin1String("file")].toString(), wide);
        QCOMPARE(first[QLatin1String("verdict")].toString(), QStringLiteral("differs"));
        // a(0..4) = 1, 1, 0, 1/2, 1/2: 3/5.
        QCOMPARE(first[QLatin1String("score")].toInt(), 60);
        QCOMPARE(first[QLatin1String("extra")].toArray(), (QJsonArray{"bb", "bbb", "abbb"}));
        QCOMPARE(first[QLatin1String("missing")].toArray(), QJsonArray());
        const QJsonObject second = rows[1].toObject();
        QCOMPARE(second[QLatin1String("verdict")].toString(), QStringLiteral("refused"));
        // isNull is true for a null that is present and false for a key that is absent, so a
        // refused row must carry a score of null and not leave it out.
        QVERIFY(second[QLatin1String("score")].isNull());
        QVERIFY(second[QLatin1String("feedback")].toString().contains(QLatin1String("(")));
    }

    // Read back by a CSV parser: the byte-order mark, the header, a name holding a comma and a
    // quote, the Cyrillic of the Russian feedback, a name a spreadsheet would take for a formula.
    void csvReadsBack() {
        // An empty file holds no expression, so this submission is refused; what matters is its
        // name, which needs quoting in CSV.
        const QString odd = file(QStringLiteral("Иванов, \"A\".re"), "");
        const QString formula = file(QStringLiteral("=1+1.re"), "(a|b)*abb");
        const QString empty = file(QStringLiteral("eps.re"), "ε|(a|b)*abb");
        // The bytes as written: a UTF-8 decoder would drop the mark.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LANGUAGE picks the Russian texts. LC_ALL and LC_MESSAGES are removed so that settings of
        // the machine running the tests do not take part in the choice.
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ru"));
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        process.setProcessEnvironment(environment);
        // The files are passed by bare name from inside the folder. With a full path the cell
        // would begin with a slash, and the name beginning with "=" would never stand at the start
        // of a cell.
        process.setWorkingDirectory(m_dir.path());
        const auto name = [](const QString &path) { return QFileInfo(path).fileName(); };
        process.start(QStringLiteral(RGFA_CLI),
                      {QStringLiteral("grade"), name(key()), name(odd), name(formula), name(empty),
                       QStringLiteral("--csv")});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        const QByteArray bytes = process.readAllStandardOutput();
        // The three bytes are the UTF-8 byte-order mark. They are cut off before parsing, or they
        // would become part of the first header field.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(bytes.mid(3)));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0],
                 (QStringList{"file", "verdict", "score", "extra", "missing", "feedback"}));
        QCOMPARE(rows[1][0], name(odd));
        QCOMPARE(rows[1][1], QStringLiteral("refused"));
        // The score of a refused submission is an empty cell in CSV, where the tab-separated form
        // has "-".
        QCOMPARE(rows[1][2], QString());
        // An apostrophe is put before a name beginning with "=", so that a spreadsheet shows it as
        // text and does not compute it.
        QCOMPARE(rows[2][0], u'\'' + name(formula));
        QCOMPARE(rows[2][1], QStringLiteral("equal"));
        // The submission adds only the empty word, written "#" in the list of words. Length 0
        // counts 0 and the lengths 1 to 10 count 1 each: 10/11 is 90.9, cut to 90.
        QCOMPARE(rows[3].mid(1, 4), (QStringList{"differs", "90", "#", ""}));
        QCOMPARE(rows[3][5], QStringLiteral("Язык шире нужного: принимается «ε»."));
    }

    void exitStatus_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("status");
        QTest::newRow("every submission equal") << QStringList{"same.re"} << 0;
        QTest::newRow("one differs") << QStringList{"same.re", "wide.re"} << 1;
        QTest::newRow("one refused") << QStringList{"same.re", "broken.re"} << 1;
        QTest::newRow("a submission that is not there") << QStringList{"nowhere.re"} << 1;
        // "--key-broken" is a mark for the test function below and is not passed to the program.
        QTest::newRow("bad key") << QStringList{"--key-broken"} << 2;
        QTest::newRow("length past its bound") << QStringList{"same.re", "--length", "26"} << 2;
        QTest::newRow("json and csv") << QStringList{"same.re", "--json", "--csv"} << 2;
        QTest::newRow("no submission") << QStringList{} << 2;
    }
    // Status 0 means that all submissions are equal to the key, 1 that at least one differs, is
    // refused or is not there, and 2 that the run could not start: a key that cannot be read as a
    // grammar or expression, options that clash or are out of range, or no submission.
    void exitStatus() {
        QFETCH(QStringList, extra);
        QFETCH(int, status);
        file(QStringLiteral("same.re"), "(a|b)*abb");
        file(QStringLiteral("wide.re"), "(a|b)*bb");
        file(QStringLiteral("broken.re"), "(ab");
        QStringList arguments{"grade", key()};
        if (extra.contains(QLatin1String("--key-broken"))) {
            // The broken expression takes the place of the key and the submission is a good one,
            // so the status can only come from the key.
            arguments = QStringList{"grade", m_dir.filePath(QStringLiteral("broken.re")),
                                    m_dir.filePath(QStringLiteral("same.re"))};
        } else {
            for (const QString &a : extra)
                arguments << (a.endsWith(QLatin1String(".re")) ? m_dir.filePath(a) : a);
        }
        const Run r = run(arguments);
        QVERIFY2(r.exitCode == status, qPrintable(r.out + r.err));
    }

    // Five hundred submissions in one run, on every core, each in its row in order.
    void manySubmissions() {
        const QString folder = m_dir.filePath(QStringLiteral("many"));
        QVERIFY(QDir().mkpath(folder));
        // The number is padded to three digits, as in 007.re, so that name order is also number
        // order; unpadded, 10.re would come before 2.re. Files with an odd number also accept
        // words such as aab, which the key does not, so verdicts alternate and a row that got its
        // neighbour's result is noticed.
        for (int k = 0; k < 500; ++k)
            file(QStringLiteral("many/%1.re").arg(k, 3, 10, QChar(u'0')),
                 k % 2 == 0 ? "(a|b)*abb" : "(a|b)*a(a|b)b");
        const Run r = run({"grade", key(), folder});
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 500);
        for (int k = 0; k < 500; ++k) {
            // The tab after the name makes sure that the path ends there.
            QVERIFY(lines[k].startsWith(folder +
                                        QStringLiteral("/%1.re\t").arg(k, 3, 10, QChar(u'0'))));
            QCOMPARE(lines[k].section(u'\t', 1, 1),
                     k % 2 == 0 ? QStringLiteral("equal") : QStringLiteral("differs"));
        }
    }
};

// The guiless main makes a QCoreApplication, so the tests need no display. The class is declared
// in a source file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(GradeCommandTest)
#include "gradecommand_test.moc"
