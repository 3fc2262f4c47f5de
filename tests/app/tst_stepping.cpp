#include "analysis/grammar.h"
#include "dfawindow.h"
#include "marks/wordmarks.h"
#include "rastercanvas.h"
#include "statusline.h"
#include "unit1.h"
#include "windowtest.h"
#include "wordspanel.h"

#include <QApplication>
#include <QClipboard>
#include <QThreadPool>
#include <QTranslator>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace rgfa;

namespace {

const QRgb Blue = qRgb(0, 70, 210);

// Whether the name of a state centred at (x, y) is written in `colour`: arrows end at the
// state's edge, so they never reach there.
bool marked(const QImage &image, QPoint centre, QRgb colour) {
    for (int y = centre.y() - 7; y <= centre.y() + 7; ++y)
        for (int x = centre.x() - 7; x <= centre.x() + 7; ++x)
            if (image.valid(x, y) && image.pixel(x, y) == colour)
                return true;
    return false;
}

// The states of S->aA|aB, A->b, B->c where the grid puts them.
const QPoint S(35, 35);
const QPoint A(115, 35);
const QPoint B(195, 35);
const QPoint Final(35, 115);

} // namespace

//! Stepping a word through the picture, the explained "нет", the words panel and the DFA
//! window's expression field and stepping.
class TestStepping : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FreshFolder> m_dir;
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;

    const QImage &picture() const { return m_form->Image1->bitmap(); }

    // Which of the four states carry `colour`.
    QString markedStates(QRgb colour) const {
        QString names;
        for (const auto &[name, at] :
             {std::pair{'S', S}, std::pair{'A', A}, std::pair{'B', B}, std::pair{'#', Final}})
            if (marked(picture(), at, colour))
                names += QLatin1Char(name);
        return names;
    }

