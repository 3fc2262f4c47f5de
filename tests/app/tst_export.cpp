/*
 * Drives the window's export through Button5 and judges it by the files left in a temporary
 * folder. init gives each test a new folder and window and swaps the path question, the replace
 * question and the error report for lambdas, so no dialog opens. A test sets m_answer,
 * m_answerFilter and m_replace before the click, since the lambdas read them while it runs, and
 * afterwards looks at what they recorded and at the bytes on disk. Several tests also compare the
 * window's picture, log or state table from before and after, as an export must leave them alone.
 */
#include "unit1.h"
#include "windowtest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace rgfa;

namespace {

const QString Png = QStringLiteral("PNG (*.png)");
const QString Svg = QStringLiteral("SVG (*.svg)");
const QString Bmp = QStringLiteral("BMP (*.bmp)");
const QString Tikz = QStringLiteral("TikZ (*.tex)");
const QString Dot = QStringLiteral("Graphviz DOT (*.dot)");
const QString Jflap = QStringLiteral("JFLAP (*.jff)");

std::vector<std::string> stateCells(const StateTable &states) {
    std::vector<std::string> cells;
    for (int row = 0; row < states.rowCount(); ++row)
        for (int column = 0; column < states.columnCount(); ++column)
            cells.emplace_back(states.cell(column, row));
    return cells;
}

} // namespace

//! "Экспорт...": the file dialog is replaced by an answer the test gives.
class TestExport : public QObject {
    Q_OBJECT

private slots:
    // The folder comes first and abc.rg-fa is in it before the window is made, so the file list
    // holds it from the start and a test can pick row 0 without a refresh.
    void init() {
        m_dir = std::make_unique<FreshFolder>();
        QVERIFY(m_dir->entered());
        writeFile(QStringLiteral("files/abc.rg-fa"), "A->aB|bA\r\nB->aA|b\r\n");

        m_form = std::make_unique<TForm1>();
        // Qt Test runs every test function and data row on one TestExport object, so what the last
        // run recorded or answered has to be emptied here.
        m_errors.clear();
        m_asked.clear();
        m_answer.clear();
        m_answerFilter.clear();
        m_form->showError = [this](const QString &text) { m_errors << text; };
        // Takes the place of the file dialog. An empty m_answer is a cancelled dialog, which is
        // what a test gets unless it sets a path.
        m_form->askExportPath = [this](const QString &start, const QString &filters,
                                       QString *selectedFilter) {
            m_asked << start;
            m_filters = filters;
            // Taken before the next line overwrites it: on entry it holds the filter the window
            // offers, on return the one chosen.
            m_offeredFilter = *selectedFilter;
            *selectedFilter = m_answerFilter;
            return m_answer;
        };
        m_questions.clear();
        m_replace = false;
        m_form->askReplace = [this](const QString &question) {
            m_questions << question;
            return m_replace;
        };
        m_form->show();
        // The empty word is derived and its path drawn; a word of no terminals leaves the
        // picture plain.
        m_form->Edit4->setText(PlainWord);
    }

    void cleanup() {
        m_form.reset();
        m_dir.reset();
    }

