// Starts the program as its own main does and quits as soon as the main window is shown, so
// start-up can be timed from outside.
#include <QApplication>
#include <QTimer>
#include <memory>

#include "app/view_factories.h"
#include "core/data/measurement_set.h"
#include "windows/main/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oskaplot"));
    auto set = std::make_unique<oskaplot::MeasurementSet>();
    oskaplot::MainWindowServices services;
    services.places =
        oskaplot::StartPlaces::ofApplication(QStringLiteral(OSKAPLOT_SOURCE_EXAMPLES_DIR));
    oskaplot::MainWindow window(*set, std::move(services), oskaplot::allViewFactories());
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
