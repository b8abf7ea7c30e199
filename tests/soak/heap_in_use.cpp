/*
 * Reports two Linux memory figures for the whole process, live heap bytes from whichever allocator
 * the build uses and resident pages from procfs.
 */
#include "tests/soak/heap_in_use.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define OSKAPLOT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OSKAPLOT_ASAN 1
#endif
#endif

#ifdef OSKAPLOT_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace oskaplot::testing {

std::size_t heapInUse() {
#ifdef OSKAPLOT_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // in use from the arenas plus mapped large blocks
#endif
}

std::size_t residentSet() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    // If the file cannot be read, both counts stay 0 and so does the result.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace oskaplot::testing
