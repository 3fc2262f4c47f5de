#include "grammarfile.h"

#include "filestore.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace rgfa {

std::optional<std::string> readFileBytes(const QString &path, QString &error) {
    QFile file;
    const bool isStdin = path == QLatin1String("-");
    bool opened = false;
    if (isStdin) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(path);
        opened = file.open(QIODevice::ReadOnly);
    }
    const QString shown =
        isStdin ? QStringLiteral("standard input") : QFileInfo(path).absoluteFilePath();
    if (!opened || (!isStdin && QFileInfo(path).isDir())) {
        error = QStringLiteral("Cannot open file \"%1\". %2")
                    .arg(shown, opened ? QStringLiteral("Is a directory") : file.errorString());
        return std::nullopt;
    }
    // The same limit as the editor's: the tables of a larger grammar take gigabytes and
    // minutes to build and print.
    constexpr qint64 limit = FileStore::MaxFileSize;
    if (!isStdin && file.size() > limit) {
        error = QStringLiteral("Cannot open file \"%1\". The file is too large for the editor "
                               "(%2 bytes; at most 16 MiB).")
                    .arg(shown)
                    .arg(file.size());
        return std::nullopt;
    }
    // One byte past the limit tells a stream, or a file that grew meanwhile, that is too large.
    // A pipe hands its bytes over in pieces: read until its end.
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = file.read(limit + 1 - bytes.size());
        if (piece.isEmpty() || file.error() != QFileDevice::NoError)
            break;
        bytes += piece;
        if (bytes.size() > limit)
            break;
    }
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read file \"%1\". %2").arg(shown, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > limit) {
        error = QStringLiteral("Cannot open file \"%1\". It holds more than the editor takes (at "
                               "most 16 MiB).")
                    .arg(shown);
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace rgfa
