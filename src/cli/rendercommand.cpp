#include "cliutil.h"
#include "commands.h"
#include "diagramexport.h"
#include "drawing/diagram.h"
#include "layout/picturesize.h"
#include "pictureexport.h"
#include "picturefont.h"
#include "rastercanvas.h"
#include "textcodec.h"

#include <exception>
#include <string_view>

namespace rgfa::cli {

namespace {

// The analysis' own time-stamped line tells nothing about the picture; what the drawing adds
// (an edge to a state that does not exist) does.
void printDrawingLog(const MessageLog &log) {
    constexpr std::string_view TimeLine = "[file1] [Time:";
    for (const std::string &line : log.lines()) {
        if (!line.starts_with(TimeLine))
            printLogLine(TextCodec::toText(line));
    }
}

} // namespace

int runRender(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads a grammar file (\"-\" for standard input), draws its state diagram "
                       "as the window does and writes the picture as BMP, PNG or SVG, or the "
                       "automaton as TikZ (.tex) or Graphviz DOT (.dot), chosen by the extension "
                       "of OUT."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the grammar file"));
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Write the picture to OUT (.bmp, .png, .svg, .tex or .dot)."),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("width"),
                      QStringLiteral("Picture width in pixels, %1 to %2 (default %3).")
                          .arg(MinPictureSide)
                          .arg(MaxPictureSide)
                          .arg(DefaultPictureSide),
                      QStringLiteral("W")});
    parser.addOption({QStringLiteral("height"),
                      QStringLiteral("Picture height in pixels, %1 to %2 (default %3).")
                          .arg(MinPictureSide)
                          .arg(MaxPictureSide)
                          .arg(DefaultPictureSide),
                      QStringLiteral("H")});
    parser.addOption({QStringLiteral("tikz-fragment"),
                      QStringLiteral("Write only the tikzpicture into the .tex file, for a "
                                     "document that loads TikZ and its automata library.")});
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;

    if (!parser.isSet(QStringLiteral("output"))) {
        printError(QStringLiteral("missing -o OUT, the picture file to write"));
        return UsageError;
    }
    const QString output = parser.value(QStringLiteral("output"));
    const std::optional<PictureFormat> format = pictureFormatOf(output);
    if (!format) {
        printError(QStringLiteral("cannot write \"%1\": the picture file must end in .bmp, .png, "
                                  ".svg, .tex or .dot")
                       .arg(output));
        return UsageError;
    }
    const bool fragment = parser.isSet(QStringLiteral("tikz-fragment"));
    if (fragment && *format != PictureFormat::Tikz) {
        printError(
            QStringLiteral("--tikz-fragment needs a .tex file to write, not \"%1\"").arg(output));
        return UsageError;
    }
    const auto width = intOption(parser, QStringLiteral("width"), DefaultPictureSide,
                                 MinPictureSide, MaxPictureSide);
    if (!width)
        return UsageError;
    const auto height = intOption(parser, QStringLiteral("height"), DefaultPictureSide,
                                  MinPictureSide, MaxPictureSide);
    if (!height)
        return UsageError;

    const QString input = parser.positionalArguments().constFirst();
    const auto lines = readGrammar(input);
    if (!lines)
        return 1;
    QString error;
    const std::optional<QFont> font = loadPictureFont(error);
    if (!font) {
        printError(error);
        return 1;
    }

    // The bitmap is drawn whatever the format: the drawing places the states, and the other
    // formats are written from the tables it leaves, as the window writes them.
    Automaton automaton;
    RasterCanvas canvas(*font, *width, *height);
    try {
        redraw({canvas, *width, *height}, *lines, automaton);
    } catch (const std::exception &e) {
        printDrawingLog(automaton.log);
        printError(QStringLiteral("Cannot draw the diagram of \"%1\". %2")
                       .arg(input == QLatin1String("-") ? QStringLiteral("standard input") : input,
                            TextCodec::toText(e.what())));
        return 1;
    }
    printDrawingLog(automaton.log);
    const DiagramSource source{canvas.image(), *font, automaton.stateTable,
                               automaton.transitionTable};
    if (!exportDiagram(source, *format, output, error, fragment)) {
        printError(error);
        return 1;
    }
    return 0;
}

} // namespace rgfa::cli
