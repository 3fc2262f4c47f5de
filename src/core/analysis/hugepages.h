#pragma once

#include <cstddef>

namespace rgfa {

//! Asks the system to back the whole 2 MiB pages of a large buffer with huge pages, where it
//! does so on request: a table of a million rows is then filled without a page fault every
//! 4 KiB. Does nothing for a small buffer or where there are no such pages.
void adviseHugePages(const void *data, std::size_t bytes);

} // namespace rgfa
