#include "app/program.h"

#include <QApplication>
#include <memory>

#include "app/view_factories.h"
#include "core/output/atomic_file.h"
#include "ui/file_lists.h"
#include "ui/system_colours.h"
#include "ui/ui_font.h"
#include "windows/main/main_window.h"

namespace oskaplot {

int runProgram(int argc, char* argv[], const std::function<void(QWidget&)>& shown) {
    failWritesPastTheFileSizeLimit();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("oskaplot"));
    // The drive list's volumes are read while the fonts are set up, the longest step of the
    // start; otherwise the main window would wait for them.
    DriveList::readRootsInBackground();
    // One font for the whole program, menus and message boxes included. Set before any widget:
    // a text box lays its empty text out with the application's font while it is made, which
    // would otherwise load a second font at every start.
    QApplication::setFont(classicUiFont());
    keepProgramPalette();
    MainWindowServices services;
    // Run from the build, the lists open on the shipped examples until a directory is saved.
    services.places = StartPlaces::ofApplication(QStringLiteral(OSKAPLOT_SOURCE_EXAMPLES_DIR));
    MainWindow window(std::move(services), allViewFactories());
    window.show();
    if (shown) shown(window);
    return app.exec();
}

}  // namespace oskaplot
