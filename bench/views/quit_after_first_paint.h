// Ends a start-up benchmark at the moment a user could start working: the window has been
// painted once and the event loop has nothing left to do (it is about to wait for input). When
// OSKAPLOT_BENCH_START_NS holds the wall-clock nanoseconds at which the start was launched, the
// milliseconds up to that moment are printed: the time the user waits, without the teardown
// (which waits for background work the user never waits for).
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace oskaplot::bench {

class QuitAfterFirstPaint : public QObject {
public:
    // `ready` may hold the end back further, until it says the work of interest is done.
    explicit QuitAfterFirstPaint(QWidget& window, std::function<bool()> ready = {})
        : QObject(&window), ready_(std::move(ready)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // exit() rather than quit(): quit() would close the window, which is END and saves.
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                    this, [this] {
                        if (ready_ && !ready_()) return;
                        printElapsed();
                        QCoreApplication::exit(0);
                    });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void printElapsed() {
        const char* start = std::getenv("OSKAPLOT_BENCH_START_NS");
        if (!start) return;
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        std::printf("%.3f\n", static_cast<double>(now - std::atoll(start)) / 1e6);
        std::fflush(stdout);
    }

    std::function<bool()> ready_;
    bool painted_ = false;
};

}  // namespace oskaplot::bench
