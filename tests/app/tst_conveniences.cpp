/*
 * Drives the main window as a user would, with synthetic mouse and key events, and checks what
 * surrounds the editor: undo of drags, copying the picture, help, shortcuts, tooltips and layout.
 * A fresh form is built before each test function and each data row and destroyed after it, so no
 * history, text or size passes from one case to the next. The form asks for paths and reports
 * errors through replaceable callbacks, which the tests set to note the request and answer at
 * once. Positions are read back from the automaton's state table, so a drag is judged by the
 * stored place and, in one check, by the drawn pixels.
 */
#include "dfawindow.h"
#include "helpwindow.h"
#include "unit1.h"
#include "wordspanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

using namespace rgfa;

namespace {

using Place = std::pair<std::string, std::string>;

// The table keeps coordinates as text, so a place is a pair of decimal strings. Both are copied
// into strings the pair owns, and a place taken before an edit stays usable after the table
// changes.
Place placeOf(const TForm1 &form, int row) {
    const StateTable &states = form.automaton().stateTable;
    return {std::string(states.x(row)), std::string(states.y(row))};
}

} // namespace

//! Help, tooltips, the clipboard, the panels and the undo of drags.
class TestConveniences : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and, for data-driven ones, before each row; the
    // undo cases rely on it to start with an empty history and the states at their initial places.
    void init() {
        m_form = std::make_unique<TForm1>();
        // An error the form reports marks the running test as failed. QFAIL returns from the
        // lambda alone, so the test body carries on after it.
        m_form->showError = [](const QString &text) { QFAIL(qPrintable(text)); };
        m_form->show();
        // Key events and focus changes need an active window; without this wait the first shortcut
        // of a test could be lost.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    // Destroys the form together with the windows it owns as children, such as the DFA window, the
    // words panel and the help.
    void cleanup() { m_form.reset(); }

    // Each step: "drag ROW X Y", "undo", "redo" (the keys over the picture) or "text T".
    void undoAndRedoOfDrags_data() {
        // The steps run in order on a new form; then the place of the given row is compared as
        // "x,y". Untouched, row 0 stands at 35,35 and row 1 at 115,35, which are the places undo
        // has to bring back.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("place");
        QTest::newRow("Ctrl+Z puts a dragged state back")
            << QStringList{"drag 0 150 200", "undo"} << 0 << "35,35";
        QTest::newRow("Ctrl+Shift+Z moves it again")
            << QStringList{"drag 0 150 200", "undo", "redo"} << 0 << "150,200";
        QTest::newRow("two drags are undone last first")
            << QStringList{"drag 0 150 200", "drag 1 60 220", "undo"} << 0 << "150,200";
        // The new text adds F but keeps the first four rules' names, so row 1 is still there and
        // its drag can be undone: from 60,220 back to 115,35.
        QTest::newRow("a text edit keeps the history of rows that still exist")
            << QStringList{"drag 1 60 220", "text A->#|a|aB|bC\nB->aE\nC->bC|bE\nE->tB\nF->a",
                           "undo"}
            << 1 << "115,35";
        // The shorter grammar has no row 3, so the newest step cannot be applied. A single undo
        // must skip it and take back the older drag of row 0, rather than do nothing.
        QTest::newRow("a row a text edit removed is passed over")
            << QStringList{"drag 0 150 200", "drag 3 60 220", "text A->aB\nB->b", "undo"} << 0
            << "35,35";
        // After the undo, row 0 is at 35,35 with one step to redo. Dragging row 1 discards that
        // step, so the redo finds nothing and row 0 stays.
        QTest::newRow("a new drag drops what could be redone")
            << QStringList{"drag 0 150 200", "undo", "drag 1 60 220", "redo"} << 0 << "35,35";
    }

    void undoAndRedoOfDrags() {
        QFETCH(QStringList, steps);
        QFETCH(int, row);
        QFETCH(QString, place);
        TImage *image = m_form->Image1;
        m_form->Edit4->setText(QStringLiteral("-")); // no terminal: the picture is plain
        for (const QString &step : steps) {
            const QStringList word = step.split(u' ');
            if (word[0] == QLatin1String("drag")) {
                // The press has to land on the state, and earlier steps may have moved it, so the
                // start is looked up in the table each time instead of being fixed in the data.
                const Place from = placeOf(*m_form, word[1].toInt());
                const QPoint start(std::stoi(from.first), std::stoi(from.second));
                QTest::mouseMove(image, start);
                QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, start);
                QTest::mouseMove(image, QPoint(word[2].toInt(), word[3].toInt()));
                QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier,
                                    QPoint(word[2].toInt(), word[3].toInt()));
            } else if (word[0] == QLatin1String("undo")) {
                // Ctrl+Z means two things in this form: over the picture it undoes drags, in the
                // editor it undoes text. Focus decides, so it is set before the key.
                image->setFocus();
                QTest::keyClick(image, Qt::Key_Z, Qt::ControlModifier);
            } else if (word[0] == QLatin1String("redo")) {
                image->setFocus();
                QTest::keyClick(image, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            } else {
                // Takes the rest of the step after "text ", five characters, from the unsplit
                // string, so spaces or line breaks in the grammar survive.
                m_form->Memo1->setPlainText(step.mid(5));
            }
        }
        const Place now = placeOf(*m_form, row);
        QCOMPARE(QString::fromStdString(now.first + "," + now.second), place);
        // The picture shows the state where the table has it: the left side of its box.
        if (place != QLatin1String("35,35") || row != 0)
            return;
        // 20 is 35 minus 15, half the width of a 30-pixel state: the outline must be black there.
        // The check has meaning just for row 0 at its first place, hence the early return above.
        QCOMPARE(m_form->Image1->bitmap().pixel(20, 35), qRgb(0, 0, 0));
    }

    // The counterpart of the picture's undo: a drag comes first and a typed letter second, then
    // Ctrl+Z is sent to the editor. The letter must go, so the text ends in "E->tB" again, while
    // the state stays at 150,200.
    void ctrlZInTheEditorUndoesTextNotDrags() {
        QTest::mouseMove(m_form->Image1, QPoint(35, 35));
        QTest::mousePress(m_form->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
        QTest::mouseMove(m_form->Image1, QPoint(150, 200));
        QTest::mouseRelease(m_form->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(150, 200));
        // The drag took place over the picture, so focus is handed to the editor explicitly;
        // otherwise the letter and Ctrl+Z could go elsewhere.
        m_form->Memo1->setFocus();
        m_form->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(m_form->Memo1, QStringLiteral("a"));
        QTest::keyClick(m_form->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(m_form->editorText().endsWith(QLatin1String("E->tB")));
        QCOMPARE(placeOf(*m_form, 0), Place("150", "200"));
    }

    void severalStatesMoveAsOneStep() {
        Session &session = m_form->session();
        // Each entry holds the row, the old x and y and the new x and y. The old place is what
        // undo writes back, so it must match where the state stands before the call.
        session.moveStates({{0, "35", "35", "100", "100"}, {1, "115", "35", "200", "100"}},
                           QStringLiteral("Arrange"));
        QCOMPARE(placeOf(*m_form, 0), Place("100", "100"));
        QCOMPARE(placeOf(*m_form, 1), Place("200", "100"));
        QVERIFY(session.undoMove());
        QCOMPARE(placeOf(*m_form, 0), Place("35", "35"));
        QCOMPARE(placeOf(*m_form, 1), Place("115", "35"));
        // The history is empty after one undo, which proves that both moves were stored as a
        // single step and not as two.
        QVERIFY(!session.undoMove());
        // Redo replays the whole group; looking at row 1 shows that it does not stop after the
        // first state.
        QVERIFY(session.redoMove());
        QCOMPARE(placeOf(*m_form, 1), Place("200", "100"));
    }

    void copyPutsThePictureOnTheClipboard_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("Ctrl+C over the picture") << true;
        QTest::newRow("the picture's menu") << false;
    }

    void copyPutsThePictureOnTheClipboard() {
        QFETCH(bool, byKeys);
        // Emptied first, so that an image left by the other data row cannot make a failed copy
        // look successful.
        QGuiApplication::clipboard()->clear();
        // UpDown2 sets the width and UpDown1 the height. The two values differ, so swapped sides
        // would show in the size check below.
        m_form->UpDown2->setValue(314);
        m_form->UpDown1->setValue(204);
        if (byKeys) {
            m_form->Image1->setFocus();
            QTest::keyClick(m_form->Image1, Qt::Key_C, Qt::ControlModifier);
        } else {
            m_form->CopyPictureAction->trigger();
        }
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(314, 204));
        // QImage comparison fails for images of different formats even when the pixels agree, and
        // the clipboard may hand back another format, so both sides are converted to RGB32.
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 m_form->Image1->bitmap().convertToFormat(QImage::Format_RGB32));
    }

    void helpOpens_data() {
        QTest::addColumn<bool>("byF1");
        QTest::newRow("F1") << true;
        QTest::newRow("the ? button") << false;
    }

    void helpOpens() {
        QFETCH(bool, byF1);
        // The help window is created on demand: the pointer is null until the first request, and
        // callers have to expect that.
        QVERIFY(m_form->helpWindow() == nullptr);
        if (byF1)
            QTest::keyClick(m_form->Memo1, Qt::Key_F1);
        else
            QTest::mouseClick(m_form->HelpButton, Qt::LeftButton);
        QVERIFY(m_form->helpWindow() != nullptr);
        QVERIFY(m_form->helpWindow()->isVisible());
        const QString text = m_form->helpWindow()->Text->toPlainText();
        for (const char *key : {"A->#|a|aB|bC", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+N", "Ctrl+O",
                                "Ctrl+Shift+Z", "Ctrl+C", "Ctrl+Z", "F1"})
            QVERIFY2(text.contains(QLatin1String(key)), key);
    }

    // "ДКА..." and the other buttons that open a window had no keys: each has them now, acting
    // at once in its window, named in its tooltip and in the help's table of keys.
    void buttonsThatOpenAWindowHaveKeys() {
        // Records which callback ran and in what order. A shortcut that acts in the wrong window,
        // or twice, changes this list.
        QStringList asked;
        // An empty path is the answer of a cancelled dialog, so the request is recorded and the
        // export goes no further.
        m_form->askExportPath = [&](const QString &, const QString &, QString *) {
            asked << QStringLiteral("export");
            return QString();
        };
        m_form->askOpenPath = [&](const QString &, const QString &) {
            asked << QStringLiteral("open grammar");
            return QString();
        };
        // The main window's own keys never act in the other windows: were one to, it shows here.
        m_form->askSavePath = [&](const QString &, const QString &) {
            asked << QStringLiteral("save grammar");
            return QString();
        };
        m_form->askUnsavedChanges = [&](const QString &) {
            asked << QStringLiteral("new grammar");
            return QMessageBox::Cancel;
        };
        const QString help = HelpWindow::helpHtml();
        // The offscreen platform keeps the first window active: each is made so by hand.
        const auto press = [](QWidget *window, const QKeySequence &keys) {
            // The window is activated and the activation awaited before the keys are sent, because
            // shortcuts are matched against the active window. A failed wait returns from the
            // lambda alone, but the test is still marked as failed.
            QApplication::setActiveWindow(window);
            QTRY_COMPARE(QApplication::activeWindow(), window);
            QTest::keySequence(window, keys);
        };

        press(m_form.get(), QKeySequence(QStringLiteral("Ctrl+D")));
        QVERIFY(m_form->DfaWindow1 != nullptr && m_form->DfaWindow1->isVisible());
        press(m_form.get(), QKeySequence(QStringLiteral("Ctrl+L")));
        QVERIFY(m_form->WordsPanel1 != nullptr && m_form->WordsPanel1->isVisible());
        press(m_form.get(), QKeySequence(QStringLiteral("Ctrl+E")));
        QCOMPARE(asked, QStringList{"export"});
        DfaWindow *dfa = m_form->DfaWindow1;
        dfa->askExportPath = [&](const QString &, const QString &, QString *) {
            asked << QStringLiteral("dfa export");
            return QString();
        };
        // Gives the DFA window a small regular grammar and waits for its result before Ctrl+E is
        // pressed there, so the export is asked for with an automaton at hand.
        m_form->Memo1->setPlainText(QStringLiteral("S->aS|b"));
        QTRY_VERIFY(!dfa->computing());
        press(dfa, QKeySequence(QStringLiteral("Ctrl+E")));
        WordsPanel *words = m_form->WordsPanel1;
        words->askOpenPath = [&](const QString &) {
            asked << QStringLiteral("load words");
            return QString();
        };
        words->askSavePath = [&](const QString &) {
            asked << QStringLiteral("save words");
            return QString();
        };
        press(words, QKeySequence(QStringLiteral("Ctrl+O")));
        press(words, QKeySequence(QStringLiteral("Ctrl+S")));
        // Ctrl+E, Ctrl+O and Ctrl+S exist in more than one window. Had the main window also
        // reacted, "export", "open grammar" or "save grammar" would stand here as extra entries.
        QCOMPARE(asked, (QStringList{"export", "dfa export", "load words", "save words"}));
        // The generation dialog is modal: it is closed as soon as it shows.
        QApplication::setActiveWindow(m_form.get());
        bool generated = false;
        // Queued before the keys are sent, because a modal dialog runs its own event loop: the
        // timer fires inside it and closes it. Started afterwards, it would come too late and the
        // test would hang in the dialog.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                generated = true;
                dialog->close();
            }
        });
        QTest::keySequence(m_form.get(), QKeySequence(QStringLiteral("Ctrl+G")));
        // Stays false if no modal window was up when the timer fired, so a Ctrl+G that opens
        // nothing fails here.
        QTRY_VERIFY(generated);

        // Every button that opens a window or a dialog names its keys, and the help has them;
        // the DFA window and the words panel are the main window's children.
        int named = 0;
        // The search is recursive and so reaches the buttons of the child windows opened above. A
        // button counts if its text ends in "..."; Button1 is included although its text need not.
        for (const QAbstractButton *button : m_form->findChildren<QAbstractButton *>()) {
            if (!button->text().endsWith(QStringLiteral("...")) && button != m_form->Button1)
                continue;
            // The keys must close the tooltip in brackets: from "(Ctrl+D)" the match captures
            // "Ctrl+D", and the plus sign in the class also lets "Ctrl+Shift+S" through.
            const QRegularExpression keys(QStringLiteral("\\((Ctrl\\+[A-Za-z+]+)\\)$"));
            const QRegularExpressionMatch match = keys.match(button->toolTip());
            QVERIFY2(match.hasMatch(), qPrintable(button->text() + ": " + button->toolTip()));
            QVERIFY2(help.contains(match.captured(1)), qPrintable(match.captured(1)));
            ++named;
        }
        // Guards the loop itself: a button that loses its dots would be skipped silently, and this
        // count would then fall short. Adding such a button means raising the number.
        QCOMPARE(named, 9);
    }

    void everyButtonHasATooltip() {
        for (const QAbstractButton *button : m_form->findChildren<QAbstractButton *>()) {
            // Buttons hidden within the form are passed over, since nobody can hover over them.
            if (button->isVisibleTo(m_form.get()))
                QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
        }
    }

    void longAnswersAndNotesKeepTheEditorsHeight() {
        // Measured before the long texts arrive, as the value the layout has to return.
        const int editorHeight = m_form->Memo1->height();
        QString grammar;
        // Builds 25 lines such as "A->aB|xyz|Q|", which give the form a lot to remark on, and the
        // last line below closes the chain at Z.
        for (char c = 'A'; c <= 'Y'; ++c)
            grammar += QString(QChar(c)) + "->a" + QChar(c + 1) + "|xyz|Q|\n";
        m_form->Memo1->setPlainText(grammar + "Z->aZ|a");
        m_form->Edit4->setText(QString(300, u'a'));
        // The 300 letters are derivable: 25 steps lead from A to Z, Z->aZ adds 274 more, and Z->a
        // writes the last one. The long derivation is what overfills the label.
        QCOMPARE(m_form->wordCheck().verdict, Verdict::Derived);
        // Layout changes are applied through events, so the height is compared after these have
        // run; before that it would be unchanged in any case.
        QCoreApplication::processEvents();
        QCOMPARE(m_form->Memo1->height(), editorHeight);
        for (ElidedLabel *label : {m_form->Label11, m_form->Label12}) {
            QVERIFY2(label->isElided(), qPrintable(label->objectName()));
            QVERIFY(label->visibleLines(label->contentsRect().width()).constLast().endsWith(u'…'));
            // The tooltip holds the whole text in lines of about 60 characters.
            QString tip = label->toolTip();
            // The tooltip is rich text, where ">" is written as "&gt;" and lines are parted by
            // "<br>". Both are turned back before the lengths are measured, as the markup does not
            // count towards the 60 characters.
            tip.replace(QLatin1String("&gt;"), QLatin1String(">"));
            const QStringList lines = tip.split(QLatin1String("<br>"));
            QVERIFY(lines.size() > 2);
            for (const QString &line : lines)
                QVERIFY2(line.size() <= 60, qPrintable(line));
            // Wrapping may drop or move spaces at line ends, so they are removed on both sides;
            // all other characters have to match in order, which shows that nothing was cut.
            QCOMPARE(lines.join(QString()).remove(u' '), label->text().remove(u' '));
        }
    }

    void logFollowsItsNewestLine() {
        m_form->Memo1->moveCursor(QTextCursor::End);
        for (int k = 0; k < 8; ++k)
            QTest::keyClicks(m_form->Memo1, QStringLiteral("a"));
        QCoreApplication::processEvents();
        const QScrollBar *bar = m_form->ListBox1->verticalScrollBar();
        // The log must overflow first. With a maximum of 0 the next comparison would hold for a
        // list that never scrolled.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void nothingOverlapsAtTheMinimumSize() {
        m_form->resize(m_form->minimumSize());
        QCoreApplication::processEvents();
        // Confirms that the window really took the size; a layout that forced it larger would make
        // the checks below prove nothing about the minimum.
        QCOMPARE(m_form->size(), m_form->minimumSize());
        QList<QWidget *> parts{m_form->FileListBox1, m_form->Button1,  m_form->Memo1,
                               m_form->Edit1,        m_form->Edit2,    m_form->Edit3,
                               m_form->Edit4,        m_form->Button2,  m_form->ScrollBox1,
                               m_form->Button4,      m_form->Button5,  m_form->UpDown1,
                               m_form->UpDown2,      m_form->Label9,   m_form->Label1,
                               m_form->Label10,      m_form->Label7,   m_form->HelpButton,
                               m_form->NotesPanel,   m_form->ListBox1, m_form->Label8};
        // Adds the visible buttons not listed above. One entered twice would be reported as
        // overlapping itself, hence the contains() test.
        for (QAbstractButton *button : m_form->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(m_form.get()) && !parts.contains(button))
                parts << button;
        }
        // The widgets have different parents, so their own geometry is not comparable; each
        // rectangle is mapped to the form's coordinates.
        const auto placeOnForm = [this](const QWidget *w) {
            return QRect(w->mapTo(m_form.get(), QPoint(0, 0)), w->size());
        };
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QRect a = placeOnForm(parts[i]);
            QVERIFY2(m_form->rect().contains(a), qPrintable(parts[i]->objectName()));
            // Starts after i, so each pair is tested once and no widget is tested against itself.
            // Rectangles that merely touch do not intersect.
            for (qsizetype j = i + 1; j < parts.size(); ++j)
                QVERIFY2(!a.intersects(placeOnForm(parts[j])),
                         qPrintable(parts[i]->objectName() + " and " + parts[j]->objectName()));
        }
        // No button text is cut, and the editor still shows several lines.
        for (const QAbstractButton *button : m_form->findChildren<QAbstractButton *>()) {
            // A button narrower than its size hint would cut its text, and the message gives both
            // widths.
            if (button->isVisibleTo(m_form.get()))
                QVERIFY2(
                    button->width() >= button->sizeHint().width(),
                    qPrintable(
                        button->objectName() +
                        QString(" %1 < %2").arg(button->width()).arg(button->sizeHint().width())));
        }
        QVERIFY(m_form->Memo1->viewport()->height() >=
                4 * m_form->Memo1->fontMetrics().lineSpacing());
    }

private:
    // Owned by the test object; filled in init() and emptied in cleanup(), so it is valid inside
    // the test functions.
    std::unique_ptr<TForm1> m_form;
};

// Supplies main() with a QApplication and runs the private slots. The moc output is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestConveniences)
#include "tst_conveniences.moc"
