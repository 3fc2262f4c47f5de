/*
 * Rounds a large buffer inwards to 2 MiB boundaries and passes that range to madvise on Linux.
 */
#include "hugepages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rgfa {

void adviseHugePages([[maybe_unused]] const void *data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
    if (bytes < 2 * HugePage)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end down, which keeps neighbouring memory out: 5 MiB from
    // address 3 MiB gives 4 MiB to 8 MiB.
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(HugePage - 1);
    if (last > first)
        // Only advice: when it is refused the pages are ordinary ones.
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#endif
}

} // namespace rgfa
