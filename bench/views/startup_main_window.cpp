// Starts the program as its own main does and quits as soon as the main window is shown, so
// start-up can be timed from outside.
#include <QCoreApplication>
#include <QTimer>

#include "app/program.h"

int main(int argc, char* argv[]) {
    return oskaplot::runProgram(argc, argv, [] {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    });
}
