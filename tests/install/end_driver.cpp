// Preloaded into the installed program so that a headless run ends the way a user ends it: once
// the event loop runs, it presses END. A message box shown instead of the end fails the run.
// With OSKAPLOT_END_DRIVER_VIEW naming a view button, it first clicks the first data file
// listed, opens that view and leaves it by its return button.
#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

QWidget* mainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("Main")) return top;
    return nullptr;
}

QPushButton* mainButton(const QString& name) {
    QWidget* main = mainWindow();
    return main ? main->findChild<QPushButton*>(name) : nullptr;
}

[[noreturn]] void fail(const QString& reason, int code) {
    std::fprintf(stderr, "end driver: %s\n", qPrintable(reason));
    std::fflush(stderr);
    std::_Exit(code);
}

// Runs inside the message box's own event loop, which would otherwise wait for a user.
void failOnMessageBox() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        fail(QStringLiteral("a message box instead of the end: ") + box->text(), 4);
}

void pressEnd() {
    QPushButton* button = mainButton(QStringLiteral("endButton"));
    if (!button) fail(QStringLiteral("no END button in the main window"), 3);
    QTimer::singleShot(0, failOnMessageBox);
    button->click();
}

void click(QWidget* widget, QPoint at) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The view opened by its button is the one other window shown; its return button brings the
// main window back.
void openAndLeaveView(const QString& buttonName) {
    QWidget* main = mainWindow();
    QPushButton* button = mainButton(buttonName);
    if (!button || !button->isVisible())
        fail(QStringLiteral("no view button %1 after the load").arg(buttonName), 5);
    QTimer::singleShot(0, failOnMessageBox);
    button->click();
    QWidget* view = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != main && top->isVisible()) view = top;
    if (!view || main->isVisible()) fail(QStringLiteral("%1 opened no view").arg(buttonName), 6);
    auto* back = view->findChild<QPushButton*>(QStringLiteral("returnButton"));
    if (!back) fail(QStringLiteral("the view has no return button"), 6);
    back->click();
    if (!main->isVisible()) fail(QStringLiteral("the view did not return"), 6);
    QTimer::singleShot(0, pressEnd);
}

// The start directory is read in the background: the first file is clicked once it is listed.
void loadFirstFileThenOpen(const QString& buttonName) {
    QWidget* main = mainWindow();
    auto* files = main ? main->findChild<QAbstractItemView*>(QStringLiteral("fileList")) : nullptr;
    if (!files) fail(QStringLiteral("no file list in the main window"), 3);
    if (files->model()->rowCount() == 0) {
        QTimer::singleShot(20, [buttonName] { loadFirstFileThenOpen(buttonName); });
        return;
    }
    QTimer::singleShot(0, failOnMessageBox);
    click(files->viewport(), files->visualRect(files->model()->index(0, 0)).center());
    openAndLeaveView(buttonName);
}

void start() {
    const QString view = qEnvironmentVariable("OSKAPLOT_END_DRIVER_VIEW");
    if (view.isEmpty())
        pressEnd();
    else
        loadFirstFileThenOpen(view);
}

void scheduleStart() {
    QTimer::singleShot(0, start);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(scheduleStart)
