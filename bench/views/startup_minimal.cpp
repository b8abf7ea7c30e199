// The yardstick for start-up time: a bare Qt widgets window with a label and a button, so it
// sets up fonts and styles as the program does, quitting the same way after its first paint.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "bench/views/quit_after_first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Select a file"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("END"), &window));
    new oskaplot::bench::QuitAfterFirstPaint(window);
    window.show();
    return app.exec();
}
