/*
 * Drives a real window through clicks, keys and actions, and checks that its text, title, list
 * selection and saved bytes all speak of the same file. Each test gets a new folder, a set of
 * small grammar files and a window from init, and cleanup takes them away. The window's dialogs
 * are replaced by callbacks that log what was asked and answer from m_answer and m_answerPath, so
 * a test sets the answers first, acts, then compares the logs. A test with a twin ending in _data
 * runs once for each row that twin adds.
 */
#include "editortext.h"
#include "filestore.h"
#include "statusline.h"
#include "unit1.h"
#include "windowtest.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <memory>

using namespace rgfa;

namespace {

// Reads the rows afresh on each call, so it can stand inside QTRY_VERIFY, which evaluates its
// expression again until the list has caught up with the folder.
QStringList listed(const TForm1 &form) {
    QStringList names;
    for (int i = 0; i < form.FileListBox1->count(); ++i)
        names << form.FileListBox1->item(i)->text();
    return names;
}

// Each file's text starts with a head no other file has, and typing only adds letters at the
// end, so a text's head tells whose it is.
const QStringList Names = {QStringLiteral("x.rg-fa"), QStringLiteral("y.rg-fa"),
                           QStringLiteral("z.rg-fa")};
// Runs parallel to Names by index: Heads[1], "Y->y", opens y.rg-fa. Both lists need the same
// length and order, since init and the random walk use one index for both.
const QStringList Heads = {QStringLiteral("X->x"), QStringLiteral("Y->y"), QStringLiteral("Z->z")};

} // namespace

