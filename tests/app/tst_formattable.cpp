// A format is one row of the table: a row added to it reaches the CLI's extensions, --format
// values, help and errors, the export dialog's filters and the export button's tooltip.

#include "exportchoice.h"
#include "formattexts.h"
#include "pictureexport.h"
#include "translation.h"

#include <QTest>
#include <QTranslator>

#include <vector>

using namespace rgfa;

namespace {

// Only fills the writer's place in the new row. The tests ask for names and texts and never write
// a picture, so both arguments are ignored.
std::string fakeWriter(const DiagramPlan &, const PlanWriteOptions &) {
    return "fake";
}

// Must differ from every format in the real table, or a comparison with it could not tell the new
// row from an existing one.
const auto Fake = static_cast<PictureFormat>(99);

// The program's table with one more row.
std::vector<PictureFormatRow> withFakeRow() {
    // Works on a copy, so the program's own table stays as it is. The new row goes last, and the
    // tests below rely on that place.
    std::vector<PictureFormatRow> rows(pictureFormats().begin(), pictureFormats().end());
    // The three names differ so that a test can see which one a text uses: fake is the extension,
    // FAKE appears in the tooltip, and Fake Format in the help and the dialog's filters.
    rows.push_back({Fake, "fake", "FAKE", "Fake Format", FormatSource::Plan, fakeWriter});
    return rows;
}

} // namespace

// Calls the same functions with the longer table and without one, where they fall back on the
// program's table. The difference must come from the added row alone.
class TestFormatTable : public QObject {
    Q_OBJECT

private slots:
    void extensionsNameTheRow() {
        const std::vector<PictureFormatRow> rows = withFakeRow();
        // The extension is matched whatever its case, and the directory in front of it does not
        // matter.
        QVERIFY(pictureFormatOf(QStringLiteral("dir/a.FAKE"), rows) == Fake);
        QVERIFY(pictureFormatOf(QStringLiteral("dir/a.fake")) == std::nullopt);
        QVERIFY(cli::formatOfName(QStringLiteral("fake"), rows) == Fake);
        QVERIFY(cli::formatOfName(QStringLiteral("fake")) == std::nullopt);
        // A format name has to be the whole string; a file name that ends in the extension is not
        // accepted here.
        QVERIFY(cli::formatOfName(QStringLiteral("a.fake"), rows) == std::nullopt);
    }

    void cliTextsListTheRow_data() {
        QTest::addColumn<QString>("real");
        QTest::addColumn<QString>("fake");
        const std::vector<PictureFormatRow> rows = withFakeRow();
        QTest::newRow("extensions") << cli::extensionList() << cli::extensionList(rows);
        QTest::newRow("--format values")
            << cli::formatValueList(true) << cli::formatValueList(true, rows);
        QTest::newRow("--format error")
            << cli::formatValueList(false) << cli::formatValueList(false, rows);
        QTest::newRow("-o error") << cli::unknownExtensionError(QStringLiteral("a.jpg"))
                                  << cli::unknownExtensionError(QStringLiteral("a.jpg"), rows);
        QTest::newRow("render help") << cli::renderDescription() << cli::renderDescription(rows);
        QTest::newRow("usage") << cli::renderUsage() << cli::renderUsage(rows);
    }

    void cliTextsListTheRow() {
        QFETCH(QString, real);
        QFETCH(QString, fake);
        // Guards the test itself: if the real text already held the word, finding it in the other
        // one would prove nothing.
        QVERIFY2(!real.contains(QLatin1String("fake"), Qt::CaseInsensitive), qPrintable(real));
        QVERIFY2(fake.contains(QLatin1String("fake"), Qt::CaseInsensitive), qPrintable(fake));
        // The new row comes last: the rest of the text reads as before, but for the "or".
        const QString head = real.left(real.indexOf(QLatin1String(" or ")));
        // For the extensions the common start is ".png, .svg, .bmp, .tex, .dot", after which the
        // longer list goes on with ", .jff or .fake". In the help text the first "or" comes after
        // SVG, so only the part up to there is compared.
        QVERIFY2(fake.startsWith(head), qPrintable(fake));
    }

