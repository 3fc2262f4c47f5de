/*
 * Reads, lists, writes and deletes files by name below one folder, whose absolute path is fixed at
 * construction. Writes end in writeWholeFile with that folder as the limit, while deletion makes
 * its own check through insideFolder. A save with a stamp compares the file on disk, writes, then
 * renews the stamp, in that order. The batch writers share writeInBatch, which takes no lock
 * itself: a caller that needs a whole batch to stay together holds the result of lockBatches
 * around its calls.
 */
#include "filestore.h"

#include "editortext.h"
#include "generator/generator.h"
#include "pictureexport.h"
#include "wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rgfa {

namespace {

// Makes the path absolute for messages without resolving links, so the user sees the name that was
// asked for.
QString shown(const QString &path) {
    return QFileInfo(path).absoluteFilePath();
}

// Compares real paths, so `realFolder` must already be canonical. A missing file or broken link
// has an empty canonical path and counts as outside. The added "/" keeps "/w/files2" from passing
// as a path inside "/w/files".
bool insideFolder(const QString &path, const QString &realFolder) {
    const QString real = QFileInfo(path).canonicalFilePath();
    return !real.isEmpty() && !realFolder.isEmpty() &&
           (real == realFolder || real.startsWith(realFolder + u'/'));
}

// Orders names by their characters, but a run of digits by the number it writes, so that
// "ex (2)" comes before "ex (10)"; the same number written with more leading zeros comes first.
bool namedBefore(const QString &a, const QString &b) {
    // Only ASCII digits form numbers; digits of other scripts compare as plain characters.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (!isDigit(a[i]) || !isDigit(b[j])) {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
            continue;
        }
        qsizetype endA = i;
        qsizetype endB = j;
        while (endA < a.size() && isDigit(a[endA]))
            ++endA;
        while (endB < b.size() && isDigit(b[endB]))
            ++endB;
        qsizetype startA = i;
        qsizetype startB = j;
        // Stops before the last digit, so a run such as "000" still leaves "0" to compare.
        while (startA + 1 < endA && a[startA] == u'0')
            ++startA;
        while (startB + 1 < endB && b[startB] == u'0')
            ++startB;
        // Without leading zeros, a longer run is a larger number; runs as long compare digit by
        // digit.
        const QStringView numberA = QStringView(a).sliced(startA, endA - startA);
        const QStringView numberB = QStringView(b).sliced(startB, endB - startB);
        // For "ex (2)" and "ex (10)" the runs are "2" and "10": length 1 is below 2, so "ex (2)"
        // comes first. No conversion to an integer is made, so a long run cannot overflow.
        if (numberA.size() != numberB.size())
            return numberA.size() < numberB.size();
        if (const int order = numberA.compare(numberB); order != 0)
            return order < 0;
        // Equal numbers can still be written differently, as "007" and "7"; comparing the full
        // runs settles that here, so two different names never tie.
        const QStringView runA = QStringView(a).sliced(i, endA - i);
        const QStringView runB = QStringView(b).sliced(j, endB - j);
        if (const int order = runA.compare(runB); order != 0)
            return order < 0;
        i = endA;
        j = endB;
    }
    // One name has run out, and the one with less left comes first. Equal names give false, as
    // std::sort requires of its ordering.
    return a.size() - i < b.size() - j;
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
    QStringList names =
        QDir(m_folder).entryList({QStringLiteral("*.rg-fa")}, QDir::Files, QDir::Name);
    const QString realFolder = QFileInfo(m_folder).canonicalFilePath();
    names.removeIf([&](const QString &name) {
        const QString path = filePath(name);
        // Only links are resolved: one that leads to a file within the folder stays in the list.
        return QFileInfo(path).isSymLink() && !insideFolder(path, realFolder);
    });
    std::sort(names.begin(), names.end(), namedBefore);
    return names;
}

std::optional<std::string> FileStore::load(const QString &name, QString &error,
                                           FileStamp *stamp) const {
    return readFileBytes(filePath(name), error, ReadKind::RegularFile, stamp, EditorReadLimit);
}

bool FileStore::save(const QString &name, std::string_view bytes, QString &error,
                     FileStamp *stamp) const {
    const QString path = filePath(name);
    // The check comes before the write, so a file changed by someone else is left as it is.
    // Without a stamp the file is replaced unconditionally.
    if (stamp && !unchangedSince(path, *stamp, error))
        return false;
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!writeWholeFile(path, view, error, m_folder))
        return false;
    // Renewed only after a successful write, so that the next save with this stamp compares
    // against these bytes; a failed write leaves the caller's stamp as it was.
    if (stamp)
        *stamp = writtenStamp(path, view);
    return true;
}

bool FileStore::saveText(const QString &name, const QString &editorText, QString &error,
                         FileStamp *stamp) const {
    const std::optional<std::string> bytes = encodeEditorText(editorText, filePath(name), error);
    // When encoding fails, `error` is already set and save() is not reached.
    return bytes && save(name, *bytes, error, stamp);
}

