#include "cliutil.h"
#include "commands.h"
#include "drawing/diagram.h"
#include "pictureexport.h"
#include "picturefont.h"
#include "rastercanvas.h"
#include "svgcanvas.h"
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
                       "as the window does and writes the picture as BMP, PNG or SVG, chosen by "
                       "the extension of OUT."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the grammar file"));
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Write the picture to OUT (.bmp, .png or .svg)."),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("width"),
                      QStringLiteral("Picture width in pixels, 5 to 2000 (default 284)."),
                      QStringLiteral("W")});
    parser.addOption({QStringLiteral("height"),
                      QStringLiteral("Picture height in pixels, 5 to 2000 (default 284)."),
                      QStringLiteral("H")});
    if (const auto exit = parseArguments(parser, arguments, 1))
        return *exit;

    if (!parser.isSet(QStringLiteral("output"))) {
        printError(QStringLiteral("missing -o OUT, the picture file to write"));
        return UsageError;
    }
    const QString output = parser.value(QStringLiteral("output"));
    const std::optional<PictureFormat> format = pictureFormatOf(output);
    if (!format) {
        printError(QStringLiteral("cannot write \"%1\": the picture file must end in .bmp, .png "
                                  "or .svg")
                       .arg(output));
        return UsageError;
    }
    const auto width = intOption(parser, QStringLiteral("width"), 284, 5, 2000);
    if (!width)
        return UsageError;
    const auto height = intOption(parser, QStringLiteral("height"), 284, 5, 2000);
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

    Automaton automaton;
    bool saved = false;
    try {
        if (*format == PictureFormat::Svg) {
            SvgCanvas canvas(*font, *width, *height);
            redraw({canvas, *width, *height}, *lines, automaton);
            saved = saveSvg(canvas.finish(), output, error);
        } else {
            RasterCanvas canvas(*font, *width, *height);
            redraw({canvas, *width, *height}, *lines, automaton);
            saved = *format == PictureFormat::Bmp ? saveBmp(canvas.image(), output, error)
                                                  : savePng(canvas.image(), output, error);
        }
    } catch (const std::exception &e) {
        printDrawingLog(automaton.log);
        printError(QStringLiteral("Cannot draw the diagram of \"%1\". %2")
                       .arg(input == QLatin1String("-") ? QStringLiteral("standard input") : input,
                            TextCodec::toText(e.what())));
        return 1;
    }
    printDrawingLog(automaton.log);
    if (!saved) {
        printError(error);
        return 1;
    }
    return 0;
}

} // namespace rgfa::cli
