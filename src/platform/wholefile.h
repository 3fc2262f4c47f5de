#pragma once

#include <QByteArrayView>
#include <QString>

namespace rgfa {

//! Whether writeWholeFile may replace a file that is there.
enum class WriteMode { Replace, CreateOnly };

//! Replaces the file at `path` with `bytes`, whole or not at all: the bytes go into a temporary
//! file beside it, which is flushed to the disk, given the old file's permissions and renamed
//! over it only when complete, so that a failure or a kill at any moment leaves the old file as
//! it was. An existing destination that is not a regular file (a folder, a pipe, a device) is
//! refused; a symbolic link is followed to its target, and the target must be a regular file
//! or not exist yet.
//!
//! With `confineTo` set (a folder's path), the write must stay inside that folder: the real
//! path of the destination's folder must be the real path of `confineTo` or lie below it, and a
//! destination that is itself a symbolic link is refused instead of followed.
//!
//! On failure returns false and sets `error` to "Cannot create file "PATH". REASON", with the
//! absolute path as asked and the system's reason.
//!
//! With `mode` WriteMode::CreateOnly an existing destination is never replaced: the finished
//! file is put in place only where nothing is, in one step (a rename that does not replace,
//! or a hard link where the file system has no such rename), so that of two writers of the
//! same new file one fails with "It already exists." instead of both succeeding in turn.
bool writeWholeFile(const QString &path, QByteArrayView bytes, QString &error,
                    const QString &confineTo = {}, WriteMode mode = WriteMode::Replace);

//! Makes the folder at `path` and those above it that are missing. On failure returns false
//! and sets `error` to "Cannot create folder "PATH". REASON", the reason naming a file or a
//! link that leads nowhere standing where a folder should be.
bool makeFolder(const QString &path, QString &error);

//! Whether `path` and `other` name the same existing file (after links are followed).
bool sameFile(const QString &path, const QString &other);

} // namespace rgfa
