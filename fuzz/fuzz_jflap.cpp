// A JFLAP file read, imported, drawn, exported and imported again.
#include "jflapcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string problem =
        rgfa::fuzz::checkJflap({reinterpret_cast<const char *>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "JFLAP check failed: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
