#pragma once

#include "export/formats.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace rgfa {

//! Returns the format of `table` named by a path's extension (".png", in any case), or nothing
//! for any other extension.
std::optional<PictureFormat> pictureFormatOf(const QString &path,
                                             FormatTable table = pictureFormats());

//! Returns a text of a format's row (its extension, name or label) as a QString.
inline QString rowText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

//! Lists items as "a, b, c or d": `pattern` joins the items but the last, separated by commas,
//! as %1 to the last as %2 ("%1 or %2"). One item stands alone.
QString listed(const QStringList &items, const QString &pattern);

//! Returns the image encoded in a bitmap format, BMP as 24 bits a pixel; on failure, or for a
//! format that is no bitmap, returns nothing and sets `reason`.
std::optional<QByteArray> encodePicture(const QImage &image, PictureFormat format, QString &reason);

//! Writes an image in a bitmap format, as saveBmp does.
bool saveBitmap(const QImage &image, PictureFormat format, const QString &path, QString &error);
//! Writes an image as a 24-bit BMP file, creating or replacing it. On failure returns false,
//! leaves any earlier file as it was and sets `error` to one sentence naming the file.
bool saveBmp(const QImage &image, const QString &path, QString &error);
//! Writes an image as a PNG file, as saveBmp does.
bool savePng(const QImage &image, const QString &path, QString &error);
//! Writes SVG text as a file, as saveBmp does.
bool saveSvg(const QByteArray &svg, const QString &path, QString &error);
//! Writes any text (TikZ, DOT) as a file, as saveBmp does.
bool saveText(const QByteArray &text, const QString &path, QString &error);

} // namespace rgfa
