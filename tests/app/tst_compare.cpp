#include "comparepanel.h"
#include "dfawindowtest.h"
#include "translation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

using namespace rgfa;

//! "Сравнить" in the DFA window: the editor's language against an expression, a pasted grammar
//! or a file, with the verdict, the score and the words, which go to the word field.
class TestCompare : public DfaWindowCase {
    Q_OBJECT

private:
    ComparePanel *m_compare = nullptr;

    void compareWith(const QString &other) {
        m_compare->CompareWith->setPlainText(other);
        m_compare->CompareButton->click();
        QTRY_VERIFY(!m_compare->computing());
    }
    QStringList words(QWidget *row) const {
        QStringList shown;
        for (int k = 0;; ++k) {
            const QString name = QStringLiteral("%1Word%2")
                                     .arg(row == m_compare->ExtraWords ? QStringLiteral("Extra")
                                                                       : QStringLiteral("Missing"))
                                     .arg(k);
            auto *button = row->findChild<QPushButton *>(name);
            if (button == nullptr)
                return shown;
            shown << button->text();
        }
    }

private slots:
    void init() {
        openWindows();
        m_compare = m_window->Compare;
        QVERIFY(m_compare != nullptr);
        // (a|b)*ab in the editor.
        m_form->Memo1->setPlainText(QStringLiteral("S->aS|bS|aA\nA->b"));
    }

    void cleanup() {
        m_compare = nullptr;
        closeWindows();
    }

    // The editor's (a|b)*ab against (a|b)*b: it misses b, bb, abb, and scores 50; a word clicked
    // goes into the main window's word field and the DFA window's.
    void anExpressionGivesTheVerdictTheScoreAndTheWords() {
        compareWith(QStringLiteral("(a|b)*b"));
        QCOMPARE(m_compare->Verdict->text(), QStringLiteral("Языки различаются: оценка 50 из 100"));
        QCOMPARE(m_compare->Feedback->text(),
                 QStringLiteral("Язык уже нужного: не принимаются «b», «bb», «abb»."));
        QVERIFY(m_compare->ExtraWords->isHidden());
        QCOMPARE(words(m_compare->MissingWords), (QStringList{"b", "bb", "abb"}));
        m_compare->MissingWords->findChild<QPushButton *>(QStringLiteral("MissingWord1"))->click();
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("bb"));
        QCOMPARE(m_form->DfaWindow1->StepWord->text(), QStringLiteral("bb"));
    }

    // A pasted grammar of the same language is equal, and a change of the editor compares again.
    void aPastedGrammarIsComparedAgainAsTheEditorChanges() {
        compareWith(QStringLiteral("A->aA|bA|aB\nB->b\n"));
        QCOMPARE(m_compare->Verdict->text(), QStringLiteral("Языки совпадают: оценка 100 из 100"));
        QVERIFY(m_compare->ExtraWords->isHidden());
        QVERIFY(m_compare->MissingWords->isHidden());
        // (a|b)*b now: too large.
        m_form->Memo1->setPlainText(QStringLiteral("S->aS|bS|b"));
        QTRY_VERIFY(!m_compare->computing());
        QTRY_COMPARE(m_compare->Verdict->text(),
                     QStringLiteral("Языки различаются: оценка 50 из 100"));
        QCOMPARE(words(m_compare->ExtraWords), (QStringList{"b", "bb", "abb"}));
        QVERIFY(m_compare->MissingWords->isHidden());
    }

    // A .jff and a .re file are read as grade reads them, into the field.
    void aFileIsPutIntoTheField_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("expression file")
            << "key.re" << QByteArray("(a|b)*ab\n") << "Языки совпадают: оценка 100 из 100";
        // (a|b)*b: the editor's words are half of those of each length from 2 on, and b is
        // missing: (1 + 0 + 9/2) / 11.
        QTest::newRow("grammar file")
            << "key.rg-fa" << QByteArray("S->aS|bS|b\r\n") << "Языки различаются: оценка 50 из 100";
        QTest::newRow("JFLAP automaton")
            << "key.jff"
            << QByteArray("<structure><type>fa</type><automaton>"
                          "<state id=\"0\" name=\"q0\"><initial/></state>"
                          "<state id=\"1\" name=\"q1\"><final/></state>"
                          "<transition><from>0</from><to>1</to><read>a</read></transition>"
                          "</automaton></structure>")
            // "a" alone: only the empty length agrees: 1/11.
            << "Языки различаются: оценка 9 из 100";
        // Nothing is written: the sentence is the one grade gives, without the import's end.
        QTest::newRow("JFLAP file that is no XML")
            << "bad.jff" << QByteArray("<structure>") << "Не сравнить";
    }
    void aFileIsPutIntoTheField() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, verdict);
        const QString path = m_dir->filePath(name);
        writeFile(path, bytes);
        m_compare->askFile = [&](const QString &) { return path; };
        m_compare->FileButton->click();
        QTRY_VERIFY(!m_compare->computing());
        QCOMPARE(m_compare->Verdict->text(), verdict);
        if (verdict == QStringLiteral("Не сравнить"))
            QCOMPARE(m_compare->Feedback->text(),
                     QStringLiteral("«%1», строка 1: файл не читается как XML (Premature end of "
                                    "document).")
                         .arg(path));
        else
            QVERIFY(!m_compare->CompareWith->toPlainText().isEmpty());
    }

    void whatCannotBeComparedSaysWhy_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing to compare with")
            << "S->a"
            << ""
            << "Напишите выражение или грамматику, с которой сравнить.";
        QTest::newRow("syntax error") << "S->a"
                                      << "(ab"
                                      << "скобка";
        QTest::newRow("mixed grammar in the editor") << "S->aA\nA->Sb"
                                                     << "a"
                                                     << "Грамматика редактора: ";
        QTest::newRow("mixed grammar to compare with") << "S->a"
                                                       << "S->aA\nA->Sb"
                                                       << "С чем сравнить: ";
    }
    void whatCannotBeComparedSaysWhy() {
        QFETCH(QString, editor);
        QFETCH(QString, other);
        QFETCH(QString, reason);
        m_form->Memo1->setPlainText(editor);
        compareWith(other);
        QCOMPARE(m_compare->Verdict->text(), QStringLiteral("Не сравнить"));
        QVERIFY2(m_compare->Feedback->text().contains(reason),
                 qPrintable(m_compare->Feedback->text()));
        QVERIFY(m_compare->ExtraWords->isHidden());
    }

    // In English the button is "Compare" and its field is named "Compare with"; "a" against
    // a|b: a(1) = 1/2, the other ten lengths 1, (10 + 1/2) / 11.
    void speaksEnglishWithTheTranslator() {
        QTranslator translator;
        QVERIFY(installEnglish(translator));
        ComparePanel panel([] { return GrammarLines{"S->a"}; }, m_dir->path());
        QCOMPARE(panel.CompareButton->text(), QStringLiteral("Compare"));
        QCOMPARE(panel.CompareWith->accessibleName(), QStringLiteral("Compare with"));
        panel.CompareWith->setPlainText(QStringLiteral("a|b"));
        panel.compareClick();
        QTRY_VERIFY(!panel.computing());
        QCOMPARE(panel.Verdict->text(), QStringLiteral("The languages differ: score 95 of 100"));
        QCOMPARE(panel.Feedback->text(),
                 QStringLiteral("The language is too small: it does not accept “b”."));
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(TestCompare)
#include "tst_compare.moc"
