// Arranging, the grid again, fitting and zooming the picture in the window.
#include "readability/readability.h"
#include "statusline.h"
#include "unit1.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>
#include <QWheelEvent>

using namespace rgfa;

namespace {

using Positions = std::vector<std::pair<std::string, std::string>>;

Positions positionsOf(const StateTable &states) {
    Positions p;
    for (int r = 0; r < states.rowCount(); ++r)
        p.emplace_back(states.x(r), states.y(r));
    return p;
}

// What the window shows of the picture: the places, the size in the fields and the pixels.
struct Shown {
    Positions places;
    int width = 0;
    int height = 0;
    QImage bitmap;
    friend bool operator==(const Shown &, const Shown &) = default;
};

const Positions Grid{{"35", "35"}, {"115", "35"}, {"195", "35"}, {"35", "115"}, {"115", "115"}};

} // namespace

class TestArrange : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_form = std::make_unique<TForm1>();
        m_errors.clear();
        m_form->showError = [this](const QString &text) { m_errors << text; };
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() {
        QVERIFY(m_errors.isEmpty());
        m_form.reset();
    }

    // The default grammar on the grid hides "b" under B; arranged, nothing hides anything, and
    // "Сетка" brings back the grid and what it hides.
    void arrangeThenGridAgain() {
        const StateTable &states = m_form->automaton().stateTable;
        QCOMPARE(positionsOf(states), Grid);
        QVERIFY(m_form->Label12->text().contains(QStringLiteral("подпись b закрыта состоянием B")));
        QCOMPARE(m_form->session().collisions().size(), 4u);

        QTest::mouseClick(m_form->ArrangeButton, Qt::LeftButton);
        QTRY_VERIFY(!m_form->session().arranging());
        QVERIFY(positionsOf(states) != Grid);
        QVERIFY(m_form->session().collisions().empty());
        QVERIFY(!m_form->Label12->text().contains(QStringLiteral("закрыта")));
        for (int r = 0; r < states.rowCount(); ++r) {
            QVERIFY(std::stoi(std::string(states.x(r))) - 15 >= 20);
            QVERIFY(std::stoi(std::string(states.y(r))) - 15 >= 20);
            QVERIFY(std::stoi(std::string(states.x(r))) + 15 <= m_form->session().pictureWidth());
            QVERIFY(std::stoi(std::string(states.y(r))) + 15 <= m_form->session().pictureHeight());
        }
        // The positions stay while the grammar is edited, as a drag's do.
        const Positions arranged = positionsOf(states);
        m_form->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(m_form->Memo1, QStringLiteral("a"));
        QCOMPARE(positionsOf(states), arranged);

        QTest::mouseClick(m_form->GridButton, Qt::LeftButton);
        QCOMPARE(positionsOf(states), Grid);
        QVERIFY(m_form->Label12->text().contains(QStringLiteral("подпись b закрыта состоянием B")));
    }

    // Each step before the button: "drag ROW X Y" with the mouse or "arrange".
    void eachButtonIsOneUndoStep_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("changes");
        QTest::newRow("arrange: every state and the grown size")
            << QStringList{} << "ArrangeButton" << true;
        QTest::newRow("grid after a drag and an arrangement")
            << QStringList{"drag 0 150 200", "arrange"} << "GridButton" << true;
        QTest::newRow("fit after an arrangement") << QStringList{"arrange"} << "FitButton" << true;
        QTest::newRow("grid on the grid leaves no step") << QStringList{} << "GridButton" << false;
    }

    // One Ctrl+Z over the picture takes the whole button back, the picture's size included,
    // and no further; Ctrl+Shift+Z does it again.
    void eachButtonIsOneUndoStep() {
        QFETCH(QStringList, before);
        QFETCH(QString, button);
        QFETCH(bool, changes);
        TImage *image = m_form->Image1;
        // The window opens on a blank picture; a word draws the diagram.
        m_form->Edit4->setText(QStringLiteral("b"));
        for (const QString &step : before) {
            const QStringList word = step.split(u' ');
            if (word[0] == QLatin1String("arrange")) {
                QTest::mouseClick(m_form->ArrangeButton, Qt::LeftButton);
                QTRY_VERIFY(!m_form->session().arranging());
                continue;
            }
            const StateTable &states = m_form->automaton().stateTable;
            const int row = word[1].toInt();
            const QPoint from(std::stoi(std::string(states.x(row))),
                              std::stoi(std::string(states.y(row))));
            const QPoint to(word[2].toInt(), word[3].toInt());
            QTest::mouseMove(image, from);
            QTest::mousePress(image, Qt::LeftButton, {}, from);
            QTest::mouseMove(image, to);
            QTest::mouseRelease(image, Qt::LeftButton, {}, to);
        }
        const Shown start = shown();
        const int steps = m_form->session().undoStack().count();

        QTest::mouseClick(m_form->findChild<QPushButton *>(button), Qt::LeftButton);
        QTRY_VERIFY(!m_form->session().arranging());
        const Shown done = shown();
        QCOMPARE(done != start, changes);
        QCOMPARE(m_form->session().undoStack().count(), steps + (changes ? 1 : 0));
        if (!changes)
            return;

        image->setFocus();
        QTest::keyClick(image, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), start);
        QTest::keyClick(image, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shown(), done);
    }

    // Arranging a long grammar froze the window for seconds: it runs off the GUI thread, the
    // buttons show it, Esc drops it, and the newest grammar is the one arranged.
    void arrangeRunsOffTheGuiThread() {
        const StateTable &states = m_form->automaton().stateTable;
        QTest::mouseClick(m_form->ArrangeButton, Qt::LeftButton);
        QVERIFY(m_form->session().arranging());
        QCOMPARE(positionsOf(states), Grid);
        QCOMPARE(m_form->ArrangeButton->text(), QStringLiteral("Упорядочивание…"));
        QVERIFY(!m_form->GridButton->isEnabled());
        QVERIFY(m_form->StatusBar1->text().contains(QStringLiteral("Esc")));

        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->session().arranging());
        QCOMPARE(m_form->ArrangeButton->text(), QStringLiteral("Упорядочить"));
        QVERIFY(m_form->GridButton->isEnabled());
        QTest::qWait(300); // the dropped work ends meanwhile and changes nothing
        QCOMPARE(positionsOf(states), Grid);
        QCOMPARE(m_form->session().undoStack().count(), 0);

        // A grammar typed while the states are arranged is the one arranged.
        QTest::mouseClick(m_form->ArrangeButton, Qt::LeftButton);
        m_form->Memo1->setPlainText(QStringLiteral("A->aB|bC\nB->aC|b\nC->aA|#"));
        QTRY_VERIFY(!m_form->session().arranging());
        QCOMPARE(states.rowCount(), 4);
        QCOMPARE(m_form->session().undoStack().count(), 1);
        QVERIFY(m_form->session().collisions().empty());
        QVERIFY(m_errors.isEmpty());
    }

    // The largest grammar the window arranges took seconds on the GUI thread: the click
    // returns while the work goes on elsewhere, and what Esc drops never reaches the picture.
    void largestArrangementWorksOffTheGuiThread() {
        // One state a rule line and "#": the most states Arrange takes.
        m_form->Memo1->setPlainText(QStringLiteral("A->aA\n").repeated(ScoredStateLimit - 1));
        QTRY_VERIFY(!m_form->session().busy());
        QCOMPARE(m_form->automaton().stateTable.rowCount(), ScoredStateLimit);
        const Positions grid = positionsOf(m_form->automaton().stateTable);

        QTest::mouseClick(m_form->ArrangeButton, Qt::LeftButton);
        // Worked out on this thread, the arrangement would be over once the events the click
        // posted are handled; on a thread of its own it takes a second or more.
        QCoreApplication::processEvents();
        QVERIFY(m_form->session().arranging());
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->session().arranging());
        QTRY_COMPARE_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount(), 0, 120'000);
        QCoreApplication::processEvents();
        QCOMPARE(positionsOf(m_form->automaton().stateTable), grid);
        QCOMPARE(m_form->session().undoStack().count(), 0);
    }

    // "По размеру" trims the picture to the states and labels with 20 pixels to spare; twelve
    // states on a narrow grid make it grow instead.
    void fitSizesThePicture() {
        QTest::mouseClick(m_form->FitButton, Qt::LeftButton);
        QCOMPARE(m_form->session().pictureWidth(), 265);
        QCOMPARE(m_form->session().pictureHeight(), 150);
        QCOMPARE(m_form->Image1->bitmap().size(), QSize(265, 150));
        QCOMPARE(m_form->UpDown2->value(), 265);
        QCOMPARE(m_form->UpDown1->value(), 150);

        m_form->Memo1->setPlainText(QStringLiteral(
            "A->aB\nB->aC\nC->aD\nD->aE\nE->aF\nF->aG\nG->aH\nH->aI\nI->aJ\nJ->aK\nK->aL\nL->a"));
        QVERIFY(!m_form->session().collisions().empty()); // states below the picture
        QTest::mouseClick(m_form->FitButton, Qt::LeftButton);
        // Thirteen states, three a row: the fifth row's centres at 355, their boxes to 370.
        QCOMPARE(m_form->session().pictureHeight(), 355 + 15 + 20);
        QVERIFY(m_form->session().collisions().empty());
    }

    // At twice the size, a press and a move in screen pixels act on the picture pixels they
    // show: the state lands where the mouse points in picture coordinates.
    void dragAtTwiceTheSize() {
        m_form->Edit4->setText(QStringLiteral("b"));
        QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(m_form->Image1->zoomPercent(), 200);
        QCOMPARE(m_form->Image1->size(), QSize(2 * 284, 2 * 284));
        const QImage before = m_form->Image1->bitmap().copy();

        TImage *image = m_form->Image1;
        QTest::mouseMove(image, QPoint(2 * 115 + 1, 2 * 35 + 1)); // over B at (115, 35)
        QCOMPARE(m_form->Label6->text(), QStringLiteral("1"));
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(2 * 115 + 1, 2 * 35 + 1));
        QTest::mouseMove(image, QPoint(2 * 200 + 1, 2 * 220 + 1));
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(2 * 200 + 1, 2 * 220 + 1));
        const StateTable &states = m_form->automaton().stateTable;
        QCOMPARE(states.x(1), std::string("200"));
        QCOMPARE(states.y(1), std::string("220"));
        // The bitmap keeps its size in picture pixels; only the showing is larger.
        QCOMPARE(m_form->Image1->bitmap().size(), before.size());
        const QImage shown = image->grab().toImage();
        QCOMPARE(shown.pixel(2 * 200 - 1, 2 * 220), shown.pixel(2 * 200 - 2, 2 * 220));

        // Ctrl and the wheel go up to four times and down to a quarter, no further.
        for (int i = 0; i < 5; ++i) {
            QWheelEvent wheel(QPointF(10, 10), image->mapToGlobal(QPointF(10, 10)), {},
                              QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(image, &wheel);
        }
        QCOMPARE(image->zoomPercent(), 400);
        QStringList levels;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(m_form.get(), Qt::Key_Minus, Qt::ControlModifier);
            levels << m_form->ZoomLabel->text();
        }
        QCOMPARE(levels, (QStringList{"Масштаб 300%", "Масштаб 200%", "Масштаб 100%", "Масштаб 75%",
                                      "Масштаб 50%", "Масштаб 25%", "Масштаб 25%", "Масштаб 25%"}));
        QCOMPARE(image->size(), QSize(284 / 4, 284 / 4));
        QTest::keyClick(m_form.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(image->zoomPercent(), 100);
        QCOMPARE(image->size(), QSize(284, 284));
    }

    // The zoom stopped at 100 %, so a large arranged picture was seen a corner at a time: it
    // goes down to a quarter, where a press still acts on the picture pixel it shows, and
    // "Во всё окно" shows the whole picture in the window without changing its size.
    void zoomOutAndFitTheWholePictureInTheWindow() {
        m_form->resize(1200, 900);
        m_form->Memo1->setPlainText(QStringLiteral("A->aB\nB->bC\nC->c"));
        m_form->UpDown2->setValue(1378);
        m_form->UpDown1->setValue(1528);
        TImage *image = m_form->Image1;
        QTest::keyClick(m_form.get(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(m_form.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(image->zoomPercent(), 50);
        QCOMPARE(image->size(), QSize(689, 764));
        const StateTable &states = m_form->automaton().stateTable;
        const int x = std::stoi(std::string(states.x(1)));
        const int y = std::stoi(std::string(states.y(1)));
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(x / 2, y / 2));
        QTest::mouseMove(image, QPoint(150, 110));
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(150, 110));
        QCOMPARE(states.x(1), std::string("300"));
        QCOMPARE(states.y(1), std::string("220"));
        // Made smaller, the picture is the bitmap brought down, not a corner of it.
        const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(689, 764));

        m_form->ZoomFitAction->trigger();
        const QSize room = m_form->ScrollBox1->maximumViewportSize();
        QVERIFY2(image->width() + 10 <= room.width() && image->height() + 10 <= room.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(image->width())
                                .arg(image->height())
                                .arg(room.width())
                                .arg(room.height())));
        // As large as the room allows: one percent more would not fit.
        const int percent = image->zoomPercent();
        QVERIFY(percent >= TImage::MinZoomPercent && percent < 100);
        QVERIFY(1528 * (percent + 1) / 100 + 10 > room.height() ||
                1378 * (percent + 1) / 100 + 10 > room.width());
        QCOMPARE(m_form->ZoomLabel->text(), QStringLiteral("Масштаб %1%").arg(percent));
        QCOMPARE(m_form->session().pictureWidth(), 1378);
        QCOMPARE(m_form->session().pictureHeight(), 1528);
        QCOMPARE(image->bitmap().size(), QSize(1378, 1528));
        // From a fitted zoom, Ctrl++ goes to the next step up; a small picture fits at most
        // four times its size.
        QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(image->zoomPercent(), percent < 50 ? 50 : 75);
        m_form->UpDown2->setValue(40);
        m_form->UpDown1->setValue(40);
        QTest::keyClick(m_form.get(), Qt::Key_9, Qt::ControlModifier);
        QCOMPARE(image->zoomPercent(), 400);
        QCOMPARE(image->size(), QSize(160, 160));
    }

    // The README and the man page said the zoom goes from 1 to 4 times: they name the steps
    // that Ctrl++ and Ctrl+- take, and the keys of the buttons that open a window.
    void readmeAndManPageSayTheZoomsAndKeysTheWindowHas() {
        const auto read = [](const char *name) {
            QFile file(QStringLiteral(RGFA_SOURCE_DIR "/") + QLatin1String(name));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).simplified()
                                                  : QString();
        };
        const QString readme = read("README.md");
        const QString man = read("data/man/rgfa.1.in");
        QVERIFY(!readme.isEmpty() && !man.isEmpty());
        const QRegularExpressionMatch said =
            QRegularExpression(QStringLiteral("Ctrl\\+− step through ([0-9, and]+) %"))
                .match(readme);
        QVERIFY2(said.hasMatch(), "the README names no zoom steps");
        QList<int> named;
        for (const QString &number : said.captured(1).split(
                 QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts))
            named << number.toInt();

        // Down to the smallest zoom, then every step up to the largest.
        for (int k = 0; k < 20; ++k)
            QTest::keyClick(m_form.get(), Qt::Key_Minus, Qt::ControlModifier);
        QList<int> stepped{m_form->Image1->zoomPercent()};
        for (int k = 0; k < 20; ++k) {
            QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
            if (m_form->Image1->zoomPercent() != stepped.back())
                stepped << m_form->Image1->zoomPercent();
        }
        QCOMPARE(named, stepped);
        QVERIFY(man.contains(QStringLiteral("at %1 to %2 per cent")
                                 .arg(TImage::MinZoomPercent)
                                 .arg(TImage::MaxZoomPercent)));
        QVERIFY(readme.contains(QStringLiteral("\"Во всё окно\" (%1")
                                    .arg(m_form->ZoomFitAction->shortcut().toString())));
        QVERIFY(man.contains(m_form->ZoomFitAction->shortcut().toString() +
                             QStringLiteral(" shows the whole picture")));
        // Each key the README gives a button is the one its tooltip names.
        const struct {
            QPushButton *button;
            const char *name;
        } buttons[] = {{m_form->Button6, "ДКА..."},
                       {m_form->WordsButton, "Слова..."},
                       {m_form->Button5, "Экспорт..."},
                       {m_form->Button1, "Сгенерировать"}};
        for (const auto &[button, name] : buttons) {
            const QRegularExpressionMatch key =
                QRegularExpression(QStringLiteral("\"%1\" (Ctrl\\+[A-Z])")
                                       .arg(QRegularExpression::escape(QString::fromUtf8(name))))
                    .match(readme);
            QVERIFY2(key.hasMatch(), name);
            QVERIFY2(button->toolTip().endsWith(QStringLiteral("(%1)").arg(key.captured(1))),
                     qPrintable(button->toolTip()));
        }
    }

    // Zoomed in, the picture is drawn again at that size, lines and texts crisp, rather than
    // its pixels enlarged; it follows each change, keeps the word's path, and Ctrl+0 brings
    // back the picture's own pixels. The zoom level stands beside the buttons.
    void zoomDrawsAgainAtTheZoomAndCtrl0GoesBack() {
        m_form->Memo1->setPlainText(QStringLiteral("A->aB\nB->bC\nC->c"));
        m_form->Edit4->setText(QStringLiteral("abc"));
        QVERIFY(m_form->session().hasPath());
        QCOMPARE(m_form->ZoomLabel->text(), QStringLiteral("Масштаб 100%"));
        TImage *image = m_form->Image1;
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(image->zoomPercent(), 300);
        QCOMPARE(m_form->ZoomLabel->text(), QStringLiteral("Масштаб 300%"));
        QVERIFY(image->showsZoomed());
        const auto shownPixels = [image] {
            return image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        QImage shown = shownPixels();
        QCOMPARE(shown.size(), QSize(3 * 284, 3 * 284));
        QCOMPARE(shown, m_form->session().drawnAt(3).convertToFormat(QImage::Format_RGB32));
        const QImage enlarged =
            m_form->Image1->bitmap()
                .scaled(3 * 284, 3 * 284, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32);
        QVERIFY(shown != enlarged);
        // The word's path is drawn at the zoom too, in its green.
        bool green = false;
        for (int y = 0; y < shown.height() && !green; ++y)
            for (int x = 0; x < shown.width() && !green; ++x)
                green = shown.pixel(x, y) == qRgb(0, 130, 0);
        QVERIFY(green);

        // A change of the grammar is drawn again at the zoom.
        m_form->Memo1->setPlainText(QStringLiteral("A->aB\nB->bC|b\nC->c"));
        const QImage changed = shownPixels();
        QVERIFY(changed != shown);
        QCOMPARE(changed, m_form->session().drawnAt(3).convertToFormat(QImage::Format_RGB32));

        QTest::keyClick(m_form.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(image->zoomPercent(), 100);
        QCOMPARE(image->size(), QSize(284, 284));
        QCOMPARE(m_form->ZoomLabel->text(), QStringLiteral("Масштаб 100%"));
        QCOMPARE(shownPixels(), m_form->Image1->bitmap().convertToFormat(QImage::Format_RGB32));
    }

    // A picture too large to draw again at each change shows its pixels enlarged.
    void aLargePictureZoomedShowsItsPixelsEnlarged() {
        m_form->UpDown2->setValue(2000);
        m_form->UpDown1->setValue(2000);
        QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(m_form->Image1->zoomPercent(), 300);
        QVERIFY(!m_form->Image1->showsZoomed());
        QCOMPARE(m_form->ZoomLabel->text(), QStringLiteral("Масштаб 300%"));
    }

    // With Arrange, Grid and Fit beside the export buttons, the window could not be made
    // narrower than 1342 pixels: wider than a 1280-pixel screen.
    void theWindowFitsA1280PixelScreen() {
        QVERIFY2(m_form->minimumSizeHint().width() <= 1280,
                 qPrintable(QString::number(m_form->minimumSizeHint().width())));
    }

private:
    Shown shown() const {
        return {positionsOf(m_form->automaton().stateTable), m_form->UpDown2->value(),
                m_form->UpDown1->value(), m_form->Image1->bitmap().copy()};
    }

    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
};

QTEST_MAIN(TestArrange)
#include "tst_arrange.moc"
