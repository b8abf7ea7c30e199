#include "tools/table/stop_signals.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdint>

namespace oskaplot {

namespace {

// SIGTERM and SIGINT, except one the tool was started with ignored (by nohup, or as a background
// job): that stays ignored, as the one who started the tool wanted.
sigset_t stopSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
        sigaddset(&set, signal);
    }
    return set;
}

}  // namespace

StopSignals::StopSignals() {
    const sigset_t set = stopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signals_ = signalfd(-1, &set, SFD_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC);
    if (signals_ < 0 || wake_ < 0) return;  // then the signals stay blocked and do nothing
    watcher_ = std::thread([this] {
        for (;;) {
            pollfd ready[] = {{signals_, POLLIN, 0}, {wake_, POLLIN, 0}};
            if (poll(ready, 2, -1) < 0) continue;
            if (ready[1].revents != 0) return;
            signalfd_siginfo info{};
            if (read(signals_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
            int none = 0;
            received_.compare_exchange_strong(none, static_cast<int>(info.ssi_signo));
        }
    });
}

StopSignals::~StopSignals() {
    if (watcher_.joinable()) {
        const std::uint64_t one = 1;
        if (write(wake_, &one, sizeof one) == static_cast<ssize_t>(sizeof one))
            watcher_.join();
        else
            watcher_.detach();
    }
    if (signals_ >= 0) close(signals_);
    if (wake_ >= 0) close(wake_);
}

}  // namespace oskaplot
