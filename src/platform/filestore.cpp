#include "filestore.h"

#include "generator/generator.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rgfa {

namespace {

QString shown(const QString &path) {
    return QFileInfo(path).absoluteFilePath();
}

QString openError(const QString &path, const QString &reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(shown(path), reason);
}

QString createError(const QString &path, const QString &reason) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(shown(path), reason);
}

QString tooLarge(const QString &path, qint64 size) {
    return openError(path, QStringLiteral("The file is too large for the editor (%1 bytes; at "
                                          "most 16 MiB).")
                               .arg(size));
}

} // namespace

FileStore::FileStore(const QString &workingFolder)
    : m_folder(
          QDir(QDir(workingFolder).absolutePath()).filePath(QString::fromUtf8(GrammarFolder))) {}

QString FileStore::filePath(const QString &name) const {
    return m_folder + u'/' + name;
}

QStringList FileStore::list() const {
    // Without QDir::Hidden and QDir::System, hidden files, broken links, sockets and devices
    // stay out, as folders do; the mask matches without regard to case, as on Windows.
    return QDir(m_folder).entryList({QStringLiteral("*.rg-fa")}, QDir::Files, QDir::Name);
}

std::optional<std::string> FileStore::load(const QString &name, QString &error) const {
    const QString path = filePath(name);
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        error = openError(path, QStringLiteral("It is a folder."));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = openError(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > MaxFileSize) {
        error = tooLarge(path, file.size());
        return std::nullopt;
    }
    // One byte past the limit is enough to see that a file grew too large while being read.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read file \"%1\". %2").arg(shown(path), file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > MaxFileSize) {
        error = tooLarge(path, std::max(file.size(), qint64{bytes.size()}));
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool FileStore::save(const QString &name, std::string_view bytes, QString &error) const {
    const QString path = filePath(name);
    // QSaveFile writes a temporary file beside the target, gives it the old file's permissions
    // and renames it into place on commit; until then the old file is untouched, so a failure
    // at any step is reported as the file not being created. Unbuffered, because commit does
    // not look at the result of flushing a buffer and would put a cut-short file in place when
    // the disk fills up.
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = createError(path, file.errorString());
        return false;
    }
    errno = 0;
    const qint64 written = file.write(bytes.data(), size);
    if (written != size) {
        // A short write sets no error in Qt; the system's reason is still in errno then.
        const int reason = errno;
        error = createError(path, file.error() != QFileDevice::NoError ? file.errorString()
                                  : reason != 0 ? QString::fromLocal8Bit(std::strerror(reason))
                                                : QStringLiteral("Only %1 of %2 bytes were "
                                                                 "written.")
                                                      .arg(std::max<qint64>(written, 0))
                                                      .arg(size));
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        // Qt gives no reason when giving the temporary file its final name fails (a name too
        // long for it, for one); the system's own is still in errno then.
        const int reason = errno;
        error = createError(path, file.error() == QFileDevice::UnspecifiedError && reason != 0
                                      ? QString::fromLocal8Bit(std::strerror(reason))
                                      : file.errorString());
        return false;
    }
    return true;
}

bool FileStore::remove(const QString &name) const {
    return QFile::remove(filePath(name));
}

QString FileStore::exportName(const QString &name) {
    return name.left(std::max<qsizetype>(0, name.size() - 6)) + QStringLiteral(".bmp");
}

bool FileStore::writeBatchFile(const QString &batchName, int number, std::string_view bytes,
                               QString &error) const {
    const QByteArray utf8 = batchName.toUtf8();
    const std::string_view name(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (const std::string problem = batchNameProblem(name); !problem.empty()) {
        error = QString::fromStdString(problem);
        return false;
    }
    return save(QString::fromStdString(batchFileName(name, number)), bytes, error);
}

} // namespace rgfa
