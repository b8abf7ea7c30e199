#include "ui/start_up_preload.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFuture>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace oskaplot {

namespace {

QFuture<void>& imageFormatsPreload() {
    static QFuture<void> future;
    return future;
}

void waitForImageFormatsPreload() {
    imageFormatsPreload().waitForFinished();
}

}  // namespace

void preloadImageFormatsInBackground() {
    // Not isStarted(): a default-constructed future counts as started already.
    static bool started = false;
    if (started) return;
    started = true;
    imageFormatsPreload() = QtConcurrent::run([] {
        // Asking for a PNG reader on an empty device makes Qt instantiate every plugin (each is
        // asked first), and reads nothing.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader(&empty, "png").canRead();
    });
    // The plugins must not be loading while the application is torn down.
    qAddPostRoutine(waitForImageFormatsPreload);
}

}  // namespace oskaplot
