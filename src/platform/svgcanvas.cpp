#include "svgcanvas.h"

#include "textcodec.h"

#include <QFontMetrics>

namespace rgfa {

namespace {

SvgFont svgFont(const QFont &font) {
    const QFontMetrics metrics(font);
    SvgFont svg;
    svg.family = font.family().toStdString();
    svg.size = font.pixelSize() > 0 ? QStringLiteral("%1px").arg(font.pixelSize()).toStdString()
                                    : QStringLiteral("%1pt").arg(font.pointSizeF()).toStdString();
    svg.lineSpacing = metrics.lineSpacing();
    svg.ascent = metrics.ascent();
    svg.textWidth = [metrics](std::string_view bytes) {
        return metrics.horizontalAdvance(TextCodec::toText(bytes));
    };
    svg.decodeByte = [](unsigned char byte) {
        return static_cast<char32_t>(TextCodec::toChar(byte).unicode());
    };
    return svg;
}

} // namespace

SvgCanvas::SvgCanvas(const QFont &font, int width, int height, int scale)
    : SvgWriter(svgFont(font), width, height, scale) {}

QByteArray SvgCanvas::finish() {
    return QByteArray::fromStdString(SvgWriter::finish());
}

} // namespace rgfa
