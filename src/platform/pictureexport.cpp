#include "pictureexport.h"

#include "wholefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace rgfa {

namespace {

bool saveImage(const QImage &image, PictureFormat format, const QString &path, QString &error,
               const QString &confineTo) {
    QString reason;
    const std::optional<QByteArray> bytes = encodePicture(image, format, reason);
    if (!bytes) {
        error = QStringLiteral("Cannot create file \"%1\". %2")
                    .arg(QFileInfo(path).absoluteFilePath(), reason);
        return false;
    }
    return writeWholeFile(path, *bytes, error, confineTo);
}

} // namespace

std::optional<PictureFormat> pictureFormatOf(const QString &path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    if (suffix == QLatin1String("tex"))
        return PictureFormat::Tikz;
    if (suffix == QLatin1String("dot"))
        return PictureFormat::Dot;
    return std::nullopt;
}

std::optional<QByteArray> encodePicture(const QImage &image, PictureFormat format,
                                        QString &reason) {
    if (image.isNull()) {
        reason = QStringLiteral("There is no picture to write.");
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes 32-bit pixels without alpha as 24-bit BMP, which every reader opens. The image
    // is passed on by reference: a copy of one a painter still draws on would copy its pixels.
    const bool bmp = format == PictureFormat::Bmp;
    QImageWriter writer(&buffer, bmp ? "BMP" : "PNG");
    const bool written = bmp && image.format() != QImage::Format_RGB32
                             ? writer.write(image.convertToFormat(QImage::Format_RGB32))
                             : writer.write(image);
    if (!written) {
        reason = writer.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool saveBmp(const QImage &image, const QString &path, QString &error, const QString &confineTo) {
    return saveImage(image, PictureFormat::Bmp, path, error, confineTo);
}

bool savePng(const QImage &image, const QString &path, QString &error, const QString &confineTo) {
    return saveImage(image, PictureFormat::Png, path, error, confineTo);
}

bool saveSvg(const QByteArray &svg, const QString &path, QString &error, const QString &confineTo) {
    return saveText(svg, path, error, confineTo);
}

bool saveText(const QByteArray &text, const QString &path, QString &error,
              const QString &confineTo) {
    return writeWholeFile(path, text, error, confineTo);
}

} // namespace rgfa