    void cliTextsOfTheProgram() {
        QCOMPARE(cli::extensionList(), QStringLiteral(".png, .svg, .bmp, .tex, .dot or .jff"));
        QCOMPARE(cli::extensionList(withFakeRow()),
                 QStringLiteral(".png, .svg, .bmp, .tex, .dot, .jff or .fake"));
        QCOMPARE(cli::formatValueList(true),
                 QStringLiteral("png (default), svg, bmp, tex, dot or jff"));
        // The new row has FormatSource::Plan and joins the formats that write the automaton, not
        // PNG, SVG and BMP. The "or" moves from JFLAP to it.
        QCOMPARE(cli::renderDescription(withFakeRow()),
                 QStringLiteral(
                     "Reads a grammar file (\"-\" for standard input), draws its state "
                     "diagram as the window does and writes the picture as PNG, SVG "
                     "or BMP, or the automaton as TikZ (.tex), Graphviz DOT (.dot), "
                     "JFLAP (.jff) or Fake Format (.fake), chosen by the extension of OUT. With "
                     "--out-dir it draws every FILE given, each into DIR/NAME.FORMAT "
                     "named after its grammar file."));
    }

    void dialogOffersTheRow() {
        const std::vector<PictureFormatRow> rows = withFakeRow();
        const QStringList filters = exportFilters(rows);
        // Everything but the last filter equals the program's list, so the row is added without
        // changing or reordering the others.
        QCOMPARE(filters.mid(0, filters.size() - 1), exportFilters());
        QCOMPARE(filters.last(), QStringLiteral("Fake Format (*.fake)"));

        // A name typed without an extension takes the chosen filter's.
        QString offered;
        // Takes the place of the file dialog: it keeps the filters it was offered, picks the new
        // one and returns a name without an extension.
        const AskExportPath ask = [&](const QString &, const QString &all, QString *selected) {
            offered = all;
            *selected = QStringLiteral("Fake Format (*.fake)");
            return QStringLiteral("out/picture");
        };
        QString filter;
        const std::optional<ExportTarget> target = askExportTarget(
            ask, [](const QString &) { return false; }, QStringLiteral("out"), QStringLiteral("g"),
            filter, rows);
        QVERIFY(target);
        QCOMPARE(target->path, QStringLiteral("out/picture.fake"));
        QVERIFY(target->format == Fake);
        // The variable is passed in empty and comes back holding the filter that was picked.
        QCOMPARE(filter, QStringLiteral("Fake Format (*.fake)"));
        // Filters are joined by two semicolons, the form Qt's file dialogs expect.
        QVERIFY(offered.endsWith(QLatin1String(";;Fake Format (*.fake)")));
    }

    void toolTipNamesTheRow() {
        // Without a translator the text is Russian, the language of the source strings.
        QCOMPARE(exportToolTip(), QStringLiteral("Записать рисунок в файл PNG, SVG, BMP, TikZ, DOT "
                                                 "или JFLAP"));
        QCOMPARE(
            exportToolTip(withFakeRow()),
            QStringLiteral("Записать рисунок в файл PNG, SVG, BMP, TikZ, DOT, JFLAP или FAKE"));
        QTranslator english;
        QVERIFY(loadEnglish(english));
        QVERIFY(QCoreApplication::installTranslator(&english));
        // Stored while English is installed, so the translator can be taken out again before the
        // comparison. In English the list stands in the middle of the sentence, so the new name
        // must come before the word file.
        const QString translated = exportToolTip(withFakeRow());
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(translated,
                 QStringLiteral("Write the picture to a PNG, SVG, BMP, TikZ, DOT, JFLAP or FAKE "
                                "file"));
    }
};

// Runs with a QCoreApplication only: the dialog is replaced by a function and everything else is
// text, so no window system is needed.
QTEST_GUILESS_MAIN(TestFormatTable)
#include "tst_formattable.moc"