//! Which file the editor's text belongs to: across loads, Ctrl+Z and Ctrl+Shift+Z, saves,
//! deletes and closing; Ctrl+N, Ctrl+O and the list that follows the folder.
class TestHistory : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, and skips the test itself if
    // a QVERIFY here fails. The files are written before the window is built, so the tests can
    // click on them at once, without waiting for the list to notice them.
    void init() {
        m_dir = std::make_unique<FreshFolder>();
        QVERIFY(m_dir->entered());
        QVERIFY(useOwnTrash());
        // The three files differ in their heads alone: x.rg-fa holds "X->x|xA" and a line break, 9
        // bytes in all. Line breaks are CRLF on disk and a single "\n" in the editor, which is why
        // expected editor texts and expected file bytes differ below.
        for (qsizetype i = 0; i < Names.size(); ++i)
            writeFile(QStringLiteral("files/") + Names[i], Heads[i].toLatin1() + "|xA\r\n");
        writeFile(QStringLiteral("files/ab-star.rg-fa"), "S->aA|#\r\nA->bS\r\n");
        writeFile(QStringLiteral("files/default.rg-fa"), "A->#|a|aB|bC\r\nB->aE\r\n");
        m_form = std::make_unique<TForm1>();
        // From here on the window's questions go to callbacks. A modal dialog would wait for a
        // user and hold up the run.
        m_form->showError = [this](const QString &text) { m_errors << text; };
        // The logged start path shows what name the dialog would offer. An empty m_answerPath
        // plays a dialog that was cancelled.
        m_form->askSavePath = [this](const QString &start, const QString &) {
            m_asked << start;
            return m_answerPath;
        };
        // Both kinds of question go into m_questions, so a test that compares this list also
        // notices a question of the other kind.
        m_form->askUnsavedChanges = [this](const QString &question) {
            m_questions << question;
            return m_answer;
        };
        // This question has two outcomes only: Discard leaves the changes behind, and any other
        // value of m_answer keeps the window open.
        m_form->askLeaveUnsaved = [this](const QString &question) {
            m_questions << question;
            return m_answer == QMessageBox::Discard;
        };
        // Key events and focus need a window that is really on screen, so the set-up waits for it
        // to be exposed before a test types.
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // One TestHistory object serves all tests and rows, so whatever is not cleared here would leak
    // into the next one. The window goes before the folder it works in.
    void cleanup() {
        m_form.reset();
        m_dir.reset();
        m_errors.clear();
        m_asked.clear();
        m_questions.clear();
        m_answerPath.clear();
        m_answer = QMessageBox::Cancel;
    }

    // The sequence that put default's text under ab-star's name, then Ctrl+S wrote it there.
    void undoingALoadBringsBackTheFileItReplaced() {
        // The undo history grows to three steps: the typed "b", the load of default, the second
        // load of ab-star. One Ctrl+Z therefore lands on default's text and a second one on
        // ab-star's text with the "b". These bytes are the yardstick for a save that must not
        // touch this file.
        const QByteArray abStar = readFile(QStringLiteral("files/ab-star.rg-fa"));
        click(QStringLiteral("ab-star.rg-fa"));
        typeAtEnd(QStringLiteral("b"));
        const QString edited = m_form->editorText();
        click(QStringLiteral("default.rg-fa"));
        QCOMPARE(m_form->StatusBar1->text(),
                 QStringLiteral("Несохранённые изменения ab-star.rg-fa: Ctrl+Z вернёт их"));
        // The "b" was never saved, so this load brings ab-star's text as it is on disk. That makes
        // the edited text reachable through the history alone.
        click(QStringLiteral("ab-star.rg-fa"));
        undo();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — default.rg-fa"));
        QCOMPARE(selectedName(*m_form), QStringLiteral("default.rg-fa"));
        QCOMPARE(m_form->editorText(), QStringLiteral("A->#|a|aB|bC\nB->aE\n"));
        // The editor shows default's text now, though ab-star was the last file clicked. A save
        // that went by the last click would overwrite ab-star, which the next line rules out.
        save();
        QCOMPARE(readFile(QStringLiteral("files/ab-star.rg-fa")), abStar);
        undo();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — ab-star.rg-fa*"));
        QCOMPARE(selectedName(*m_form), QStringLiteral("ab-star.rg-fa"));
        QCOMPARE(m_form->editorText(), edited);
        // Redo has to move the name along with the text, just as undo does. The undo after it
        // returns to the edited ab-star, so the save that follows writes the "b" into that file
        // and leaves default's bytes alone.
        redo();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — default.rg-fa"));
        undo();
        save();
        QCOMPARE(readFile(QStringLiteral("files/ab-star.rg-fa")),
                 QByteArray("S->aA|#\r\nA->bS\r\nb"));
        QCOMPARE(readFile(QStringLiteral("files/default.rg-fa")),
                 QByteArray("A->#|a|aB|bC\r\nB->aE\r\n"));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // The probe's path: a line typed into x, then a click on y. The status line says how to get
    // x's text back, in either language; Ctrl+Z brings it back under x's own name, and Ctrl+S
    // writes it into x, never into y.
    void clickAwayFromAnEditedFileThenUndoAndSave_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("status");
        QTest::newRow("Russian") << false << "Несохранённые изменения x.rg-fa: Ctrl+Z вернёт их";
        QTest::newRow("English") << true << "Unsaved changes to x.rg-fa: Ctrl+Z brings them back";
    }
    void clickAwayFromAnEditedFileThenUndoAndSave() {
        QFETCH(bool, english);
        QFETCH(QString, status);
        QTranslator translator;
        if (english)
            QVERIFY(installEnglish(translator));
        const QByteArray y = readFile(QStringLiteral("files/y.rg-fa"));
        click(QStringLiteral("x.rg-fa"));
        m_form->Memo1->setFocus();
        m_form->Memo1->moveCursor(QTextCursor::End);
        // The loaded text already ends in a line break, so Enter at the end adds an empty line
        // before "Q->q". The saved file thus holds "\r\n\r\n" between "X->x|xA" and "Q->q".
        QTest::keyClick(m_form->Memo1, Qt::Key_Return);
        typeText(m_form->Memo1, QStringLiteral("Q->q"));
        const QString edited = m_form->editorText();
        click(QStringLiteral("y.rg-fa"));
        // The text is copied while the translator is still installed. Removing a translator tells
        // the open windows that the language has changed, and the steps that follow should run
        // without it in both rows.
        const QString shown = m_form->StatusBar1->text();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(shown, status);
        // The click loads y at once and asks nothing; x's edit lives on in the undo history, as
        // the status line has just said.
        QCOMPARE(m_form->editorText(), QStringLiteral("Y->y|xA\n"));
        undo();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — x.rg-fa*"));
        QCOMPARE(selectedName(*m_form), QStringLiteral("x.rg-fa"));
        QCOMPARE(m_form->editorText(), edited);
        save();
        QCOMPARE(readFile(QStringLiteral("files/x.rg-fa")), QByteArray("X->x|xA\r\n\r\nQ->q"));
        QCOMPARE(readFile(QStringLiteral("files/y.rg-fa")), y);
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // The probe's other path: an open file edited, then deleted with the Del key in the list.
    // The title keeps the "*" of a text without a file, and closing asks before the edits go.
    void deleteKeyOnAnEditedOpenFileKeepsItsTextAsked() {
        // The edit comes before the deletion, so after Del the editor holds a text that exists
        // nowhere on disk. Losing the file must cost the title its name but keep the "*", and the
        // text must stay as typed.
        click(QStringLiteral("x.rg-fa"));
        typeAtEnd(QStringLiteral("Q"));
        const QString edited = m_form->editorText();
        m_form->FileListBox1->setFocus();
        QTest::keyClick(m_form->FileListBox1, Qt::Key_Delete);
        QVERIFY(!QFile::exists(QStringLiteral("files/x.rg-fa")));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA*"));
        QCOMPARE(m_form->editorText(), edited);
        // With Cancel, close() returns false and the window stays, so the text can be compared
        // once more after the question.
        m_answer = QMessageBox::Cancel;
        QVERIFY(!m_form->close());
        QCOMPARE(m_questions, QStringList{QStringLiteral(
                                  "Грамматика не сохранена ни в один файл. Сохранить её?")});
        QCOMPARE(m_form->editorText(), edited);
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // Undoing the load of a file given up by the editor's start text gives that text back
    // without a file, so Ctrl+S asks where to write it.
    void undoingTheFirstLoadGivesBackTheTypedGrammar() {
        typeAtEnd(QStringLiteral("D"));
        const QString typed = m_form->editorText();
        click(QStringLiteral("x.rg-fa"));
        QCOMPARE(m_form->StatusBar1->text(),
                 QStringLiteral("Несохранённый текст: Ctrl+Z вернёт его"));
        undo();
        QCOMPARE(m_form->editorText(), typed);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA*"));
        // No row may stay selected for a text without a file, or the list would point at x.rg-fa
        // while the editor holds something else.
        QCOMPARE(selectedName(*m_form), QString());
        // m_answerPath is empty here, which counts as a cancelled dialog. The one logged request
        // shows that Ctrl+S asked, and x.rg-fa keeps its bytes because it is no longer the target.
        save();
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(readFile(QStringLiteral("files/x.rg-fa")), QByteArray("X->x|xA\r\n"));
    }

    // A seeded walk over typing, clicks, Ctrl+Z, Ctrl+Shift+Z and Ctrl+S: the text under a
    // file's name and the text in each file are always that file's own.
    void randomWalkNeverMovesTextBetweenFiles_data() {
        QTest::addColumn<quint32>("seed");
        // A fixed seed makes QRandomGenerator give the same sequence on each run, so a failing row
        // can be repeated step by step. The seed is part of the row's name.
        for (const quint32 seed : {1u, 22u, 333u, 4444u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void randomWalkNeverMovesTextBetweenFiles() {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        QStringList steps;
        // After each step all three files and the window are checked, so a mix-up is reported at
        // the step that caused it and not at a later save.
        for (int step = 0; step < 150; ++step) {
            // bounded(5) gives 0 to 4, and 4 falls to the default branch, the save. Undo can go
            // back past the first load to the text without a file; a save there meets an empty
            // m_answerPath and counts as cancelled.
            switch (random.bounded(5)) {
            case 0: {
                // The letter is one of a, b and c and goes to the end of the text, so the head
                // that identifies the owner survives typing and saving.
                const QString letter(QChar(u'a' + char16_t(random.bounded(3))));
                typeAtEnd(letter);
                steps << QStringLiteral("type ") + letter;
                break;
            }
            case 1: {
                const QString name = Names[random.bounded(Names.size())];
                click(name);
                steps << QStringLiteral("click ") + name;
                break;
            }
            case 2:
                undo();
                steps << QStringLiteral("Ctrl+Z");
                break;
            case 3:
                redo();
                steps << QStringLiteral("Ctrl+Shift+Z");
                break;
            default:
                save();
                steps << QStringLiteral("Ctrl+S");
                break;
            }
            // The steps since the last click, and the editor's first line, say what went wrong.
            const QString where =
                steps.mid(std::max<qsizetype>(0, steps.size() - 12)).join(QStringLiteral(", ")) +
                QStringLiteral(" (step %1; editor: %2)")
                    .arg(step)
                    .arg(m_form->editorText().left(12));
            const QString title = m_form->windowTitle();
            // The bytes on disk are checked for each file, open or not, since a wrong save would
            // hit a file the title does not name. The editor's text is compared only with the head
            // of the file in the title.
            for (qsizetype i = 0; i < Names.size(); ++i) {
                QVERIFY2(
                    readFile(QStringLiteral("files/") + Names[i]).startsWith(Heads[i].toLatin1()),
                    qPrintable(Names[i] + QStringLiteral(" after ") + where));
                if (title.contains(Names[i]))
                    QVERIFY2(m_form->editorText().startsWith(Heads[i]),
                             qPrintable(title + QStringLiteral(" after ") + where));
            }
            // Title and list have to agree: no file name in the title means no selected row, and a
            // name in the title means the selected row is that file. The emptiness test in the
            // other branch is needed because contains() is true for an empty string.
            if (!title.contains(QStringLiteral(".rg-fa")))
                QVERIFY2(selectedName(*m_form).isEmpty(), qPrintable(where));
            else
                QVERIFY2(title.contains(selectedName(*m_form)) && !selectedName(*m_form).isEmpty(),
                         qPrintable(title + QStringLiteral(" after ") + where));
        }
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // Closing, and Ctrl+N, ask about any text that differs from what was loaded or saved,
    // or from the grammar the window started with; Save for a typed grammar is "Сохранить
    // как...", and its dialog offers a name no file has.
    void unsavedTextIsAskedAbout_data() {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("savePath");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("goesOn");
        // The buttons are stored as int because the "answer" column is int, and Qt Test requires
        // each streamed value to have its column's type.
        const int none = QMessageBox::NoButton;
        const int cancel = QMessageBox::Cancel;
        const int discard = QMessageBox::Discard;
        const int save = QMessageBox::Save;
        for (const bool closing : {true, false}) {
            // Starts a row and fills its first column, so the values streamed after the call begin
            // at "before". Each case thus exists twice, once for closing and once for Ctrl+N, with
            // the same expectations.
            const auto row = [closing](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", closing ? "close" : "Ctrl+N", name) << closing;
            };
            row("start text untouched") << "" << none << "" << false << true;
            row("start text typed on, cancel") << "type" << cancel << "" << true << false;
            row("start text typed on, discard") << "type" << discard << "" << true << true;
            row("start text typed on, save")
                << "type" << save << "files/mine.rg-fa" << true << true;
            // An empty save path stands for a cancelled save dialog. Choosing Save and then giving
            // up the dialog must stop the whole action, so goesOn is false although the answer was
            // not Cancel.
            row("start text typed on, save cancelled in the dialog")
                << "type" << save << "" << true << false;
            row("loaded file untouched") << "load" << none << "" << false << true;
            row("loaded file edited, cancel") << "load type" << cancel << "" << true << false;
            row("loaded file deleted after an edit, discard")
                << "load type delete" << discard << "" << true << true;
            // The deleted file's name is not used again for the save: the text counts as having no
            // file, so the dialog is asked for a path as it is for a typed grammar.
            row("loaded file deleted after an edit, save")
                << "load type delete" << save << "files/again.rg-fa" << true << true;
        }
    }

    void unsavedTextIsAskedAbout() {
        QFETCH(bool, closing);
        QFETCH(QString, before);
        QFETCH(int, answer);
        QFETCH(QString, savePath);
        QFETCH(bool, asked);
        QFETCH(bool, goesOn);
        // An empty "before" yields no words and so no actions, which leaves the window as it
        // started.
        for (const QString &action : before.split(u' ', Qt::SkipEmptyParts)) {
            if (action == QStringLiteral("load"))
                click(QStringLiteral("x.rg-fa"));
            else if (action == QStringLiteral("type"))
                typeAtEnd(QStringLiteral("Q"));
            else if (action == QStringLiteral("delete"))
                m_form->N6->trigger();
        }
        // Text and title are kept from before the question. They are what a cancelled action must
        // leave in place, and the text is also what Save must write and what undo must bring back
        // after Ctrl+N.
        const QString text = m_form->editorText();
        const QString title = m_form->windowTitle();
        m_answer = QMessageBox::StandardButton(answer);
        if (!savePath.isEmpty())
            m_answerPath = QDir::current().absoluteFilePath(savePath);
        bool wentOn = false;
        if (closing) {
            wentOn = m_form->close();
        } else {
            // trigger() bypasses the keyboard, so the key combination is checked on its own.
            QCOMPARE(m_form->NewAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
            m_form->NewAction->trigger();
            // trigger() returns nothing, so an emptied editor is taken as the sign that Ctrl+N
            // went ahead.
            wentOn = m_form->editorText().isEmpty();
        }
        QCOMPARE(wentOn, goesOn);
        QCOMPARE(m_questions.size(), asked ? 1 : 0);
        // The rows that answer Save all end with a text of no file, so the dialog must have been
        // asked exactly once. The offered name is plain grammar.rg-fa because init makes no file
        // of that name.
        if (answer == QMessageBox::Save) {
            // Save for a text of no file is "Сохранить как...", offering a name not taken.
            QCOMPARE(m_asked, QStringList{QDir::current().absoluteFilePath(
                                  QStringLiteral("files/grammar.rg-fa"))});
            if (!savePath.isEmpty())
                QCOMPARE(readFile(savePath), editorTextToFile(text));
        }
        if (!goesOn) {
            QCOMPARE(m_form->editorText(), text);
            QCOMPARE(m_form->windowTitle(), title);
        } else if (!closing) {
            QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA"));
            // Ctrl+N is one undoable step, as a load is.
            undo();
            QCOMPARE(m_form->editorText(), text);
        }
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // The question names what it is about.
    void questionNamesTheFileOrTheTypedGrammar() {
        typeAtEnd(QStringLiteral("Q"));
        QVERIFY(!m_form->close());
        QCOMPARE(m_questions, QStringList{QStringLiteral(
                                  "Грамматика не сохранена ни в один файл. Сохранить её?")});
        // Clicking another file asks nothing even with unsaved text in the editor. The log is
        // cleared below so that the second comparison sees the second closing alone.
        click(QStringLiteral("x.rg-fa"));
        typeAtEnd(QStringLiteral("Q"));
        m_questions.clear();
        QVERIFY(!m_form->close());
        // One question is expected, about the open file, although the typed grammar still lies in
        // the undo history behind it.
        QCOMPARE(m_questions, QStringList{QStringLiteral(
                                  "Текст файла «x.rg-fa» изменён. Сохранить изменения?")});
    }

    // Closing asks too about changes that a load hid in the undo history, where Ctrl+Z finds
    // them.
    void closeAsksAboutChangesLeftByALoad_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        // The placeholder takes the names of all texts with hidden changes, joined by commas.
        // Files come before the text without a file: "type x type y" must give "x.rg-fa, текст без
        // файла", though the nameless text was typed first.
        const QString ask = QStringLiteral(
            "Не сохранены: %1. Ctrl+Z в редакторе вернёт их. Закрыть без сохранения?");
        QTest::newRow("x edited, y loaded, cancel")
            << "x type y" << ask.arg(QStringLiteral("x.rg-fa")) << int(QMessageBox::Cancel)
            << false;
        QTest::newRow("x edited, y loaded, discard")
            << "x type y" << ask.arg(QStringLiteral("x.rg-fa")) << int(QMessageBox::Discard)
            << true;
        QTest::newRow("typed text, x edited, y loaded")
            << "type x type y" << ask.arg(QStringLiteral("x.rg-fa, текст без файла"))
            << int(QMessageBox::Cancel) << false;
        // Once x is saved, the history holds nothing that is not on disk, so closing asks nothing.
        // The answer 0 is NoButton and goes unused.
        QTest::newRow("x edited and saved, y loaded") << "x type save y"
                                                      << "" << 0 << true;
        QTest::newRow("x loaded, y loaded") << "x y"
                                            << "" << 0 << true;
    }

    void closeAsksAboutChangesLeftByALoad() {
        QFETCH(QString, steps);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        // Any word other than "type" and "save" is taken as the name of a file to click, so "x"
        // becomes "x.rg-fa".
        for (const QString &step : steps.split(u' ')) {
            if (step == QStringLiteral("type"))
                typeAtEnd(QStringLiteral("Q"));
            else if (step == QStringLiteral("save"))
                save();
            else
                click(step + QStringLiteral(".rg-fa"));
        }
        m_answer = QMessageBox::StandardButton(answer);
        // In these rows the open file y is unedited, so a question can come only from changes left
        // in the history. A wrong kind of question would show up in the comparison of its full
        // text.
        QCOMPARE(m_form->close(), closed);
        QCOMPARE(m_questions, question.isEmpty() ? QStringList() : QStringList{question});
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    }

    // A fresh name is offered for a typed grammar even while a file is selected in the list,
    // one that no file in "files" has.
    void saveAsOffersAFreshNameForATypedGrammar() {
        writeFile(QStringLiteral("files/grammar.rg-fa"), "G->g");
        // This file appears after the window was built, so the list needs time to pick it up.
        QTRY_VERIFY(rowOf(*m_form, QStringLiteral("grammar.rg-fa")) >= 0);
        click(QStringLiteral("x.rg-fa"));
        m_form->NewClick();
        m_form->SaveAsClick();
        // grammar.rg-fa is taken, so the offered name moves on to "grammar (2).rg-fa". With
        // m_answerPath empty the dialog counts as cancelled, and no file is written.
        QCOMPARE(m_asked, QStringList{QDir::current().absoluteFilePath(
                              QStringLiteral("files/grammar (2).rg-fa"))});
        m_asked.clear();
        // Undoing the new, empty grammar returns x together with its name, so Save As now starts
        // from x's own path instead of a fresh name.
        undo();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — x.rg-fa"));
        m_form->SaveAsClick();
        QCOMPARE(m_asked,
                 QStringList{QDir::current().absoluteFilePath(QStringLiteral("files/x.rg-fa"))});
    }

    // Ctrl+O opens a grammar from any folder; Ctrl+S then writes back into that file.
    void openLoadsAFileFromAnotherFolder() {
        QVERIFY(QDir().mkpath(QStringLiteral("elsewhere")));
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("elsewhere/o.rg-fa"));
        writeFile(path, "O->o\r\n");
        QString startFolder;
        // init sets no callback for opening, so this test brings its own. It captures local
        // variables by reference and may therefore run only while this function does.
        m_form->askOpenPath = [&](const QString &start, const QString &) {
            startFolder = start;
            return path;
        };
        QCOMPARE(m_form->OpenAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        m_form->OpenAction->trigger();
        QCOMPARE(startFolder, QDir::current().absoluteFilePath(QStringLiteral("files")));
        QCOMPARE(m_form->editorText(), QStringLiteral("O->o\n"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — o.rg-fa"));
        // The list shows the "files" folder, so a file opened from elsewhere has no row to select.
        QCOMPARE(selectedName(*m_form), QString());
        typeAtEnd(QStringLiteral("p"));
        save();
        QCOMPARE(readFile(path), QByteArray("O->o\r\np"));
        // Ctrl+S knew the path from the opening, so it had no need to ask for one.
        QVERIFY(m_asked.isEmpty());
        // A file the editor would refuse is refused here too, and nothing changes.
        writeFile(QStringLiteral("elsewhere/big.rg-fa"),
                  QByteArray(FileStore::MaxFileSize + 1, 'a'));
        const QString big = QDir::current().absoluteFilePath(QStringLiteral("elsewhere/big.rg-fa"));
        m_form->askOpenPath = [&](const QString &, const QString &) { return big; };
        m_form->OpenAction->trigger();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().contains(QStringLiteral("big.rg-fa")),
                 qPrintable(m_errors.first()));
        // The refused file leaves o.rg-fa open, and without a "*", since its text was saved just
        // before.
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — o.rg-fa"));
    }

    // The list follows the folder: files copied in or deleted outside come and go, and the
    // open file stays selected without being loaded again.
    void fileListFollowsTheFolder() {
        // The unsaved "q" is the probe for an unwanted reload: loading y again while the list
        // refreshes would take away both the letter and the "*" in the title.
        click(QStringLiteral("y.rg-fa"));
        typeAtEnd(QStringLiteral("q"));
        writeFile(QStringLiteral("files/new.rg-fa"), "N->n");
        // News of the folder arrives through the event loop, so QTRY_VERIFY keeps processing
        // events and looking again until the row is there or its time runs out.
        QTRY_VERIFY(listed(*m_form).contains(QStringLiteral("new.rg-fa")));
        QCOMPARE(selectedName(*m_form), QStringLiteral("y.rg-fa"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — y.rg-fa*"));
        QVERIFY(QFile::remove(QStringLiteral("files/x.rg-fa")));
        QTRY_VERIFY(!listed(*m_form).contains(QStringLiteral("x.rg-fa")));
        QCOMPARE(selectedName(*m_form), QStringLiteral("y.rg-fa"));
        QVERIFY(m_form->editorText().endsWith(u'q'));
    }

    // Without "files" at the start, the folder made later is followed too.
    void fileListFollowsAFolderMadeLater() {
        // The old window is closed down before its folder is removed, so the next one really
        // starts without "files". The new window has none of init's callbacks, which is fine as
        // long as the test does nothing that asks a question.
        m_form.reset();
        QVERIFY(QDir(QStringLiteral("files")).removeRecursively());
        m_form = std::make_unique<TForm1>();
        QCOMPARE(m_form->FileListBox1->count(), 0);
        QVERIFY(QDir().mkdir(QStringLiteral("files")));
        writeFile(QStringLiteral("files/late.rg-fa"), "L->l");
        QTRY_VERIFY(listed(*m_form).contains(QStringLiteral("late.rg-fa")));
    }

    // Paste and typing stop at what the window loads, with a sentence on the status line, so
    // that no save writes a file the window would refuse to open.
    void editorStopsAtWhatTheWindowLoads_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("input");
        QTest::addColumn<qint64>("inputSize");
        QTest::addColumn<bool>("taken");
        // Sizes in this table are bytes on disk, where a line break counts as two. The limit
        // itself is still allowed; one byte more is not.
        const qint64 most = FileStore::MaxFileSize;
        QTest::newRow("paste filling it to the byte") << qint64(0) << 0 << "paste" << most << true;
        QTest::newRow("paste one byte too many") << qint64(0) << 0 << "paste" << most + 1 << false;
        QTest::newRow("paste of five times as much")
            << qint64(0) << 0 << "paste" << 5 * most << false;
        // The 20 selected characters free at least 20 bytes, so the result is at most most - 10 -
        // 20 + 25 = most - 5 and fits. Without counting the selection it would be most + 15 and be
        // refused.
        QTest::newRow("paste over a selection that makes room")
            << most - 10 << 20 << "paste" << qint64(25) << true;
        // The 14 bytes are two lines of six characters each. Counted as 12 characters they would
        // end at most - 1 and seem to fit; as bytes they end at most + 1.
        QTest::newRow("paste whose line breaks take two bytes each")
            << most - 13 << 0 << "paste" << qint64(14) << false;
        QTest::newRow("letter typed at the limit") << most << 0 << "a" << qint64(1) << false;
        QTest::newRow("letter typed one byte below") << most - 1 << 0 << "a" << qint64(1) << true;
        // Enter adds "\r\n" on disk, two bytes where one is left, while a letter in the row above
        // still fits.
        QTest::newRow("Enter one byte below") << most - 1 << 0 << "\r" << qint64(2) << false;
        QTest::newRow("Backspace at the limit") << most << 0 << "\b" << qint64(0) << true;
    }

    void editorStopsAtWhatTheWindowLoads() {
        QFETCH(qint64, start);
        QFETCH(int, selected);
        QFETCH(QString, input);
        QFETCH(qint64, inputSize);
        QFETCH(bool, taken);
        m_form->NewClick();
        if (start > 0) {
            // The starting text goes in by paste as well, so it passes the same limit; each start
            // value in the table is at or below it.
            QGuiApplication::clipboard()->setText(textOfSize(start));
            m_form->Memo1->paste();
        }
        QCOMPARE(m_form->Memo1->fileSize(), start);
        // Empties the report after the set-up, so the message compared at the end comes from the
        // tested input.
        m_form->StatusBar1->report(QString());
        m_form->Memo1->moveCursor(QTextCursor::End);
        if (selected > 0)
            for (int i = 0; i < selected; ++i)
                m_form->Memo1->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        // Must be measured before the input replaces the selection. The size function is needed
        // because selectedText() marks line breaks with U+2029, and each of them takes two bytes
        // in the file.
        const qint64 removed = editorTextFileSize(m_form->Memo1->textCursor().selectedText());
        const QString before = m_form->editorText();
        if (input == QStringLiteral("paste")) {
            QGuiApplication::clipboard()->setText(textOfSize(inputSize));
            m_form->Memo1->paste();
        } else {
            m_form->Memo1->setFocus();
            if (input == QStringLiteral("\r"))
                QTest::keyClick(m_form->Memo1, Qt::Key_Return);
            else if (input == QStringLiteral("\b"))
                QTest::keyClick(m_form->Memo1, Qt::Key_Backspace);
            else
                typeText(m_form->Memo1, input);
        }
        // Accepted input replaces the selection, hence start - removed + inputSize. Refused input
        // must leave everything as it was, the selected text included, so the size stays at start.
        const qint64 expected = taken ? start - removed + inputSize : start;
        if (input != QStringLiteral("\b"))
            QCOMPARE(m_form->Memo1->fileSize(), expected);
        else
            QCOMPARE(m_form->Memo1->fileSize(), start - 1);
        QCOMPARE(m_form->editorText() == before, !taken);
        // Checks the editor's own size count against the bytes that the conversion for saving
        // really yields.
        QCOMPARE(qint64(editorTextToFileBytes(m_form->editorText()).size()),
                 m_form->Memo1->fileSize());
        if (!taken)
            QCOMPARE(m_form->StatusBar1->text(),
                     input == QStringLiteral("paste")
                         ? QStringLiteral("Текст не вставлен: грамматика в редакторе не длиннее "
                                          "2 МиБ")
                         : QStringLiteral("Символ не введён: грамматика в редакторе не длиннее "
                                          "2 МиБ"));
        QVERIFY(m_form->Memo1->fileSize() <= FileStore::MaxFileSize);
    }

    // A text that grew past the limit by other means is not saved: the file stays as it was.
    void saveRefusesWhatTheWindowWouldNotLoad() {
        click(QStringLiteral("x.rg-fa"));
        const QByteArray before = readFile(QStringLiteral("files/x.rg-fa"));
        m_form->Memo1->setFocus();
        m_form->Memo1->moveCursor(QTextCursor::End);
        // insertPlainText() puts the text in directly, without a paste or a key press. With x's 9
        // bytes in front, the total is 9 over the limit.
        m_form->Memo1->insertPlainText(textOfSize(FileStore::MaxFileSize));
        save();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().contains(QStringLiteral("x.rg-fa")) &&
                     m_errors.first().contains(QStringLiteral("2 MiB")),
                 qPrintable(m_errors.first()));
        QCOMPARE(readFile(QStringLiteral("files/x.rg-fa")), before);
        m_errors.clear();
    }

private:
    // A grammar of rule lines "S->ab" whose file takes exactly `size` bytes.
    static QString textOfSize(qint64 size) {
        // The line is six characters in the editor but seven bytes on disk, hence the 7 below. A
        // size of 25 gives three lines, 21 bytes, and then "S->a" for the other 4. The remainder
        // is at most 6, which is the length of "S->abc".
        const QString line = QStringLiteral("S->ab\n");
        QString text = line.repeated(size / 7);
        text += QStringLiteral("S->abc").left(size % 7);
        return text;
    }

    // Selects the row directly instead of sending a mouse event. A missing name gives a negative
    // row; QVERIFY2 then marks the test as failed and leaves this helper before setCurrentRow,
    // while the calling test goes on with its next line.
    void click(const QString &name) {
        const int row = rowOf(*m_form, name);
        QVERIFY2(row >= 0, qPrintable(name));
        // A click on the selected file is no change of the selection: the list's own way.
        m_form->FileListBox1->clearSelection();
        m_form->FileListBox1->setCurrentRow(row);
    }
    void typeAtEnd(const QString &text) {
        m_form->Memo1->setFocus();
        m_form->Memo1->moveCursor(QTextCursor::End);
        typeText(m_form->Memo1, text);
    }
    // Sends the real key to the editor instead of calling its undo(), so the window's handling of
    // Ctrl+Z is part of what is tested; redo does the same with Shift added.
    void undo() {
        m_form->Memo1->setFocus();
        QTest::keyClick(m_form->Memo1, Qt::Key_Z, Qt::ControlModifier);
    }
    void redo() {
        m_form->Memo1->setFocus();
        QTest::keyClick(m_form->Memo1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    void save() { m_form->SaveAction->trigger(); }
    // Builds the expected bytes without the program's own conversion, so an error there cannot
    // hide itself. It suits only text within Latin-1.
    static QByteArray editorTextToFile(const QString &text) {
        QByteArray bytes = text.toLatin1();
        bytes.replace("\n", "\r\n");
        return bytes;
    }

    // Members are destroyed in reverse order, so with the folder declared first the window goes
    // first here too, as in cleanup.
    std::unique_ptr<FreshFolder> m_dir;
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
    QStringList m_asked;
    QStringList m_questions;
    // Empty means that the save dialog was cancelled, which is the state each test starts with.
    QString m_answerPath;
    // Cancel is the starting answer, so a test that sets none keeps its window open when a
    // question comes.
    QMessageBox::StandardButton m_answer = QMessageBox::Cancel;
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestHistory)
#include "tst_history.moc"
