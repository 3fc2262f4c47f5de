/*
 * Checks that the DFA window follows the main window's editor: a grammar typed there leads to a
 * recomputed automaton, whose table, expression and picture are then compared with known results.
 * The computation and the arranging of states go on after the call that starts them, so the tests
 * wait on computing() or arranging() before they read anything. The base class opens and closes
 * both windows and supplies the temporary folder and the list of reported errors. The tables
 * returned by views() belong to the grammar of the moment, so they are fetched again after each
 * new text.
 */
#include "dfawindowtest.h"

#include "layout/layout.h"
#include "picturefont.h"
#include "rastercanvas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace rgfa;

//! The window of the deterministic automaton, opened from the main window.
class TestDfaWindow : public DfaWindowCase {
    Q_OBJECT

private:
    // Types a grammar and waits until the window shows its automaton.
    void type(const QString &grammar) {
        // Setting the text starts the recomputation, and the wait makes the results current before
        // the caller reads them. On a timeout the macro returns from this helper alone; the
        // calling test goes on but counts as failed.
        m_form->Memo1->setPlainText(grammar);
        QTRY_VERIFY(!m_window->computing());
    }

    // Asks the view for its model at each call, so no pointer is kept across a change of grammar
    // or view.
    QAbstractItemModel *table() const { return m_window->Table->model(); }

    // Row headers carry the state's name with its marks: "→" before the start state and "*" before
    // an accepting one.
    QStringList rowHeaders() const {
        QStringList rows;
        for (int r = 0; r < table()->rowCount(); ++r)
            rows << table()->headerData(r, Qt::Vertical).toString();
        return rows;
    }

private slots:
    void init() { openWindows(); }

    void cleanup() { closeWindows(); }

    void followsTheEditorWithTableExpressionAndPicture() {
        type(QStringLiteral("S->aS|bS|aA\nA->bB\nB->b"));
        // Traced from {S}: a leads to {A,S}, from there b to {B,S}, and b again to {S,#}. The last
        // set contains #, so it is accepting. The grammar describes words ending in abb.
        QCOMPARE(rowHeaders(), (QStringList{"→{S}", "{A,S}", "{B,S}", "*{S,#}"}));
        QCOMPARE(table()->columnCount(), 2);
        // Row 2 is {B,S} and column 1 is the letter b, the step that completes abb.
        QCOMPARE(table()->data(table()->index(2, 1)).toString(), QStringLiteral("{S,#}"));
        QVERIFY(!m_window->Expression->toPlainText().isEmpty());
        QVERIFY(m_window->Expression->isReadOnly());
        QVERIFY(m_window->Problem->isHidden());
        // A deep copy keeps the subset picture for the comparison below, while the window goes on
        // to draw the minimal one.
        const QImage dfa = m_window->bitmap().copy();

        m_window->Choice->setCurrentIndex(DfaWindow::Minimal);
        QCOMPARE(rowHeaders(), (QStringList{"→q0", "q1", "q2", "*q3"}));
        // The minimal view has a further column after those for a and b: the sets that were merged
        // into the state.
        QCOMPARE(table()->data(table()->index(3, 2)).toString(), QStringLiteral("{S,#}"));
        QVERIFY(m_window->bitmap() != dfa);

        // Typed while the window is open: the newest text wins.
        m_form->Memo1->setPlainText(QStringLiteral("S->aS|#"));
        // Set without waiting for the previous text, so two computations follow closely. The
        // result must be that of the second, (ab)*c; the first one arriving late must not replace
        // it.
        m_form->Memo1->setPlainText(QStringLiteral("S->abS|c"));
        QTRY_VERIFY(!m_window->computing());
        QCOMPARE(m_window->Expression->toPlainText(), QStringLiteral("(ab)*c"));
        // The minimal view is still chosen: the start, the state after a and the accepting state
        // after c. The missing transitions get no row of their own.
        QCOMPARE(table()->rowCount(), 3);
    }

