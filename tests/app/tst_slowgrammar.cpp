#include "drawing/diagram.h"
#include "rastercanvas.h"
#include "readability/readability.h"
#include "textcodec.h"
#include "unit1.h"
#include "windowtest.h"
#include "words/wordcheck.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace rgfa;

namespace {

// One rule line of about a megabyte: its cycle takes far longer than a frame.
QString slowGrammar() {
    QString text = QStringLiteral("A->aB");
    while (text.size() < 1'000'000)
        text += QStringLiteral("|aB");
    return text + QStringLiteral("\nB->bA|#");
}

// Types each key in its own turn of the event loop, as a person types.
void typeKeys(QWidget *widget, const QString &text) {
    for (const QChar c : text) {
        typeText(widget, QString(c));
        QCoreApplication::processEvents();
    }
}

bool isCycleLine(const QString &line) {
    return QRegularExpression(QStringLiteral(R"(^\[file1\] \[Time:\d\d:\d\d:\d\d\]$)"))
        .match(line)
        .hasMatch();
}

} // namespace

// A grammar whose analysis and drawing take long is worked out off the GUI thread: the editor
// takes every key at once, and what the window shows in the end is that of the final text.
class TestSlowGrammar : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Errors are collected, not shown in a box that would wait for a click.
        m_errors.clear();
        m_form = std::make_unique<TForm1>();
        m_form->showError = [this](const QString &text) { m_errors.append(text); };
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() {
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        m_form.reset();
    }

    void typingWhileASlowGrammarIsDrawnAppliesEveryKeyInOrder() {
        const QString grammar = slowGrammar();
        QVERIFY(Session::isSlow(splitLines(TextCodec::toBytes(grammar)), ""));
        m_form->Memo1->setPlainText(grammar);
        QVERIFY2(m_form->session().busy(), "the long grammar is drawn off the GUI thread");
        m_form->Memo1->moveCursor(QTextCursor::End);
        typeKeys(m_form->Memo1, QStringLiteral("|aA"));
        QTest::keyClick(m_form->Memo1, Qt::Key_Return);
        typeKeys(m_form->Memo1, QStringLiteral("C->cC|c"));
        const QString typed = QStringLiteral("|aA\nC->cC|c");
        QCOMPARE(m_form->editorText(), grammar + typed);
        QTRY_VERIFY_WITH_TIMEOUT(!m_form->session().busy(), 120'000);

        // One line per cycle, in order: the first cycle, the pasted text, each key.
        QCOMPARE(m_form->ListBox1->count(), 2 + typed.size());
        for (int i = 0; i < m_form->ListBox1->count(); ++i)
            QVERIFY2(isCycleLine(m_form->ListBox1->item(i)->text()),
                     qPrintable(m_form->ListBox1->item(i)->text()));

        // The tables and the picture are those of the final text drawn on its own.
        const GrammarLines lines = m_form->grammarLines();
        Automaton expected;
        RasterCanvas canvas(m_form->session().font(), 284, 284);
        redraw({canvas, 284, 284}, lines, expected);
        const Automaton &shown = m_form->automaton();
        QCOMPARE(shown.fields.n, expected.fields.n);
        QCOMPARE(m_form->Edit1->text(), QStringLiteral("A,B,C"));
        QCOMPARE(shown.stateTable.rowCount(), expected.stateTable.rowCount());
        for (int r = 0; r < expected.stateTable.rowCount(); ++r)
            for (int c = 0; c < 5; ++c)
                QCOMPARE(shown.stateTable.cell(c, r), expected.stateTable.cell(c, r));
        QCOMPARE(shown.transitionTable.count(), expected.transitionTable.count());
        for (int r = 0; r < expected.transitionTable.count(); ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(shown.transitionTable.cell(c, r), expected.transitionTable.cell(c, r));
        QVERIFY(m_form->Image1->bitmap() == canvas.image());
        // What hides part of the picture is that of the final text too, not of the text before
        // it, and a note names the label of 600 000 letters by its start.
        QVERIFY(m_form->session().collisions() ==
                findCollisions(expected.stateTable, expected.transitionTable, 284, 284, canvas));
        QVERIFY(!m_form->session().collisions().empty());
        QVERIFY2(m_form->Label12->text().size() < 1000,
                 qPrintable(m_form->Label12->text().left(300)));
    }

    void wordTypedIntoASlowGrammarIsCheckedOffTheGuiThreadNewestWins() {
        m_form->Memo1->setPlainText(slowGrammar());
        QTRY_VERIFY_WITH_TIMEOUT(!m_form->session().busy(), 120'000);
        const int cycles = m_form->ListBox1->count();
        typeKeys(m_form->Edit4, QStringLiteral("aba"));
        QVERIFY(m_form->session().busy());
        QTRY_VERIFY_WITH_TIMEOUT(!m_form->session().busy(), 120'000);
        QCOMPARE(m_form->ListBox1->count(), cycles); // a word is no cycle
        const WordCheck expected =
            checkWord(LinearGrammar(m_form->grammarLines()), std::string("aba"));
        // The answer is that of the last word typed, not of "a" or "ab" finished later.
        QCOMPARE(m_form->wordCheck().word, std::string("aba"));
        QCOMPARE(m_form->wordCheck().verdict, expected.verdict);
        QCOMPARE(m_form->wordCheck().verdict, Verdict::Derived);
        QCOMPARE(m_form->wordCheck().derivation, expected.derivation);
    }

    // A load runs the cycle twice on the same text: the second is logged, not worked again.
    void sameSlowTextTwiceIsTwoCyclesInTheLog() {
        const GrammarLines lines = splitLines(TextCodec::toBytes(slowGrammar()));
        Session &session = m_form->session();
        const std::size_t before = session.automaton().log.lines().size();
        session.redraw(lines, "");
        session.redraw(lines, "");
        QTRY_VERIFY_WITH_TIMEOUT(!session.busy(), 120'000);
        session.redraw(lines, "");
        QVERIFY2(!session.busy(), "the text of the last cycle is not worked out again");
        QCOMPARE(session.automaton().log.lines().size(), before + 3);
    }

private:
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
};

QTEST_MAIN(TestSlowGrammar)
#include "tst_slowgrammar.moc"
