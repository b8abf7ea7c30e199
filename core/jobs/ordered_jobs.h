// Runs independent jobs on the CPUs the process may use and hands their results on in the order
// of the jobs.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <optional>
#include <thread>
#include <vector>

namespace oskaplot {

// The CPUs this process may run on, from its affinity mask (taskset, cpusets, containers);
// at least 1. The number of CPUs the machine has when the mask cannot be read.
std::size_t usableCpuCount();

// Every job creates and renames a file, mostly in one directory, whose lock serialises them: more
// threads than this only wait for it (on a 15-CPU ext4 machine the fastest count for the minimal
// writer of scripts/batch-benchmark.sh --sweep; more made it slower).
inline constexpr std::size_t kMaxUsefulWorkers = 10;

// How many threads run `jobs` jobs on `cpus` usable CPUs; 0 means the calling thread runs them
// itself, as it does on a single CPU where a worker would only add switches.
inline std::size_t workerCount(std::size_t jobs, std::size_t cpus) {
    if (cpus <= 1 || jobs <= 1) return 0;
    return std::min({jobs, cpus, kMaxUsefulWorkers});
}

// job(i) runs on a worker thread (or the calling one, see workerCount); report(i, result) runs
// on the calling thread, for i = 0, 1, ... in order, as soon as result i is ready. `first` runs
// on the calling thread once the workers have begun (before any job when there are none): work
// that only parts of the jobs wait for, done while they do the rest.
template <typename Result, typename First, typename Job, typename Report>
void runOrderedJobs(std::size_t count, First first, Job job, Report report) {
    const std::size_t workers = workerCount(count, usableCpuCount());
    if (workers == 0) {
        first();
        for (std::size_t i = 0; i < count; ++i) report(i, job(i));
        return;
    }
    // One flag per result instead of a shared lock: a worker never waits for the reporting
    // thread, and wakes it only when it is waiting for that very result.
    std::vector<std::optional<Result>> results(count);
    std::vector<std::atomic_flag> ready(count);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < count;) {
            results[i].emplace(job(i));
            ready[i].test_and_set(std::memory_order_release);
            ready[i].notify_one();
        }
    };
    std::vector<std::jthread> pool;
    pool.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) pool.emplace_back(work);
    first();
    for (std::size_t i = 0; i < count; ++i) {
        ready[i].wait(false, std::memory_order_acquire);
        const Result result = std::move(*results[i]);
        results[i].reset();
        report(i, result);
    }
}

template <typename Result, typename Job, typename Report>
void runOrderedJobs(std::size_t count, Job job, Report report) {
    const auto nothingFirst = [] {};
    runOrderedJobs<Result>(count, nothingFirst, job, report);
}

// job(i) for every i, on as many threads as runOrderedJobs would use; returns when all are done.
template <typename Job>
void runJobsInParallel(std::size_t count, Job job) {
    const std::size_t workers = workerCount(count, usableCpuCount());
    if (workers == 0) {
        for (std::size_t i = 0; i < count; ++i) job(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < count;) job(i);
    };
    std::vector<std::jthread> pool;
    pool.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) pool.emplace_back(work);
}

}  // namespace oskaplot
