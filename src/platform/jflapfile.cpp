#include "jflapfile.h"

#include "generator/generator.h"
#include "layoutfile.h"
#include "wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <utility>

namespace rgfa {

namespace {

// The problem of a file that goes on past the limit, with the line the limit falls on: the
// rest of the file is read to count its lines, a piece at a time, never held whole.
JflapRead tooLarge(QIODevice &device, QByteArray head) {
    qint64 line = 1 + head.count('\n');
    qint64 read = head.size();
    head.clear();
    while (read < static_cast<qint64>(JflapByteLimit)) {
        const QByteArray piece = device.read(
            std::min<qint64>(static_cast<qint64>(JflapByteLimit) - read, qint64{1} << 20));
        if (piece.isEmpty())
            break;
        line += piece.count('\n');
        read += piece.size();
    }
    JflapRead result;
    result.problem.kind = JflapProblem::Kind::TooLarge;
    result.problem.line = static_cast<int>(std::min<qint64>(line, INT_MAX));
    result.problem.limit = JflapByteLimit;
    return result;
}

} // namespace

JflapRead readJflapXml(QIODevice &device) {
    // Read whole up to one byte past the limit before any parsing, so that neither one huge
    // token nor a file without end is held past it.
    QByteArray bytes;
    while (bytes.size() <= static_cast<qsizetype>(JflapByteLimit)) {
        const QByteArray piece =
            device.read(static_cast<qint64>(JflapByteLimit) + 1 - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    JflapReading reading =
        readJflapText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return {std::move(reading.document), std::move(reading.problem), {}};
}

JflapRead readJflapFile(const QString &path) {
    JflapRead result;
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir()) {
        result.error = QStringLiteral("Cannot read \"%1\": it is a folder.").arg(path);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot read \"%1\". %2").arg(path, file.errorString());
        return result;
    }
    // A regular file's size says at once whether it is too large.
    if (info.isFile() && file.size() > static_cast<qint64>(JflapByteLimit))
        return tooLarge(file, {});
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
