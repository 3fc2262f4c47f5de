#include "grammarfile.h"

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
    const QString shown = isStdin ? QStringLiteral("standard input")
                                  : QFileInfo(path).absoluteFilePath();
    if (!opened || (!isStdin && QFileInfo(path).isDir())) {
        error = QStringLiteral("Cannot open file \"%1\". %2")
                    .arg(shown, opened ? QStringLiteral("Is a directory") : file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read file \"%1\". %2").arg(shown, file.errorString());
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace rgfa
