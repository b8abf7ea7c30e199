// The program: one data set for the whole run and the main window on it.
#include <QApplication>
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
    return app.exec();
}
