#include "core/jobs/ordered_jobs.h"

#include <sched.h>

#include <cerrno>

namespace oskaplot {

std::size_t usableCpuCount() {
    // A dynamically sized set: the fixed cpu_set_t holds only 1024 CPUs.
    for (std::size_t cpus = 1024; cpus <= (std::size_t{1} << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr) break;
        const std::size_t size = CPU_ALLOC_SIZE(cpus);
        const int got = sched_getaffinity(0, size, set);
        const int error = got == 0 ? 0 : errno;
        const int count = got == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (got == 0) return static_cast<std::size_t>(std::max(1, count));
        if (error != EINVAL) break;  // EINVAL: the kernel's mask is larger than this set
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace oskaplot
