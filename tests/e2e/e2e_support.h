// Helpers for runs of the whole program: the real main window with the real views, on a copy of
// the examples in temporary places.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "app/view_factories.h"
#include "tests/support/image_checks.h"
#include "tests/windows/main/main_window_fixture.h"

namespace oskaplot::testing {

// Copies the files of `from` (no subdirectories) into the new directory `to`.
inline bool copyFiles(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name))) return false;
    }
    return true;
}

// The settings file of a previous run that saved `directory`.
inline QByteArray settingsLine(const QString& directory) {
    return '"' + QFile::encodeName(directory) + "\"\r\n";
}

// The visible top-level windows other than `main`: the open view, if any.
inline QList<QWidget*> visibleViews(const QWidget* main) {
    QList<QWidget*> views;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != main && widget->isWindow() && widget->isVisible()) views << widget;
    }
    return views;
}

using test::hasInk;

// Fails the test program when a step hangs: a call blocked in the kernel (an open() waiting for
// a FIFO's writer) never returns to a check in its own thread, so another thread must end it.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, std::string step)
        : thread_([limit, step = std::move(step)](std::stop_token stop) {
              std::mutex mutex;
              std::condition_variable_any woken;
              std::unique_lock lock(mutex);
              woken.wait_for(lock, stop, limit, [&stop] { return stop.stop_requested(); });
              if (stop.stop_requested()) return;
              std::fprintf(stderr, "FAIL! %s did not finish within %lld s: it hangs\n",
                           step.c_str(), static_cast<long long>(limit.count()));
              std::fflush(stderr);
              std::_Exit(EXIT_FAILURE);
          }) {}

private:
    std::jthread thread_;
};

// Files named by their bytes: a name that is not UTF-8 cannot pass through a QString.
inline bool writeFileBytes(const QByteArray& path, const QByteArray& content) {
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(content.constData(), content.size());
    return static_cast<bool>(out);
}

// Removes a file named by its bytes when the test ends: QTemporaryDir removes by QString paths,
// which cannot name every byte name.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(QByteArray path) : path_(std::move(path)) {}
    ~RemovedAtEnd() {
        std::error_code ec;
        std::filesystem::remove(path_.toStdString(), ec);
    }
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    QByteArray path_;
};

inline QByteArray readFileBytes(const QByteArray& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// A click of the left mouse button in the middle of a control, as the user makes it.
inline void clickOn(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

}  // namespace oskaplot::testing
