// The whole redraw, with drags, on the recording canvas and on the raster canvas.
#include "picturefont.h"
#include "redrawcheck.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<QFont> pictureFont;

void fail(const char *canvas, const std::string &problem) {
    std::fprintf(stderr, "redraw check on the %s canvas failed: %s\n", canvas, problem.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The font needs an application. It is never deleted: libFuzzer ends the process with
    // exit(), after Qt's own globals are gone, where its destructor would crash.
    static QGuiApplication *const app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    QString error;
    pictureFont = rgfa::loadPictureFont(error);
    if (!pictureFont) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const rgfa::fuzz::RedrawInput input =
        rgfa::fuzz::parseRedrawInput({reinterpret_cast<const char *>(data), size});
    if (std::string problem = rgfa::fuzz::checkRedrawRecorded(input); !problem.empty())
        fail("recording", problem);
    if (std::string problem = rgfa::fuzz::checkRedrawRaster(input, *pictureFont); !problem.empty())
        fail("raster", problem);
    return 0;
}
