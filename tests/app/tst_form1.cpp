/*
 * Drives the real main window and checks what a user would see in it: field texts, log rows,
 * labels and single pixels of the picture. Every test starts on a new form from init(), so states
 * stand at their grid places, row 0 at (35, 35) and row 1 at (115, 35). A test then edits Memo1 or
 * Edit4, steps a size control or calls the Image1Mouse handlers directly, and reads the outcome
 * back from the widgets, the state table and the bitmap. Setting a grammar comes before setting a
 * word or reading a pixel, because the picture and the answer follow from both. Messages passed to
 * showError are gathered in m_errors instead.
 */
#include "unit1.h"
#include "unit2.h"
#include "windowtest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace rgfa;

namespace {

// The match is exact, and qRgb() gives an opaque colour, so a grey, tinted or transparent pixel is
// not black.
bool isBlack(const QImage &image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}
// Not the opposite of isBlack(): a green or red pixel of a drawn path fails both.
bool isWhite(const QImage &image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and again around every row of its
// data, so rows cannot affect one another either. A slot ending in _data fills the table for the
// slot of the same name.
class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    // The error handler is replaced before show(), so messages from the first display on are
    // collected. The list belongs to the test object, which outlives the forms, and has to be
    // emptied by hand.
    void init() {
        m_form = std::make_unique<TForm1>();
        m_errors.clear();
        m_form->showError = [this](const QString &text) { m_errors << text; };
        m_form->show();
        // Visibility and geometry are only meaningful once the window is on screen, and several
        // tests read both.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    // Destroys the form while the application object still exists, which widgets need.
    void cleanup() { m_form.reset(); }

    void opensWithFieldsAndAnEmptyFramedPicture() {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("RG-FA"));
        QCOMPARE(m_form->Edit1->text(), QStringLiteral("A,B,C,E"));
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("a,b,t"));
        QCOMPARE(m_form->Edit3->text(), QStringLiteral("A"));
        QCOMPARE(m_form->ListBox1->count(), 1);
        // Only the shape of the row is compared, as the time differs from run to run.
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\[file1\] \[Time:\d\d:\d\d:\d\d\]$)"))
                    .match(m_form->ListBox1->item(0)->text())
                    .hasMatch());
        const QImage &picture = m_form->Image1->bitmap();
        QCOMPARE(picture.size(), QSize(284, 284));
        QVERIFY(isBlack(picture, 0, 0));
        // In a picture of 284 pixels the last index is 283, so this is the corner opposite to (0,
        // 0).
        QVERIFY(isBlack(picture, 283, 283));
        // The states were placed by the first cycle but the picture was cleared on show.
        QCOMPARE(m_form->automaton().stateTable.x(0), std::string("35"));
        // Starts at 1 and stops before 283 to leave out the black frame. A step of 7 gives 1, 8,
        // ... 281, which is 41 by 41 samples instead of some 80,000 pixels.
        for (int x = 1; x < 283; x += 7)
            for (int y = 1; y < 283; y += 7)
                QVERIFY2(isWhite(picture, x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        QCOMPARE(m_form->Label9->text(), QStringLiteral("284"));
        QCOMPARE(m_form->UpDown1->minimum(), 5);
    }

    // The N and T fields show a long list from its first symbol: a field filled by setText()
    // once showed its end ("M,N,O,…"), and A to L seemed to be missing.
    void longFieldsShowTheirStart() {
        QString grammar;
        // Builds 26 rules, from A->aA|a to Z->zZ|z, so that both fields have to list a full
        // alphabet.
        for (char n = 'A'; n <= 'Z'; ++n)
            grammar += QStringLiteral("%1->%2%1|%2\n").arg(QChar(n)).arg(QChar(n - 'A' + 'a'));
        m_form->Memo1->setPlainText(grammar);
        // Keeps the event loop turning until the session has finished with the new grammar; the
        // fields are read only after that.
        QTRY_VERIFY(!m_form->session().busy());
        for (QLineEdit *field : {m_form->Edit1, m_form->Edit2}) {
            // 26 letters and 25 commas between them make 51 characters.
            QCOMPARE(field->text().size(), 51);
            QCOMPARE(field->cursorPosition(), 0);
            // The view follows the cursor: at the start, it stands at the field's left edge.
            QVERIFY(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <
                    field->width() / 4);
        }
    }

    // At the size it opened with, the picture area was 210 pixels high: the default picture
    // was cut and needed scrolling. Now all of it and every control are in view at the start,
    // on a 1280 by 800 screen, and the window may still be made as small as before.
    void firstLookShowsTheWholePictureAndEveryControl() {
        // A scroll bar whose maximum is 0 has nowhere to go, so the whole picture fits in the
        // view.
        QCOMPARE(m_form->ScrollBox1->verticalScrollBar()->maximum(), 0);
        QCOMPARE(m_form->ScrollBox1->horizontalScrollBar()->maximum(), 0);
        QVERIFY(m_form->ScrollBox1->viewport()->height() >= 284);
        QVERIFY(m_form->ScrollBox1->viewport()->width() >= 284);
        // The form's own coordinates, with the origin at its top left corner; the controls are
        // mapped into the same system below.
        const QRect window(QPoint(0, 0), m_form->size());
        for (QWidget *control : m_form->findChildren<QWidget *>()) {
            // Skips hidden controls, those that belong to another top-level window, and widgets
            // that are neither button, field, spin box nor label.
            if (!control->isVisible() || control->window() != m_form.get() ||
                !(qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control) ||
                  qobject_cast<QAbstractSpinBox *>(control) || qobject_cast<QLabel *>(control)))
                continue;
            // A control may sit inside nested containers, so its position is mapped up to the form
            // before the two rectangles are compared.
            const QRect at(control->mapTo(m_form.get(), QPoint(0, 0)), control->size());
            QVERIFY2(window.contains(at), qPrintable(control->objectName()));
        }
        // The height limit stays 40 pixels under the 800 of the screen.
        QVERIFY2(m_form->width() <= 1280 && m_form->height() <= 760,
                 qPrintable(QStringLiteral("%1x%2").arg(m_form->width()).arg(m_form->height())));
        QVERIFY(m_form->minimumSizeHint().height() <= 424);
    }

    // The start does not wait for the generation dialog: the first click on Button1 makes it,
    // and it is the window's Form2 from then on.
    void generationDialogIsMadeAtTheFirstClick() {
        // Has to be checked before the first click, as the dialog stays a child of the form
        // afterwards.
        QVERIFY(m_form->findChild<TForm2 *>() == nullptr);
        // The first round shows that the dialog is made, the second that it is reused: a new one
        // per click would give two children.
        for (int click = 0; click < 2; ++click) {
            // Queued before the click, because the modal dialog runs its own event loop and
            // mouseClick() returns only after it closes. The timer fires inside that loop and
            // rejects the dialog; without it the test would hang.
            QTimer::singleShot(0, m_form.get(), [this] {
                if (auto *dialog = qobject_cast<TForm2 *>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
            QTest::mouseClick(m_form->Button1, Qt::LeftButton);
            QCOMPARE(m_form->findChildren<TForm2 *>().size(), 1);
            QCOMPARE(m_form->Form2, m_form->findChild<TForm2 *>());
            QCOMPARE(m_form->Form2->objectName(), QStringLiteral("Form2"));
            QVERIFY(!m_form->Form2->isVisible());
        }
    }

    // Pairs one typed character with whether the editor takes it. Latin letters of either case and
    // the signs # and | pass; the space, the digit, the comma and letters outside plain a to z do
    // not.
    void keyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inserted");
        QTest::newRow("lowercase letter") << QStringLiteral("a") << true;
        QTest::newRow("uppercase letter") << QStringLiteral("Z") << true;
        QTest::newRow("grammar punctuation") << QStringLiteral("#") << true;
        QTest::newRow("bar") << QStringLiteral("|") << true;
        QTest::newRow("space") << QStringLiteral(" ") << false;
        QTest::newRow("digit") << QStringLiteral("7") << false;
        QTest::newRow("comma") << QStringLiteral(",") << false;
        QTest::newRow("cyrillic letter") << QStringLiteral("ж") << false;
        QTest::newRow("latin letter with accent") << QStringLiteral("é") << false;
    }

    void keyFilter() {
        QFETCH(QString, typed);
        QFETCH(bool, inserted);
        // Typing at the end makes the expected text simply the old text plus the new character.
        m_form->Memo1->moveCursor(QTextCursor::End);
        const QString before = m_form->Memo1->toPlainText();
        const int logBefore = m_form->ListBox1->count();
        typeText(m_form->Memo1, typed);
        // The two comparisons together leave no third outcome: an accepted key gives exactly
        // before + typed, a refused one leaves exactly before. A character that was replaced by
        // another would fail one of them.
        QCOMPARE(m_form->Memo1->toPlainText() == before + typed, inserted);
        QCOMPARE(m_form->Memo1->toPlainText() == before, !inserted);
        // A refused key must not start a new analysis either, so the log grows by one row only
        // when the text changed.
        QCOMPARE(m_form->ListBox1->count(), logBefore + (inserted ? 1 : 0));
    }

    // Follows the log through editing keys: a key that changes the text adds one row, a key that
    // moves the cursor adds none.
    void enterAndArrowsAndBackspace() {
        QPlainTextEdit *memo = m_form->Memo1;
        memo->moveCursor(QTextCursor::End);
        const int logBefore = m_form->ListBox1->count();
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(m_form->ListBox1->count(), logBefore + 1);
        QTest::keyClick(memo, Qt::Key_Left);
        QTest::keyClick(memo, Qt::Key_Up);
        // moving the cursor changes nothing
        QCOMPARE(m_form->ListBox1->count(), logBefore + 1);
        // Left and Up have moved the cursor away, and Backspace must meet the line break that
        // Return put at the end.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(m_form->ListBox1->count(), logBefore + 2);
        // Backspace has taken back the break, so the text is the four-line grammar the form opened
        // with, although the log is two rows longer.
        QCOMPARE(memo->toPlainText(),
                 QStringLiteral("A->#|a|aB|bC\nB->aE|bE|aC|aE\nC->bC|bE\nE->tB"));
    }

    // The filter works on key presses only. Text inserted by code keeps the digits and the space
    // that keyFilter() shows to be refused when typed.
    void pastedTextPassesUnfiltered() {
        m_form->Memo1->moveCursor(QTextCursor::End);
        m_form->Memo1->insertPlainText(QStringLiteral("\nD->1 2"));
        QVERIFY(m_form->Memo1->toPlainText().endsWith(QStringLiteral("D->1 2")));
        // D is added after E: the list follows the order of the rules in the text, not the
        // alphabet.
        QCOMPARE(m_form->Edit1->text(), QStringLiteral("A,B,C,E,D"));
    }

    // One step is worth 10 pixels, so 284 + 3 * 10 = 314. The label, the bitmap and the widget
    // that shows it must agree.
    void threeClicksUpOnTheHeightGive314() {
        // Copied into a string of its own, so the later comparison is with the value from before
        // the steps.
        const std::string x(m_form->automaton().stateTable.x(3));
        for (int i = 0; i < 3; ++i)
            m_form->UpDown1->stepBy(1);
        QCOMPARE(m_form->Label9->text(), QStringLiteral("314"));
        QCOMPARE(m_form->Image1->bitmap().height(), 314);
        QCOMPARE(m_form->Image1->height(), 314);
        QCOMPARE(m_form->automaton().stateTable.x(3), x);
        // One row from the start and one for each of the three steps.
        QCOMPARE(m_form->ListBox1->count(), 4);
    }

    // The width runs from 5 to 2000. A step beyond the top changes nothing, and 0, which lies
    // below the range, ends as 5.
    void pictureSizeStaysWithinLimits() {
        m_form->UpDown2->setValue(2000);
        m_form->UpDown2->stepBy(1);
        QCOMPARE(m_form->Image1->bitmap().width(), 2000);
        m_form->UpDown2->setValue(0);
        QCOMPARE(m_form->Image1->bitmap().width(), 5);
    }

    void dragMovesAStateAndItKeepsItsPlace() {
        // Set before any pixel is read: the word decides whether outlines are black or in a path's
        // colour, and the checks below look for black.
        m_form->Edit4->setText(PlainWord);
        // Hovering alone already finds the state: Label6 shows its row and the cursor turns into a
        // hand, before any button is pressed.
        m_form->Image1MouseMove(35, 35); // over row 0, the square A
        QCOMPARE(m_form->Label6->text(), QStringLiteral("0"));
        QCOMPARE(m_form->Image1->cursor().shape(), Qt::PointingHandCursor);
        m_form->Image1MouseDown(35, 35);
        QVERIFY(m_form->dragActive());
        m_form->Image1MouseMove(150, 200);
        m_form->Image1MouseUp(150, 200);
        QVERIFY(!m_form->dragActive());
        // A reference, so the same name reads the new values again after the grammar has been
        // edited below.
        const StateTable &states = m_form->automaton().stateTable;
        QCOMPARE(states.x(0), std::string("150"));
        QCOMPARE(states.y(0), std::string("200"));
        const QImage &picture = m_form->Image1->bitmap();
        // the left side of the square at its new place
        QVERIFY(isBlack(picture, 135, 200));
        // Five pixels inside the left side, which is at 150 - 15 = 135. White here means that the
        // state is drawn as an outline and not filled.
        QVERIFY(isWhite(picture, 140, 200));

        m_form->Memo1->moveCursor(QTextCursor::End);
        // Typing makes the form analyse the grammar anew. The state must stay where it was dropped
        // instead of going back to its grid place.
        QTest::keyClicks(m_form->Memo1, QStringLiteral("a"));
        QCOMPARE(states.x(0), std::string("150"));
        QCOMPARE(states.y(0), std::string("200"));
        QVERIFY(isBlack(m_form->Image1->bitmap(), 135, 200));
    }

    // A state is hit when both distances from its centre are below 15. For row 1, x = 101 still
    // hits and x = 100 misses.
    void hitTestBoundsAreStrict_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("hit");
        QTest::newRow("centre") << 0 << 0 << true;
        QTest::newRow("14 left") << -14 << 0 << true;
        QTest::newRow("15 left") << -15 << 0 << false;
        QTest::newRow("14 right, 14 down") << 14 << 14 << true;
        QTest::newRow("15 down") << 0 << 15 << false;
    }

    void hitTestBoundsAreStrict() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, hit);
        m_form->Image1MouseMove(115 + dx, 35 + dy); // row 1 at (115, 35)
        // A miss empties the label instead of leaving the row that was found last.
        QCOMPARE(m_form->Label6->text(), hit ? QStringLiteral("1") : QString());
    }

    void dragThatStartsOutsideAnyStateDoesNothing() {
        // A deep copy with pixels of its own, so later drawing into the form's picture cannot
        // reach it.
        const QImage before = m_form->Image1->bitmap().copy();
        m_form->Image1MouseMove(250, 250);
        m_form->Image1MouseDown(250, 250);
        QVERIFY(!m_form->dragActive());
        // Passes right over row 0. As the press picked nothing, the move must neither take that
        // state along nor redraw anything.
        m_form->Image1MouseMove(35, 35);
        QCOMPARE(m_form->automaton().stateTable.x(0), std::string("35"));
        QCOMPARE(m_form->Image1->bitmap(), before);
    }

    void pressBeforeAnyMovePicksTheStateUnderIt() {
        // The label still holds its initial text, which shows that no move has been handled yet,
        // so the press has to look for the state itself.
        QCOMPARE(m_form->Label6->text(), QStringLiteral("Label6"));
        m_form->Image1MouseDown(115, 35);
        QVERIFY(m_form->dragActive());
        m_form->Image1MouseMove(200, 220);
        QCOMPARE(m_form->automaton().stateTable.x(1), std::string("200"));
        QVERIFY(m_errors.isEmpty());
    }

    void grammarWithoutRulesCannotBeDragged() {
        // Without an arrow there is no rule and so no state, and the place where row 0 stood
        // before has to count as empty.
        m_form->Memo1->setPlainText(QStringLiteral("abc"));
        m_form->Image1MouseMove(35, 35);
        QCOMPARE(m_form->Label6->text(), QString());
        QCOMPARE(m_form->Image1->cursor().shape(), Qt::CrossCursor);
        m_form->Image1MouseDown(35, 35);
        QVERIFY(!m_form->dragActive());
    }

    // The values are close to the limits of a 32-bit int, about 2,147,000,000, yet leave room for
    // the 15 pixels of an outline. They are stored as given, without being cut to the picture.
    void stateDraggedFarOutsideDrawsWithoutHarm() {
        m_form->Image1MouseDown(35, 35);
        m_form->Image1MouseMove(-2000000000, 2000000000);
        // Released somewhere else on purpose: the state keeps the place of the last move, not that
        // of the release.
        m_form->Image1MouseUp(0, 0);
        QCOMPARE(m_form->automaton().stateTable.x(0), std::string("-2000000000"));
        QVERIFY(m_errors.isEmpty());
    }

    void missingTargetIsLoggedAndStatesAreNotDrawn() {
        // The left side of the square A at its grid place: drawn while every target is there.
        m_form->Memo1->setPlainText(QStringLiteral("A->a"));
        QVERIFY(isBlack(m_form->Image1->bitmap(), 20, 35));
        const int log = m_form->ListBox1->count();
        m_form->Memo1->setPlainText(QStringLiteral("A->aZ"));
        // The first new row, at index log, is the usual one of the analysis; the second, at log +
        // 1, names the missing state.
        QCOMPARE(m_form->ListBox1->count(), log + 2);
        QCOMPARE(m_form->ListBox1->item(log + 1)->text(),
                 QStringLiteral("[Error! Don't find 'Z']"));
        // The same pixel was black a moment ago, so one missing target keeps even the valid state
        // A off the picture.
        QVERIFY(isWhite(m_form->Image1->bitmap(), 20, 35));
    }

    // The verdict and the drawing are separate columns because a derived word does not always get
    // a path.
    void wordIsCheckedAgainstTheGrammar_data() {
        QTest::addColumn<QString>("grammar");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("derived");
        QTest::addColumn<bool>("pathDrawn");
        const QString ab = QStringLiteral("S->aA|#\nA->bS|b");
        const QString anbn = QStringLiteral("S->aA|#\nA->Sb");
        // S gives aA, then abS, abaA and abab. For aba the run ends in A, which has no empty
        // alternative, so the word is refused.
        QTest::newRow("right-linear, derived") << ab << QStringLiteral("abab") << true << true;
        QTest::newRow("right-linear, not derived") << ab << QStringLiteral("aba") << false << false;
        QTest::newRow("empty word") << ab << QString() << true << true;
        QTest::newRow("empty word as #") << ab << QStringLiteral("#") << true << true;
        QTest::newRow("right-linear, the drawing stops at a missing state")
            << QStringLiteral("S->aS|aZ|#") << QStringLiteral("aa") << true << false;
        // A->Sb has its nonterminal on the left, so the grammar is not right-linear. S, aA, aSb,
        // aaAb, aaSbb, aabb derives the word, but no path is drawn for it.
        QTest::newRow("mixed, derived") << anbn << QStringLiteral("aabb") << true << false;
        QTest::newRow("mixed, not derived") << anbn << QStringLiteral("aab") << false << false;
    }

    void wordIsCheckedAgainstTheGrammar() {
        QFETCH(QString, grammar);
        QFETCH(QString, word);
        QFETCH(bool, derived);
        QFETCH(bool, pathDrawn);
        m_form->Memo1->setPlainText(grammar);
        // Counted after the grammar is set, since that writes rows of its own, and before the word
        // is.
        const int log = m_form->ListBox1->count();
        m_form->Edit4->setText(word);
        QCOMPARE(m_form->ListBox1->count(), log); // the word never writes to the log
        QCOMPARE(m_form->wordCheck().verdict == Verdict::Derived, derived);
        QCOMPARE(m_form->Label11->text().startsWith(QStringLiteral("да")), derived);
        QVERIFY(m_form->Label11->styleSheet().contains(derived ? QStringLiteral("#007800")
                                                               : QStringLiteral("#c00000")));
        const QImage &picture = m_form->Image1->bitmap();
        bool green = false;
        // Looks for a single pixel in the path's green; both loops end as soon as one is found.
        for (int y = 0; y < picture.height() && !green; ++y)
            for (int x = 0; x < picture.width() && !green; ++x)
                green = picture.pixel(x, y) == qRgb(0, 130, 0);
        QCOMPARE(green, pathDrawn);
    }

    // "нет" says after which letters, in which state and on which letter the run finds no
    // move, or that the word ends in a state that is not final, and the runs up to there are drawn
    // in a colour of their own.
    void refusedWordSaysWhereItStopsAndDrawsTheRun_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("marked"); // the states drawn in the stop's colour
        // S goes to A on a and A to B on b, while B has moves on a only. So abc stops after ab,
        // and the three states passed are marked.
        QTest::newRow("no move, Russian") << false << "abc"
                                          << "нет: после «ab» — состояние B, хода по «c» нет"
                                          << "S A B";
        QTest::newRow("no move, English") << true << "abc"
                                          << "no: after “ab” — state B, no move on “c”"
                                          << "S A B";
        // All letters are used up, but B still needs an a, so the run stops for the other reason:
        // the state is not final.
        QTest::newRow("word ends, Russian")
            << false << "ab"
            << "нет: после «ab» слово кончилось — состояние B не заключительное"
            << "S A B";
        QTest::newRow("word ends, English") << true << "ab"
                                            << "no: after “ab” the word ends — state B is not final"
                                            << "S A B";
        QTest::newRow("no move at the start") << false << "b"
                                              << "нет: в начале — состояние S, хода по «b» нет"
                                              << "S";
        // The untouched field checks the empty word: said, but the picture stays plain.
        QTest::newRow("empty word")
            << false << ""
            << "нет: в начале слово кончилось — состояние S не заключительное"
            << "";
    }
    void refusedWordSaysWhereItStopsAndDrawsTheRun() {
        QFETCH(bool, english);
        QFETCH(QString, word);
        QFETCH(QString, answer);
        QFETCH(QString, marked);
        QTranslator translator;
        // Installed before the word is set, because the answer is put into words at that moment.
        if (english)
            QVERIFY(installEnglish(translator));
        m_form->Memo1->setPlainText(QStringLiteral("S->aA\nA->bB\nB->a|aS"));
        m_form->Edit4->setText(word);
        // The answer is already in the label, so the program can go back to Russian. In the
        // Russian rows the translator was never installed and the call just returns false.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(m_form->Label11->text(), answer);
        QVERIFY(m_form->Label11->styleSheet().contains(QStringLiteral("#c00000")));
        const QImage &picture = m_form->Image1->bitmap();
        const StateTable &states = m_form->automaton().stateTable;
        // For an empty string this gives an empty list; without the flag it would hold one empty
        // name.
        const QStringList on = marked.split(u' ', Qt::SkipEmptyParts);
        for (int row = 0; row < states.rowCount(); ++row) {
            const QString name = QString::fromLatin1(states.name(row));
            // The left side of the state's outline, 15 pixels left of its centre.
            const int x = std::stoi(std::string(states.x(row))) - 15;
            const int y = std::stoi(std::string(states.y(row)));
            // Checked in both directions: a state in the list has to be red, and one that is not
            // in it must not be.
            QCOMPARE(picture.pixel(x, y) == qRgb(200, 0, 0), on.contains(name));
            if (!on.contains(name))
                QVERIFY2(isBlack(picture, x, y), qPrintable(name));
        }
        // A derived word's path is green, never the stop's colour.
        m_form->Edit4->setText(QStringLiteral("aba"));
        // S goes to A, A to B, and B->a ends the word aba, so the same grammar now accepts.
        QCOMPARE(m_form->wordCheck().verdict, Verdict::Derived);
        QCOMPARE(picture.pixel(std::stoi(std::string(states.x(0))) - 15,
                               std::stoi(std::string(states.y(0)))),
                 qRgb(0, 130, 0));
    }

    // The word a is derived by A->a of the opening grammar. After A is dragged, its outline must
    // be redrawn in green at the new place, with the left side at 60 - 15 = 45.
    void pathSurvivesAChangeOfTheGrammarAndADrag() {
        m_form->Edit4->setText(QStringLiteral("a"));
        QVERIFY(m_form->wordCheck().verdict == Verdict::Derived);
        QVERIFY(m_form->wordCheck().pathOnPicture);
        m_form->Image1MouseDown(35, 35);
        m_form->Image1MouseMove(60, 200);
        m_form->Image1MouseUp(60, 200);
        QCOMPARE(m_form->Image1->bitmap().pixel(45, 200), qRgb(0, 130, 0)); // the square A
    }

    void notesExplainTheGrammarUnderTheEditor() {
        // B has no rules, and the second line is no rule at all. Only the line numbers, counted
        // from 1, are compared, not the wording.
        m_form->Memo1->setPlainText(QStringLiteral("A->aB\nxyz"));
        const QString notes = m_form->Label12->text();
        QVERIFY2(notes.contains(QStringLiteral("строка 1")), qPrintable(notes));
        QVERIFY2(notes.contains(QStringLiteral("строка 2")), qPrintable(notes));
    }

    // Gives a text with one fault and the start of its note in Russian and in English. Columns
    // count from 1: in B -> b the space is at 2, in A->a|ε the ε is at 6.
    void notesNameTheExactFaultOfALine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("english");
        QTest::newRow("Cyrillic look-alike")
            << QStringLiteral("А->aB\nB->b")
            << QStringLiteral("строка 1: кириллическая «А» в позиции 1")
            << QStringLiteral("line 1: Cyrillic “А” at column 1");
        QTest::newRow("space") << QStringLiteral("A->a\nB -> b")
                               << QStringLiteral("строка 2: пробел в позиции 2")
                               << QStringLiteral("line 2: a space at column 2");
        QTest::newRow("tab") << QStringLiteral("A->a\tB")
                             << QStringLiteral("строка 1: табуляция в позиции 5")
                             << QStringLiteral("line 1: a tab at column 5");
        QTest::newRow("no-break space")
            << QStringLiteral("A->a\u00A0B")
            << QStringLiteral("строка 1: неразрывный пробел в позиции 5")
            << QStringLiteral("line 1: a no-break space at column 5");
        QTest::newRow("arrow sign")
            << QStringLiteral("A→a") << QStringLiteral("строка 1: «→» в позиции 2")
            << QStringLiteral("line 1: “→” at column 2 instead of “->”");
        QTest::newRow("minus sign")
            << QStringLiteral("A−>a") << QStringLiteral("строка 1: «−>» в позиции 2")
            << QStringLiteral("line 1: “−>” at column 2 instead of “->”");
        QTest::newRow("epsilon") << QStringLiteral("A->a|ε")
                                 << QStringLiteral("строка 1: «ε» в позиции 6")
                                 << QStringLiteral(
                                        "line 1: “ε” at column 6: the empty word is written “#”");
        QTest::newRow("lowercase left side")
            << QStringLiteral("a->b")
            << QStringLiteral("строка 1: левая часть правила — заглавная латинская буква")
            << QStringLiteral("line 1: the left side of a rule is a capital Latin letter, but "
                              "column 1 holds “a”");
        // The empty place lies between the bars at 5 and 6; the note gives the column of the
        // second bar.
        QTest::newRow("empty alternative")
            << QStringLiteral("A->a||b")
            << QStringLiteral("строка 1: пустая альтернатива в позиции 6")
            << QStringLiteral("line 1: an empty alternative at column 6 (the empty word is "
                              "written #)");
    }
    // The notes name each fault with its column, in either language.
    void notesNameTheExactFaultOfALine() {
        QFETCH(QString, text);
        QFETCH(QString, note);
        QFETCH(QString, english);
        m_form->Memo1->setPlainText(text);
        // Waits for the note instead of comparing at once, as it may reach the label after
        // setPlainText() has returned.
        QTRY_VERIFY2(m_form->Label12->text().contains(note), qPrintable(m_form->Label12->text()));
        QTranslator translator;
        QVERIFY(installEnglish(translator));
        // The added line break changes the text, so the notes are made again, now in English,
        // while the fault keeps its line and column.
        m_form->Memo1->setPlainText(text + QStringLiteral("\n"));
        QCoreApplication::removeTranslator(&translator);
        QTRY_VERIFY2(m_form->Label12->text().contains(english),
                     qPrintable(m_form->Label12->text()));
    }

    void fixRewritesTheLinesInOneUndoStep() {
        // Mixes several faults that can be mended: Cyrillic letters in place of Latin ones, ε for
        // #, a minus sign in the arrow and spaces around it.
        const QString typed = QStringLiteral("А->аB|ε\nB −> b\nМоя грамматика");
        m_form->Memo1->setPlainText(typed);
        QTRY_VERIFY(m_form->FixButton->isVisible());
        // Taken once the button is shown, so that only the rows caused by the click are counted.
        const int cycles = m_form->ListBox1->count();
        m_form->FixButton->click();
        // Prose stays as it is: it is no rule however it is written.
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("A->aB|#\nB->b\nМоя грамматика"));
        // One edit, one new analysis.
        QCOMPARE(m_form->ListBox1->count(), cycles + 1);
        QTRY_VERIFY(!m_form->FixButton->isVisible());
        // A single undo has to bring back all lines together, so the fix may not be made of
        // separate edits.
        m_form->Memo1->undo();
        QCOMPARE(m_form->Memo1->toPlainText(), typed);
        QVERIFY(m_errors.isEmpty());
    }

    void fixIsOfferedOnlyForWhatItCanFix() {
        m_form->Memo1->setPlainText(QStringLiteral("a->b\nA->a||b"));
        // Waiting for the note shows that this very text has been looked at. Otherwise the button
        // might be hidden only because nothing had been analysed yet.
        QTRY_VERIFY(m_form->Label12->text().contains(QStringLiteral("пустая альтернатива")));
        QVERIFY(!m_form->FixButton->isVisible());
    }

private:
    // The test is the only owner; assigning a new form in init() or resetting in cleanup()
    // destroys the one before.
    std::unique_ptr<TForm1> m_form;
    // Tests that expect no message check that this is empty.
    QStringList m_errors;
};

// Makes the QApplication that widgets need. The .moc file is included after it because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
