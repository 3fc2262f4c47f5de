#include "dfawindowtest.h"
#include "layout/layout.h"
#include "stepsview.h"
#include "translation.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

using namespace rgfa;

//! The DFA window's Steps view: a construction a step at a time, its picture and its table on
//! the clipboard. With RGFA_STEPS_SHOTS naming a folder, the window is also saved there as it
//! stands at a few steps, for a person to look at.
class TestStepsView : public DfaWindowCase {
    Q_OBJECT

private:
    StepsView *m_steps = nullptr;

    void type(const QString &grammar) {
        m_form->Memo1->setPlainText(grammar);
        QTRY_VERIFY(!m_window->computing());
        QTRY_VERIFY(!m_window->arranging());
    }

    int shownRows() const {
        int rows = 0;
        for (int r = 0; r < m_steps->Table->rowCount(); ++r)
            rows += m_steps->Table->isRowHidden(r) ? 0 : 1;
        return rows;
    }

    void shot(const QString &name) {
        const QString folder = qEnvironmentVariable("RGFA_STEPS_SHOTS");
        if (!folder.isEmpty())
            m_window->grab().save(folder + '/' + name + ".png");
    }

private slots:
    void init() {
        openWindows();
        m_steps = m_window->Steps;
        m_window->Tabs->setCurrentWidget(m_steps);
    }

    void cleanup() {
        m_steps = nullptr;
        closeWindows();
    }

    // The subset construction of b*a* a step at a time: the start set alone, then one row and
    // one more set or move a step; Back takes one back, "В конец" shows them all.
    void subsetConstructionStepByStep() {
        type(QStringLiteral("S->Sa|A\nA->Ab|#"));
        QCOMPARE(m_steps->places(), std::size_t{7});
        QCOMPARE(m_steps->Table->rowCount(), 6);
        QCOMPARE(shownRows(), 0);
        QVERIFY(!m_steps->BackButton->isEnabled());
        const QImage start = m_window->bitmap().copy();
        StepPicture picture;
        QVERIFY(m_steps->stepPicture(picture));
        QCOMPARE(picture.states.rowCount(), 1);
        QCOMPARE(picture.markedStates, std::vector<int>{0});

        m_steps->StepButton->click();
        QCOMPARE(shownRows(), 1);
        QCOMPARE(m_steps->Table->item(0, 3)->text(), QStringLiteral("{S}"));
        QVERIFY(m_steps->stepPicture(picture));
        QCOMPARE(picture.states.rowCount(), 2);
        QCOMPARE(picture.transitions.count(), 1);
        QCOMPARE(picture.markedEdges, std::vector<int>{0});
        QVERIFY(m_window->bitmap() != start);
        shot(QStringLiteral("subset-step1"));
        m_steps->BackButton->click();
        QCOMPARE(shownRows(), 0);
        QCOMPARE(m_window->bitmap(), start);

        m_steps->EndButton->click();
        QCOMPARE(shownRows(), 6);
        QVERIFY(!m_steps->StepButton->isEnabled());
        QVERIFY(m_steps->stepPicture(picture));
        QCOMPARE(picture.states.rowCount(), 3);
        QCOMPARE(picture.transitions.count(), 5);
        shot(QStringLiteral("subset-end"));
    }

    // The rounds colour the states of the complete automaton, "∅" among them, by class.
    void roundsColourTheClasses() {
        type(QStringLiteral("S->Sa|A\nA->Ab|#"));
        m_steps->Choice->setCurrentIndex(StepsView::Rounds);
        QCOMPARE(m_steps->places(), std::size_t{3});
        QCOMPARE(shownRows(), 1);
        StepPicture picture;
        QVERIFY(m_steps->stepPicture(picture));
        QCOMPARE(picture.states.rowCount(), 4);
        QCOMPARE(picture.states.name(3), std::string("{}"));
        QCOMPARE(picture.classes.size(), std::size_t{2});
        m_steps->StepButton->click();
        QVERIFY(m_steps->stepPicture(picture));
        QCOMPARE(picture.classes, (std::vector<std::vector<int>>{{0, 2}, {1}, {3}}));
        QVERIFY(m_steps->Place->text().startsWith(QStringLiteral("1-эквивалентность")));
        shot(QStringLiteral("rounds-1"));
        // A state of each class in its colour.
        const QImage image = m_window->bitmap();
        for (std::size_t k = 0; k < picture.classes.size(); ++k) {
            const Color c = classColour(k);
            bool found = false;
            for (int y = 0; y < image.height() && !found; ++y)
                for (int x = 0; x < image.width() && !found; ++x)
                    found = image.pixel(x, y) == qRgb(c.red, c.green, c.blue);
            QVERIFY2(found, qPrintable(QString::number(k)));
        }
    }

