#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace rgfa {

//! The font file the picture's texts are drawn with (Debian package fonts-dejavu-core).
inline constexpr const char *PictureFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
//! Height of the picture's font in pixels: 11 pixels with a 13-pixel line, like an 8-point
//! dialog font.
inline constexpr int PictureFontPixelSize = 11;

//! Returns the picture's font read from `file`, the same on every machine, or nothing with
//! `error` set to one sentence naming the file and the reason. Needs a QGuiApplication.
std::optional<QFont> loadPictureFont(QString &error, const QString &file = PictureFontFile);

} // namespace rgfa