    void mixedGrammarGivesOneSentenceAndNothingElse() {
        // S->aA has its nonterminal on the right and A->Sb on the left. Such a mixture can
        // describe a language no finite automaton accepts, so no conversion is shown.
        type(QStringLiteral("S->aA\nA->Sb"));
        QVERIFY(m_window->Problem->isVisibleTo(m_window));
        QVERIFY(m_window->Problem->text().contains(QStringLiteral("не регулярной")));
        QCOMPARE(table()->rowCount(), 0);
        QVERIFY(m_window->Expression->toPlainText().isEmpty());
        // With no automaton there is nothing to insert or export, so both buttons have to be
        // disabled along with the emptied table.
        QVERIFY(!m_window->InsertGrammar->isEnabled());
        QVERIFY(!m_window->Export->isEnabled());
    }

    // The window's table pointed into the automaton of the previous grammar while the new one's
    // problem was shown: laying the window out read the freed automaton. Both ways the crash was
    // seen are replayed key by key, as a user types them.
    void aNewGrammarNeverShowsTheFreedAutomaton_data() {
        QTest::addColumn<QString>("grammar");
        // 0 appends a rule that makes the grammar mixed, letter by letter; 1 types a letter,
        // undoes it and then starts a new grammar.
        QTest::addColumn<int>("way");
        QTest::newRow("mixed at the end, ab-star") << "S->aA|#\r\nA->bS\r\n" << 0;
        QTest::newRow("mixed at the end, default")
            << "A->#|a|aB|bC\r\nB->aE|bE|aC|aE\r\nC->bC|bE\r\nE->tB\r\n"
            << 0;
        QTest::newRow("letter, undo, new, ab-star") << "S->aA|#\r\nA->bS\r\n" << 1;
        QTest::newRow("letter, undo, new, default")
            << "A->#|a|aB|bC\r\nB->aE|bE|aC|aE\r\nC->bC|bE\r\nE->tB\r\n"
            << 1;
    }
    void aNewGrammarNeverShowsTheFreedAutomaton() {
        QFETCH(QString, grammar);
        QFETCH(int, way);
        writeFile(QStringLiteral("files/ab-star.rg-fa"), grammar.toUtf8());
        m_form->refreshFileList();
        // Selecting the first file loads it into the editor. The same file name is used for both
        // grammars, so row 0 is right in each case.
        m_form->FileListBox1->setCurrentRow(0);
        QTRY_VERIFY(!m_window->computing());
        // The table has to be filled before the grammar goes bad, or there would be no old
        // automaton for it to point into.
        QVERIFY(table()->rowCount() > 0);
        QPlainTextEdit *editor = m_form->Memo1;
        // The DFA window may be the active one, and the keys below are meant for the main window's
        // editor.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        editor->setFocus();
        if (way == 0) {
            QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Return);
            for (const QChar c : QStringLiteral("C->Ba")) {
                typeText(editor, QString(c));
                QTRY_VERIFY(!m_window->computing());
                // Lets pending layout and paint events run after each letter; this is where a
                // table still tied to the old automaton would be read.
                QCoreApplication::processEvents();
            }
            QVERIFY(m_window->Problem->isVisibleTo(m_window));
            QCOMPARE(table()->rowCount(), 0);
        } else {
            // Answers the question about unsaved text in advance, so Ctrl+N clears the editor and
            // no dialog stops the test.
            m_form->askUnsavedChanges = [](const QString &) { return QMessageBox::Discard; };
            typeText(editor, QStringLiteral("b"));
            QTRY_VERIFY(!m_window->computing());
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
            QTRY_VERIFY(!m_window->computing());
            // The undo has brought back a valid grammar, so the table is full again just before
            // Ctrl+N takes the automaton away.
            QVERIFY(table()->rowCount() > 0);
            QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
            QTRY_VERIFY(!m_window->computing());
            QCOMPARE(editor->toPlainText(), QString());
            // An empty editor counts as a problem too: the sentence is shown and the table has no
            // rows.
            QVERIFY(m_window->Problem->isVisibleTo(m_window));
            QCOMPARE(table()->rowCount(), 0);
        }
        // Every header the table offers is readable, and the window lays out again.
        m_window->adjustSize();
        QCoreApplication::processEvents();
        for (int r = 0; r < table()->rowCount(); ++r)
            QVERIFY(!table()->headerData(r, Qt::Vertical).toString().isEmpty());
    }

    void insertGrammarIsOneUndoableEdit() {
        const QString before = QStringLiteral("S->Ab\nA->Ba|a\nB->Ba|Bb|a|b");
        type(before);
        m_window->InsertGrammar->click();
        // The left-linear grammar above describes (a|b)*ab. What is inserted is a right-linear
        // grammar read off the minimal automaton: A is the start, B follows an a, and C, reached
        // by ab, is accepting and so gets "#".
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("A->aB|bA\nB->aB|bC\nC->aB|bA|#\n"));
        QTRY_VERIFY(!m_window->computing());
        QCOMPARE(m_form->automaton().fields.n, std::string("A,B,C"));
        // One undo must bring the whole old text back, so the insertion may not be split into a
        // deletion and a separate typing step.
        m_form->Memo1->undo();
        QCOMPARE(m_form->Memo1->toPlainText(), before);
    }

    // After a the automaton is in {A}, after b in {B}. Both accept and both loop on a, so
    // minimization merges them into q1, and the hover text names the two sets.
    void hoverShowsTheSetsOfAMinimalState() {
        type(QStringLiteral("S->aA|bB\nA->aA|#\nB->aB|#"));
        m_window->setView(DfaWindow::Minimal);
        const StateTable &states = m_window->views()->states[DfaWindow::Minimal];
        const int x = std::stoi(std::string(states.x(1)));
        const int y = std::stoi(std::string(states.y(1)));
        // The handlers take picture coordinates, so the state's stored centre, converted from
        // text, is passed directly.
        m_window->pictureMouseMove(x, y);
        QCOMPARE(m_window->hoverText(), QStringLiteral("q1: {A},{B}"));
        // A point in the corner lies on no state, so the earlier hover text must be cleared and
        // not left standing.
        m_window->pictureMouseMove(1, 1);
        QVERIFY(m_window->hoverText().isEmpty());
    }

    void draggedStateStaysWhileTyping() {
        type(QStringLiteral("S->aA\nA->b"));
        const StateTable &before = m_window->views()->states[DfaWindow::Subset];
        // Taken out as numbers now, since the table behind this reference is not to be relied on
        // once the next grammar is computed.
        const int x = std::stoi(std::string(before.x(0)));
        const int y = std::stoi(std::string(before.y(0)));
        m_window->pictureMouseDown(x, y);
        m_window->pictureMouseMove(200, 210);
        m_window->pictureMouseUp(200, 210);
        // Adding c changes the automaton but keeps a state named {S}, so the place it was dragged
        // to must carry over to the new table.
        type(QStringLiteral("S->aA\nA->b|c"));
        const StateTable &after = m_window->views()->states[DfaWindow::Subset];
        QCOMPARE(after.name(0), std::string("{S}"));
        QCOMPARE(after.x(0), std::string("200"));
        QCOMPARE(after.y(0), std::string("210"));
    }

    void exportWritesThePictureOfTheWindow() {
        type(QStringLiteral("S->aS|bS|aA\nA->b"));
        QString offered;
        const QString answer = m_dir->filePath(QStringLiteral("out.png"));
        // The callback gets the suggested path, sets the chosen filter through the pointer and
        // returns the path to write; here it also keeps the suggestion for the check.
        m_window->askExportPath = [&](const QString &start, const QString &, QString *filter) {
            offered = start;
            *filter = QStringLiteral("PNG (*.png)");
            return answer;
        };
        m_window->Export->click();
        // No file is selected, so the name starts with "automaton"; "-dfa" stands for the subset
        // view, which the window shows at first.
        QCOMPARE(offered, QDir(m_dir->path()).filePath(QStringLiteral("files/automaton-dfa.png")));
        const QImage image(answer);
        // A PNG may load in another pixel format than the window's image has, and QImage treats
        // different formats as unequal, so both are converted.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 m_window->bitmap().convertToFormat(QImage::Format_RGB32));
    }

    // The window's export into "files" is written as saves are: a link planted there is
    // refused, whatever the answer to the question.
    void exportIntoFilesNeverFollowsALink() {
        type(QStringLiteral("S->aS|bS|aA\nA->b"));
        const QString victim = m_dir->filePath(QStringLiteral("victim.txt"));
        writeFile(victim, "keep me");
        const QString answer = m_dir->filePath(QStringLiteral("files/dfa.png"));
        // The answer path becomes a link to a file outside "files"; writing through it would
        // overwrite that file.
        QVERIFY(QFile::link(victim, answer));
        m_window->askExportPath = [&](const QString &, const QString &, QString *filter) {
            *filter = QStringLiteral("PNG (*.png)");
            return answer;
        };
        m_window->askReplace = [](const QString &) { return true; };
        m_window->Export->click();
        QCOMPARE(readFile(victim), QByteArray("keep me"));
        // The refusal has to be reported, once and with the name of the file, and not pass in
        // silence.
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors.first().contains(QStringLiteral("dfa.png")),
                 qPrintable(m_errors.first()));
        m_errors.clear();
    }

    // Every export was offered as dfa.png, whatever the grammar: the name now says which
    // grammar and which view, as the main window's export names the grammar.
    void exportIsNamedAfterTheGrammarAndTheView_data() {
        QTest::addColumn<bool>("fileSelected");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("name");
        QTest::newRow("file, minimal") << true << int(DfaWindow::Minimal) << "ab-star-min.png";
        QTest::newRow("file, subsets") << true << int(DfaWindow::Subset) << "ab-star-dfa.png";
        QTest::newRow("typed grammar") << false << int(DfaWindow::Minimal) << "automaton-min.png";
    }
    void exportIsNamedAfterTheGrammarAndTheView() {
        QFETCH(bool, fileSelected);
        QFETCH(int, view);
        QFETCH(QString, name);
        // Written in all rows but selected in two of them: the third shows that a file that merely
        // lies in the folder does not lend its name to a typed grammar.
        writeFile(QStringLiteral("files/ab-star.rg-fa"), "S->aA|#\r\nA->bS\r\n");
        m_form->refreshFileList();
        if (fileSelected)
            m_form->FileListBox1->setCurrentRow(0);
        else
            type(QStringLiteral("S->aA|#\nA->bS"));
        QTRY_VERIFY(!m_window->computing());
        m_window->setView(static_cast<DfaWindow::View>(view));
        QString offered;
        m_window->askExportPath = [&](const QString &start, const QString &, QString *filter) {
            offered = start;
            *filter = QStringLiteral("PNG (*.png)");
            // Cancels after the suggestion has been noted, so no picture is written.
            return QString();
        };
        m_window->Export->click();
        QCOMPARE(QFileInfo(offered).fileName(), name);
    }

    // The states of the subset construction are named by sets: "{S,#}" was written across the
    // outline of a 30-pixel circle. Each state now grows to hold its name.
    void setNamesFitInsideTheirStates() {
        type(QStringLiteral("S->aS|bS|aA\nA->bB\nB->b"));
        const StateTable &states = m_window->views()->states[DfaWindow::Subset];
        int row = 0;
        // Looks the state up by name, since its row depends on the order of construction. The
        // bound ends the search if it is absent, and the check after the loop reports that.
        while (row < states.rowCount() && states.name(row) != "{S,#}")
            ++row;
        QVERIFY(row < states.rowCount());
        const int x = std::stoi(std::string(states.x(row)));
        const int y = std::stoi(std::string(states.y(row)));
        QString error;
        const std::optional<QFont> font = loadPictureFont(error);
        QVERIFY(font);
        // A canvas of one pixel is enough, as it serves to measure the name in the picture's own
        // font and nothing is drawn on it.
        RasterCanvas metrics(*font, 1, 1);
        const int width = metrics.textWidth("{S,#}");
        // The name must be wider than an ordinary 30-pixel state; otherwise the checks below would
        // pass without any growth.
        QVERIFY(width > 30);
        const QImage &picture = m_window->bitmap();
        // Where a 30-pixel state's outline ran, above the name, the grown state is white; its
        // own outline lies further out, clear of the name's ends.
        QCOMPARE(picture.pixel(x, y - 15), qRgb(255, 255, 255));
        // Climbs from the centre line through white pixels until it meets the outline or the
        // picture's edge. The distance y - top is then the state's radius, which must exceed half
        // the name's width.
        int top = y - 16;
        while (top > 0 && picture.pixel(x, top) == qRgb(255, 255, 255))
            --top;
        QVERIFY2(y - top > width / 2, qPrintable(QString::number(y - top)));
        // Two pixels beyond each end of the name, on its own line, the picture must still be
        // white, so the outline touches neither end.
        QCOMPARE(picture.pixel(x - width / 2 - 2, y), qRgb(255, 255, 255));
        QCOMPARE(picture.pixel(x + width / 2 + 2, y), qRgb(255, 255, 255));
    }

    // The automaton's picture is arranged by itself, off the grid, as soon as its states change;
    // Arrange arranges it again the same way, Fit gives the picture the size the states need,
    // and the positions stay while typing.
    void arrangeAndFitTheAutomaton() {
        type(QStringLiteral("S->aS|bS|aA\nA->bB\nB->b"));
        // Gives the places as "x,y" strings in row order, so two arrangements can be compared as
        // whole lists.
        const auto positions = [this] {
            const StateTable &states = m_window->views()->states[DfaWindow::Subset];
            QStringList all;
            for (int r = 0; r < states.rowCount(); ++r)
                all << QString::fromStdString(std::string(states.x(r)) + ',' +
                                              std::string(states.y(r)));
            return all;
        };
        // Builds a second set of tables from the same automaton and puts the states on the plain
        // grid. It serves as the counterexample: the window's own places must differ from it.
        StateTable onGrid;
        TransitionTable edges;
        dfaTables(m_window->views()->conversions.dfa.dfa, onGrid, edges);
        placeStates(420, onGrid);
        QStringList grid;
        for (int r = 0; r < onGrid.rowCount(); ++r)
            grid << QString::fromStdString(std::string(onGrid.x(r)) + ',' +
                                           std::string(onGrid.y(r)));
        // Arranging can still be under way when computing() has ended, so it needs a wait of its
        // own.
        QTRY_VERIFY(!m_window->arranging());
        const QStringList byItself = positions();
        QVERIFY(byItself != grid);
        m_window->Arrange->click();
        // The click returns while the work is still going on, and the button shows this by its
        // text until the end.
        QVERIFY(m_window->arranging());
        QCOMPARE(m_window->Arrange->text(), QStringLiteral("Упорядочивание…"));
        QTRY_VERIFY(!m_window->arranging());
        QCOMPARE(m_window->Arrange->text(), QStringLiteral("Упорядочить"));
        const QStringList arranged = positions();
        // The same states give the same places, so pressing Arrange again does not shuffle the
        // picture.
        QCOMPARE(arranged, byItself);
        // A line break at the end changes the text but not the states, so no new arrangement may
        // move them.
        type(QStringLiteral("S->aS|bS|aA\nA->bB\nB->b\n"));
        QCOMPARE(positions(), arranged);

        m_window->Fit->click();
        const QSize fitted = m_window->pictureSize();
        QVERIFY(fitted != QSize(420, 420));
        QCOMPARE(m_window->bitmap().size(), fitted);

        // Esc drops an arrangement under way.
        m_window->Arrange->click();
        QTest::keyClick(m_window, Qt::Key_Escape);
        // Esc restores the button's text at once, while the work itself may take a moment to stop,
        // hence the wait on the next line.
        QCOMPARE(m_window->Arrange->text(), QStringLiteral("Упорядочить"));
        QTRY_VERIFY(!m_window->arranging());
    }

    void mainPictureStaysTheSame() {
        m_form->Memo1->setPlainText(
            QStringLiteral("A->#|a|aB|bC\nB->aE|bE|aC|aE\nC->bC|bE\nE->tB"));
        // Copied while the DFA window is open, to be set against a second main window that never
        // opened one. Equal pictures show that the DFA window leaves the main drawing alone.
        const QImage withWindow = m_form->Image1->bitmap().copy();
        TForm1 alone;
        alone.show();
        alone.Memo1->setPlainText(m_form->Memo1->toPlainText());
        QCOMPARE(alone.Image1->bitmap(), withWindow);
        // Lets the computation started by the new text finish before the windows are closed.
        QTRY_VERIFY(!m_window->computing());
    }
};

QTEST_MAIN(TestDfaWindow)
#include "tst_dfawindow.moc"
