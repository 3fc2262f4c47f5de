// The whole redraw, with drags, on the recording canvas.
#include "redrawcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const rgfa::fuzz::RedrawInput input =
        rgfa::fuzz::parseRedrawInput({reinterpret_cast<const char *>(data), size});
    const std::string problem = rgfa::fuzz::checkRedrawRecorded(input);
    if (!problem.empty()) {
        std::fprintf(stderr, "redraw check failed: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
