// The bytes the program holds on the heap right now, for soak tests that look for growth.
#pragma once

#include <cstddef>

namespace oskaplot::testing {

// Live heap bytes: from the sanitizer's allocator when it replaces malloc (freed blocks it
// keeps in quarantine do not count), otherwise from the C library's allocator statistics.
std::size_t heapInUse();

// The resident set of the process in bytes, for the record; it also holds pages the allocator
// keeps for reuse, so it says less about growth than heapInUse().
std::size_t residentSet();

}  // namespace oskaplot::testing
