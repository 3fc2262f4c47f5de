/*
 * Drives the main window and the generation dialog through their own widgets, then compares the
 * files on disk, the file list, the log and the reported errors with what is expected. Relative
 * paths start at the working folder that init() sets up, and "files" inside it is where the
 * grammars are kept. The two windows share one error list, so a test can ask for no message or for
 * one exact message. The log, ListBox1, serves as a counter of redraw cycles: a test notes its
 * length, acts, and compares. Imports finish later, in the event loop, so those tests wait for
 * them, while a batch is checked as soon as its click handler returns.
 */
#include "statusline.h"
#include "translation.h"
#include "unit1.h"
#include "unit2.h"
#include "windowtest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

//! The file list, load, save, delete and export of the main window, and the generation dialog,
//! each in a fresh working folder.
class TestFiles : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function and again before each data row, so no test sees
    // files or windows left by another. The files are written before the window is made, and the
    // tests rely on finding them listed without asking for a refresh.
    void init() {
        m_dir = std::make_unique<FreshFolder>();
        QVERIFY(m_dir->entered());
        // Two entries are to be listed and three are not: a hidden file, a file with another
        // ending and a folder with the right ending. An entryList(QDir::Files) of "files" gives 3
        // at the start, a, b and notes.txt, because it leaves out the hidden file and the folder;
        // later tests compare with that 3.
        writeFile(QStringLiteral("files/b.rg-fa"), "B->b\r\n");
        writeFile(QStringLiteral("files/a.rg-fa"), "A->a|aB\r\nB->b\r\n");
        writeFile(QStringLiteral("files/.hidden.rg-fa"), "A->a");
        writeFile(QStringLiteral("files/notes.txt"), "x");
        QVERIFY(QDir().mkdir(QStringLiteral("files/folder.rg-fa")));
        // One TestFiles object runs all the tests, so messages of the previous one would otherwise
        // still be here.
        m_errors.clear();
        m_form = std::make_unique<TForm1>();
        // Messages are collected instead of shown, so a test can go on and read them.
        m_form->showError = [this](const QString &text) { m_errors << text; };
        m_form2 = std::make_unique<TForm2>(m_form.get());
        // A copy of the same function, so the dialog's messages land in m_errors too. It has to
        // follow the assignment above.
        m_form2->showError = m_form->showError;
        m_form->setForm2(m_form2.get());
        m_form->show();
    }

    // The dialog was given a pointer to the main window, so it goes first; the folder goes last,
    // when no window is left that works in it. QTest runs this after a failed test as well.
    void cleanup() {
        m_form2.reset();
        m_form.reset();
        m_dir.reset();
    }

    void listsPlainVisibleGrammarFilesSortedWithNoSelection() {
        QStringList names;
        for (int i = 0; i < m_form->FileListBox1->count(); ++i)
            names << m_form->FileListBox1->item(i)->text();
        // b.rg-fa was written before a.rg-fa, so this order comes from sorting and not from the
        // order of creation.
        QCOMPARE(names, (QStringList{QStringLiteral("a.rg-fa"), QStringLiteral("b.rg-fa")}));
        QVERIFY(m_form->FileListBox1->selectedItems().isEmpty());
    }

    // Save, export and delete in turn. With no row selected none of them may add to the log,
    // create a picture or remove a file.
    void commandsWithoutSelectionDoNothing() {
        const int log = m_form->ListBox1->count();
        m_form->Button2->click();
        m_form->Button4->click();
        m_form->N6->trigger();
        QCOMPARE(m_form->ListBox1->count(), log);
        QVERIFY(!QFile::exists(QStringLiteral("files/a.bmp")));
        QVERIFY(QFile::exists(QStringLiteral("files/a.rg-fa")));
    }

    void loadReplacesTheTextAndRedrawsTwiceWhenItDiffers() {
        const int log = m_form->ListBox1->count();
        // Making a row current is what loads the file; there is no separate open command.
        m_form->FileListBox1->setCurrentRow(0);
        // The CR LF pairs of the file become single line feeds in the editor.
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("A->a|aB\nB->b\n"));
        QCOMPARE(m_form->Edit1->text(), QStringLiteral("A,B"));
        // Two cycles are logged when the loaded text differs from the editor's, and one when it is
        // the same, hence log + 2 here and log + 3 after the second load.
        QCOMPARE(m_form->ListBox1->count(), log + 2);
        // The same text again: one cycle only.
        m_form->FileListBox1->setCurrentRow(-1);
        // Row 0 has to lose both its current state and its selection first: setting a row that is
        // already current signals no change, and nothing would be loaded.
        m_form->FileListBox1->clearSelection();
        m_form->FileListBox1->setCurrentRow(0);
        QCOMPARE(m_form->ListBox1->count(), log + 3);
    }

    void saveOfALoadedFileIsByteIdentical() {
        // The bytes are hard to carry through a text editor and back: 0x98, which Windows-1251
        // leaves undefined, a no-break space, a NUL, an empty line and a last line without an
        // ending.
        static const char bytes[] = "A->a\x98\xA0\x00z\r\n\xC0\xFF|#\r\n\r\nB->b";
        // The length is given because the data holds a NUL, at which a plain C string would end.
        // The 1 taken off is the terminator that the compiler adds to the literal.
        const QByteArray odd(bytes, sizeof bytes - 1);
        writeFile(QStringLiteral("files/a.rg-fa"), odd);
        m_form->FileListBox1->setCurrentRow(0);
        m_form->Button2->click();
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), odd);
    }

    // Notepad writes a byte-order mark: the file is read as UTF-8, not as "п»ї" and mojibake,
    // and the next save, in Windows-1251 as every grammar file, says so once.
    void byteOrderMarkIsReadAsUtf8AndSavedAsWindows1251() {
        // EF BB BF is the mark itself, and D0 A1 is the Cyrillic letter С, U+0421, in UTF-8. It
        // only looks like the Latin C, also in the expected text below.
        writeFile(QStringLiteral("files/a.rg-fa"), "\xEF\xBB\xBF\xD0\xA1->a|aB\r\nB->b\r\n");
        m_form->FileListBox1->setCurrentRow(0);
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("С->a|aB\nB->b\n"));
        QVERIFY2(m_form->StatusBar1->text().contains(QStringLiteral("прочитан как UTF-8")),
                 qPrintable(m_form->StatusBar1->text()));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — a.rg-fa"));
        m_form->Button2->click();
        QVERIFY(m_errors.isEmpty());
        // The three bytes of the mark are gone and the two-byte letter has become the single byte
        // D1, its code in Windows-1251.
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), QByteArray("\xD1->a|aB\r\nB->b\r\n"));
        QVERIFY2(m_form->StatusBar1->text().contains(QStringLiteral("в Windows-1251")),
                 qPrintable(m_form->StatusBar1->text()));
        // The second save finds the file already in Windows-1251, so the status line is back to
        // the plain message.
        m_form->Button2->click();
        QCOMPARE(m_form->StatusBar1->text(), QStringLiteral("Сохранено: files/a.rg-fa"));
    }

    void saveWritesTheEditorsTextWithCrLf() {
        // Row 1 is b.rg-fa, as the list is sorted by name.
        m_form->FileListBox1->setCurrentRow(1);
        m_form->Memo1->setPlainText(QStringLiteral("C->c\nD->d\n"));
        m_form->Button2->click();
        // Each line feed of the editor is written as CR LF, so the file keeps the line endings of
        // the other grammars.
        QCOMPARE(readFile(QStringLiteral("files/b.rg-fa")), QByteArray("C->c\r\nD->d\r\n"));
    }

    void failedSaveReportsAndKeepsTheFile() {
        m_form->FileListBox1->setCurrentRow(0);
        const QString before = m_form->Memo1->toPlainText();
        // The file has become a folder since it was listed: nothing can replace it.
        QVERIFY(QFile::remove(QStringLiteral("files/a.rg-fa")));
        QVERIFY(QDir().mkdir(QStringLiteral("files/a.rg-fa")));
        m_form->Memo1->setPlainText(QStringLiteral("X->x"));
        // Noted after the edit, so that only the save can change the count compared at the end.
        const int log = m_form->ListBox1->count();
        m_form->Button2->click();
        QCOMPARE(m_errors.size(), 1);
        // The file is no longer what was loaded: the save is refused before it is tried.
        QVERIFY2(m_errors[0].contains(QStringLiteral("changed on disk")), qPrintable(m_errors[0]));
        // The message gives the full path, though the file is addressed by a relative one.
        QVERIFY(m_errors[0].contains(
            QDir::current().absoluteFilePath(QStringLiteral("files/a.rg-fa"))));
        QVERIFY(QFileInfo(QStringLiteral("files/a.rg-fa")).isDir());
        // no redraw after a failed save
        QCOMPARE(m_form->ListBox1->count(), log);
    }

    void loadOfAFileThatVanishedReportsAndKeepsTheText() {
        QVERIFY(QFile::remove(QStringLiteral("files/b.rg-fa")));
        const QString before = m_form->Memo1->toPlainText();
        // No events are handled between the removal and this line, so the list still has its
        // second row and the load runs into the missing file.
        m_form->FileListBox1->setCurrentRow(1);
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].startsWith(QStringLiteral("Cannot open file \"")),
                 qPrintable(m_errors[0]));
        QCOMPARE(m_form->Memo1->toPlainText(), before);
    }

    void loadOfAHugeFileIsRefused() {
        QFile big(QStringLiteral("files/a.rg-fa"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // resize() gives the file its length, 17 * 1024 * 1024 = 17825792 bytes, without building
        // that much data in memory.
        QVERIFY(big.resize(qint64{17} * 1024 * 1024));
        big.close();
        const QString before = m_form->Memo1->toPlainText();
        m_form->FileListBox1->setCurrentRow(0);
        QCOMPARE(m_errors.size(), 1);
        // The refusal comes before the editor is touched, so the text that was there is not lost.
        QCOMPARE(m_form->Memo1->toPlainText(), before);
    }

    void deleteRemovesTheFileAndLeavesTheEditor() {
        m_form->FileListBox1->setCurrentRow(0);
        const QString text = m_form->Memo1->toPlainText();
        const int log = m_form->ListBox1->count();
        // Only the file and its row go. The text stays in the editor, nothing is redrawn, and the
        // next row does not become selected, so a second delete would have no target.
        m_form->N6->trigger();
        QVERIFY(!QFile::exists(QStringLiteral("files/a.rg-fa")));
        QCOMPARE(m_form->FileListBox1->count(), 1);
        QVERIFY(m_form->FileListBox1->selectedItems().isEmpty());
        QCOMPARE(m_form->Memo1->toPlainText(), text);
        QCOMPARE(m_form->ListBox1->count(), log);
    }

    void exportWritesABmpBesideTheGrammar() {
        m_form->FileListBox1->setCurrentRow(0);
        // Sets the width of the picture: the exported image is expected to be 314 wide, with the
        // height still 284.
        m_form->UpDown2->setValue(314);
        m_form->Edit4->setText(QStringLiteral("ab")); // its path shows in the window only
        // The point (20, 35) lies on the side of the square A. In the window it is not black while
        // the path is shown, and in the exported file it must be black, which proves that the path
        // was left out.
        QVERIFY(m_form->Image1->bitmap().pixelColor(20, 35) != Qt::black);
        m_form->Button4->click();
        QVERIFY(m_errors.isEmpty());
        const QImage image(QStringLiteral("files/a.bmp"));
        // The window still shows the path after the export, so leaving it out of the file did not
        // change the picture on the screen.
        QVERIFY(m_form->Image1->bitmap().pixelColor(20, 35) != Qt::black);
        QCOMPARE(image.size(), QSize(314, 284));
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(100, 2), qRgb(255, 255, 255));
        // the left side of the square A
        QCOMPARE(image.pixel(20, 35), qRgb(0, 0, 0));
    }

    // The counters' arrows stay where they are as their numbers grow to two and three digits:
    // they once moved right at 10, from under the mouse clicking them.
    void theCountersArrowsStayPutAsTheirNumbersGrow() {
        // Positions inside the dialog are meaningful only once it has been laid out, so it is
        // shown and waited for first.
        m_form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form2.get()));
        // Pending events are handled first, so that a new layout caused by a longer number has
        // taken effect before the position is read. The position is relative to the dialog, so
        // moving the dialog itself does not matter.
        const auto place = [this] {
            QCoreApplication::processEvents();
            return m_form2->UpDown3->mapTo(m_form2.get(), QPoint(0, 0));
        };
        const QPoint start = place();
        // 10 and 100 are the first numbers with two and three digits. The second round goes on
        // from 10 and does not start again.
        for (const int count : {10, 100}) {
            while (m_form2->UpDown3->position() < count)
                m_form2->UpDown3->stepUp();
            QCOMPARE(m_form2->Label7->text(), QString::number(count));
            QCOMPARE(place(), start);
            // Arrows that stay put are not enough: the label must also be wide enough to show its
            // whole number.
            QVERIFY(m_form2->Label7->width() >=
                    m_form2->Label7->fontMetrics().horizontalAdvance(m_form2->Label7->text()));
        }
    }

    void generatorWritesTheBatchAndRefillsTheList() {
        m_form2->Edit1->setText(QStringLiteral("test"));
        // The counters start at 1, so two steps give three files and the one step below gives two
        // nonterminals.
        for (int i = 0; i < 2; ++i)
            m_form2->UpDown3->stepUp();
        m_form2->UpDown1->stepUp(); // two nonterminals
        QCOMPARE(m_form2->Label7->text(), QStringLiteral("3"));
        QCOMPARE(m_form2->Label2->text(), QStringLiteral("2"));
        m_form2->Button1Click();
        QVERIFY(m_errors.isEmpty());
        for (int k = 1; k <= 3; ++k) {
            // The pattern asks for exactly two rules, A and then B, each ended by CR LF. What
            // follows an arrow is left open, as this batch has no seed and its text is not fixed.
            const QByteArray bytes = readFile(QStringLiteral("files/test (%1).rg-fa").arg(k));
            QVERIFY2(QRegularExpression(QStringLiteral(R"(^A->[^\r\n]*\r\nB->[^\r\n]*\r\n$)"))
                         .match(QString::fromLatin1(bytes))
                         .hasMatch(),
                     bytes.constData());
        }
        QCOMPARE(m_form2->ProgressBar1->value(), m_form2->ProgressBar1->maximum());
        // The two grammars from init() and the three new ones.
        QCOMPARE(m_form->FileListBox1->count(), 5);
        QVERIFY(m_form->FileListBox1->selectedItems().isEmpty());
        QVERIFY(m_form2->Memo1->toPlainText().startsWith(QStringLiteral("A->")));
    }

    // Two batches of one name at once mixed their files: a file another run wrote after the
    // batch was found free is kept, the batch stops there with a sentence, and what it wrote
    // before is listed.
    void generatorStopsAtAFileAnotherRunWrote() {
        // The real writer is kept by value before it is replaced. Calling the member from inside
        // the replacement would call the replacement again, without end.
        const auto write = m_form2->writeBatchFile;
        m_form2->writeBatchFile = [write](const QString &name, int number,
                                          const std::string &bytes) {
            // The foreign file appears just before the real writer is called for number 2, which
            // is after the batch has checked its names. The writer must therefore notice the file
            // itself when it creates its own.
            if (number == 2)
                writeFile(QStringLiteral("files/%1 (2).rg-fa").arg(name), "theirs");
            return write(name, number, bytes);
        };
        m_form2->Edit1->setText(QStringLiteral("test"));
        for (int i = 0; i < 2; ++i)
            m_form2->UpDown3->stepUp();
        m_form2->Button1Click();
        const QString clash = QFileInfo(QStringLiteral("files/test (2).rg-fa")).absoluteFilePath();
        // File 1 was written, file 2 was in the way and file 3 was not tried, so the sentence
        // counts 1 of 3.
        QCOMPARE(m_errors, QStringList{QStringLiteral("Cannot create file \"%1\". It already "
                                                      "exists. Записано файлов: 1 из 3.")
                                           .arg(clash)});
        m_errors.clear();
        QCOMPARE(readFile(QStringLiteral("files/test (2).rg-fa")), QByteArray("theirs"));
        QVERIFY(!QFileInfo::exists(QStringLiteral("files/test (3).rg-fa")));
        // The list may catch up only when events are handled, so its rows are waited for.
        QTRY_VERIFY(rowOf(*m_form, QStringLiteral("test (1).rg-fa")) >= 0);
        QTRY_VERIFY(rowOf(*m_form, QStringLiteral("test (2).rg-fa")) >= 0);
        // The two grammars from init(), the batch's first file and the other run's file.
        QCOMPARE(m_form->FileListBox1->count(), 4);
    }

    // Each row holds a batch name, whether the English translation is installed, and the complete
    // message expected, so a change of wording in either language shows up here.
    void generatorRefusesABadNameInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("reason");
        const QString parent = QStringLiteral("../escape");
        QTest::newRow("parent folder")
            << parent << false
            << QStringLiteral("Имя серии «../escape» содержит «..», а это вывело бы файлы из "
                              "папки «files», поэтому файлы не записаны.");
        QTest::newRow("parent folder, English")
            << parent << true
            << QStringLiteral("The batch name \"../escape\" holds \"..\", which would take the "
                              "files out of the folder \"files\", so no files were written.");
        // QTest calls this function before init(), so the current folder is not yet the fresh one.
        // That does no harm, as the path serves only as a name to refuse and the expected message
        // is built from the same string.
        const QString absolute = QDir::current().absoluteFilePath(QStringLiteral("abs"));
        QTest::newRow("absolute path")
            << absolute << false
            << QStringLiteral("Имя серии «%1» начинается с «/», а серия пишется только внутрь "
                              "папки «files», поэтому файлы не записаны.")
                   .arg(absolute);
        QTest::newRow("backslash, English")
            << QStringLiteral("..\\escape") << true
            << QStringLiteral("The batch name \"..\\escape\" holds a backslash (a subfolder of "
                              "\"files\" is named with \"/\"), so no files were written.");
        QTest::newRow("invisible character")
            << QStringLiteral("a\u202Eb") << false
            << QStringLiteral("Имя серии содержит невидимый или управляющий символ U+202E, "
                              "поэтому файлы не записаны.");
        QTest::newRow("invisible character, English")
            << QStringLiteral("a\u202Eb") << true
            << QStringLiteral("The batch name holds the invisible or control character U+202E, "
                              "so no files were written.");
        QTest::newRow("leading dot, English")
            << QStringLiteral(".x") << true
            << QStringLiteral("The batch name begins with a dot, which hides the files, so no "
                              "files were written.");
    }

    void generatorRefusesABadNameInTheInterfaceLanguage() {
        QFETCH(QString, name);
        QFETCH(bool, english);
        QFETCH(QString, reason);
        QTranslator translator;
        if (english)
            QVERIFY(installEnglish(translator));
        m_form2->Edit1->setText(name);
        m_form2->Button1Click();
        // Removed before the comparisons, because a failing QCOMPARE returns from the function at
        // once. For rows in Russian nothing was installed, and the call then has no effect.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(m_errors, QStringList{reason});
        // A file named "../escape" seen from "files" would land here, in the working folder, so
        // this folder is checked as well as "files".
        QCOMPARE(QDir().entryList(QDir::Files).size(), 0);
        QCOMPARE(QDir(QStringLiteral("files")).entryList(QDir::Files).size(), 3);
    }

    void generatorWithASeedWritesTheSameCleanSheetAndItsAnswersTwice() {
        m_form2->Edit2->setText(QStringLiteral("2026"));
        m_form2->ComboBox1->setCurrentIndex(1); // right-linear
        m_form2->CheckBox1->setChecked(true);
        m_form2->CheckBox2->setChecked(true);
        // Counting from 1, three steps give 4.
        for (int i = 0; i < 3; ++i)
            m_form2->UpDown1->stepUp(); // four nonterminals
        m_form2->UpDown2->stepUp();     // two terminals
        m_form2->UpDown3->stepUp();     // two files
        // The two batches differ in name only. With one seed their files must agree byte for byte,
        // so nothing in them may depend on the name or on an earlier run.
        for (const QString &name : {QStringLiteral("one"), QStringLiteral("two")}) {
            m_form2->Edit1->setText(name);
            m_form2->Button1Click();
        }
        QVERIFY(m_errors.isEmpty());
        // Label8 is where the dialog explains a refused seed or number of symbols; blank means
        // that neither was refused.
        QCOMPARE(m_form2->Label8->text(), QString());
        for (int k = 1; k <= 2; ++k) {
            for (const char *ending : {".rg-fa", ".answers.txt"}) {
                const QByteArray one =
                    readFile(QStringLiteral("files/one (%1)%2").arg(k).arg(ending));
                // Two empty results would be equal too, so there has to be something to compare.
                QVERIFY(!one.isEmpty());
                QCOMPARE(readFile(QStringLiteral("files/two (%1)%2").arg(k).arg(ending)), one);
            }
        }
        const QString grammar =
            QString::fromLatin1(readFile(QStringLiteral("files/one (1).rg-fa")));
        // Right-linear alone: no nonterminal before a terminal.
        QVERIFY2(!QRegularExpression(QStringLiteral("[|>][A-Z][a-z]")).match(grammar).hasMatch(),
                 qPrintable(grammar));
        QVERIFY(readFile(QStringLiteral("files/one (1).answers.txt")).startsWith("N: A,B,C,D\n"));
        // The two grammars from init() and two batches of two. The answers do not end in .rg-fa
        // and are not listed.
        QCOMPARE(m_form->FileListBox1->count(), 6);
    }

    // The quiz of the batch, beside it, read back by Qt's XML parser; a second batch of the same
    // name with a quiz is refused before any grammar is written, and the quiz is kept.
    void generatorWritesTheBatchAsAMoodleQuizOnlyWhereNoneIs() {
        m_form2->Edit2->setText(QStringLiteral("7"));
        m_form2->CheckBox1->setChecked(true);
        m_form2->CheckBox3->setChecked(true);
        m_form2->UpDown3->stepUp(); // two files
        m_form2->Edit1->setText(QStringLiteral("quiz"));
        m_form2->Button1Click();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        const QByteArray quiz = readFile(QStringLiteral("files/quiz.moodle.xml"));
        QXmlStreamReader xml(quiz);
        QStringList names;
        int pictures = 0;
        // A question's title is in a child of its name element, so the reader steps into that
        // child before taking the text. A file element holds a picture in Base64, which counts
        // only if it decodes as a PNG. Two files therefore give two names and two pictures.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("name")) {
                xml.readNextStartElement();
                names << xml.readElementText();
            }
            if (xml.isStartElement() && xml.name() == QLatin1String("file")) {
                const QImage picture = QImage::fromData(
                    QByteArray::fromBase64(xml.readElementText().toLatin1()), "PNG");
                pictures += picture.isNull() ? 0 : 1;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(names, (QStringList{"quiz (1)", "quiz (2)"}));
        QCOMPARE(pictures, 2);

        // With the grammars gone, the quiz is the only file of that name left, so the refusal can
        // come from nothing else.
        QVERIFY(QFile::remove(QStringLiteral("files/quiz (1).rg-fa")));
        QVERIFY(QFile::remove(QStringLiteral("files/quiz (2).rg-fa")));
        m_form2->Button1Click();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.constFirst().contains(QLatin1String("quiz.moodle.xml")),
                 qPrintable(m_errors.constFirst()));
        QVERIFY(!QFile::exists(QStringLiteral("files/quiz (1).rg-fa")));
        // Comparing the bytes shows that the quiz was neither replaced nor added to.
        QCOMPARE(readFile(QStringLiteral("files/quiz.moodle.xml")), quiz);
    }

    // The largest seed named in the message is 2^64 - 1. The last row asks for 27 nonterminals,
    // one more than there are letters from A to Z.
    void generatorRefusesAWrongSeedOrTooManySymbolsWritingNothing_data() {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<bool>("clean");
        QTest::addColumn<int>("nonterminals");
        QTest::addColumn<QString>("reason");
        QTest::newRow("seed with a letter")
            << QStringLiteral("12x") << false << 1
            << QStringLiteral("Зерно — целое число от 0 до 18446744073709551615.");
        QTest::newRow("negative seed")
            << QStringLiteral("-1") << false << 1
            << QStringLiteral("Зерно — целое число от 0 до 18446744073709551615.");
        QTest::newRow("clean past Z")
            << QString() << true << 27
            << QStringLiteral("Для выбранных правил не больше 26 символов каждого вида.");
    }

    void generatorRefusesAWrongSeedOrTooManySymbolsWritingNothing() {
        QFETCH(QString, seed);
        QFETCH(bool, clean);
        QFETCH(int, nonterminals);
        QFETCH(QString, reason);
        m_form2->Edit1->setText(QStringLiteral("sheet"));
        m_form2->Edit2->setText(seed);
        m_form2->CheckBox1->setChecked(clean);
        // The counter already stands at 1, so the loop takes one step fewer than the number
        // wanted: 26 steps for 27, and none for 1.
        for (int i = 1; i < nonterminals; ++i)
            m_form2->UpDown1->stepUp();
        m_form2->Button1Click();
        QCOMPARE(m_form2->Label8->text(), reason);
        // These refusals appear in the dialog's label and not as an error message, unlike those
        // for a bad name.
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(QDir(QStringLiteral("files")).entryList(QDir::Files).size(), 3);
    }

    void importReadsAJflapAutomatonIntoANewGrammarWithItsLayout() {
        writeFile(QStringLiteral("automaton.jff"),
                  "<?xml version=\"1.0\"?>\n<structure><type>fa</type><automaton>\n"
                  "<state id=\"0\" name=\"q0\"><x>50</x><y>60</y><initial/></state>\n"
                  "<state id=\"1\" name=\"q1\"><x>150</x><y>60</y><final/></state>\n"
                  "<transition><from>0</from><to>1</to><read>a</read></transition>\n"
                  "<transition><from>0</from><to>0</to><read>b</read></transition>\n"
                  "</automaton></structure>\n");
        // A grammar of that name is there already: the import takes the next free name.
        writeFile(QStringLiteral("files/automaton.rg-fa"), "A->a\r\n");
        // Stands in for the question to the user, which would otherwise wait for an answer.
        m_form->askImportPath = [](const QString &) {
            return QDir::current().absoluteFilePath(QStringLiteral("automaton.jff"));
        };
        m_form->ImportClick();
        // Read off the GUI thread: the handler returns at once, and the file is written when
        // the read ends (the import of a large file once held the window for 18 s).
        QVERIFY(m_form->importing());
        // No events have been handled since the click, so the end of the read cannot have been
        // acted on yet.
        QVERIFY(!QFileInfo::exists(QStringLiteral("files/automaton (2).rg-fa")));
        // QTRY_VERIFY keeps handling events while it waits, and that is what lets the import
        // finish.
        QTRY_VERIFY(!m_form->importing());
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        QCOMPARE(readFile(QStringLiteral("files/automaton.rg-fa")), QByteArray("A->a\r\n"));
        // q0 is the initial state and becomes A. Its step on a leads to q1, which is final and has
        // no steps of its own, giving the rule a; its loop on b gives bA.
        QCOMPARE(readFile(QStringLiteral("files/automaton (2).rg-fa")), QByteArray("A->a|bA\r\n"));
        // The coordinates are those of the .jff file. The final state has no letter of its own in
        // the grammar and stands in the layout as #.
        QCOMPARE(readFile(QStringLiteral("files/automaton (2).rg-fa.layout")),
                 QByteArray("RG-FA layout 1\nsize 284 284\nstates 2\nA 50 60\n# 150 60\n"));
        // The imported grammar is selected and loaded, under the name it was really given.
        const auto selected = m_form->FileListBox1->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->text(), QStringLiteral("automaton (2).rg-fa"));
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("A->a|bA\n"));
    }

    // A layout's name that is a link leading nowhere is taken all the same: the import once
    // stopped at it instead of choosing the next free name.
    void importPassesOverADanglingLayoutLink() {
        writeFile(QStringLiteral("dangling.jff"),
                  "<?xml version=\"1.0\"?>\n<structure><type>fa</type><automaton>\n"
                  "<state id=\"0\" name=\"q0\"><x>50</x><y>60</y><initial/></state>\n"
                  "<state id=\"1\" name=\"q1\"><x>150</x><y>60</y><final/></state>\n"
                  "<transition><from>0</from><to>1</to><read>a</read></transition>\n"
                  "</automaton></structure>\n");
        // QFileInfo::exists() follows a link and answers false for this one, so that test alone
        // would take the name for a free one.
        QVERIFY(QFile::link(QStringLiteral("nowhere/at-all"),
                            QStringLiteral("files/dangling.rg-fa.layout")));
        m_form->askImportPath = [](const QString &) {
            return QDir::current().absoluteFilePath(QStringLiteral("dangling.jff"));
        };
        m_form->ImportClick();
        QTRY_VERIFY(!m_form->importing());
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        // The grammar and its layout share one number. dangling.rg-fa was free, but its layout's
        // name was not, so both move on to (2).
        QVERIFY(!QFileInfo::exists(QStringLiteral("files/dangling.rg-fa")));
        QCOMPARE(readFile(QStringLiteral("files/dangling (2).rg-fa")), QByteArray("A->a\r\n"));
        QVERIFY(QFileInfo(QStringLiteral("files/dangling (2).rg-fa.layout")).isFile());
        // The link is unchanged. Its relative target is resolved from the folder the link is in,
        // which is why "files" appears in the path.
        QCOMPARE(QFileInfo(QStringLiteral("files/dangling.rg-fa.layout")).symLinkTarget(),
                 QDir::current().absoluteFilePath(QStringLiteral("files/nowhere/at-all")));
    }

    void importOfAFileWithoutAnInitialStateSaysSoAndWritesNothing() {
        writeFile(QStringLiteral("broken.jff"),
                  "<structure>\n<type>fa</type>\n<state id=\"0\"><final/></state>\n"
                  "</structure>\n");
        m_form->askImportPath = [](const QString &) {
            return QDir::current().absoluteFilePath(QStringLiteral("broken.jff"));
        };
        const QStringList before = QDir(QStringLiteral("files")).entryList(QDir::AllEntries);
        // Started through the menu action this time, where the other imports call the handler
        // directly.
        m_form->ImportAction->trigger();
        // The file is read in the background, so the message arrives some time after the trigger.
        QTRY_COMPARE(m_errors.size(), 1);
        // Only the end is compared, as the message has the path of the fresh folder before it.
        QVERIFY2(m_errors.first().endsWith(
                     QStringLiteral("broken.jff», строка 1: у автомата нет начального "
                                    "состояния; ничего не записано.")),
                 qPrintable(m_errors.first()));
        QCOMPARE(QDir(QStringLiteral("files")).entryList(QDir::AllEntries), before);
    }

    // The name field is left as the dialog opens with it. An empty name is passed over without a
    // message, whereas a bad one is reported.
    void generatorWithAnEmptyNameDoesNothing() {
        m_form2->Button1Click();
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(QDir(QStringLiteral("files")).entryList(QDir::Files).size(), 3);
    }

    void cancelClosesTheDialog() {
        m_form2->show();
        QVERIFY(m_form2->isVisible());
        m_form2->Button2->click();
        QVERIFY(!m_form2->isVisible());
        // Shown again so that Escape has an open dialog to close; it also shows that a cancelled
        // dialog can be reopened.
        m_form2->show();
        QTest::keyClick(m_form2.get(), Qt::Key_Escape);
        QVERIFY(!m_form2->isVisible());
    }

private:
    // Members are destroyed in the reverse of this order, so the dialog would go before the main
    // window and the folder after both, as in cleanup().
    std::unique_ptr<FreshFolder> m_dir;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TForm2> m_form2;
    QStringList m_errors;
};

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
