#include "ui/start_up_preload.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFuture>
#include <QImageReader>
#include <QList>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace oskaplot {

namespace {

QList<QFuture<void>>& preloads() {
    static QList<QFuture<void>> futures;
    return futures;
}

void waitForPreloads() {
    for (QFuture<void>& future : preloads()) future.waitForFinished();
    preloads().clear();
}

template <typename Work>
void startOnce(bool& started, Work work) {
    if (std::exchange(started, true)) return;
    if (preloads().isEmpty()) {
        // Nothing may still be loading while the application is torn down.
        qAddPostRoutine(waitForPreloads);
    }
    preloads().append(QtConcurrent::run(std::move(work)));
}

}  // namespace

void preloadImageFormatsInBackground() {
    static bool started = false;
    startOnce(started, [] {
        // Asking for a PNG reader on an empty device makes Qt instantiate every plugin (each is
        // asked first), and reads nothing.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader(&empty, "png").canRead();
    });
}

void preloadApplicationFontInBackground() {
    static bool started = false;
    startOnce(started, [] { QFontMetrics(QFont()).height(); });
}

}  // namespace oskaplot
