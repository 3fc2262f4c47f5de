#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace rgfa {

//! What a file was when it was last read or written: its size, its time of change and a digest
//! of its contents, to tell whether another program changed it since.
struct FileStamp {
    qint64 size = -1;    //!< -1: no file has been read or written
    qint64 modified = 0; //!< nanoseconds since the epoch
    QByteArray digest;   //!< of the contents

    //! Whether the stamp describes a file.
    bool isValid() const { return size >= 0; }
    bool operator==(const FileStamp &) const = default;
};

//! How readFileBytes treats what it opens.
enum class ReadKind {
    AnyFile,     //!< pipes and devices are read to their end too, as a shell's "<(...)" needs
    RegularFile, //!< anything but a regular file is refused, so that nothing waits on a pipe
};

//! The largest grammar file the commands read: the tables of a larger grammar take gigabytes
//! and minutes to build and print. The window takes less (FileStore::MaxFileSize).
inline constexpr qint64 MaxGrammarFileSize = qint64{16} * 1024 * 1024;

//! How much a front end reads of a file, and its name in the sentence that refuses more.
struct ReadLimit {
    qint64 bytes;       //!< a whole number of MiB
    const char *reader; //!< "rgfa-cli", "the editor"
};

//! What the commands read.
inline constexpr ReadLimit CommandReadLimit{MaxGrammarFileSize, "rgfa-cli"};

//! Reads a whole file as bytes; "-" reads standard input. A file larger than the limit is
//! refused unread, a folder too. On failure returns nothing and sets `error` to one sentence
//! naming the file and the reason. When `stamp` is given it is set to the file's stamp.
std::optional<std::string> readFileBytes(const QString &path, QString &error,
                                         ReadKind kind = ReadKind::AnyFile,
                                         FileStamp *stamp = nullptr,
                                         const ReadLimit &limit = CommandReadLimit);

//! Returns the stamp of the file at `path` as it is now, reading it whole for the digest; an
//! invalid stamp when it cannot be read.
FileStamp currentStamp(const QString &path);

//! Returns the stamp of the file at `path` just written with `bytes`.
FileStamp writtenStamp(const QString &path, QByteArrayView bytes);

//! Returns whether the file at `path` may be replaced by a save that last saw it as `stamp`:
//! always for an invalid stamp, otherwise only while the file is still what the stamp
//! describes. When not, sets `error` to the sentence that refuses the save.
bool unchangedSince(const QString &path, const FileStamp &stamp, QString &error);

} // namespace rgfa
