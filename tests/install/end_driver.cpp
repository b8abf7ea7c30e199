// Preloaded into the installed program so that a headless run ends the way a user ends it: once
// the event loop runs, it presses END. A message box shown instead of the end fails the run.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

QPushButton* endButton() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != QLatin1String("Main")) continue;
        if (auto* button = top->findChild<QPushButton*>(QStringLiteral("endButton"))) return button;
    }
    return nullptr;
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
    QPushButton* button = endButton();
    if (!button) fail(QStringLiteral("no END button in the main window"), 3);
    QTimer::singleShot(0, failOnMessageBox);
    button->click();
}

void schedulePressEnd() {
    QTimer::singleShot(0, pressEnd);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(schedulePressEnd)
