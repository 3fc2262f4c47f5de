// rgfa-cli draws on a platform of its own; the window and these tests draw on Qt's. Both must
// give the same files: the font, its measures and the resolution written into PNG and BMP.
#include "analysis/grammar.h"
#include "drawing/diagram.h"
#include "grammarfile.h"
#include "pictureexport.h"
#include "rastercanvas.h"
#include "testfont.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>

namespace rgfa {
namespace {

// A file that cannot be opened gives an empty array, so a picture that was not written fails the
// byte comparison instead of stopping the run.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every example and every grammar of the drawing's fuzz corpus.
QStringList grammars() {
    QStringList files;
    for (const char *folder : {"examples/files", "fuzz/corpus/redraw"}) {
        const QDir dir(QStringLiteral(RGFA_SOURCE_DIR "/") + QLatin1String(folder));
        // QDir gives an empty list for a folder that does not exist and raises no error; the
        // caller has to check the count.
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            files.append(dir.filePath(name));
    }
    return files;
}

TEST(PicturePlatform, RgfaCliWritesTheBytesQtsOffscreenPlatformGives) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList files = grammars();
    // Without this check a wrong source path would leave the loop with nothing to do, and the test
    // would pass.
    ASSERT_GT(files.size(), 5);
    for (const QString &file : files) {
        for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Bmp}) {
            const bool png = format == PictureFormat::Png;
            const QString out =
                dir.filePath(png ? QStringLiteral("p.png") : QStringLiteral("p.bmp"));
            QProcess cli;
            cli.start(QStringLiteral(RGFA_CLI),
                      {QStringLiteral("render"), file, QStringLiteral("-o"), out,
                       QStringLiteral("--width"), QStringLiteral("300"), QStringLiteral("--height"),
                       QStringLiteral("200")});
            // False on a timeout of 30 seconds and also when the program could not be started.
            ASSERT_TRUE(cli.waitForFinished(30000)) << file.toStdString();

            QString error;
            const std::optional<std::string> bytes = readFileBytes(file, error);
            ASSERT_TRUE(bytes) << error.toStdString();
            // The size must equal the --width and --height given to the program above, or the
            // bytes cannot match.
            RasterCanvas canvas(testFont(), 300, 200);
            Automaton automaton;
            try {
                redraw({canvas, 300, 200}, splitLines(*bytes), automaton);
            } catch (const std::exception &) {
                // A grammar that cannot be drawn here must fail in the program too. There is no
                // picture to compare then, so the loop goes on with the next format.
                EXPECT_NE(cli.exitCode(), 0) << file.toStdString();
                continue;
            }
            const std::optional<QByteArray> expected = encodePicture(canvas.image(), format, error);
            ASSERT_TRUE(expected) << error.toStdString();
            EXPECT_EQ(fileBytes(out), *expected) << file.toStdString() << (png ? " png" : " bmp");
        }
    }
}

} // namespace
} // namespace rgfa
