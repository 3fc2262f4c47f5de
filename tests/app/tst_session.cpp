/*
 * Drives a Session directly, with no window, through the order a user would cause: set a size,
 * redraw a grammar with a word, change the word, point, press, drag and release. Each test builds
 * its own Session, so no state passes between them. Results are read back from the automaton's
 * tables and log, the word check and single pixels of the bitmap.
 */
#include "rastercanvas.h"
#include "session.h"

#include <QSignalSpy>
#include <QTest>

using namespace rgfa;

namespace {

// Four nonterminals plus the final state # give the five state rows expected below. "a" is derived
// by A->a, while "ab" can only go A, B, E and stop at E, which is not final.
const GrammarLines DefaultGrammar = {"A->#|a|aB|bC", "B->aE|bE|aC|aE", "C->bC|bE", "E->tB"};

} // namespace

// The window's document, driven without a window.
class TestSession : public QObject {
    Q_OBJECT

private slots:
    void pictureSizeHasOneHomeWithinTheLimits_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("kept");
        QTest::newRow("inside") << 300 << 300;
        QTest::newRow("below the smallest") << 0 << MinPictureSide;
        QTest::newRow("above the largest") << 5000 << MaxPictureSide;
    }
    void pictureSizeHasOneHomeWithinTheLimits() {
        QFETCH(int, asked);
        QFETCH(int, kept);
        Session session;
        QCOMPARE(session.pictureWidth(), DefaultPictureSide);
        QCOMPARE(session.bitmap().size(), QSize(DefaultPictureSide, DefaultPictureSide));
        session.setPictureWidth(asked);
        // Half of the asked value, so width and height differ and a swap of the two would show in
        // the bitmap size.
        session.setPictureHeight(asked / 2);
        QCOMPARE(session.pictureWidth(), kept);
        session.redraw(DefaultGrammar, "");
        QCOMPARE(session.bitmap().width(), kept);
        QCOMPARE(session.bitmap().height(), session.pictureHeight());
        // The frame is drawn at the picture's own size.
        QCOMPARE(session.bitmap().pixel(kept - 1, 0), qRgb(0, 0, 0));
    }

    void redrawFillsTablesNotesAndWordAndTellsOnce() {
        Session session;
        QSignalSpy changed(&session, &Session::changed);
        session.redraw(DefaultGrammar, "ab");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(session.automaton().fields.n, std::string("A,B,C,E"));
        QCOMPARE(session.automaton().stateTable.rowCount(), 5);
        QCOMPARE(session.automaton().log.lines().size(), std::size_t{1});
        QVERIFY(!session.notes().empty());
        QCOMPARE(session.wordCheck().verdict, Verdict::NotDerived);
        // The state A is drawn at its grid place, in the colour of the run that stops on "ab".
        QCOMPARE(session.bitmap().pixel(20, 35), qRgb(200, 0, 0));
    }

    void wordChangesLeaveTheLogAlone() {
        Session session;
        // The word is set before any redraw, so the check must keep its default verdict.
        session.setWord("a"); // before the first cycle there is no grammar to check against
        QCOMPARE(session.wordCheck().verdict, WordCheck{}.verdict);
        session.redraw(DefaultGrammar, "-");
        const QImage without = session.bitmap().copy();
        session.setWord("a");
        QCOMPARE(session.wordCheck().verdict, Verdict::Derived);
        QVERIFY(session.hasPath());
        QVERIFY(session.bitmap() != without);
        // Repainting with false leaves the word's path out, which must give back the picture drawn
        // for "-" and add no log line.
        session.repaint(false);
        QCOMPARE(session.bitmap(), without);
        QCOMPARE(session.automaton().log.lines().size(), std::size_t{1});
    }

    void dragMovesThePointedStateOnly() {
        Session session;
        session.redraw(DefaultGrammar, "");
        // press() takes no position: it acts on what the last pointAt() found, so a miss here must
        // leave no drag to start.
        QVERIFY(!session.pointAt(5, 5));
        session.press();
        QVERIFY(!session.dragActive());

        // Five pixels below the centre of B, which is row 1 of the state table.
        QCOMPARE(session.pointAt(115, 40), std::optional<int>(1));
        session.press();
        QVERIFY(session.dragActive());
        const QImage before = session.bitmap().copy();
        QSignalSpy changed(&session, &Session::changed);
        session.dragTo(200, 220);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(session.automaton().stateTable.x(1), std::string("200"));
        QCOMPARE(session.automaton().stateTable.y(1), std::string("220"));
        QVERIFY(session.bitmap() != before);
        session.release();
        // After release() a move must change nothing, so x stays at 200.
        session.dragTo(10, 10);
        QCOMPARE(session.automaton().stateTable.x(1), std::string("200"));
    }

    void singleRowTableOffersNothingToDrag() {
        Session session;
        // An empty grammar still leaves one row, yet even the first grid place, (35, 35), must
        // offer no state.
        session.redraw({}, "");
        QCOMPARE(session.automaton().stateTable.rowCount(), 1);
        QVERIFY(!session.pointAt(35, 35));
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
