/*
 * Checks that saving a picture either replaces the target file completely or leaves the folder as
 * it was, and that the format taken from a file name agrees with the bytes written. One table of
 * savers drives the parameterised tests, so BMP, PNG and SVG meet the same missing folder, short
 * write and overwrite, each in its own temporary folder. The bitmap savers encode one small framed
 * picture, whose known pixels a later test reads back through QImageReader. The last two tests
 * work on the extension lookup and the table of formats without touching the disk.
 */
#include "pictureexport.h"
#include "rastercanvas.h"
#include "testfont.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace rgfa {
namespace {

using Saver = std::function<bool(const QString &path, QString &error)>;

// Right and bottom edges are exclusive: the outer frame ends at pixel (283, 199) and the silver
// box covers 10 to 19 each way. BmpAndPngReadBackAsDrawn probes these places, so both must change
// together.
QImage framedPicture() {
    RasterCanvas canvas(testFont(), 284, 200);
    canvas.rectangle(0, 0, 284, 200);
    canvas.setBrushColor(Silver);
    canvas.rectangle(10, 10, 20, 20);
    return canvas.image();
}

// A file that cannot be opened reads as empty, so callers compare with contents that are not
// empty.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SaverCase {
    // Becomes the last part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    const char *fileName;
    Saver save;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const SaverCase &c, std::ostream *os) {
    *os << c.name;
}

const SaverCase savers[] = {
    {"Bmp", "picture.bmp",
     [](const QString &path, QString &error) { return saveBmp(framedPicture(), path, error); }},
    {"Png", "picture.png",
     [](const QString &path, QString &error) { return savePng(framedPicture(), path, error); }},
    {"Svg", "picture.svg",
     [](const QString &path, QString &error) {
         // The padding makes 300,006 bytes, far above the 200-byte limit set in the short write
         // test.
         return saveSvg(QByteArray(300'000, ' ') + "<svg/>", path, error);
     }},
};

class PictureSave : public ::testing::TestWithParam<SaverCase> {
protected:
    // GoogleTest builds a new fixture for each test, so no saver sees another's files; the folder
    // goes away with the fixture.
    QTemporaryDir dir;
};

TEST_P(PictureSave, IntoAMissingFolderSaysWhichFileAndWritesNothing) {
    const QString path = dir.filePath(QStringLiteral("missing/") + GetParam().fileName);
    QString error;
    EXPECT_FALSE(GetParam().save(path, error));
    const QString prefix = QStringLiteral("Cannot create file \"%1\". ").arg(path);
    EXPECT_TRUE(error.startsWith(prefix)) << error.toStdString();
    EXPECT_GT(error.size(), prefix.size()) << "the system's reason follows";
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

// A write cut short by the disk (here a file size limit) must leave the old file whole. The
// PNG row caught QSaveFile committing a file whose last buffered write had failed.
TEST_P(PictureSave, WriteCutShortByTheDiskIsNeverCommitted) {
    const QString path = dir.filePath(QString::fromLatin1(GetParam().fileName));
    {
        // The inner scope closes the file, which flushes the old text before the size limit
        // applies.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the earlier picture");
    }
    // By default SIGXFSZ kills the process; once it is ignored, the oversized write returns an
    // error that the saver can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered, because an unprivileged process can raise that again up to
    // the hard limit.
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved = GetParam().save(path, error);
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // itself go to a file.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)))
        << error.toStdString();
    EXPECT_EQ(readAll(path), "the earlier picture");
    // Hidden files are listed too, so a temporary file with a leading dot would also be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left behind";
}

TEST_P(PictureSave, ReplacesAnEarlierFileKeepingItsPermissions) {
    const QString path = dir.filePath(QString::fromLatin1(GetParam().fileName));
    QString error;
    ASSERT_TRUE(GetParam().save(path, error)) << error.toStdString();
    // This is mode 0640. On Unix Qt reports the owner's rights again as the user's when the file
    // belongs to the current user, so both sets are needed for the exact comparison below.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadUser | QFileDevice::WriteUser |
                             QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    ASSERT_TRUE(GetParam().save(path, error)) << error.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 100);
    EXPECT_EQ(QFile::permissions(path), permissions);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureSave, ::testing::ValuesIn(savers),
                         [](const auto &info) { return info.param.name; });

TEST(PictureExport, BmpAndPngReadBackAsDrawn) {
    QTemporaryDir dir;
    // The upper-case name also shows that saving and reading work whatever the case of the
    // extension.
    for (const char *name : {"picture.bmp", "PICTURE.PNG"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QString error;
        const bool saved = pictureFormatOf(path) == PictureFormat::Bmp
                               ? saveBmp(framedPicture(), path, error)
                               : savePng(framedPicture(), path, error);
        ASSERT_TRUE(saved) << error.toStdString();
        QImageReader reader(path);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << name << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(284, 200)) << name;
        EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)) << name;
        EXPECT_EQ(image.pixel(283, 199), qRgb(0, 0, 0)) << name;
        EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255)) << name;
        EXPECT_EQ(image.pixel(15, 15), qRgb(192, 192, 192)) << name;
    }
    const QByteArray bmp = readAll(dir.filePath(QStringLiteral("picture.bmp")));
    ASSERT_GT(bmp.size(), 30);
    EXPECT_TRUE(bmp.startsWith("BM"));
    // In a BMP the bit count lies 14 bytes into the info header, which follows a 14-byte file
    // header; the size check above keeps this index in range.
    EXPECT_EQ(bmp[28], 24) << "24 bits a pixel";
}

TEST(PictureExport, FormatComesFromTheExtension) {
    EXPECT_EQ(pictureFormatOf(QStringLiteral("a.bmp")), PictureFormat::Bmp);
    EXPECT_EQ(pictureFormatOf(QStringLiteral("dir.x/a.Png")), PictureFormat::Png);
    EXPECT_EQ(pictureFormatOf(QStringLiteral("a.SVG")), PictureFormat::Svg);
    EXPECT_EQ(pictureFormatOf(QStringLiteral("paper/a.tex")), PictureFormat::Tikz);
    EXPECT_EQ(pictureFormatOf(QStringLiteral("a.DOT")), PictureFormat::Dot);
    EXPECT_EQ(pictureFormatOf(QStringLiteral("a.jpg")), std::nullopt);
    // Without a dot there is no extension, and in the next case only the last one, txt, counts.
    EXPECT_EQ(pictureFormatOf(QStringLiteral("bmp")), std::nullopt);
    EXPECT_EQ(pictureFormatOf(QStringLiteral("a.bmp.txt")), std::nullopt);
}

// Only a bitmap format is encoded from the bitmap: SVG was once written as PNG bytes.
TEST(PictureExport, OnlyABitmapFormatIsEncoded) {
    for (const PictureFormatRow &row : pictureFormats()) {
        QString reason;
        const std::optional<QByteArray> bytes = encodePicture(framedPicture(), row.format, reason);
        EXPECT_EQ(bytes.has_value(), row.source == FormatSource::Bitmap) << row.extension;
        if (!bytes) {
            EXPECT_EQ(reason, rowText(row.name) + QStringLiteral(" is not a bitmap format."));
            continue;
        }
        QByteArray encoded = *bytes;
        // QBuffer works on the array it is pointed to, so the copy must outlive the reader. With
        // no file name to go by, the reader tells the format from the bytes.
        QBuffer buffer(&encoded);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(),
                  QByteArray(row.extension.data(), static_cast<qsizetype>(row.extension.size())));
    }
}

} // namespace
} // namespace rgfa