bool FileStore::remove(const QString &name, QString &error) const {
    const QString path = filePath(name);
    // The folder holding the file must lie inside; the file itself, a link included, is
    // removed without following it.
    const QString realFolder = QFileInfo(m_folder).canonicalFilePath();
    // The parent folder is resolved rather than the file, so a broken link inside can still be
    // deleted, while a name such as "../x" is refused.
    if (!insideFolder(QFileInfo(path).absolutePath(), realFolder)) {
        error = QStringLiteral("Cannot delete file \"%1\". It lies outside the folder \"%2\".")
                    .arg(shown(path), QString::fromUtf8(GrammarFolder));
        return false;
    }
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        error = QStringLiteral("Cannot delete file \"%1\". %2")
                    .arg(shown(path), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

QString FileStore::exportName(const QString &name) {
    // "a.rg-fa" has 7 characters, so 1 is kept and the result is "a.bmp". The lower bound of 0
    // matters because left() returns the whole string for a negative length.
    return name.left(std::max<qsizetype>(0, name.size() - 6)) + QStringLiteral(".bmp");
}

bool FileStore::savePicture(const QString &name, const QImage &bitmap, QString &error) const {
    const QString path = exportPath(name);
    // The picture is encoded in memory first, so a failure here leaves an earlier file untouched.
    const std::optional<QByteArray> bytes = encodePicture(bitmap, PictureFormat::Bmp, error);
    if (!bytes) {
        error = QStringLiteral("Cannot create file \"%1\". %2").arg(shown(path), error);
        return false;
    }
    return writeWholeFile(path, *bytes, error, m_folder);
}

bool FileStore::writeBatchFile(const QString &batchName, int number, std::string_view bytes,
                               QString &error, bool overwrite) const {
    // The name builder runs inside writeInBatch, after the batch name has been checked.
    return writeInBatch(
        batchName, [number](std::string_view name) { return batchFileName(name, number); }, bytes,
        error, overwrite);
}

bool FileStore::writeBatchAnswers(const QString &batchName, int number, std::string_view bytes,
                                  QString &error, bool overwrite) const {
    return writeInBatch(
        batchName, [number](std::string_view name) { return answersFileName(name, number); }, bytes,
        error, overwrite);
}

QString FileStore::quizName(const QString &batchName) {
    return QString::fromStdString(quizFileName(batchName.toStdString()));
}

bool FileStore::writeBatchQuiz(const QString &batchName, std::string_view bytes, QString &error,
                               bool overwrite) const {
    return writeInBatch(
        batchName, [](std::string_view name) { return quizFileName(name); }, bytes, error,
        overwrite);
}

FileStore::BatchLock::BatchLock(const QString &folder) {
    // O_DIRECTORY makes the open fail on anything but a folder. O_CLOEXEC closes the descriptor in
    // programs this process starts, which would otherwise keep the lock alive after the
    // destructor.
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    // A signal can interrupt the wait with EINTR, and only then is the lock asked for again.
    while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FileStore::BatchLock::~BatchLock() {
    if (m_fd >= 0)
        ::close(m_fd); // which drops the lock
}

FileStore::BatchLock FileStore::lockBatches() const {
    QString error;
    if (!QFileInfo(m_folder).isDir())
        makeFolder(m_folder, error); // a failure shows at the first write
    // BatchLock cannot be copied, so it is built directly in the caller's object. The caller must
    // keep it in a named variable: a discarded result unlocks at the end of the statement.
    return BatchLock(m_folder);
}

bool FileStore::writeInBatch(const QString &batchName,
                             const std::function<std::string(std::string_view name)> &fileName,
                             std::string_view bytes, QString &error, bool overwrite) const {
    const QByteArray utf8 = batchName.toUtf8();
    // The view borrows the bytes of `utf8`, which must stay alive until the file name has been
    // built.
    const std::string_view name(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (batchNameProblem(name) != BatchNameProblem::None) {
        // The front ends refuse such a name in their language first; this guards the folder.
        error = QStringLiteral("The batch name \"%1\" names no file inside the folder \"files\", "
                               "so no file was written.")
                    .arg(batchName);
        return false;
    }
    // The folder itself is made as save-as makes it; subfolders named in the batch must exist.
    if (!QFileInfo(m_folder).isDir() && !makeFolder(m_folder, error))
        return false;
    const QString path = filePath(QString::fromStdString(fileName(name)));
    // CreateOnly carries the no-overwrite rule into the write itself, since a file may appear
    // after batchRefusal has looked.
    return writeWholeFile(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                          error, m_folder, overwrite ? WriteMode::Replace : WriteMode::CreateOnly);
}

BatchRefusal FileStore::batchRefusal(const QString &batchName, int count, bool overwrite,
                                     bool answers) const {
    BatchTarget target;
    // The writer's temporary name is the target's name followed by "." and six letters.
    target.temporarySuffix = 7;
    const long limit = ::pathconf(QFile::encodeName(m_folder).constData(), _PC_NAME_MAX);
    // pathconf gives -1 when it fails or the system sets no limit; cast directly, that would
    // become a huge size, so 0 is passed instead.
    target.nameLimit = limit > 0 ? static_cast<std::size_t>(limit) : 0;
    if (!overwrite)
        target.existing = [this](const std::string &fileName) -> std::optional<std::string> {
            const QString path = filePath(QString::fromStdString(fileName));
            // exists() follows links and is false for a broken one, so isSymLink() is needed to
            // see that the name is taken.
            if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
                return path.toStdString();
            return std::nullopt;
        };
    // The namespace is spelled out because the plain name would find this member function instead.
    return rgfa::batchRefusal(batchName.toStdString(), count, answers, target);
}

} // namespace rgfa
