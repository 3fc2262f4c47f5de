#include "jflapfile.h"

#include "generator/generator.h"
#include "layoutfile.h"
#include "wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace rgfa {

JflapRead readJflapXml(QIODevice &device) {
    // One byte past the limit tells a file that goes on from one that ends there.
    const QByteArray bytes = device.read(static_cast<qint64>(JflapByteLimit) + 1);
    JflapReading reading =
        readJflapText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return {std::move(reading.document), std::move(reading.problem), {}};
}

JflapRead readJflapFile(const QString &path) {
    JflapRead result;
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("Cannot read \"%1\": it is a folder.").arg(path);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot read \"%1\". %2").arg(path, file.errorString());
        return result;
    }
    return readJflapXml(file);
}

bool writeJflapFile(const QString &path, const JflapDocument &document, QString &error) {
    const std::string text = jflapText(document);
    return writeWholeFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                          error);
}

bool saveJflapImport(const QString &grammarPath, const JflapImport &imported, QString &error,
                     const QString &confineTo) {
    if (imported.layout && !saveLayoutBeside(grammarPath, *imported.layout, error))
        return false;
    const std::string bytes = grammarFileBytes(imported.lines);
    if (!writeWholeFile(grammarPath,
                        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), error,
                        confineTo, WriteMode::CreateOnly)) {
        if (imported.layout)
            QFile::remove(layoutPathOf(grammarPath));
        return false;
    }
    return true;
}

} // namespace rgfa
