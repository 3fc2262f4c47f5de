/*
 * Checks that a grammar already drawn on a bitmap can be exported to the picture formats without
 * disturbing its tables. Drawn supplies the starting point: it draws once and hands out a
 * DiagramSource, which the tests pass to diagramSvg, exportDiagram or diagramPlan, some of them
 * after editing a table cell first. The results are compared with a drawing made directly, with
 * the bitmap, or with text expected in the file, and a refused export must leave an error and no
 * file.
 */
#include "diagramexport.h"
#include "drawing/diagram.h"
#include "rastercanvas.h"
#include "svgcanvas.h"
#include "testfont.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rgfa {
namespace {

// A grammar drawn on a bitmap, as the window holds it afterwards. The edge to Z makes the
// drawing stop and log a line, which a second drawing would log again.
struct Drawn {
    // The members are built in the order they are declared, so the lines, the canvas and the
    // automaton all exist before redraw fills the last two.
    Drawn() : canvas(testFont(), 300, 200) { redraw({canvas, 300, 200}, lines, automaton); }
    // The source holds a pointer to lines, so it must not be used after this object is gone.
    DiagramSource source() const {
        return {canvas.image(),
                testFont(),
                automaton.stateTable,
                automaton.transitionTable,
                {&lines, {}}};
    }
    GrammarLines lines{"A->aB|bC", "B->aZ|A\xFF", "C->c"};
    RasterCanvas canvas;
    Automaton automaton;
};

std::vector<std::string> cells(const StateTable &states) {
    std::vector<std::string> all;
    for (int row = 0; row < states.rowCount(); ++row)
        for (int column = 0; column < states.columnCount(); ++column)
            all.emplace_back(states.cell(column, row));
    return all;
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DiagramExport, SvgIsThePictureAsDrawnAndLeavesTheTablesAlone) {
    Drawn drawn;
    drawn.automaton.stateTable.setCell(ColX, 2, "260"); // dragged after the last redraw
    drawn.automaton.stateTable.setCell(ColY, 3, "");    // a row the layout has yet to place
    const std::vector<std::string> before = cells(drawn.automaton.stateTable);

    const QByteArray svg = diagramSvg(drawn.source());

    EXPECT_EQ(cells(drawn.automaton.stateTable), before);
    // The expected picture is drawn on a copy, so what drawDiagram does to its table cannot reach
    // the one under test.
    StateTable states = drawn.automaton.stateTable;
    MessageLog log;
    SvgCanvas expected(testFont(), 300, 200);
    clearPicture({expected, 300, 200});
    drawDiagram({expected, 300, 200}, states, drawn.automaton.transitionTable, log);
    EXPECT_EQ(svg, expected.finish());
    EXPECT_TRUE(svg.contains("width=\"300\""));
}

TEST(DiagramExport, EveryFormatWritesAFile) {
    Drawn drawn;
    QTemporaryDir dir;
    for (const PictureFormatRow &row : pictureFormats()) {
        const QString path = dir.filePath(QStringLiteral("a.") + rowText(row.extension));
        QString error;
        EXPECT_TRUE(exportDiagram(drawn.source(), row.format, path, error)) << error.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 100) << row.extension;
    }
    const QImage png(dir.filePath(QStringLiteral("a.png")));
    // Images of different pixel formats do not compare equal, so the bitmap is first converted to
    // the format the PNG was loaded in.
    EXPECT_EQ(png, drawn.canvas.image().convertToFormat(png.format()));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("a.tex"))).contains("\\end{document}"));
    // Two rules share this edge: A->aB gives the a, and the alternative A\xFF of B gives the other
    // label. Byte FF is я in Windows-1251, U+044F, which is 1103 in decimal.
    EXPECT_TRUE(
        readAll(dir.filePath(QStringLiteral("a.dot"))).contains("s0 -> s1 [label=\"a,&#1103;\"];"))
        << "labels are read as Windows-1251";
}

TEST(DiagramExport, TableThatCannotBeReadIsOneSentenceNamingTheFile) {
    Drawn drawn;
    // A number to a floating-point reader but not an integer, so the coordinate must be refused
    // rather than read as 1000.
    drawn.automaton.stateTable.setCell(ColY, 1, "1e3");
    QTemporaryDir dir;
    for (const char *name : {"a.svg", "a.tex", "a.dot"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QString error;
        EXPECT_FALSE(exportDiagram(drawn.source(), *pictureFormatOf(path), path, error));
        EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". '1e3' is not a valid integer "
                                        "value")
                             .arg(path));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// Each format is written by its own writer or not at all: a plan was once written as TikZ
// whatever other format it was asked for.
TEST(DiagramExport, PlanIsNotWrittenInAFormatDrawnOnACanvas) {
    Drawn drawn;
    const DiagramPlan plan = diagramPlan(drawn.source());
    QTemporaryDir dir;
    for (const PictureFormatRow &row : pictureFormats()) {
        const QString path = dir.filePath(QStringLiteral("a.") + rowText(row.extension));
        QString error;
        const bool written =
            exportPlan(plan, 200, row.format, path, error, false, {}, {&drawn.lines, {}});
        // The source column of the format table decides the outcome: only rows marked Plan may
        // produce a file from a plan alone.
        EXPECT_EQ(written, row.source == FormatSource::Plan) << row.extension;
        EXPECT_EQ(QFileInfo::exists(path), written) << row.extension;
        if (!written) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)))
                << error.toStdString();
        }
    }
}

} // namespace
} // namespace rgfa
