#include "diagramexport.h"
#include "drawing/diagram.h"
#include "export/formats.h"
#include "layout/layout.h"
#include "rastercanvas.h"
#include "svgcanvas.h"
#include "textcodec.h"

#include <QFileInfo>

#include <exception>
#include <stdexcept>

namespace rgfa {

namespace {

// The picture as drawn, again, on another canvas of the bitmap's size.
void drawAgain(const DiagramSource &source, Canvas &canvas) {
    // The layout pass fills empty position cells and the drawing appends to a log: both act on
    // copies, so that exporting never changes what the window holds.
    StateTable states = source.states;
    MessageLog log;
    const Picture picture{canvas, source.bitmap.width(), source.bitmap.height()};
    clearPicture(picture);
    drawDiagram(picture, states, source.transitions, log);
}

} // namespace

QByteArray diagramSvg(const DiagramSource &source, int scale) {
    SvgCanvas canvas(source.font, source.bitmap.width(), source.bitmap.height(), scale);
    drawAgain(source, canvas);
    return canvas.finish();
}

QImage diagramBitmap(const DiagramSource &source, int scale,
                     const std::function<void(Canvas &canvas)> &over) {
    RasterCanvas canvas(source.font, source.bitmap.width(), source.bitmap.height(), scale);
    drawAgain(source, canvas);
    if (over)
        over(canvas);
    // Taken from the canvas, the pixels have no painter on them any more.
    QImage image;
    canvas.swapImage(image);
    return image;
}

DiagramPlan diagramPlan(const DiagramSource &source) {
    // The layout pass fills empty position cells of a copy, as the SVG's drawing does.
    StateTable states = source.states;
    // Placing must come first, because planDiagram takes the states as they stand in this copy.
    placeStates(source.bitmap.width(), states);
    return planDiagram(states, source.transitions);
}

namespace {

// Both values go into one arg call, so a "%2" inside the path is left as it is instead of being
// replaced.
QString cannotCreate(const QString &path, const std::exception &e) {
    return QStringLiteral("Cannot create file \"%1\". %2")
        .arg(QFileInfo(path).absoluteFilePath(), TextCodec::toText(e.what()));
}

QByteArray planText(const DiagramPlan &plan, int pictureHeight, PictureFormat format,
                    bool tikzFragment, const DiagramLanguage &language) {
    PlanWriteOptions options;
    options.language = language;
    options.pictureHeight = pictureHeight;
    options.tikzFragment = tikzFragment;
    // The grammar's bytes are Windows-1251, as the window shows them.
    options.decodeByte = [](unsigned char byte) {
        return static_cast<char32_t>(TextCodec::toChar(byte).unicode());
    };
    const std::string text = writePlan(plan, format, options);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The canvases of the formats that are drawn again rather than encoded from the bitmap.
struct CanvasDrawing {
    PictureFormat format;
    QByteArray (*draw)(const DiagramSource &source, int scale);
};

constexpr CanvasDrawing CanvasDrawings[] = {
    {PictureFormat::Svg, diagramSvg},
};

QByteArray canvasText(const DiagramSource &source, PictureFormat format, int scale) {
    for (const CanvasDrawing &drawing : CanvasDrawings) {
        if (drawing.format == format)
            return drawing.draw(source, scale);
    }
    throw std::invalid_argument("No canvas draws " + std::string(formatRow(format).name) + ".");
}

} // namespace

bool exportPlan(const DiagramPlan &plan, int pictureHeight, PictureFormat format,
                const QString &path, QString &error, bool tikzFragment, const QString &confineTo,
                const DiagramLanguage &language) {
    QByteArray text;
    try {
        text = planText(plan, pictureHeight, format, tikzFragment, language);
    } catch (const std::exception &e) {
        error = cannotCreate(path, e);
        return false;
    }
    return saveText(text, path, error, confineTo);
}

bool exportDiagram(const DiagramSource &source, PictureFormat format, const QString &path,
                   QString &error, bool tikzFragment, const QString &confineTo, int scale) {
    QByteArray text;
    try {
        switch (formatRow(format).source) {
        case FormatSource::Bitmap:
            // At 1 the bitmap as drawn, pixel for pixel; larger, the same geometry drawn again.
            if (scale > 1)
                return saveBitmap(diagramBitmap(source, scale), format, path, error, confineTo);
            return saveBitmap(source.bitmap, format, path, error, confineTo);
        case FormatSource::Canvas:
            text = canvasText(source, format, scale);
            break;
        case FormatSource::Plan:
            text = planText(diagramPlan(source), source.bitmap.height(), format, tikzFragment,
                            source.language);
            break;
        }
    } catch (const std::exception &e) {
        error = cannotCreate(path, e);
        return false;
    }
    return saveText(text, path, error, confineTo);
}

std::optional<QByteArray> grammarPng(const GrammarLines &lines, const QFont &font, int width,
                                     int height, QString &error) {
    RasterCanvas canvas(font, width, height);
    Automaton automaton;
    try {
        redraw({canvas, width, height}, lines, automaton);
    } catch (const std::exception &e) {
        error = TextCodec::toText(e.what());
        return std::nullopt;
    }
    QImage picture;
    canvas.swapImage(picture);
    return encodePicture(picture, PictureFormat::Png, error);
}

} // namespace rgfa