    // The elimination's last step is one edge, the expression the window shows.
    void eliminationEndsInTheExpression() {
        type(QStringLiteral("S->Sa|A\nA->Ab|#"));
        m_steps->Choice->setCurrentIndex(StepsView::Elimination);
        m_steps->EndButton->click();
        StepPicture picture;
        QVERIFY(m_steps->stepPicture(picture));
        QCOMPARE(picture.states.rowCount(), 2);
        QCOMPARE(picture.transitions.count(), 1);
        QCOMPARE(QString::fromStdString(std::string(picture.transitions.labels(0))),
                 m_window->Expression->toPlainText());
        m_steps->BackButton->click();
        shot(QStringLiteral("elimination-1"));
    }

    // The elimination's picture stands at the minimal automaton's places: chosen before that
    // view was ever shown, they are arranged too, not left on their grid slots, each state's
    // middle its own.
    void eliminationArrangesTheMinimalView() {
        type(QStringLiteral("S->aA|bB\nA->aB|bS|a\nB->aS|bA|b"));
        QCOMPARE(m_window->Choice->currentIndex(), int{DfaWindow::Subset});
        m_steps->Choice->setCurrentIndex(StepsView::Elimination);
        QTRY_VERIFY(!m_window->arranging());
        const StateTable &placed = m_window->views()->states[DfaWindow::Minimal];
        QVERIFY(placed.rowCount() >= 3);
        StateTable grid = placed;
        for (int row = 0; row < grid.rowCount(); ++row) {
            grid.setCell(ColX, row, std::string());
            grid.setCell(ColY, row, std::string());
        }
        placeStates(m_window->bitmap().width(), grid);
        bool moved = false;
        for (int row = 0; row < placed.rowCount(); ++row) {
            moved = moved || placed.x(row) != grid.x(row) || placed.y(row) != grid.y(row);
            const int x = std::stoi(std::string(placed.x(row)));
            const int y = std::stoi(std::string(placed.y(row)));
            QCOMPARE(stateAt(placed, x, y), std::optional<int>{row});
        }
        QVERIFY(moved);
        shot(QStringLiteral("elimination-arranged"));
    }

