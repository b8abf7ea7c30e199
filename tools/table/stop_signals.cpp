#include "tools/table/stop_signals.h"

#include <pthread.h>
#include <signal.h>

namespace oskaplot {

namespace {

sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

StopSignals::StopSignals() {
    const sigset_t set = stopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread([this, set] {
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0) continue;
            if (finishing_) return;
            int none = 0;
            received_.compare_exchange_strong(none, signal);
        }
    });
}

StopSignals::~StopSignals() {
    finishing_ = true;
    pthread_kill(watcher_.native_handle(), SIGTERM);  // wakes the watcher, which then ends
    watcher_.join();
}

}  // namespace oskaplot