    // The first six rows pair each extension with its own filter. The last three fix the naming
    // rule: a known extension in the name wins over the filter whatever its case, so out.SVG with
    // PNG stays an SVG; otherwise the filter's extension is appended, so out.v2 with DOT becomes
    // out.v2.dot and not out.dot.
    void writesEachFormatReadably_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::newRow("png") << "out.png" << Png << "out.png";
        QTest::newRow("svg") << "out.svg" << Svg << "out.svg";
        QTest::newRow("bmp") << "out.bmp" << Bmp << "out.bmp";
        QTest::newRow("tikz") << "out.tex" << Tikz << "out.tex";
        QTest::newRow("dot") << "out.dot" << Dot << "out.dot";
        QTest::newRow("jflap") << "out.jff" << Jflap << "out.jff";
        QTest::newRow("name without extension takes the filter's") << "out" << Tikz << "out.tex";
        QTest::newRow("extension chosen over the filter") << "out.SVG" << Png << "out.SVG";
        QTest::newRow("unknown extension takes the filter's") << "out.v2" << Dot << "out.v2.dot";
    }

    void writesEachFormatReadably() {
        QFETCH(QString, answer);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        m_answer = m_dir->filePath(answer);
        m_answerFilter = filter;
        // Log length and state table are noted before the click; the last two checks hold them
        // against the values after it, so an export that adds a log line or touches the automaton
        // fails.
        const int log = m_form->ListBox1->count();
        const std::vector<std::string> states = stateCells(m_form->automaton().stateTable);

        m_form->Button5->click();

        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        const QString path = m_dir->filePath(written);
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
        const QByteArray bytes = readFile(path);
        // Lowered so that out.SVG reaches the svg branch. suffix takes what follows the last dot,
        // so out.v2.dot gives dot.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp")) {
            const QImage image = QImage::fromData(bytes);
            QCOMPARE(image.size(), QSize(284, 284));
            // QImage comparison takes the pixel format into account, and a decoded file need not
            // have the window's, so both sides are brought to RGB32 first.
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                     m_form->Image1->bitmap().convertToFormat(QImage::Format_RGB32));
        } else if (suffix == QLatin1String("svg")) {
            // Reads the document to its end, because a fault near the close shows only then. Each
            // start tag adds 1 to elements; more than 5 rules out a root with hardly anything
            // drawn in it.
            QXmlStreamReader reader(bytes);
            int elements = 0;
            while (!reader.atEnd())
                elements += reader.readNext() == QXmlStreamReader::StartElement;
            QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
            QVERIFY(elements > 5);
            QVERIFY(bytes.contains("width=\"284\""));
        } else if (suffix == QLatin1String("tex")) {
            QVERIFY(bytes.contains("\\begin{tikzpicture}"));
            QVERIFY(bytes.contains("\\end{document}"));
        } else if (suffix == QLatin1String("jff")) {
            // The picture's automaton at its places: the grid's first slot is (35, 35).
            QVERIFY(bytes.contains("<type>fa</type>"));
            QVERIFY(bytes.contains("<x>35.0</x>"));
            QVERIFY(bytes.contains("<initial/>"));
            QVERIFY(bytes.contains("<final/>"));
        } else {
            QVERIFY(bytes.contains("digraph automaton {"));
            QVERIFY(bytes.endsWith("}\n"));
        }
        QCOMPARE(m_form->ListBox1->count(), log);
        QVERIFY(stateCells(m_form->automaton().stateTable) == states);
    }

    // m_answer is empty for the first two clicks, so both are cancelled and only their questions
    // count: with no file selected the name offered is automaton.png, with row 0 selected it is
    // abc.png.
    void startsInFilesWithTheSelectedBaseName() {
        const QString files = QDir(m_dir->path()).filePath(QStringLiteral("files"));
        m_form->Button5->click();
        m_form->FileListBox1->setCurrentRow(0);
        m_form->Button5->click();
        QCOMPARE(m_asked, (QStringList{files + QStringLiteral("/automaton.png"),
                                       files + QStringLiteral("/abc.png")}));
        // Both cancelled dialogs handed back an empty filter, yet PNG is still offered: a
        // cancelled choice is not remembered.
        QCOMPARE(m_offeredFilter, Png);
        QCOMPARE(m_filters, QStringLiteral("PNG (*.png);;SVG (*.svg);;BMP (*.bmp);;TikZ (*.tex);;"
                                           "Graphviz DOT (*.dot);;JFLAP (*.jff)"));

        // The next export offers the format chosen last.
        m_answer = m_dir->filePath(QStringLiteral("abc.tex"));
        m_answerFilter = Tikz;
        // This click really writes abc.tex; the next one is cancelled and serves only to record
        // the offer. m_offeredFilter is caught on entry, so the Tikz still in m_answerFilter
        // cannot make the check pass.
        m_form->Button5->click();
        m_answer.clear();
        m_form->Button5->click();
        QCOMPARE(m_asked.last(), files + QStringLiteral("/abc.tex"));
        QCOMPARE(m_offeredFilter, Tikz);
    }

    void cancelWritesNothing() {
        m_form->Button5->click();
        QCOMPARE(m_asked.size(), 1);
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("files"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("abc.rg-fa")});
    }

    void failureIsOneSentenceNamingTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("bitmap") << "missing/out.png";
        QTest::newRow("svg") << "missing/out.svg";
        QTest::newRow("tikz") << "missing/out.tex";
    }

    void failureIsOneSentenceNamingTheFile() {
        QFETCH(QString, name);
        m_answer = m_dir->filePath(name);
        // PNG is given even for the .svg and .tex rows: the name's extension decides the format.
        m_answerFilter = Png;
        m_form->Button5->click();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(
            m_errors[0].startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(m_answer)),
            qPrintable(m_errors[0]));
        QVERIFY(!QFile::exists(m_answer));
    }

    // Neither a derived word's path nor a refused word's run up to its stop goes into the file.
    void bitmapLeavesOutTheWordsPathAndTheWindowKeepsIt_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("derived word") << "a";
        QTest::newRow("refused word") << "ba";
    }
    void bitmapLeavesOutTheWordsPathAndTheWindowKeepsIt() {
        QFETCH(QString, word);
        // Taken while PlainWord from init is still the word, so this is the picture without a
        // path. copy makes it independent of later drawing.
        const QImage plain = m_form->Image1->bitmap().copy();
        m_form->Edit4->setText(word);
        QVERIFY(m_form->session().hasPath());
        const QImage withPath = m_form->Image1->bitmap().copy();
        // Without this check the export could match plain simply because no path had been drawn.
        QVERIFY(withPath != plain);

        m_answer = m_dir->filePath(QStringLiteral("out.png"));
        m_answerFilter = Png;
        m_form->Button5->click();

        QVERIFY(m_errors.isEmpty());
        QCOMPARE(QImage(m_answer).convertToFormat(QImage::Format_RGB32),
                 plain.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(m_form->Image1->bitmap(), withPath);
    }

    // Zoomed in, the picture is written at the zoom, drawn again at that size without the
    // word's path; the picture itself keeps its path and its size.
    void zoomedInTheExportIsDrawnAtTheZoom_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::newRow("png") << "out.png" << Png;
        QTest::newRow("bmp") << "out.bmp" << Bmp;
        QTest::newRow("svg") << "out.svg" << Svg;
    }

    void zoomedInTheExportIsDrawnAtTheZoom() {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        const QImage plainAtThree = m_form->session().drawnAt(3);
        m_form->Edit4->setText(QStringLiteral("a"));
        QVERIFY(m_form->session().hasPath());
        const QImage withPath = m_form->Image1->bitmap().copy();
        m_form->zoomTo(300);
        m_answer = m_dir->filePath(name);
        m_answerFilter = filter;
        m_form->Button5->click();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        const QByteArray bytes = readFile(m_answer);
        if (filter == Svg) {
            // At 300 % the width is 3 * 284 = 852, while viewBox stays in the picture's own 284
            // units, so the drawing is scaled and its coordinates are unchanged.
            QVERIFY(bytes.contains("width=\"852\""));
            QVERIFY(bytes.contains("viewBox=\"0 0 284 284\""));
        } else {
            QCOMPARE(QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32),
                     plainAtThree.convertToFormat(QImage::Format_RGB32));
        }
        QCOMPARE(m_form->Image1->bitmap(), withPath);
    }

    // The window's .jff is the grammar's automaton, not the picture's edges (A->abA once lost
    // its loop on ab), and an imported grammar's letters are written as the file's symbols.
    void jflapKeepsTheLanguageAndTheImportsSymbols() {
        // The one grammar of "files" besides abc.rg-fa, listed first.
        writeFile(QStringLiteral("files/a-bits.rg-fa"), "A->abA|b\r\n");
        // The layout lies beside the grammar under the same name plus .layout. It places A at (50,
        // 60) and maps letter a to symbol 0 and b to 1, which the checks on the .jff below rely
        // on.
        writeFile(QStringLiteral("files/a-bits.rg-fa.layout"),
                  "RG-FA layout 1\nsize 284 284\nstates 2\nA 50 60\n# 150 60\nsymbols 2\n"
                  "a 0\nb 1\n");
        m_form->refreshFileList();
        const auto items =
            m_form->FileListBox1->findItems(QStringLiteral("a-bits.rg-fa"), Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        m_form->FileListBox1->setCurrentItem(items.first());
        QTRY_COMPARE(m_form->Memo1->toPlainText(), QStringLiteral("A->abA|b\n"));
        m_answer = m_dir->filePath(QStringLiteral("bits.jff"));
        m_answerFilter = Jflap;
        m_form->Button5->click();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        const QByteArray jff = readFile(m_answer);
        // A->abA is a loop on state 0 reading ab, written as 01 by the symbols above; A->b gives
        // the single 1 checked next. Tabs and line breaks are part of the match, so a change of
        // the writer's indentation fails here too.
        QVERIFY2(jff.contains("<from>0</from>\n\t\t\t<to>0</to>\n\t\t\t<read>01</read>"),
                 jff.constData());
        QVERIFY2(jff.contains("<read>1</read>"), jff.constData());
        QVERIFY2(jff.contains("<x>50.0</x>"), jff.constData());
        QVERIFY2(!jff.contains("<read>a"), jff.constData());
    }

    // Drags the state in the grid's first slot, (35, 35), to (200, 150). The export divides by 40
    // and turns y over, as TikZ counts it upwards: 200 / 40 = 5 and -150 / 40 = -3.75.
    void tikzHasTheDraggedPositions() {
        m_form->Image1MouseDown(35, 35);
        m_form->Image1MouseMove(200, 150);
        m_form->Image1MouseUp(200, 150);
        m_answer = m_dir->filePath(QStringLiteral("out.tex"));
        m_answerFilter = Tikz;
        m_form->Button5->click();
        const QByteArray tex = readFile(m_answer);
        QVERIFY2(tex.contains("(s0) at (5, -3.75) {A};"), tex.constData());
    }

    // An export into "files" is written as saves are, never through a link; elsewhere the
    // question before replacing names the file and a link's target.
    void replacingIsAskedAndConfined_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("written");
        // The rows are built before init has made the folder, so the path of the link's target is
        // not known yet. The test swaps VICTIM for it.
        const QString victim = QStringLiteral("VICTIM");
        // An empty question means none may be asked: below files a link is refused outright, even
        // though the answer would have been to replace.
        QTest::newRow("link in files, replace")
            << "files/abc.png" << true << true << "" << true << false;
        QTest::newRow("link in a folder below files, replace")
            << "files/sub/abc.png" << true << true << "" << true << false;
        QTest::newRow("link elsewhere, keep")
            << "out/abc.png" << true << false << "abc.png — ссылка на " + victim + ". Заменить "
            << false << false;
        QTest::newRow("link elsewhere, replace")
            << "out/abc.png" << true << true << "abc.png — ссылка на " + victim + ". Заменить "
            << false << true;
        QTest::newRow("file in files, keep")
            << "files/abc.png" << false << false << "abc.png уже существует. Заменить?" << false
            << false;
        QTest::newRow("file in files, replace")
            << "files/abc.png" << false << true << "abc.png уже существует. Заменить?" << false
            << true;
        QTest::newRow("file elsewhere, keep")
            << "out/abc.png" << false << false << "abc.png уже существует. Заменить?" << false
            << false;
    }

    void replacingIsAskedAndConfined() {
        QFETCH(QString, answer);
        QFETCH(bool, link);
        QFETCH(bool, replace);
        QFETCH(QString, question);
        QFETCH(bool, refused);
        QFETCH(bool, written);
        const QString victim = m_dir->filePath(QStringLiteral("victim.txt"));
        writeFile(victim, "keep me");
        const QString path = m_dir->filePath(answer);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (link)
            QVERIFY(QFile::link(victim, path));
        else
            writeFile(path, "old");
        // Writing through a link changes its target, so the target is the file whose bytes tell
        // whether anything was written.
        const QString kept = link ? victim : path;
        const QByteArray before = readFile(kept);
        m_answer = path;
        m_answerFilter = Png;
        m_replace = replace;
        m_form->Button5->click();
        QCOMPARE(m_questions.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty()) {
            question.replace(QStringLiteral("VICTIM"), QDir::toNativeSeparators(victim));
            QVERIFY2(m_questions.first().startsWith(question), qPrintable(m_questions.first()));
        }
        QCOMPARE(m_errors.size(), refused ? 1 : 0);
        if (refused)
            QVERIFY2(m_errors.first().contains(QFileInfo(path).fileName()),
                     qPrintable(m_errors.first()));
        // Neither "keep me" nor "old" decodes as an image, so a null image means no export reached
        // the file and a valid one means it did.
        const QImage image = QImage::fromData(readFile(kept));
        QCOMPARE(!image.isNull(), written);
        if (!written)
            QCOMPARE(readFile(kept), before);
        // After a replace agreed to elsewhere, the image is in the target and the link is still a
        // link.
        QVERIFY(QFileInfo(path).isSymLink() == link);
    }

private:
    QStringList m_questions;
    bool m_replace = false;
    // Declared before m_form, so that the window is destroyed first here too, as in cleanup.
    std::unique_ptr<FreshFolder> m_dir;
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
    QStringList m_asked;
    QString m_filters;
    QString m_offeredFilter;
    QString m_answer;
    QString m_answerFilter;
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
