// Layouts kept beside grammar files: written after a drag, a button or a new size, read when the
// grammar is loaded, and carried along by saves, deletes and restores.
#include "layoutfile.h"
#include "statusline.h"
#include "unit1.h"
#include "windowtest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>

using namespace rgfa;

namespace {

const QByteArray Grammar = "A->aB|b\r\nB->bA|a\r\n";
// The grammar's three states (A, B and the final state), moved off the grid, at 300 by 200.
const QByteArray Arranged =
    "RG-FA layout 1\nsize 300 200\nstates 3\nA 50 150\nB 250 60\n# 150 100\n";

int rowOf(const TForm1 &form, const QString &name) {
    const QList<QListWidgetItem *> items = form.FileListBox1->findItems(name, Qt::MatchExactly);
    return items.isEmpty() ? -1 : form.FileListBox1->row(items.first());
}

std::pair<std::string, std::string> placeOf(const TForm1 &form, int row) {
    const StateTable &states = form.automaton().stateTable;
    return {std::string(states.x(row)), std::string(states.y(row))};
}

std::pair<std::string, std::string> place(const char *x, const char *y) {
    return {x, y};
}

} // namespace

class TestKeptLayout : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<FreshFolder>();
        QVERIFY(m_dir->entered());
        QVERIFY(useOwnTrash());
        writeFile(QStringLiteral("files/g.rg-fa"), Grammar);
        writeFile(QStringLiteral("files/other.rg-fa"), "C->c\r\n");
        m_form = std::make_unique<TForm1>();
        m_errors.clear();
        m_form->showError = [this](const QString &text) { m_errors << text; };
        m_form->askSavePath = [this](const QString &start, const QString &) {
            return QFileInfo(start).absolutePath() + u'/' + m_saveAs;
        };
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup() {
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        m_form.reset();
        m_dir.reset();
    }

    // A kept layout that fits places every state and sizes the picture, and says so.
    void loadPlacesTheStatesAsKept() {
        writeFile(QStringLiteral("files/g.rg-fa.layout"), Arranged);
        select(QStringLiteral("g.rg-fa"));
        QCOMPARE(placeOf(*m_form, 0), place("50", "150"));
        QCOMPARE(placeOf(*m_form, 1), place("250", "60"));
        QCOMPARE(placeOf(*m_form, 2), place("150", "100"));
        QCOMPARE(m_form->session().pictureWidth(), 300);
        QCOMPARE(m_form->session().pictureHeight(), 200);
        QCOMPARE(m_form->UpDown2->value(), 300);
        QCOMPARE(m_form->UpDown1->value(), 200);
        QCOMPARE(m_form->Image1->bitmap().size(), QSize(300, 200));
        QCOMPARE(m_form->StatusBar1->text(),
                 QStringLiteral("Расположение взято из «files/g.rg-fa.layout»."));
        // Taking a layout is where the file starts, not a step to undo.
        QCOMPARE(m_form->session().undoStack().count(), 0);
    }

    // The line said where the layout came from while another file was shown, and that message
    // hid the hint on getting unsaved text back: the line speaks of the file shown, hint first.
    void theStatusLineSpeaksOfTheFileShown() {
        writeFile(QStringLiteral("files/g.rg-fa.layout"), Arranged);
        select(QStringLiteral("g.rg-fa"));
        QCOMPARE(m_form->StatusBar1->text(),
                 QStringLiteral("Расположение взято из «files/g.rg-fa.layout»."));
        select(QStringLiteral("other.rg-fa"));
        QCOMPARE(m_form->StatusBar1->text(), QString());

        m_form->Memo1->moveCursor(QTextCursor::End);
        typeText(m_form->Memo1, QStringLiteral("|d"));
        select(QStringLiteral("g.rg-fa"));
        QCOMPARE(m_form->StatusBar1->text(),
                 QStringLiteral("Несохранённые изменения other.rg-fa: Ctrl+Z вернёт их. "
                                "Расположение взято из «files/g.rg-fa.layout»."));
    }

    // A layout that is stale, cut short or no layout at all is left out with its sentence, and
    // the states stand on the grid.
    void unusableLayoutIsIgnoredWithASentence_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("grammar has another state now")
            << QByteArray("RG-FA layout 1\nsize 300 200\nstates 3\nA 50 150\nC 250 60\n# 1 1\n")
            << QStringLiteral("Расположение «files/g.rg-fa.layout» не использовано: грамматика "
                              "изменилась, состояние номер 2 теперь B, а не C.");
        QTest::newRow("grammar has more states now")
            << QByteArray("RG-FA layout 1\nsize 300 200\nstates 2\nA 50 150\n# 1 1\n")
            << QStringLiteral("Расположение «files/g.rg-fa.layout» не использовано: грамматика "
                              "изменилась, состояний в ней 3, а в расположении 2.");
        QTest::newRow("cut short")
            << QByteArray("RG-FA layout 1\nsize 300 200\nstates 3\nA 50 150\n")
            << QStringLiteral("Расположение «files/g.rg-fa.layout» не использовано: файл "
                              "оборван, состояний в нём 1 из 3.");
        QTest::newRow("a position is no number")
            << QByteArray("RG-FA layout 1\nsize 300 200\nstates 3\nA 50 150\nB x 60\n# 1 1\n")
            << QStringLiteral("Расположение «files/g.rg-fa.layout» не использовано: строка 5 "
                              "испорчена.");
        QTest::newRow("not a layout")
            << QByteArray("\x89PNG\r\n")
            << QStringLiteral("Расположение «files/g.rg-fa.layout» не использовано: это не файл "
                              "расположения RG-FA.");
    }
    void unusableLayoutIsIgnoredWithASentence() {
        QFETCH(QByteArray, text);
        QFETCH(QString, sentence);
        writeFile(QStringLiteral("files/g.rg-fa.layout"), text);
        select(QStringLiteral("g.rg-fa"));
        QCOMPARE(m_form->StatusBar1->text(), sentence);
        QCOMPARE(placeOf(*m_form, 0), place("35", "35"));
        QCOMPARE(placeOf(*m_form, 1), place("115", "35"));
        QCOMPARE(m_form->session().pictureWidth(), 284);
        // Left as it was until the user places the states.
        QCOMPARE(readFile(QStringLiteral("files/g.rg-fa.layout")), text);
    }

    // A drag, a button and a new size each write the layout beside the saved grammar at once;
    // loading the grammar again brings it back.
    void editsAreKeptAndComeBack_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("drag") << QStringLiteral("drag");
        QTest::newRow("Arrange") << QStringLiteral("ArrangeButton");
        QTest::newRow("Fit") << QStringLiteral("FitButton");
        QTest::newRow("width") << QStringLiteral("width");
    }
    void editsAreKeptAndComeBack() {
        QFETCH(QString, edit);
        select(QStringLiteral("g.rg-fa"));
        QVERIFY(!QFile::exists(QStringLiteral("files/g.rg-fa.layout")));
        if (edit == QLatin1String("drag"))
            drag(0, QPoint(200, 210));
        else if (edit == QLatin1String("width"))
            m_form->UpDown2->setValue(400);
        else
            QTest::mouseClick(m_form->findChild<QPushButton *>(edit), Qt::LeftButton);
        // Arrange works off the GUI thread: its places come back with the event loop.
        QTRY_VERIFY(!m_form->session().arranging());
        const std::optional<SavedLayout> made = m_form->session().currentLayout();
        QVERIFY(made);
        QVERIFY(keptLayout() == made);
        // The grammar file keeps its bytes.
        QCOMPARE(readFile(QStringLiteral("files/g.rg-fa")), Grammar);

        select(QStringLiteral("other.rg-fa"));
        QVERIFY(m_form->session().currentLayout() != made);
        select(QStringLiteral("g.rg-fa"));
        QVERIFY(m_form->session().currentLayout() == made);
        // An undo is an edit too.
        if (edit == QLatin1String("drag")) {
            drag(1, QPoint(100, 250));
            m_form->session().undoMove();
            QVERIFY(keptLayout() == made);
        }
    }

    // While the text has changes not saved, its rows are not the file's: the layout waits for
    // the save, which writes both.
    void aChangedTextKeepsItsLayoutWithTheSave() {
        select(QStringLiteral("g.rg-fa"));
        m_form->Memo1->setPlainText(QStringLiteral("A->aB|b\nB->bA|a\nC->c"));
        drag(2, QPoint(220, 230));
        QVERIFY(!QFile::exists(QStringLiteral("files/g.rg-fa.layout")));
        m_form->Button2->click();
        const LayoutReading kept =
            readLayoutText(readFile(QStringLiteral("files/g.rg-fa.layout")).toStdString());
        QVERIFY(kept.layout);
        QCOMPARE(kept.layout->places.size(), 4u);
        QVERIFY(kept.layout->places[2] == (SavedLayout::Place{"C", 220, 230}));
    }

    // Save as writes the layout beside the new name; the old one stays as it was.
    void saveAsCarriesTheLayout() {
        writeFile(QStringLiteral("files/g.rg-fa.layout"), Arranged);
        select(QStringLiteral("g.rg-fa"));
        m_saveAs = QStringLiteral("copy.rg-fa");
        m_form->SaveAsButton->click();
        QCOMPARE(readFile(QStringLiteral("files/copy.rg-fa")), Grammar);
        QCOMPARE(readFile(QStringLiteral("files/copy.rg-fa.layout")), Arranged);
        QCOMPARE(readFile(QStringLiteral("files/g.rg-fa.layout")), Arranged);
    }

    // A grammar without a kept layout saved as another name gets none.
    void saveAsWithoutALayoutWritesNone() {
        select(QStringLiteral("g.rg-fa"));
        m_saveAs = QStringLiteral("copy.rg-fa");
        m_form->SaveAsButton->click();
        QCOMPARE(readFile(QStringLiteral("files/copy.rg-fa")), Grammar);
        QVERIFY(!QFile::exists(QStringLiteral("files/copy.rg-fa.layout")));
    }

    // Delete takes the layout along; restore brings both back.
    void deleteAndRestoreCarryTheLayout() {
        writeFile(QStringLiteral("files/g.rg-fa.layout"), Arranged);
        select(QStringLiteral("g.rg-fa"));
        m_form->N6->trigger();
        QVERIFY(!QFile::exists(QStringLiteral("files/g.rg-fa")));
        QVERIFY(!QFile::exists(QStringLiteral("files/g.rg-fa.layout")));
        m_form->N8->trigger();
        QCOMPARE(readFile(QStringLiteral("files/g.rg-fa")), Grammar);
        QCOMPARE(readFile(QStringLiteral("files/g.rg-fa.layout")), Arranged);
        select(QStringLiteral("g.rg-fa"));
        QCOMPARE(placeOf(*m_form, 1), place("250", "60"));
    }

    // A layout changed on disk by another program since it was read is not overwritten.
    void aLayoutChangedOnDiskIsNotOverwritten() {
        writeFile(QStringLiteral("files/g.rg-fa.layout"), Arranged);
        select(QStringLiteral("g.rg-fa"));
        const QByteArray theirs = "RG-FA layout 1\nsize 300 200\nstates 3\nA 1 1\nB 2 2\n# 3 3\n";
        writeFile(QStringLiteral("files/g.rg-fa.layout"), theirs);
        drag(0, QPoint(200, 210));
        QCOMPARE(readFile(QStringLiteral("files/g.rg-fa.layout")), theirs);
        QVERIFY2(m_form->StatusBar1->text().contains(QStringLiteral("g.rg-fa.layout")),
                 qPrintable(m_form->StatusBar1->text()));
    }

private:
    static std::optional<SavedLayout> keptLayout() {
        return readLayoutText(readFile(QStringLiteral("files/g.rg-fa.layout")).toStdString())
            .layout;
    }

    void select(const QString &name) {
        const int row = rowOf(*m_form, name);
        QVERIFY(row >= 0);
        m_form->FileListBox1->setCurrentRow(row);
    }

    void drag(int row, QPoint to) {
        const StateTable &states = m_form->automaton().stateTable;
        const QPoint from(std::stoi(std::string(states.x(row))),
                          std::stoi(std::string(states.y(row))));
        TImage *image = m_form->Image1;
        QTest::mouseMove(image, from);
        QTest::mousePress(image, Qt::LeftButton, {}, from);
        QTest::mouseMove(image, to);
        QTest::mouseRelease(image, Qt::LeftButton, {}, to);
    }

    std::unique_ptr<FreshFolder> m_dir;
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
    QString m_saveAs;
};

QTEST_MAIN(TestKeptLayout)
#include "tst_keptlayout.moc"
