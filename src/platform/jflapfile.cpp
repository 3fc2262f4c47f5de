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
    // The grammar first, created only where nothing is: of two imports into one name, the one
    // that loses stops here and touches nothing the other wrote.
    const std::string bytes = grammarFileBytes(imported.lines);
    if (!writeWholeFile(grammarPath,
                        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), error,
                        confineTo, WriteMode::CreateOnly))
        return false;
    if (!imported.layout)
        return true;
    // The layout is the new grammar's own: one that stands there already is not replaced.
    const QString layoutPath = layoutPathOf(grammarPath);
    const std::string text = layoutText(*imported.layout);
    if (writeWholeFile(layoutPath, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                       error, QFileInfo(layoutPath).absolutePath(), WriteMode::CreateOnly))
        return true;
    // Nothing is left half imported: the grammar just created goes again.
    QFile::remove(grammarPath);
    return false;
}

} // namespace rgfa
