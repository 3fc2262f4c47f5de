/*
 * Writes a file by filling a temporary one in the destination's folder and renaming it into place,
 * makes folders, and tells whether two paths reach one file. A write resolves the folder, checks
 * it against the limit, opens it, looks at what holds the name, then fills, flushes and renames.
 * Reasons travel up as text, empty text meaning success, and writeWholeFile turns them into a bool
 * and a message. System calls report through errno, so it is read before cleanup can overwrite it.
 */
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace rgfa {

namespace {

QString systemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The real path of an existing folder or file, every link and ".." resolved.
std::optional<std::string> realPath(const std::string &path, int &code) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) {
        code = errno;
        return std::nullopt;
    }
    return std::string(resolved);
}

// Compares text, so both arguments must be real paths. With folder "/data", "/data/a" passes
// because the character at index 5 is "/", while "/database" has "b" there and fails. The root
// already ends in a slash, so nothing is asked of the next character.
bool liesInside(const std::string &path, const std::string &folder) {
    return path == folder || (path.size() > folder.size() && path.starts_with(folder) &&
                              (folder.ends_with('/') || path[folder.size()] == '/'));
}

// Owns one descriptor, -1 standing for none. Copying is barred because two owners would close the
// same number twice.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes now, for the close's own error.
    int close() {
        const int result = ::close(m_fd);
        // Forgotten even when the close fails, so that the destructor does not close a number that
        // may by then belong to another file.
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

bool writeAll(int fd, QByteArrayView bytes) {
    const char *data = bytes.data();
    auto left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, so EIO gives the caller a reason to
            // report.
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

const QString AlreadyThere = QStringLiteral("It already exists.");

// Returns the reason the write failed, or empty text when the file is in place.
QString replace(const QString &path, QByteArrayView bytes, const QString &confineTo,
                WriteMode mode) {
    int code = 0;
    std::string target = QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
    std::optional<std::string> folderLimit;
    if (!confineTo.isEmpty()) {
        folderLimit = realPath(QFile::encodeName(confineTo).toStdString(), code);
        if (!folderLimit)
            return systemReason(code);
    }
    struct stat info {};
    if (!folderLimit && ::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // A link named on purpose leads to the file to replace.
        const std::optional<std::string> resolved = realPath(target, code);
        if (!resolved)
            return systemReason(code);
        target = *resolved;
    }
    // "/a/b.txt" splits at 2 into "/a" and "b.txt"; "/b.txt" splits at 0, where the folder would
    // be empty text and is given as "/". A path ending in a slash leaves no name and is refused as
    // a folder.
    const std::size_t slash = target.rfind('/');
    const std::string base = target.substr(slash + 1);
    if (base.empty())
        return systemReason(EISDIR);
    const std::optional<std::string> folder =
        realPath(slash == 0 ? std::string("/") : target.substr(0, slash), code);
    if (!folder)
        return systemReason(code);
    if (folderLimit && !liesInside(*folder, *folderLimit))
        return QStringLiteral("It lies outside the folder \"%1\".")
            .arg(QFileInfo(confineTo).fileName());

    // Everything below acts through the folder opened once, so a folder swapped for a link
    // meanwhile cannot lead the file elsewhere.
    Fd dir(::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return systemReason(errno);
    mode_t keepMode = 0;
    bool exists = false;
    // Looks at the name itself without following a link. ENOENT is the one failure that lets the
    // write go on, as a new file.
    if (::fstatat(dir.get(), base.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        exists = true;
        if (mode == WriteMode::CreateOnly)
            return AlreadyThere;
        if (S_ISLNK(info.st_mode))
            return QStringLiteral("It is a symbolic link.");
        if (S_ISDIR(info.st_mode))
            return systemReason(EISDIR);
        if (!S_ISREG(info.st_mode))
            return QStringLiteral("It is not a regular file.");
        keepMode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }

    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string temporary;
    Fd file;
    // For "a.txt" a try may be "a.txt.Qz7b0K". O_EXCL makes openat fail on a name in use, and only
    // that failure earns another try, up to 100.
    for (int attempt = 0; attempt < 100 && file.get() < 0; ++attempt) {
        temporary = base + '.';
        for (int k = 0; k < 6; ++k)
            temporary += Letters[QRandomGenerator::global()->bounded(62)];
        file.reset(::openat(dir.get(), temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.get() < 0 && errno != EEXIST)
            return systemReason(errno);
    }
    if (file.get() < 0)
        return systemReason(EEXIST);
    // The reason comes in by value, so errno is read before the close and the unlink can change
    // it.
    const auto discard = [&](int reason) {
        file.reset();
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return systemReason(reason);
    };
    // The umask cuts the mode given to openat but not the one given to fchmod.
    if (exists && ::fchmod(file.get(), keepMode) != 0)
        return discard(errno);
    // Flushed before the rename; otherwise a crash could leave the name on a file whose contents
    // never reached the disk.
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0)
        return discard(errno);
    if (file.close() != 0)
        return discard(errno);
    if (mode == WriteMode::CreateOnly) {
        const auto refuse = [&](int code) {
            discard(code);
            return code == EEXIST ? AlreadyThere : systemReason(code);
        };
        if (::renameat2(dir.get(), temporary.c_str(), dir.get(), base.c_str(), RENAME_NOREPLACE) ==
            0)
            return {};
        // These two codes mean that the file system or the kernel lacks the rename, so the hard
        // link is tried; other errors are final.
        if (errno != EINVAL && errno != ENOSYS)
            return refuse(errno);
        // A file system without that rename still refuses a hard link onto an existing name.
        if (::linkat(dir.get(), temporary.c_str(), dir.get(), base.c_str(), 0) != 0)
            return refuse(errno);
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return {};
    }
    if (::renameat(dir.get(), temporary.c_str(), dir.get(), base.c_str()) != 0)
        return discard(errno);
    return {};
}

} // namespace

bool writeWholeFile(const QString &path, QByteArrayView bytes, QString &error,
                    const QString &confineTo, WriteMode mode) {
    const QString reason = replace(path, bytes, confineTo, mode);
    if (reason.isEmpty())
        return true;
    error = QStringLiteral("Cannot create file \"%1\". %2")
                .arg(QFileInfo(path).absoluteFilePath(), reason);
    return false;
}

bool makeFolder(const QString &path, QString &error) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // mkpath returns only a bool, so errno is cleared first to keep an earlier call's code out of
    // the message; if it stays 0, EIO is reported.
    errno = 0;
    if (QDir().mkpath(absolute))
        return true;
    const int code = errno;
    // What stands where a folder should, the folder itself or one above it.
    QString reason;
    // Climbs from the asked path to the root and stops at the first obstacle. For "/a/b/c" with a
    // file at "/a/b", the first round finds nothing and the second names "/a/b".
    for (QString at = absolute; reason.isEmpty(); at = QFileInfo(at).absolutePath()) {
        const QFileInfo info(at);
        const bool here = at == absolute;
        if (info.isSymLink() && !info.exists())
            reason = here ? QStringLiteral("A link of that name that leads nowhere is in the way.")
                          : QStringLiteral("The link \"%1\", which leads nowhere, is in the way.")
                                .arg(at);
        else if (info.exists() && !info.isDir())
            reason = here ? QStringLiteral("A file of that name is in the way.")
                          : QStringLiteral("The file \"%1\" is in the way.").arg(at);
        else if (info.isRoot() || at == QFileInfo(at).absolutePath())
            break;
    }
    if (reason.isEmpty())
        reason = systemReason(code != 0 ? code : EIO);
    error = QStringLiteral("Cannot create folder \"%1\". %2").arg(absolute, reason);
    return false;
}

// Compares device and inode numbers, so two hard links to one file match as well. If either path
// cannot be looked up, the answer is false.
bool sameFile(const QString &path, const QString &other) {
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(path).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(other).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace rgfa
