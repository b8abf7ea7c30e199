// Helpers for runs of the whole program: the real main window with the real views, on a copy of
// the examples in temporary places.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>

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

// A click of the left mouse button in the middle of a control, as the user makes it.
inline void clickOn(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

}  // namespace oskaplot::testing
