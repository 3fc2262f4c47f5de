#include "pictureexport.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <functional>

namespace rgfa {

namespace {

// The file appears only once it is whole: QSaveFile writes a temporary file beside it and
// renames it over the old one on commit, so a failure or a kill leaves the old file alone.
bool writeWhole(const QString &path, QString &error,
                const std::function<QString(QSaveFile &)> &write) {
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else {
        const QString failure = write(file);
        // Flush before commit: commit closes the file without looking at the result of the
        // last buffered write, and would put a cut-short file in place. The failed write's
        // reason is only filled in by the flush, too.
        const bool flushed = file.flush();
        if (!failure.isEmpty() || !flushed || file.error() != QFileDevice::NoError) {
            reason = file.error() != QFileDevice::NoError ? file.errorString() : failure;
            if (reason.isEmpty())
                reason = QStringLiteral("The write failed.");
            file.cancelWriting();
        } else if (!file.commit()) {
            reason = file.errorString();
        }
    }
    if (reason.isEmpty())
        return true;
    error = QStringLiteral("Cannot create file \"%1\". %2")
                .arg(QFileInfo(path).absoluteFilePath(), reason);
    return false;
}

bool saveImage(const QImage &image, const QString &path, const char *format, QString &error) {
    return writeWhole(path, error, [&](QSaveFile &file) {
        if (image.isNull())
            return QStringLiteral("There is no picture to write.");
        QImageWriter writer(&file, format);
        return writer.write(image) ? QString() : writer.errorString();
    });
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

bool saveBmp(const QImage &image, const QString &path, QString &error) {
    // Qt writes 32-bit pixels without alpha as 24-bit BMP, which every reader opens.
    return saveImage(image.convertToFormat(QImage::Format_RGB32), path, "BMP", error);
}

bool savePng(const QImage &image, const QString &path, QString &error) {
    return saveImage(image, path, "PNG", error);
}

bool saveSvg(const QByteArray &svg, const QString &path, QString &error) {
    return saveText(svg, path, error);
}

bool saveText(const QByteArray &text, const QString &path, QString &error) {
    return writeWhole(path, error, [&](QSaveFile &file) {
        return file.write(text) == text.size() ? QString() : file.errorString();
    });
}

} // namespace rgfa
