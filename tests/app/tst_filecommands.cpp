/*
 * Works the main window's file commands through its buttons, menu actions and keys, on real files
 * in a temporary folder. init sets up folder, trash and two grammars before makeForm builds the
 * window. makeForm replaces the error report and the save and close questions with lambdas, so a
 * test steers them through m_answerPath or its own askUnsavedChanges and reads m_errors and
 * m_asked afterwards. Selecting a row in FileListBox1 is what loads a file, so tests select first
 * and edit the memo after. Outcomes are read from the bytes on disk, the list, the title and the
 * status line.
 */
#include "statusline.h"
#include "unit1.h"
#include "unit2.h"
#include "windowtest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString selectedName(const TForm1 &form) {
    const QList<QListWidgetItem *> selected = form.FileListBox1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Gives -1 for a name not in the list, which tests also use as a check of its own. Passed to
// setCurrentRow, -1 selects nothing instead of failing.
int rowOf(const TForm1 &form, const QString &name) {
    const QList<QListWidgetItem *> items = form.FileListBox1->findItems(name, Qt::MatchExactly);
    return items.isEmpty() ? -1 : form.FileListBox1->row(items.first());
}

} // namespace

//! "Сохранить как...", Ctrl+S, the title's mark, the status line, the undoable load, delete to
//! the trash and back, the question on closing and the saves that must not write, each in a
//! fresh working folder with a trash of its own.
class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<FreshFolder>();
        QVERIFY(m_dir->entered());
        useOwnTrash();
        writeFile(QStringLiteral("files/a.rg-fa"), "A->a|aB\r\nB->b\r\n");
        writeFile(QStringLiteral("files/b.rg-fa"), "B->b\r\n");
        // Made last, since the window lists the files as it starts and tests pick a.rg-fa and
        // b.rg-fa without a refresh.
        makeForm();
    }

    void cleanup() {
        // m_form2 was given a pointer to m_form, so it has to go first; the folder goes last,
        // after both windows.
        m_form2.reset();
        m_form.reset();
        m_dir.reset();
    }

    void saveAsWritesANewGrammar_data() {
        QTest::addColumn<bool>("folderMissing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("listed");
        QTest::newRow("name without extension gets .rg-fa")
            << false << QStringLiteral("new") << QStringLiteral("new.rg-fa") << true;
        QTest::newRow("name with the extension keeps it")
            << false << QStringLiteral("new.rg-fa") << QStringLiteral("new.rg-fa") << true;
        QTest::newRow("another extension stays, the list leaves it out")
            << false << QStringLiteral("new.txt") << QStringLiteral("new.txt") << false;
        QTest::newRow("folder files is created")
            << true << QStringLiteral("new") << QStringLiteral("new.rg-fa") << true;
    }

    void saveAsWritesANewGrammar() {
        QFETCH(bool, folderMissing);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, listed);
        if (folderMissing) {
            QVERIFY(QDir(QStringLiteral("files")).removeRecursively());
            // The window from init was started with files in place; this one starts without it, so
            // the folder has to be made on the way to the save.
            makeForm();
        }
        m_form->Memo1->setPlainText(QStringLiteral("S->aS|b"));
        m_answerPath = [&](const QString &start) {
            return QFileInfo(start).absolutePath() + u'/' + typed;
        };
        m_form->SaveAsButton->click();
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        QCOMPARE(m_asked.size(), 1);
        // The dialog starts in "files", which is there by then.
        QCOMPARE(QFileInfo(m_asked[0]).absolutePath(),
                 QDir::current().absoluteFilePath(QStringLiteral("files")));
        QCOMPARE(readFile(QStringLiteral("files/") + written), QByteArray("S->aS|b"));
        // A grammar saved as new.txt is the current one in the title although the list has no row
        // to select for it, so title and list are checked apart.
        QCOMPARE(selectedName(*m_form), listed ? written : QString());
        QCOMPARE(rowOf(*m_form, written) >= 0, listed);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — ") + written);
        QCOMPARE(m_form->StatusBar1->text(), QStringLiteral("Сохранено: files/") + written);
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("S->aS|b"));
    }

    void saveAsCancelledWritesNothing() {
        m_answerPath = [](const QString &) { return QString(); };
        m_form->SaveAsAction->trigger();
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(QDir(QStringLiteral("files")).entryList(QDir::Files).size(), 2);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA"));
    }

    void ctrlS_data() {
        QTest::addColumn<bool>("selected");
        QTest::newRow("a file selected: saved into it, no dialog") << true;
        QTest::newRow("none selected: save as") << false;
    }

    void ctrlS() {
        QFETCH(bool, selected);
        // Selecting loads the file into the memo, so it has to come before the new text, which the
        // load would otherwise overwrite.
        if (selected)
            m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("b.rg-fa")));
        m_form->Memo1->setPlainText(QStringLiteral("C->c"));
        m_answerPath = [](const QString &start) {
            return QFileInfo(start).absolutePath() + QStringLiteral("/c");
        };
        QTest::keyClick(m_form->Memo1, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        QCOMPARE(m_asked.size(), selected ? 0 : 1);
        const QString target = selected ? QStringLiteral("b.rg-fa") : QStringLiteral("c.rg-fa");
        QCOMPARE(readFile(QStringLiteral("files/") + target), QByteArray("C->c"));
        QCOMPARE(selectedName(*m_form), target);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — ") + target);
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), QByteArray("A->a|aB\r\nB->b\r\n"));
    }

    void titleMarksTextThatDiffersFromTheFile() {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA"));
        m_form->Memo1->moveCursor(QTextCursor::End);
        typeText(m_form->Memo1, QStringLiteral("a"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA*"));
        m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("a.rg-fa")));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — a.rg-fa"));
        m_form->Memo1->moveCursor(QTextCursor::End);
        typeText(m_form->Memo1, QStringLiteral("C"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — a.rg-fa*"));
        // Backspace brings the text back to what the file holds and the mark goes, so the mark
        // follows a comparison with the file and not a flag set by the first key.
        QTest::keyClick(m_form->Memo1, Qt::Key_Backspace);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — a.rg-fa"));
        typeText(m_form->Memo1, QStringLiteral("C"));
        m_form->Button2->click();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — a.rg-fa"));
        QCOMPARE(m_form->StatusBar1->text(), QStringLiteral("Сохранено: files/a.rg-fa"));
        m_form->Button4->click();
        QCOMPARE(m_form->StatusBar1->text(), QStringLiteral("Рисунок записан: files/a.bmp"));
    }

    void loadIsOneUndoableEdit() {
        m_form->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(m_form->Memo1, Qt::Key_Return);
        typeText(m_form->Memo1, QStringLiteral("D->d"));
        // Includes the rule just typed. One undo after the load has to bring back this whole text,
        // so the load must replace it as a single edit; QPlainTextEdit::setPlainText would clear
        // the undo history instead.
        const QString typed = m_form->Memo1->toPlainText();
        const int log = m_form->ListBox1->count();
        m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("a.rg-fa")));
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("A->a|aB\nB->b\n"));
        // One change of the text and the load's own cycle, as before.
        QCOMPARE(m_form->ListBox1->count(), log + 2);
        m_form->Memo1->setFocus();
        QTest::keyClick(m_form->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_form->Memo1->toPlainText(), typed);
        // The D comes from the typed rule D->d; the loaded grammar has only A and B. So the text
        // brought back by undo was read again and this field follows it.
        QCOMPARE(m_form->Edit1->text(), QStringLiteral("A,B,C,E,D"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA — a.rg-fa*"));
        QTest::keyClick(m_form->Memo1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("A->a|aB\nB->b\n"));
    }

    void deleteThenRestoreGivesTheSameBytes_data() {
        QTest::addColumn<bool>("trash");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("to the trash, Восстановить in the menu") << true << false;
        QTest::newRow("to the trash, Ctrl+Z over the list") << true << true;
        // A file where the trash would be: there is no trash to make, and Qt 6.4 then moves the
        // file to "files" and "info" below the current folder, calling it trashed.
        QTest::newRow("no trash, kept in memory") << false << false;
    }

    void deleteThenRestoreGivesTheSameBytes() {
        QFETCH(bool, trash);
        QFETCH(bool, byKey);
        // A plain file at this path keeps the trash folder from being made, so the contents have
        // to be kept for the restore in some other way.
        if (!trash)
            writeFile(QStringLiteral("home/.local/share/Trash"), "in the way");
        // Holds a zero byte, bytes that are not valid UTF-8 and a last line without a line end, so
        // a restore that went through UTF-8 text would not give the same bytes. sizeof - 1 drops
        // only the final terminator and keeps the zero inside, where a length found by strlen
        // would stop.
        static const char bytes[] = "A->a\x98\xA0\x00z\r\n\xC0\xFF|#\r\n\r\nB->b";
        const QByteArray odd(bytes, sizeof bytes - 1);
        writeFile(QStringLiteral("files/a.rg-fa"), odd);
        // The group may read and others may not, which a newly created file need not have, so the
        // restore has to bring the permissions back as well. For one's own file QFile::permissions
        // reports the user bits beside the owner bits, hence both are listed.
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadGroup | QFileDevice::ReadUser |
                                 QFileDevice::WriteUser;
        QVERIFY(QFile::setPermissions(QStringLiteral("files/a.rg-fa"), permissions));
        m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("a.rg-fa")));
        const QString text = m_form->Memo1->toPlainText();
        // Nothing is deleted yet, so there is nothing to restore. The last check finds the action
        // disabled again, since one delete can be restored once.
        QVERIFY(!m_form->N8->isEnabled());
        m_form->N6->trigger();
        QVERIFY(!QFile::exists(QStringLiteral("files/a.rg-fa")));
        QCOMPARE(m_form->StatusBar1->text(),
                 trash ? QStringLiteral("Файл удалён: files/a.rg-fa (в корзине)")
                       : QStringLiteral("Файл удалён: files/a.rg-fa"));
        const QString trashed = QStringLiteral("home/.local/share/Trash/files/a.rg-fa");
        QCOMPARE(QFile::exists(trashed), trash);
        // In the row without a trash, an info folder here would mean that the file had been moved
        // below the current folder and taken for trashed.
        QVERIFY(!QFile::exists(QStringLiteral("info")));
        QCOMPARE(rowOf(*m_form, QStringLiteral("a.rg-fa")), -1);
        QCOMPARE(m_form->Memo1->toPlainText(), text);
        QVERIFY(m_form->N8->isEnabled());

        if (byKey) {
            m_form->FileListBox1->setFocus();
            QTest::keyClick(m_form->FileListBox1, Qt::Key_Z, Qt::ControlModifier);
        } else {
            m_form->N8->trigger();
        }
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), odd);
        QCOMPARE(QFile::permissions(QStringLiteral("files/a.rg-fa")), permissions);
        QVERIFY(rowOf(*m_form, QStringLiteral("a.rg-fa")) >= 0);
        QCOMPARE(m_form->StatusBar1->text(), QStringLiteral("Файл восстановлен: files/a.rg-fa"));
        // The trash no longer holds a second copy, nor its record.
        QVERIFY(!QFile::exists(trashed));
        QVERIFY(!QFile::exists(QStringLiteral("home/.local/share/Trash/info/a.rg-fa.trashinfo")));
        QVERIFY(!m_form->N8->isEnabled());
    }

    void restoreRefusesWhenTheNameIsTakenAgain() {
        m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("a.rg-fa")));
        m_form->N6->trigger();
        // Takes the name between delete and restore. The restore must report this and leave the
        // new X->x alone, as the old contents would otherwise destroy it.
        writeFile(QStringLiteral("files/a.rg-fa"), "X->x");
        m_form->N8->trigger();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(QStringLiteral("a.rg-fa")), qPrintable(m_errors[0]));
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), QByteArray("X->x"));
    }

    void droppedCyrillicLetterShowsWhyOnce() {
        QPlainTextEdit *memo = m_form->Memo1;
        memo->moveCursor(QTextCursor::End);
        const QString before = memo->toPlainText();
        typeText(memo, QStringLiteral("ж"));
        QCOMPARE(memo->toPlainText(), before);
        const QString hint = m_form->StatusBar1->text();
        QVERIFY2(hint.contains(QStringLiteral("«ж»")), qPrintable(hint));
        QVERIFY2(hint.endsWith(QStringLiteral("только латинские буквы, #, -, >, |")),
                 qPrintable(hint));
        // Once until the next accepted key: a second dropped letter says nothing new.
        m_form->StatusBar1->clearMessage();
        typeText(memo, QStringLiteral("ы"));
        QCOMPARE(m_form->StatusBar1->text(), QString());
        // The accepted letter arms the hint again, so the next ы is explained where the one before
        // it was not.
        typeText(memo, QStringLiteral("a"));
        typeText(memo, QStringLiteral("ы"));
        QVERIFY(m_form->StatusBar1->text().contains(QStringLiteral("«ы»")));
    }

    void failedLoadThenSaveCannotOverwriteTheOtherFile_data() {
        QTest::addColumn<bool>("loadedFirst");
        QTest::addColumn<bool>("vanished");
        QTest::newRow("too large after a loaded file") << true << false;
        QTest::newRow("vanished after a loaded file") << true << true;
        QTest::newRow("too large with nothing loaded") << false << false;
    }

    void failedLoadThenSaveCannotOverwriteTheOtherFile() {
        QFETCH(bool, loadedFirst);
        QFETCH(bool, vanished);
        // b.rg-fa is spoilt only after the window has listed it, so its row is still there to be
        // selected.
        QFile huge(QStringLiteral("files/b.rg-fa"));
        if (vanished) {
            QVERIFY(huge.remove());
        } else {
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // 17 MiB is more than the window agrees to load. resize sets the length without the
            // test having to write the data.
            QVERIFY(huge.resize(qint64{17} * 1024 * 1024));
            huge.close();
        }
        if (loadedFirst)
            m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("a.rg-fa")));
        const QString text = m_form->Memo1->toPlainText();
        m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("b.rg-fa")));
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(m_form->Memo1->toPlainText(), text);
        // The selection goes back to the file whose text is in the memo. If it stayed on b.rg-fa,
        // the save below would put a.rg-fa's text into it.
        QCOMPARE(selectedName(*m_form), loadedFirst ? QStringLiteral("a.rg-fa") : QString());
        m_form->Button2->click();
        QCOMPARE(QFileInfo::exists(QStringLiteral("files/b.rg-fa")), !vanished);
        if (!vanished)
            QCOMPARE(QFileInfo(QStringLiteral("files/b.rg-fa")).size(), qint64{17} * 1024 * 1024);
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), QByteArray("A->a|aB\r\nB->b\r\n"));
    }

    void saveIsRefusedAfterTheFileChangedOnDisk_data() {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("longer, by Сохранить изменения")
            << QByteArray("A->a|aB\r\nB->b|bb\r\n") << false;
        // B->b became B->c, so both versions are 15 bytes long; with the time put back as well,
        // only the contents tell them apart.
        QTest::newRow("same size, other bytes, by Ctrl+S")
            << QByteArray("A->a|aB\r\nB->c\r\n") << true;
    }

    void saveIsRefusedAfterTheFileChangedOnDisk() {
        QFETCH(QByteArray, onDisk);
        QFETCH(bool, byKey);
        m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("a.rg-fa")));
        const QDateTime time = QFileInfo(QStringLiteral("files/a.rg-fa")).lastModified();
        writeFile(QStringLiteral("files/a.rg-fa"), onDisk);
        // Another program may keep the time as it was; the contents still tell.
        QFile file(QStringLiteral("files/a.rg-fa"));
        // Opened for both, because setFileTime needs an open file and WriteOnly alone would empty
        // it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        m_form->Memo1->setPlainText(QStringLiteral("X->x"));
        if (byKey)
            QTest::keyClick(m_form->Memo1, Qt::Key_S, Qt::ControlModifier);
        else
            m_form->Button2->click();
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(QStringLiteral("a.rg-fa")), qPrintable(m_errors[0]));
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), onDisk);
        QVERIFY(m_asked.isEmpty());
        // "Сохранить как..." onto the same name is the way on.
        m_answerPath = [](const QString &start) { return start; };
        // The window proposes the loaded file's own path and the lambda accepts it. A name given
        // in the dialog is written whatever the file now holds, so the count of errors stays at 1.
        m_form->SaveAsButton->click();
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), QByteArray("X->x"));
    }

    void closeAsksOnlyAboutAChangedFile_data() {
        QTest::addColumn<bool>("load");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("fileAfter");
        const QByteArray original("A->a|aB\r\nB->b\r\n");
        // NoButton marks the rows where no question is due. The column is int, and Qt Test wants
        // row values of exactly the column's type, hence the casts on the buttons below.
        const int none = QMessageBox::NoButton;
        QTest::newRow("default grammar untouched")
            << false << false << none << false << true << original;
        // Edited text with no file behind it is not asked about: the window closes and the text is
        // dropped.
        QTest::newRow("default grammar edited")
            << false << true << none << false << true << original;
        QTest::newRow("loaded file unchanged")
            << true << false << none << false << true << original;
        QTest::newRow("changed, cancel")
            << true << true << int(QMessageBox::Cancel) << true << false << original;
        QTest::newRow("changed, discard")
            << true << true << int(QMessageBox::Discard) << true << true << original;
        QTest::newRow("changed, save") << true << true << int(QMessageBox::Save) << true << true
                                       << QByteArray("A->a|aB\r\nB->b\r\nZ");
    }

    void closeAsksOnlyAboutAChangedFile() {
        QFETCH(bool, load);
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(QByteArray, fileAfter);
        if (load)
            m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("a.rg-fa")));
        if (edit) {
            m_form->Memo1->moveCursor(QTextCursor::End);
            typeText(m_form->Memo1, QStringLiteral("Z"));
        }
        int questions = 0;
        m_form->askUnsavedChanges = [&](const QString &question) {
            ++questions;
            // QVERIFY2 leaves its function with a bare return, which does not compile in a lambda
            // that returns a button. The inner lambda returns nothing, so it can hold the check; a
            // failure is recorded and the answer is still given.
            [&] { QVERIFY2(question.contains(QStringLiteral("a.rg-fa")), qPrintable(question)); }();
            return QMessageBox::StandardButton(answer);
        };
        QCOMPARE(m_form->close(), closed);
        QCOMPARE(questions, asked ? 1 : 0);
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), fileAfter);
    }

    void closeStaysOpenWhenTheSaveIsRefused() {
        m_form->FileListBox1->setCurrentRow(rowOf(*m_form, QStringLiteral("a.rg-fa")));
        // Changed after the load, so the save asked for on closing is refused. Closing all the
        // same would lose the typed Z.
        writeFile(QStringLiteral("files/a.rg-fa"), "changed elsewhere");
        typeText(m_form->Memo1, QStringLiteral("Z"));
        m_form->askUnsavedChanges = [](const QString &) { return QMessageBox::Save; };
        QVERIFY(!m_form->close());
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(readFile(QStringLiteral("files/a.rg-fa")), QByteArray("changed elsewhere"));
    }

    void enterInTheDialogGenerates() {
        m_form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form2.get()));
        m_form2->Edit1->setFocus();
        QTest::keyClick(m_form2->Edit1, Qt::Key_Return);
        // An empty name: a reason in the dialog, nothing written.
        QVERIFY(!m_form2->Label8->text().isEmpty());
        QCOMPARE(QDir(QStringLiteral("files")).entryList(QDir::Files).size(), 2);
        QVERIFY(m_form2->isVisible());
        QTest::keyClicks(m_form2->Edit1, QStringLiteral("e"));
        QVERIFY(m_form2->Label8->text().isEmpty());
        QTest::keyClick(m_form2->Edit1, Qt::Key_Return);
        QVERIFY(m_errors.isEmpty());
        // The typed e becomes e (1).rg-fa. The main window's list shows it below without the test
        // calling refreshFileList.
        QVERIFY(QFile::exists(QStringLiteral("files/e (1).rg-fa")));
        QVERIFY(m_form2->isVisible());
        QVERIFY(rowOf(*m_form, QStringLiteral("e (1).rg-fa")) >= 0);
    }

