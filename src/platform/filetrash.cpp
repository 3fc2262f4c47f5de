#include "filetrash.h"

#include "grammarfile.h"
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rgfa {

namespace {

QString restoreError(const QString &path, const QString &reason) {
    return QStringLiteral("Cannot restore file \"%1\". %2").arg(path, reason);
}

// The desktop's trash keeps "files/NAME" and its record "info/NAME.trashinfo" side by side.
QString trashInfoPath(const QString &trashPath) {
    const QFileInfo copy(trashPath);
    return QFileInfo(copy.absolutePath())
        .dir()
        .filePath(QStringLiteral("info/") + copy.fileName() + QStringLiteral(".trashinfo"));
}

bool writeKept(const DeletedFile &file, QString &error) {
    if (!writeWholeFile(file.path,
                        QByteArrayView(file.bytes->data(), qsizetype(file.bytes->size())), error))
        return false;
    if (!QFile::setPermissions(file.path, file.permissions)) {
        error = restoreError(file.path, QStringLiteral("Its permissions could not be set."));
        return false;
    }
    return true;
}

} // namespace

std::optional<DeletedFile> deleteToTrash(const QString &path, QString &error) {
    const QFileInfo info(path);
    const QString shown = info.absoluteFilePath();
    if (!info.exists() && !info.isSymLink()) {
        error = QStringLiteral("Cannot delete file \"%1\". It no longer exists.").arg(shown);
        return std::nullopt;
    }
    if (info.isDir() && !info.isSymLink()) {
        error = QStringLiteral("Cannot delete file \"%1\". It is a folder.").arg(shown);
        return std::nullopt;
    }
    DeletedFile deleted{shown, QString(), std::nullopt, info.permissions()};
    // A link is deleted as a link and comes back only out of the trash; a file too large or
    // unreadable is deleted all the same.
    if (!info.isSymLink()) {
        QString ignored;
        deleted.bytes = readFileBytes(path, ignored);
    }
    QFile file(path);
    const QDir current = QDir::current();
    const bool hadFiles = current.exists(QStringLiteral("files"));
    const bool hadInfo = current.exists(QStringLiteral("info"));
    if (file.moveToTrash()) {
        const QString trashed = file.fileName();
        if (QFileInfo(trashed).isAbsolute()) {
            deleted.trashPath = trashed;
            return deleted;
        }
        // Qt 6.4 reports success when it found no trash, having moved the file into "files"
        // below the current folder with a record in "info" beside it: undo that.
        if (QFileInfo(trashed).absoluteFilePath() != shown && !QFile::rename(trashed, shown)) {
            error = QStringLiteral("Cannot delete file \"%1\". It was moved to \"%2\".")
                        .arg(shown, QFileInfo(trashed).absoluteFilePath());
            return std::nullopt;
        }
        QFile::remove(trashInfoPath(trashed));
        if (!hadInfo)
            current.rmdir(QStringLiteral("info"));
        if (!hadFiles)
            current.rmdir(QStringLiteral("files"));
        file.setFileName(shown);
    }
    // No trash on this file system, or none that takes the file: removed for good.
    if (!file.remove()) {
        error = QStringLiteral("Cannot delete file \"%1\". %2").arg(shown, file.errorString());
        return std::nullopt;
    }
    return deleted;
}

bool restoreFile(const DeletedFile &file, QString &error) {
    const QFileInfo target(file.path);
    if (target.exists() || target.isSymLink()) {
        error = restoreError(file.path, QStringLiteral("A file of that name exists again."));
        return false;
    }
    if (!file.trashPath.isEmpty() &&
        (QFileInfo::exists(file.trashPath) || QFileInfo(file.trashPath).isSymLink())) {
        QFile copy(file.trashPath);
        if (copy.rename(file.path)) {
            // A record left behind would show the file in the trash still; at worst the trash
            // lists it as missing.
            QFile::remove(trashInfoPath(file.trashPath));
            return true;
        }
        if (!file.bytes) {
            error = restoreError(file.path, copy.errorString());
            return false;
        }
    }
    if (!file.bytes) {
        error = restoreError(file.path, QStringLiteral("Its contents were not kept."));
        return false;
    }
    if (!writeKept(file, error))
        return false;
    if (!file.trashPath.isEmpty()) {
        QFile::remove(file.trashPath);
        QFile::remove(trashInfoPath(file.trashPath));
    }
    return true;
}

} // namespace rgfa
