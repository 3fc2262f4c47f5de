/*
 * Reads a file or standard input whole into memory under a byte limit, and tells whether a file on
 * disk is still the one last seen. readFileBytes does the reading and, on request, stamps what it
 * read with size, time of change and SHA-256. currentStamp runs that same read just for the stamp,
 * and unchangedSince compares the result with the stamp a caller kept. A save therefore goes in
 * this order: unchangedSince, the write, then writtenStamp for the next comparison.
 */
#include "grammarfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rgfa {

namespace {

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// Closes a descriptor this reader opened; standard input stays open.
class Descriptor {
public:
    explicit Descriptor(int fd, bool owned) : m_fd(fd), m_owned(owned) {}
    ~Descriptor() {
        if (m_owned && m_fd >= 0)
            ::close(m_fd);
    }
    // The argument is opened before this runs, so the old descriptor is closed only once the new
    // open has returned. Ownership stays as constructed.
    void reset(int fd) {
        if (m_owned && m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
    bool m_owned;
};

// The seconds are widened to 64 bits before they are scaled: 2 s and 5 ns give 2000000005.
FileStamp stampOf(const struct stat &info, QByteArrayView bytes) {
    return {static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

} // namespace

std::optional<std::string> readFileBytes(const QString &path, QString &error, ReadKind kind,
                                         FileStamp *stamp, const ReadLimit &readLimit) {
    const qint64 limit = readLimit.bytes;
    const QString reader = QString::fromUtf8(readLimit.reader);
    const bool isStdin = path == QLatin1String("-");
    const QString shown =
        isStdin ? QStringLiteral("standard input") : QFileInfo(path).absoluteFilePath();
    const auto fail = [&](const QString &reason) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(shown, reason);
        return std::nullopt;
    };
    // Opened without waiting, so that a pipe without a writer cannot hold up a refusal.
    const QByteArray name = QFile::encodeName(path);
    Descriptor fd(isStdin ? STDIN_FILENO
                          : ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK),
                  !isStdin);
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
        return fail(systemReason(errno));
    // Opening a folder read-only succeeds, so it has to be refused by its mode here; EISDIR lends
    // the system's own wording.
    if (S_ISDIR(info.st_mode))
        return fail(systemReason(EISDIR));
    const bool regular = S_ISREG(info.st_mode);
    if (!regular && kind == ReadKind::RegularFile)
        return fail(QStringLiteral("It is not a regular file."));
    if (!isStdin && !regular) {
        // A pipe named on purpose is read as its writer gives it.
        fd.reset(::open(name.constData(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0)
            return fail(systemReason(errno));
    } else if (!isStdin) {
        ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    }
    const qint64 mebibytes = limit / (1024 * 1024);
    const auto tooLarge = [&](qint64 size) {
        return fail(regular ? QStringLiteral("The file is too large for %1 (%2 bytes; at most "
                                             "%3 MiB).")
                                  .arg(reader)
                                  .arg(size)
                                  .arg(mebibytes)
                            : QStringLiteral("It holds more than %1 takes (at most %2 MiB).")
                                  .arg(reader)
                                  .arg(mebibytes));
    };
    // Refused before any buffer of that size is allocated.
    if (regular && info.st_size > limit)
        return tooLarge(info.st_size);
    // One byte past the limit tells a stream, or a file that grew meanwhile, that is too large.
    // A pipe hands its bytes over in pieces: read until its end.
    std::string bytes;
    // The spare byte lets a regular file end without growing the buffer: 10 bytes get a buffer of
    // 11, the first read fills 10 and the next, offered 1, returns 0. Streams start at 64 KiB.
    bytes.resize(static_cast<std::size_t>(regular ? info.st_size + 1 : 1 << 16));
    std::size_t filled = 0;
    for (;;) {
        // Doubling stops at limit + 1. With 16 MiB, eight doublings of 64 KiB reach 16777216 and
        // the next step adds a single byte; if that is filled too, the loop ends as too large. The
        // buffer is thus never full when read is called, so a result of 0 means the end.
        if (filled == bytes.size())
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, limit + 1));
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        // A signal interrupted the read before any byte came; nothing is lost by asking again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = QStringLiteral("Cannot read file \"%1\". %2").arg(shown, systemReason(errno));
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
        if (got == 0 || filled > static_cast<std::size_t>(limit))
            break;
    }
    // A file that grew during the read has an outdated st_size, so the larger of the two counts is
    // reported.
    if (filled > static_cast<std::size_t>(limit))
        return tooLarge(std::max<qint64>(info.st_size, static_cast<qint64>(filled)));
    bytes.resize(filled);
    if (stamp) {
        // The time and size as they are after the read, which is what a later save compares.
        ::fstat(fd.get(), &info);
        *stamp = stampOf(info, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    return bytes;
}

// The digest comes from `bytes`, not from the disk, so they must be exactly what was written. If
// the file cannot be examined the stamp is invalid, and unchangedSince lets the next save pass.
FileStamp writtenStamp(const QString &path, QByteArrayView bytes) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return stampOf(info, bytes);
}

FileStamp currentStamp(const QString &path) {
    QString error;
    FileStamp stamp;
    if (!readFileBytes(path, error, ReadKind::RegularFile, &stamp))
        return {};
    return stamp;
}

// An invalid stamp passes without touching the disk. Otherwise size, time and digest must all
// match, so a new time on equal contents counts as changed, and so does a file that is gone or
// unreadable, whose current stamp is invalid.
bool unchangedSince(const QString &path, const FileStamp &stamp, QString &error) {
    if (!stamp.isValid() || currentStamp(path) == stamp)
        return true;
    error = QStringLiteral("The file \"%1\" has been changed on disk since it was loaded or "
                           "saved, so it was not overwritten.")
                .arg(QFileInfo(path).absoluteFilePath());
    return false;
}

} // namespace rgfa
