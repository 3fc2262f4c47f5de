#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>
#include <string>

namespace rgfa {

//! A deleted file, kept so that it can be brought back while the program runs.
struct DeletedFile {
    QString path;                         //!< absolute path it had
    QString trashPath;                    //!< the trash's copy; empty when it was removed
    std::optional<std::string> bytes;     //!< its contents, when they could be read
    QFileDevice::Permissions permissions; //!< its permissions

    //! Whether restoreFile() has anything to bring back.
    bool canRestore() const { return !trashPath.isEmpty() || bytes.has_value(); }
};

//! Deletes the plain file at `path` (a link itself, never what it leads to): moves it to the
//! desktop's trash where there is one and removes it otherwise. Its bytes and permissions are
//! read first, so that restoreFile() can bring it back also without a trash. On failure the
//! file stays, nothing is returned and `error` is set to one sentence naming the file.
std::optional<DeletedFile> deleteToTrash(const QString &path, QString &error);

//! Brings `file` back where it was, with its bytes and permissions: out of the trash, or
//! written whole from the kept bytes. Refuses, writing nothing, when a file of that name
//! exists again. On failure returns false and sets `error` to one sentence naming the file.
bool restoreFile(const DeletedFile &file, QString &error);

} // namespace rgfa