private:
    // Also called by a test that needs a window started on a changed folder, so it drops the old
    // pair first, m_form2 before the window it points to, and empties the records.
    void makeForm() {
        m_form2.reset();
        m_form.reset();
        m_errors.clear();
        m_asked.clear();
        m_form = std::make_unique<TForm1>();
        m_form->showError = [this](const QString &text) { m_errors << text; };
        m_form->askSavePath = [this](const QString &start, const QString &) {
            m_asked << start;
            return m_answerPath ? m_answerPath(start) : QString();
        };
        // Cancel is the default, so a close that asks where the test did not expect it leaves the
        // window open.
        m_form->askUnsavedChanges = [](const QString &) { return QMessageBox::Cancel; };
        m_form2 = std::make_unique<TForm2>(m_form.get());
        m_form2->showError = m_form->showError;
        m_form->setForm2(m_form2.get());
        m_form->show();
        // Key presses and shortcuts need a window that is on screen, so wait for it. QVERIFY
        // returns from makeForm only; the caller runs on, but the failure is recorded.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    // Declared in the order they are made, so destruction runs backwards: dialog, window, folder.
    std::unique_ptr<FreshFolder> m_dir;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<TForm2> m_form2;
    QStringList m_errors;
    QStringList m_asked;
    std::function<QString(const QString &start)> m_answerPath;
};

// Creates the application object and runs the slots. A class with Q_OBJECT defined in a .cpp needs
// its moc output included after it.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
