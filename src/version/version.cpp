/*
 * Prints one line and flushes it at once, because buffered output may fail only when flushed; a
 * failure returns 1.
 */
#include "version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rgfa {

int printVersion(const char *program) {
    errno = 0;
    if (std::printf("%s %s\n", program, Version) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write the version to standard output: %s\n", program,
                     std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace rgfa
