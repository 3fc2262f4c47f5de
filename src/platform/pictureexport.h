#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace rgfa {

//! The kinds of picture file that can be written: bitmaps, SVG, TikZ (.tex) and Graphviz DOT.
enum class PictureFormat { Bmp, Png, Svg, Tikz, Dot };

//! Returns the format named by a path's extension (".bmp", ".png", ".svg", ".tex" or ".dot", in
//! any case), or nothing for any other extension.
std::optional<PictureFormat> pictureFormatOf(const QString &path);

//! Returns the image encoded as a 24-bit BMP (Bmp) or as PNG (Png); on failure returns nothing
//! and sets `reason`.
std::optional<QByteArray> encodePicture(const QImage &image, PictureFormat format, QString &reason);

//! Writes an image as a 24-bit BMP file, creating or replacing it. On failure returns false,
//! leaves any earlier file as it was and sets `error` to one sentence naming the file. With
//! `confineTo` set, the file must stay inside that folder, as writeWholeFile says.
bool saveBmp(const QImage &image, const QString &path, QString &error,
             const QString &confineTo = {});
//! Writes an image as a PNG file, as saveBmp does.
bool savePng(const QImage &image, const QString &path, QString &error,
             const QString &confineTo = {});
//! Writes SVG text as a file, as saveBmp does.
bool saveSvg(const QByteArray &svg, const QString &path, QString &error,
             const QString &confineTo = {});
//! Writes any text (TikZ, DOT) as a file, as saveBmp does.
bool saveText(const QByteArray &text, const QString &path, QString &error,
              const QString &confineTo = {});

} // namespace rgfa
