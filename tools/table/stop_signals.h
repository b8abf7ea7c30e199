// SIGTERM and SIGINT during a batch: the tool is not killed in the middle of a file; instead no
// new file is begun, the files in flight are finished and reported, and the tool ends with the
// status of the signal (128 + its number).
#pragma once

#include <atomic>
#include <thread>

namespace oskaplot {

class StopSignals {
public:
    // Blocks both signals in the calling thread and so in every thread it starts later; one
    // watcher thread takes them and records the first. Construct it before any other thread.
    // A signal the tool was started with ignored stays ignored.
    StopSignals();
    // The signals stay blocked: one arriving after the batch is over changes nothing.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // 0 until a signal arrived, then its number.
    const std::atomic<int>& received() const { return received_; }

private:
    std::atomic<int> received_{0};
    int signals_ = -1;  // the blocked signals, read as a file
    int wake_ = -1;     // tells the watcher to end
    std::thread watcher_;
};

}  // namespace oskaplot