private slots:
    void init() {
        m_dir = std::make_unique<FreshFolder>();
        QVERIFY(m_dir->entered());
        m_form = std::make_unique<TForm1>();
        m_errors.clear();
        m_form->showError = [this](const QString &text) { m_errors << text; };
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_form->Memo1->setPlainText(QStringLiteral("S->aA|aB\nA->b\nB->c"));
    }

    void cleanup() {
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        m_form.reset();
        m_dir.reset();
    }

    // F10 reads a letter, Shift+F10 takes it back, "Сначала" goes back to the start; the
    // picture marks the current states, two at once where the grammar is not deterministic.
    void stepsMarkTheCurrentStates() {
        m_form->Edit4->setText(QStringLiteral("ab"));
        const QImage plain = picture();
        QCOMPARE(markedStates(Blue), QString());
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

        const struct {
            Qt::KeyboardModifiers modifiers;
            QString states;
            QString shown;
        } steps[] = {
            {Qt::NoModifier, QStringLiteral("AB"), QStringLiteral("«a|b»")},
            {Qt::NoModifier, QStringLiteral("#"), QStringLiteral("«ab|»: принято")},
            {Qt::NoModifier, QStringLiteral("#"), QStringLiteral("«ab|»: принято")},
            {Qt::ShiftModifier, QStringLiteral("AB"), QStringLiteral("«a|b»")},
            {Qt::ShiftModifier, QStringLiteral("S"), QStringLiteral("«|ab»")},
            {Qt::ShiftModifier, QStringLiteral("S"), QStringLiteral("«|ab»")},
            {Qt::NoModifier, QStringLiteral("AB"), QStringLiteral("«a|b»")},
        };
        for (const auto &step : steps) {
            QTest::keyClick(m_form.get(), Qt::Key_F10, step.modifiers);
            QCOMPARE(markedStates(Blue), step.states);
            QVERIFY2(m_form->Label11->text().startsWith(step.shown),
                     qPrintable(m_form->Label11->text()));
        }
        QVERIFY(m_form->Label11->text().contains(QStringLiteral("{A,B}")));
        m_form->RestartButton->click();
        QCOMPARE(markedStates(Blue), QStringLiteral("S"));
        QCOMPARE(m_form->session().run()->position(), 0u);

        // Editing the word ends the stepping: the picture is as it was, pixel for pixel.
        m_form->Edit4->setText(QStringLiteral("a"));
        m_form->Edit4->setText(QStringLiteral("ab"));
        QVERIFY(m_form->session().run() == nullptr);
        QCOMPARE(picture(), plain);
    }

    // The README said the first press shows the start, while it reads the first letter, as
    // the button's tooltip says: the README now says what the button does.
    void firstPressReadsTheFirstLetterAsTheReadmeSays() {
        QFile readme(QStringLiteral(RGFA_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll()).simplified();
        QVERIFY(text.contains(QStringLiteral("The first press reads the first letter")));
        QVERIFY(text.contains(QStringLiteral("\"Сначала\" shows the start, before the first")));
        m_form->Edit4->setText(QStringLiteral("ab"));
        m_form->StepButton->click();
        QCOMPARE(m_form->session().run()->position(), 1u);
        QCOMPARE(markedStates(Blue), QStringLiteral("AB"));
        m_form->RestartButton->click();
        QCOMPARE(m_form->session().run()->position(), 0u);
        QCOMPARE(markedStates(Blue), QStringLiteral("S"));
    }

    // The first step of the empty word shows where the run starts and ends; there is no
    // second.
    void firstStepOfTheEmptyWordShowsTheStart() {
        m_form->Edit4->setText(QString());
        QVERIFY(m_form->session().run() == nullptr);
        m_form->StepButton->click();
        QVERIFY(m_form->session().run() != nullptr);
        QCOMPARE(markedStates(Blue), QStringLiteral("S"));
        QCOMPARE(m_form->Label11->text(),
                 QStringLiteral("«|»: не принято: в начале слово кончилось — состояние S не "
                                "заключительное"));
        const QImage first = picture();
        m_form->StepButton->click();
        QCOMPARE(picture(), first);
        QCOMPARE(m_form->session().run()->position(), 0u);
    }

    void leftLinearStepsThroughTheAutomatonReadFromTheLeft() {
        m_form->Memo1->setPlainText(QStringLiteral("S->Ab\nA->Ba\nB->c"));
        m_form->Edit4->setText(QStringLiteral("cab"));
        QStringList sets;
        for (int k = 0; k < 4; ++k) {
            m_form->StepButton->click();
            QStringList names;
            for (const std::string &name : m_form->session().run()->stateNames())
                names << QString::fromStdString(name);
            sets << names.join(',');
        }
        QCOMPARE(sets, (QStringList{"B", "A", "S", "S"}));
        QVERIFY(m_form->Label11->text().endsWith(QStringLiteral("принято")));
    }

    void stepsNeedAGrammarWithAnAutomaton() {
        m_form->Memo1->setPlainText(QStringLiteral("S->aS|Sb|#"));
        m_form->Edit4->setText(QStringLiteral("ab"));
        m_form->StepButton->click();
        QVERIFY(m_form->session().run() == nullptr);
        QVERIFY(m_form->Label11->text().startsWith(QStringLiteral("да")));
    }

    // "нет" says where the word stops, and the runs up to there are drawn in red; the empty
    // word of the untouched field leaves the picture as drawn.
    void refusedWordShowsWhereItStops() {
        m_form->Edit4->setText(PlainWord);
        const QImage plain = picture();
        m_form->Edit4->setText(QString());
        QVERIFY(m_form->Label11->text().startsWith(QStringLiteral("нет: в начале слово")));
        QCOMPARE(picture(), plain);
        m_form->Edit4->setText(QStringLiteral("ad"));
        QCOMPARE(m_form->Label11->text(),
                 QStringLiteral("нет: после «a» — состояния A, B, хода по «d» нет"));
        QCOMPARE(markedStates(qRgb(200, 0, 0)), QStringLiteral("SAB"));
        m_form->Edit4->setText(QStringLiteral("a"));
        QCOMPARE(m_form->Label11->text(),
                 QStringLiteral("нет: после «a» слово кончилось — состояния A, B не "
                                "заключительные"));
        QCOMPARE(markedStates(qRgb(200, 0, 0)), QStringLiteral("SAB"));
        m_form->Edit4->setText(QStringLiteral("b"));
        QCOMPARE(m_form->Label11->text(),
                 QStringLiteral("нет: в начале — состояние S, хода по «b» нет"));
        QCOMPARE(markedStates(qRgb(200, 0, 0)), QStringLiteral("S"));
        QVERIFY(picture() != plain);
    }

    // The red trail of a refused word is worked out once a check and drawn again by each redraw
    // (a drag, its undo): it must stay the check's own, also after another word or grammar, and
    // for a long word checked off the GUI thread. Each row types its grammars and words in turn;
    // after each, a drag and its undo draw the picture again, which must be the one the core
    // draws afresh for that grammar and word.
    void aRefusedWordsTrailIsTheChecksAtEveryRedraw_data() {
        QTest::addColumn<QStringList>("grammars");
        QTest::addColumn<QStringList>("words");
        const QString loop = QStringLiteral("S->aS|aA\nA->aS|b|cA");
        const QString chain = QStringLiteral("S->aA\nA->aS|aB\nB->c");
        // Long enough to be checked off the GUI thread.
        const QString longWord(5000, u'a');
        QTest::newRow("short word, checked at once")
            << QStringList{QStringLiteral("S->aA|aB\nA->b\nB->c")} << QStringList{"ad"};
        QTest::newRow("long word, checked off the GUI thread")
            << QStringList{loop} << QStringList{longWord};
        QTest::newRow("a short word after the long one")
            << QStringList{loop, loop} << QStringList{longWord, "b"};
        QTest::newRow("the long word after a short one")
            << QStringList{loop, loop} << QStringList{"ac", longWord};
        QTest::newRow("the same long word, another grammar")
            << QStringList{loop, chain} << QStringList{longWord, longWord};
    }
    void aRefusedWordsTrailIsTheChecksAtEveryRedraw() {
        QFETCH(QStringList, grammars);
        QFETCH(QStringList, words);
        for (qsizetype k = 0; k < grammars.size(); ++k) {
            m_form->Memo1->setPlainText(grammars[k]);
            m_form->Edit4->setText(words[k]);
            QTRY_VERIFY(!m_form->session().busy());
            QVERIFY(m_form->session().hasPath());
            m_form->Image1MouseDown(S.x(), S.y());
            m_form->Image1MouseMove(S.x() + 30, S.y() + 40);
            m_form->Image1MouseUp(S.x() + 30, S.y() + 40);
            QVERIFY(m_form->session().undoMove());

            const GrammarLines lines = splitLines(grammars[k].toStdString());
            const LinearGrammar grammar(lines);
            const WordCheck check = checkWord(grammar, words[k].toStdString());
            RasterCanvas canvas(m_form->session().font(), picture().width(), picture().height());
            const Picture fresh{canvas, picture().width(), picture().height()};
            Automaton automaton;
            redraw(fresh, lines, automaton);
            drawWordMarks(fresh, automaton, &grammar, check, nullptr);
            QVERIFY2(picture() == canvas.image(), qPrintable(QString::number(k)));
        }
    }

    // A word longer than the word field takes (its 32,767 characters) is refused whole, never
    // cut: the field once kept the first 32,767 letters of a pasted or clicked word and answered
    // for that other word, "нет" where the list said "да". The field keeps what it held, and the
    // status line says why.
    void aWordLongerThanTheFieldIsRefusedWhole_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("english");
        for (const bool english : {false, true}) {
            const char *language = english ? "English" : "Russian";
            QTest::addRow("pasted, %s", language) << "paste" << english;
            QTest::addRow("a list row clicked, %s", language) << "row" << english;
            QTest::addRow("pasted into the DFA window, %s", language) << "dfa" << english;
        }
    }
    void aWordLongerThanTheFieldIsRefusedWhole() {
        QFETCH(QString, way);
        QFETCH(bool, english);
        QTranslator translator;
        if (english)
            QVERIFY(installEnglish(translator));
        m_form->Memo1->setPlainText(QStringLiteral("S->aA|#\nA->bS"));
        QLineEdit *field = m_form->Edit4;
        if (way == QLatin1String("dfa")) {
            m_form->Button6->click();
            field = m_form->DfaWindow1->StepWord;
        }
        field->setText(QStringLiteral("ab"));
        QTRY_VERIFY(!m_form->session().busy());
        const QString answer = m_form->Label11->text();
        const QString word = QStringLiteral("ab").repeated(20000);
        if (way == QLatin1String("row")) {
            m_form->WordsButton->click();
            m_form->WordsPanel1->setEntries({{word.toStdString(), true}});
            QTRY_VERIFY(!m_form->WordsPanel1->computing());
            m_form->WordsPanel1->Table->cellClicked(0, WordsPanel::WordColumn);
        } else {
            QApplication::clipboard()->setText(word);
            field->setFocus();
            field->selectAll();
            QTest::keySequence(field, QKeySequence::Paste);
        }
        const QString said = english ? QStringLiteral("The field “Word:” takes at most 32767 "
                                                      "characters, so a longer word was not put "
                                                      "in: “Words...” checks it.")
                                     : QStringLiteral("Поле «Слово:» берёт не больше 32767 "
                                                      "символов, и более длинное слово не "
                                                      "вставлено: его проверяет «Слова...».");
        if (way == QLatin1String("dfa"))
            QTRY_COMPARE(m_form->DfaWindow1->StepState->text(), said);
        else
            QTRY_COMPARE(m_form->StatusBar1->text(), said);
        QCOMPARE(field->text(), QStringLiteral("ab"));
        QTRY_VERIFY(!m_form->session().busy());
        QCOMPARE(m_form->Label11->text(), answer);
        if (english)
            QCoreApplication::removeTranslator(&translator);
    }

    // A long check of the list is not waited for once nobody wants it: a newer grammar, or the
    // panel closing, stops it at the next word. It once ran to its end, seconds to a minute,
    // before the newer check began, and kept the program alive after its window had closed.
    // Every nonterminal moves by every letter to every nonterminal, and none ends a word: each
    // word of 1,000 letters takes many milliseconds.
    void aCheckNobodyWantsStops_data() {
        QTest::addColumn<bool>("close");
        QTest::newRow("a newer grammar") << false;
        QTest::newRow("the panel closed") << true;
    }
    void aCheckNobodyWantsStops() {
        QFETCH(bool, close);
        QString everyMove;
        for (char from = 'A'; from <= 'Z'; ++from) {
            everyMove += QChar(from) + QStringLiteral("->");
            for (char letter = 'a'; letter <= 'z'; ++letter)
                for (char to = 'A'; to <= 'Z'; ++to)
                    everyMove += QStringLiteral("%1%2%3")
                                     .arg(letter == 'a' && to == 'A' ? "" : "|")
                                     .arg(QChar(letter))
                                     .arg(QChar(to));
            everyMove += u'\n';
        }
        m_form->Memo1->setPlainText(everyMove);
        QTRY_VERIFY(!m_form->session().busy());
        m_form->WordsButton->click();
        WordsPanel *panel = m_form->WordsPanel1;
        std::string word;
        while (word.size() < 1000)
            word += "abcdefghijklmnopqrstuvwxyz";
        panel->setEntries(std::vector<WordEntry>(2000, {word.substr(0, 1000), false}));
        QVERIFY(panel->computing());
        if (close) {
            delete panel;
            m_form->WordsPanel1 = nullptr;
            QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
            return;
        }
        m_form->Memo1->setPlainText(QStringLiteral("S->aS|#"));
        QTRY_VERIFY(!panel->computing());
        QCOMPARE(panel->Table->item(0, WordsPanel::VerdictColumn)->text(), QStringLiteral("нет"));
        QCOMPARE(panel->Table->item(1999, WordsPanel::MarkColumn)->text(), QStringLiteral("верно"));
    }

    // The panel marks each row pass or fail, checks again when the grammar changes, and a
    // click on a row puts its word into the word field.
    void wordsPanelMarksPassAndFail() {
        m_form->WordsButton->click();
        WordsPanel *panel = m_form->WordsPanel1;
        QVERIFY(panel != nullptr && panel->isVisible());
        panel->setEntries({{"ab", true}, {"ad", true}, {"#", false}, {"ac", {}}});
        QTRY_VERIFY(!panel->computing());
        const auto column = [&](int c) {
            QStringList texts;
            for (int row = 0; row < panel->Table->rowCount(); ++row)
                texts << panel->Table->item(row, c)->text();
            return texts;
        };
        QCOMPARE(column(WordsPanel::VerdictColumn), (QStringList{"да", "нет", "нет", "да"}));
        QCOMPARE(column(WordsPanel::MarkColumn), (QStringList{"верно", "неверно", "верно", ""}));
        QCOMPARE(panel->Table->item(1, WordsPanel::ReasonColumn)->text(),
                 QStringLiteral("после «a» — состояния A, B, хода по «d» нет"));
        QVERIFY(panel->Summary->text().contains(QStringLiteral("неверно: 1")));

        m_form->Memo1->setPlainText(QStringLiteral("S->aA|aB|ad\nA->b\nB->c"));
        QTRY_VERIFY(!panel->computing());
        QCOMPARE(column(WordsPanel::MarkColumn), (QStringList{"верно", "верно", "верно", ""}));

        panel->Table->cellClicked(3, WordsPanel::WordColumn);
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("ac"));
    }

    void wordsPanelLoadsAndSavesPlainText() {
        m_form->WordsButton->click();
        WordsPanel *panel = m_form->WordsPanel1;
        const QString list = m_dir->filePath(QStringLiteral("files/words.txt"));
        writeFile(list, "ab\tyes\r\n#\tno\nba\n");
        panel->askOpenPath = [&](const QString &) { return list; };
        panel->loadClick();
        QCOMPARE(panel->Table->rowCount(), 3);
        const QString copy = m_dir->filePath(QStringLiteral("files/copy.txt"));
        panel->askSavePath = [&](const QString &) { return copy; };
        panel->saveClick();
        QCOMPARE(readFile(copy), QByteArray("ab\tyes\n#\tno\nba\n"));
    }

    // "Сохранить..." wrote through a link planted in the grammar folder, replacing a file
    // outside it: a list saved there is written as grammars are, never through a link, and
    // whole or not at all.
    void wordsPanelSaveNeverFollowsALinkInTheFolder() {
        m_form->WordsButton->click();
        WordsPanel *panel = m_form->WordsPanel1;
        QStringList shown;
        panel->showError = [&](const QString &text) { shown << text; };
        panel->setEntries({{"ab", true}});
        const QString victim = m_dir->filePath(QStringLiteral("victim.txt"));
        writeFile(victim, "keep me");
        const QString planted = m_dir->filePath(QStringLiteral("files/words.txt"));
        QVERIFY(QFile::link(victim, planted));
        panel->askSavePath = [&](const QString &) { return planted; };
        panel->Save->click();
        QCOMPARE(readFile(victim), QByteArray("keep me"));
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().contains(QStringLiteral("words.txt")), qPrintable(shown.front()));
        QVERIFY(QFileInfo(planted).isSymLink());
        // Outside the grammar folder the place chosen in the dialog is written.
        const QString outside = m_dir->filePath(QStringLiteral("list.txt"));
        panel->askSavePath = [&](const QString &) { return outside; };
        panel->Save->click();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(readFile(outside), QByteArray("ab\tyes\n"));
    }

    // A faulty line of a loaded list is reported with the file it stands in, the good lines
    // kept; a pasted list has no file to name.
    void wordsPanelNamesTheFileOfAFaultyLine() {
        m_form->WordsButton->click();
        WordsPanel *panel = m_form->WordsPanel1;
        QStringList shown;
        panel->showError = [&](const QString &text) { shown << text; };
        const QString list = m_dir->filePath(QStringLiteral("files/words.txt"));
        writeFile(list, "ab\tyes\nac\tmaybe\n");
        panel->askOpenPath = [&](const QString &) { return list; };
        panel->loadClick();
        QCOMPARE(panel->Table->rowCount(), 1);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().contains(list), qPrintable(shown.front()));
        QVERIFY2(shown.front().contains(QStringLiteral("Строка 2")), qPrintable(shown.front()));
        QVERIFY2(shown.front().contains(QStringLiteral("«ac\tmaybe»")), qPrintable(shown.front()));

        panel->addText(QStringLiteral("ba\tperhaps\n"));
        QCOMPARE(shown.size(), 2);
        QVERIFY2(!shown.back().contains(list), qPrintable(shown.back()));
    }

    // "ε", as the answer sheets write the empty word, reads as "#" does in the word field; any
    // other character that is no terminal is named as itself.
    void wordFieldReadsEpsilonAndNamesOtherCharacters() {
        m_form->Edit4->setText(QStringLiteral("ε"));
        QVERIFY2(m_form->Label11->text().startsWith(QStringLiteral("нет: в начале слово")),
                 qPrintable(m_form->Label11->text()));
        m_form->Edit4->setText(QStringLiteral("aεb"));
        QVERIFY2(m_form->Label11->text().startsWith(QStringLiteral("да: S ⇒ aA ⇒ ab")),
                 qPrintable(m_form->Label11->text()));
        m_form->Edit4->setText(QStringLiteral("aλ"));
        QCOMPARE(m_form->Label11->text(),
                 QStringLiteral("нет: символ «λ» на месте 2 — не терминал"));
    }

    // A list file is read as UTF-8 when it is, its mark passed over, otherwise as
    // Windows-1251, and saved as UTF-8; "ε" is the empty word in the panel too.
    void wordsPanelReadsListsAsWritten() {
        m_form->WordsButton->click();
        WordsPanel *panel = m_form->WordsPanel1;
        const QString list = m_dir->filePath(QStringLiteral("files/words.txt"));
        writeFile(list, "\xEF\xBB\xBF"
                        "ab\tyes\nε\tno\nλ\tno\n");
        panel->askOpenPath = [&](const QString &) { return list; };
        panel->loadClick();
        QTRY_VERIFY(!panel->computing());
        const auto column = [&](int c) {
            QStringList texts;
            for (int row = 0; row < panel->Table->rowCount(); ++row)
                texts << panel->Table->item(row, c)->text();
            return texts;
        };
        QCOMPARE(column(WordsPanel::WordColumn), (QStringList{"ab", "ε", "λ"}));
        QCOMPARE(column(WordsPanel::MarkColumn), (QStringList{"верно", "верно", "верно"}));
        QVERIFY2(column(WordsPanel::ReasonColumn)[1].startsWith(QStringLiteral("в начале слово")),
                 qPrintable(column(WordsPanel::ReasonColumn)[1]));
        QCOMPARE(column(WordsPanel::ReasonColumn)[2],
                 QStringLiteral("символ «λ» на месте 1 — не терминал"));
        const QString copy = m_dir->filePath(QStringLiteral("files/copy.txt"));
        panel->askSavePath = [&](const QString &) { return copy; };
        panel->saveClick();
        QCOMPARE(readFile(copy), QByteArray("ab\tyes\nε\tno\nλ\tno\n"));

        writeFile(list, "\xC6\tno\n");
        panel->loadClick();
        QCOMPARE(column(WordsPanel::WordColumn), (QStringList{"Ж"}));
    }

    // A list longer than the panel takes is refused whole with a message, the table as it was:
    // the window never holds gigabytes of rows.
    void wordsPanelRefusesAListLongerThanItTakes() {
        m_form->WordsButton->click();
        WordsPanel *panel = m_form->WordsPanel1;
        QStringList shown;
        panel->showError = [&](const QString &text) { shown << text; };
        panel->setEntries({{"ab", true}});
        const QString list = m_dir->filePath(QStringLiteral("files/long.txt"));
        writeFile(list, QByteArray("a\n").repeated(200001));
        panel->askOpenPath = [&](const QString &) { return list; };
        panel->loadClick();
        QCOMPARE(panel->Table->rowCount(), 1);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().contains(QStringLiteral("200001")), qPrintable(shown.front()));
        QTRY_VERIFY(!panel->computing());
    }

    // The expression becomes the editor's text in one edit: one undo brings the old text back.
    void insertFromExpressionIsOneUndoStep() {
        m_form->Button6->click();
        DfaWindow *window = m_form->DfaWindow1;
        window->showError = [this](const QString &text) { m_errors << text; };
        const QString before = m_form->Memo1->toPlainText();
        window->FromExpression->setText(QStringLiteral("a(b|"));
        window->InsertExpression->click();
        QCOMPARE(m_form->Memo1->toPlainText(), before);
        QVERIFY(window->ExpressionProblem->text().startsWith(QStringLiteral("Позиция 2")));

        window->FromExpression->setText(QStringLiteral("ab+"));
        window->InsertExpression->click();
        QCOMPARE(m_form->Memo1->toPlainText(), QStringLiteral("A->aB\nB->bC\nC->bC|#\n"));
        QVERIFY(window->ExpressionProblem->isHidden());
        m_form->Memo1->undo();
        QCOMPARE(m_form->Memo1->toPlainText(), before);
    }

    // The DFA window steps its own word, one state at a time, on the DFA and the minimal DFA.
    void dfaWindowStepsOneStateAtATime() {
        m_form->Memo1->setPlainText(QStringLiteral("S->aS|bS|aA\nA->bB\nB->b"));
        m_form->Button6->click();
        DfaWindow *window = m_form->DfaWindow1;
        QTRY_VERIFY(!window->computing());
        for (const DfaWindow::View view : {DfaWindow::Subset, DfaWindow::Minimal}) {
            window->setView(view);
            window->StepWord->setText(QStringLiteral("abb"));
            QStringList seen;
            for (int k = 0; k < 3; ++k) {
                window->StepButton->click();
                QCOMPARE(window->run()->current().states.size(), std::size_t{1});
                seen << QString::fromStdString(window->run()->stateNames().front());
                bool blue = false;
                for (int y = 0; y < window->bitmap().height() && !blue; ++y)
                    for (int x = 0; x < window->bitmap().width() && !blue; ++x)
                        blue = window->bitmap().pixel(x, y) == Blue;
                QVERIFY(blue);
            }
            QCOMPARE(seen, view == DfaWindow::Subset ? QStringList({"{A,S}", "{B,S}", "{S,#}"})
                                                     : QStringList({"q1", "q2", "q3"}));
            QVERIFY(window->StepState->text().endsWith(QStringLiteral("принято")));
            window->BackButton->click();
            QCOMPARE(window->run()->position(), 2u);
            QCOMPARE(window->StepState->text(),
                     QStringLiteral("«ab|b»: прочитано букв: 2 из 3; состояние ") +
                         (view == DfaWindow::Subset ? "{B,S}" : "q2"));
        }
    }
};

QTEST_MAIN(TestStepping)
#include "tst_stepping.moc"
