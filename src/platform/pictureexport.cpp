/*
 * Encodes images in memory and writes pictures and texts to files, and finds a format by a path's
 * extension. Bitmaps pass through encodePicture first and reach writeWholeFile only once they are
 * complete, so a failed encoding leaves the target untouched. SVG and other texts go to
 * writeWholeFile as they are.
 */
#include "pictureexport.h"

#include "wholefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace rgfa {

bool saveBitmap(const QImage &image, PictureFormat format, const QString &path, QString &error) {
    QString reason;
    const std::optional<QByteArray> bytes = encodePicture(image, format, reason);
    if (!bytes) {
        error = QStringLiteral("Cannot create file \"%1\". %2")
                    .arg(QFileInfo(path).absoluteFilePath(), reason);
        return false;
    }
    return writeWholeFile(path, *bytes, error);
}

// Only what follows the last dot counts: "a.b.PNG" is looked up as "PNG".
std::optional<PictureFormat> pictureFormatOf(const QString &path, FormatTable table) {
    const QByteArray suffix = QFileInfo(path).suffix().toUtf8();
    const PictureFormatRow *row = formatOfExtension(
        std::string_view(suffix.data(), static_cast<std::size_t>(suffix.size())), table);
    if (row == nullptr)
        return std::nullopt;
    return row->format;
}

// The items "a", "b", "c" with "%1 or %2" give "a, b or c"; an empty list gives an empty text.
// Both places are filled in one call, so a "%2" inside an item is not replaced.
QString listed(const QStringList &items, const QString &pattern) {
    if (items.size() < 2)
        return items.join(QString());
    return pattern.arg(items.first(items.size() - 1).join(QLatin1String(", ")), items.last());
}

std::optional<QByteArray> encodePicture(const QImage &image, PictureFormat format,
                                        QString &reason) {
    if (image.isNull()) {
        reason = QStringLiteral("There is no picture to write.");
        return std::nullopt;
    }
    const PictureFormatRow &row = formatRow(format);
    // Checked before encoding, since the row's extension serves below as the name of a Qt image
    // writer.
    if (row.source != FormatSource::Bitmap) {
        reason = QStringLiteral("%1 is not a bitmap format.").arg(rowText(row.name));
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt's image writers are named by the formats' usual extensions. Qt writes 32-bit pixels
    // without alpha as 24-bit BMP, which every reader opens. The image is passed on by
    // reference: a copy of one a painter still draws on would copy its pixels.
    const bool bmp = format == PictureFormat::Bmp;
    // A buffer has no file name to tell the format from, so it must be named here.
    QImageWriter writer(
        &buffer, QByteArray(row.extension.data(), static_cast<qsizetype>(row.extension.size())));
    // Only a BMP in another pixel format pays for a converted copy, which drops its alpha; other
    // formats get the image with its own pixels.
    const bool written = bmp && image.format() != QImage::Format_RGB32
                             ? writer.write(image.convertToFormat(QImage::Format_RGB32))
                             : writer.write(image);
    if (!written) {
        reason = writer.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool saveBmp(const QImage &image, const QString &path, QString &error) {
    return saveBitmap(image, PictureFormat::Bmp, path, error);
}

bool savePng(const QImage &image, const QString &path, QString &error) {
    return saveBitmap(image, PictureFormat::Png, path, error);
}

bool saveSvg(const QByteArray &svg, const QString &path, QString &error) {
    return saveText(svg, path, error);
}

bool saveText(const QByteArray &text, const QString &path, QString &error) {
    return writeWholeFile(path, text, error);
}

} // namespace rgfa
