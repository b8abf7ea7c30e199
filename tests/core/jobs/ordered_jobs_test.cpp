/*
 * Checks that jobs may run on several threads while their results reach the caller one by one in
 * index order. runSquares records where each job ran and what was reported, and the tests compare
 * this under different CPU affinity masks. With one usable CPU the jobs run on the calling thread,
 * with more they run on workers. Masks are narrowed only on a thread made for that purpose, so the
 * other tests keep the full mask.
 */
#include "core/jobs/ordered_jobs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

namespace oskaplot {
namespace {

// The CPUs of the calling thread's affinity mask, in order.
std::vector<int> allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    // Process id 0 means the calling thread. If the call fails the list stays empty, which the
    // tests catch before they use cpus[0].
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

bool restrictTo(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus) CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

// Runs `body` on a thread of its own, so that a restricted mask never outlives the test.
template <typename Body>
void onOwnThread(Body body) {
    // A failed ASSERT inside the body returns from the body alone, and the test goes on after the
    // join.
    std::thread(body).join();
}

struct JobRun {
    std::vector<std::size_t> reported;        // indices in the order report saw them
    std::vector<int> results;                 // the results reported
    std::vector<std::thread::id> jobThreads;  // where each job ran
    std::thread::id caller;
};

JobRun runSquares(std::size_t count) {
    JobRun run;
    run.caller = std::this_thread::get_id();
    // Sized before the jobs start, so each job writes an element of its own and no lock is needed.
    // Growing the vector from the jobs would be a data race.
    run.jobThreads.resize(count);
    runOrderedJobs<int>(
        count,
        [&](std::size_t i) {
            run.jobThreads[i] = std::this_thread::get_id();
            return static_cast<int>(i * i);
        },
        [&](std::size_t i, int result) {
            // The unlocked push_back calls below depend on this: reports arrive on the calling
            // thread, one after another.
            EXPECT_EQ(std::this_thread::get_id(), run.caller);
            run.reported.push_back(i);
            run.results.push_back(result);
        });
    return run;
}

TEST(UsableCpuCount, FollowsTheAffinityMask) {
    const std::vector<int> cpus = allowedCpus();
    ASSERT_FALSE(cpus.empty());
    EXPECT_EQ(usableCpuCount(), cpus.size());
    onOwnThread([&] {
        ASSERT_TRUE(restrictTo({cpus[0]}));
        EXPECT_EQ(usableCpuCount(), 1u);
        if (cpus.size() >= 2) {
            // With two or more CPUs the first and last entries differ, so the mask holds exactly
            // two.
            ASSERT_TRUE(restrictTo({cpus[0], cpus.back()}));
            EXPECT_EQ(usableCpuCount(), 2u);
        }
    });
}

TEST(RunOrderedJobs, OnOneCpuRunsEveryJobOnTheCallingThreadInOrder) {
    const std::vector<int> cpus = allowedCpus();
    ASSERT_FALSE(cpus.empty());
    onOwnThread([&] {
        ASSERT_TRUE(restrictTo({cpus[0]}));
        const JobRun run = runSquares(50);
        // A single CPU gives workers nothing to gain, so even the jobs must stay on the caller's
        // thread.
        EXPECT_THAT(run.jobThreads, ::testing::Each(run.caller));
        ASSERT_EQ(run.reported.size(), 50u);
        for (std::size_t i = 0; i < 50; ++i) {
            EXPECT_EQ(run.reported[i], i);
            EXPECT_EQ(run.results[i], static_cast<int>(i * i));
        }
    });
}

TEST(RunOrderedJobs, OnSeveralCpusRunsJobsOnWorkersAndReportsInOrder) {
    const std::vector<int> cpus = allowedCpus();
    if (cpus.size() < 2) GTEST_SKIP() << "needs two CPUs";
    const JobRun run = runSquares(2000);
    ASSERT_EQ(run.reported.size(), 2000u);
    for (std::size_t i = 0; i < run.reported.size(); ++i) {
        EXPECT_EQ(run.reported[i], i);
        EXPECT_EQ(run.results[i], static_cast<int>(i * i));
    }
    // The caller only reports here. One job run on its thread would fail the check.
    EXPECT_THAT(run.jobThreads, ::testing::Not(::testing::Contains(run.caller)));
}

}  // namespace
}  // namespace oskaplot
