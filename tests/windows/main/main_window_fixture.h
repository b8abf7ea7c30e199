// A main window on temporary places, with message boxes recorded instead of shown and END
// counted instead of quitting, so the tests never block and never end the test program.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/file_lists.h"
#include "ui/twips.h"
#include "windows/main/main_window.h"

namespace oskaplot::testing {

struct RecordedMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
};

// Program, working and configuration directories inside one temporary directory.
struct TemporaryPlaces {
    QTemporaryDir root;
    StartPlaces places;

    TemporaryPlaces() {
        for (const char* name : {"program", "work", "config", "data"})
            QDir(root.path()).mkdir(name);
        places.programDirectory = path("program") + QLatin1Char('/');
        places.workingDirectory = path("work");
        places.configDirectory = path("config");
        places.examplesDirectory = QStringLiteral(OSKAPLOT_EXAMPLES_DIR);
    }
    QString path(const char* name) const { return QDir(root.path()).filePath(QLatin1String(name)); }
};

inline void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WindowUnderTest {
public:
    // `adjust` changes the services before the window is made (tests of one service).
    explicit WindowUnderTest(const StartPlaces& places, ViewFactories factories = {},
                             QDate today = QDate(2024, 3, 7),
                             const std::function<void(MainWindowServices&)>& adjust = {}) {
        MainWindowServices services;
        services.places = places;
        services.showMessage = [this](QMessageBox& box) {
            messages.append({box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                             box.textFormat()});
        };
        services.today = [today] { return today; };
        services.quit = [this] { ++quitCalls; };
        if (adjust) adjust(services);
        window = std::make_unique<MainWindow>(std::move(services), std::move(factories));
        window->show();
        // The start reads the directory in the background; the tests begin once it is listed.
        if (!QTest::qWaitFor([this] { return !directoryList()->isReading(); }, 10000))
            qFatal("the start directory was not read within 10 s");
    }

    template <class Control>
    Control* control(const char* name) const {
        auto* found = window->findChild<Control*>(QLatin1String(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    QLineEdit* text(const char* name) const { return control<QLineEdit>(name); }
    QLabel* label(const char* name) const { return control<QLabel>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    FileList* fileList() const { return control<FileList>("fileList"); }
    DirectoryList* directoryList() const { return control<DirectoryList>("directoryList"); }

    // Clicks a file of fileList, found by its name as shown, as the user would.
    bool clickFile(const QString& name) const {
        FileList* list = fileList();
        for (int row = 0; row < list->count(); ++row) {
            if (list->entryText(row) != name) continue;
            const QModelIndex index = list->model()->index(row, 0);
            list->scrollTo(index);
            const QRect rect = list->visualRect(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            return true;
        }
        return false;
    }

    // Opens the directory of a file and clicks the file.
    bool load(const QString& directory, const QString& name) const {
        directoryList()->setPath(directory);
        return clickFile(name);
    }

    void typeInto(QLineEdit* box, const QString& typed) const {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
    }

    static void leave(QWidget* control) {
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control, &focusOut);
    }

    // A mouse move without a pressed button, delivered the way the window system delivers it.
    static void moveOver(QWidget* widget, QPoint local) {
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(widget->mapToGlobal(local)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    static void moveOver(QWidget* widget) { moveOver(widget, widget->rect().center()); }

    // What the window works on.
    const Session& session() const { return window->session(); }
    const Settings& settings() const { return session().settings(); }

    std::unique_ptr<MainWindow> window;
    QList<RecordedMessage> messages;
    int quitCalls = 0;
};

}  // namespace oskaplot::testing
