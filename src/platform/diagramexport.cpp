#include "diagramexport.h"
#include "drawing/diagram.h"
#include "export/dotwriter.h"
#include "export/tikzwriter.h"
#include "layout/layout.h"
#include "rastercanvas.h"
#include "svgcanvas.h"
#include "textcodec.h"

#include <QFileInfo>

#include <exception>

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
    placeStates(source.bitmap.width(), states);
    return planDiagram(states, source.transitions);
}

QByteArray planTikz(const DiagramPlan &plan, bool fragment) {
    const std::string text = writeTikz(plan, {fragment});
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray planDot(const DiagramPlan &plan, int pictureHeight) {
    DotOptions options;
    options.pictureHeight = pictureHeight;
    options.decodeByte = [](unsigned char byte) {
        return static_cast<char32_t>(TextCodec::toChar(byte).unicode());
    };
    const std::string text = writeDot(plan, options);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray diagramTikz(const DiagramSource &source, bool fragment) {
    return planTikz(diagramPlan(source), fragment);
}

QByteArray diagramDot(const DiagramSource &source) {
    return planDot(diagramPlan(source), source.bitmap.height());
}

namespace {

QString cannotCreate(const QString &path, const std::exception &e) {
    return QStringLiteral("Cannot create file \"%1\". %2")
        .arg(QFileInfo(path).absoluteFilePath(), TextCodec::toText(e.what()));
}

} // namespace

bool exportPlan(const DiagramPlan &plan, int pictureHeight, PictureFormat format,
                const QString &path, QString &error, bool tikzFragment) {
    QByteArray text;
    try {
        text = format == PictureFormat::Dot ? planDot(plan, pictureHeight)
                                            : planTikz(plan, tikzFragment);
    } catch (const std::exception &e) {
        error = cannotCreate(path, e);
        return false;
    }
    return saveText(text, path, error);
}

bool exportDiagram(const DiagramSource &source, PictureFormat format, const QString &path,
                   QString &error, bool tikzFragment) {
    QByteArray text;
    try {
        switch (format) {
        case PictureFormat::Bmp:
            return saveBmp(source.bitmap, path, error);
        case PictureFormat::Png:
            return savePng(source.bitmap, path, error);
        case PictureFormat::Svg:
            text = diagramSvg(source);
            break;
        case PictureFormat::Tikz:
            text = diagramTikz(source, tikzFragment);
            break;
        case PictureFormat::Dot:
            text = diagramDot(source);
            break;
        }
    } catch (const std::exception &e) {
        error = cannotCreate(path, e);
        return false;
    }
    return saveText(text, path, error);
}

} // namespace rgfa
