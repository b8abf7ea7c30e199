// Runs independent jobs on the CPUs the process may use and hands their results on in the order
// of the jobs.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace oskaplot {

// The CPUs this process may run on, from its affinity mask (taskset, cpusets, containers);
// at least 1. The number of CPUs the machine has when the mask cannot be read.
std::size_t usableCpuCount();

// Every job creates and renames a file, mostly in one directory, whose lock serialises them: more
// threads than this only wait for it (measured with scripts/batch-benchmark.sh --sweep).
inline constexpr std::size_t kMaxUsefulWorkers = 10;

// How many threads run `jobs` jobs on `cpus` usable CPUs; 0 means the calling thread runs them
// itself, as it does on a single CPU where a worker would only add switches.
inline std::size_t workerCount(std::size_t jobs, std::size_t cpus) {
    if (cpus <= 1 || jobs <= 1) return 0;
    return std::min({jobs, cpus, kMaxUsefulWorkers});
}

// job(i) runs on a worker thread (or the calling one, see workerCount); report(i, result) runs
// on the calling thread, for i = 0, 1, ... in order, as soon as result i is ready.
template <typename Result, typename Job, typename Report>
void runOrderedJobs(std::size_t count, Job job, Report report) {
    const std::size_t workers = workerCount(count, usableCpuCount());
    if (workers == 0) {
        for (std::size_t i = 0; i < count; ++i) report(i, job(i));
        return;
    }
    std::vector<std::optional<Result>> results(count);
    std::mutex mutex;
    std::condition_variable done;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < count;) {
            Result result = job(i);
            const std::lock_guard lock(mutex);
            results[i] = std::move(result);
            done.notify_all();
        }
    };
    std::vector<std::jthread> pool;
    pool.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) pool.emplace_back(work);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return results[i].has_value(); });
        Result result = std::move(*results[i]);
        results[i].reset();
        lock.unlock();
        report(i, result);
    }
}

}  // namespace oskaplot