    void copyPutsTheTableOnTheClipboard_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("holds");
        QTest::newRow("text") << static_cast<int>(TableFormat::Text)
                              << "Шаг  Множество  Символ  Переход  Новое";
        QTest::newRow("LaTeX") << static_cast<int>(TableFormat::Latex) << "\\begin{tabular}";
        QTest::newRow("Markdown") << static_cast<int>(TableFormat::Markdown)
                                  << "| 4 | {S} | b | ∅ |   |";
    }
    void copyPutsTheTableOnTheClipboard() {
        QFETCH(int, format);
        QFETCH(QString, holds);
        type(QStringLiteral("S->Sa|A\nA->Ab|#"));
        QApplication::clipboard()->clear();
        m_steps->copy(static_cast<TableFormat>(format));
        QVERIFY2(QApplication::clipboard()->text().contains(holds),
                 qPrintable(QApplication::clipboard()->text()));
    }

    // The complete switch keeps the trap state in the DFA; without it nothing changes.
    void completeKeepsTheTrapState() {
        type(QStringLiteral("S->Sa|A\nA->Ab|#"));
        QCOMPARE(m_window->views()->conversions.dfa.dfa.size(), 3);
        m_window->Complete->setChecked(true);
        QTRY_VERIFY(!m_window->computing());
        QTRY_VERIFY(!m_window->arranging());
        const Dfa &dfa = m_window->views()->conversions.dfa.dfa;
        QCOMPARE(dfa.size(), 4);
        QCOMPARE(dfa.names[3], std::string("∅"));
        QCOMPARE(m_steps->places(), std::size_t{9});
        m_window->Tabs->setCurrentIndex(0);
        QCOMPARE(m_window->Table->model()->headerData(3, Qt::Vertical).toString(),
                 QStringLiteral("∅"));
        shot(QStringLiteral("complete"));
        m_window->Complete->setChecked(false);
        QTRY_VERIFY(!m_window->computing());
        QCOMPARE(m_window->views()->conversions.dfa.dfa.size(), 3);
    }

    // A mixed grammar has no steps: the view says why.
    void aMixedGrammarHasNoSteps() {
        type(QStringLiteral("S->aA|Ab"));
        QCOMPARE(m_steps->places(), std::size_t{0});
        QVERIFY(m_steps->Problem->isVisibleTo(m_window));
        QVERIFY(!m_steps->StepButton->isEnabled());
        QVERIFY(!m_steps->CopyButton->isEnabled());
    }

    // The buttons stay where they are from step to step: the words beside them ("Начальное
    // множество; шагов: 6", then "Шаг 1 из 6") once made the view wider or narrower at each
    // step, and "Шаг" moved away from under the mouse. In both languages, each construction.
    void theButtonsStayPutFromStepToStep_data() {
        QTest::addColumn<int>("construction");
        QTest::addColumn<bool>("english");
        for (const bool english : {false, true}) {
            const char *language = english ? "English" : "Russian";
            QTest::addRow("subsets, %s", language) << int{StepsView::Subsets} << english;
            QTest::addRow("rounds, %s", language) << int{StepsView::Rounds} << english;
            QTest::addRow("elimination, %s", language) << int{StepsView::Elimination} << english;
        }
    }
    void theButtonsStayPutFromStepToStep() {
        QFETCH(int, construction);
        QFETCH(bool, english);
        QTranslator translator;
        if (english)
            QVERIFY(installEnglish(translator));
        // A window of the size it opens with on a desktop.
        m_window->resize(800, 660);
        type(QStringLiteral("S->aS|bS|aA\nA->bB\nB->b"));
        m_steps->Choice->setCurrentIndex(construction);
        QCoreApplication::processEvents();
        const auto place = [this] {
            QCoreApplication::processEvents();
            return QPair<QPoint, int>(m_steps->StepButton->mapTo(m_window, QPoint(0, 0)),
                                      m_steps->width());
        };
        const QPair<QPoint, int> first = place();
        QVERIFY(m_steps->places() > 2);
        m_steps->StepButton->click();
        QCOMPARE(place(), first);
        m_steps->EndButton->click();
        QCOMPARE(place(), first);
        if (english)
            QCoreApplication::removeTranslator(&translator);
    }

    // The rows of the step shown are in view: "В конец" on a construction of 64 rows shows
    // the last ones, and "Назад" the ones before.
    void theStepsRowsAreInView() {
        QString grammar = QStringLiteral("S->aS|bS|aA\n");
        for (char n = 'A'; n < 'D'; ++n)
            grammar += QStringLiteral("%1->a%2|b%2\n").arg(QChar(n)).arg(QChar(n + 1));
        grammar += QStringLiteral("D->a|b");
        type(grammar);
        QCOMPARE(m_steps->Table->rowCount(), 64);
        const auto inView = [this](int row) {
            QCoreApplication::processEvents();
            const QRect rect = m_steps->Table->visualItemRect(m_steps->Table->item(row, 0));
            return m_steps->Table->viewport()->rect().intersects(rect);
        };
        m_steps->EndButton->click();
        QVERIFY(inView(63));
        m_steps->BackButton->click();
        QVERIFY(inView(62));
    }

    // The same view in English, for the screenshots.
    void englishSteps() {
        QTranslator translator;
        QVERIFY(loadEnglish(translator));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        TForm1 form;
        form.show();
        form.Button6->click();
        DfaWindow *window = form.DfaWindow1;
        window->Tabs->setCurrentWidget(window->Steps);
        form.Memo1->setPlainText(QStringLiteral("S->Sa|A\nA->Ab|#"));
        QTRY_VERIFY(!window->computing());
        QTRY_VERIFY(!window->arranging());
        window->Steps->Choice->setCurrentIndex(StepsView::Rounds);
        window->Steps->StepButton->click();
        QCOMPARE(window->Steps->CopyButton->text(), QStringLiteral("Copy"));
        QCOMPARE(window->Tabs->tabText(1), QStringLiteral("Steps"));
        QVERIFY(window->Steps->Place->text().startsWith(QStringLiteral("1-equivalence")));
        QCOMPARE(window->Steps->Table->horizontalHeaderItem(1)->text(), QStringLiteral("Classes"));
        const QString folder = qEnvironmentVariable("RGFA_STEPS_SHOTS");
        if (!folder.isEmpty()) {
            window->grab().save(folder + "/rounds-1-en.png");
            window->Steps->Choice->setCurrentIndex(StepsView::Subsets);
            window->Steps->StepButton->click();
            window->Steps->StepButton->click();
            window->grab().save(folder + "/subset-step2-en.png");
        }
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(TestStepsView)
#include "tst_stepsview.moc"
