// Runs independent jobs on all cores and hands their results on in the order of the jobs.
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

// job(i) runs on a worker thread; report(i, result) runs on the calling thread, for i = 0, 1,
// ... in order, as soon as result i is ready.
template <typename Result, typename Job, typename Report>
void runOrderedJobs(std::size_t count, Job job, Report report) {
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
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> workers;
    for (std::size_t w = 0; w < std::min(cores, count); ++w) workers.emplace_back(work);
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
