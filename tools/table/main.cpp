// oskaplot-table: the table files, summaries, figures and study reports of many data files
// without opening a window.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/output/atomic_file.h"
#include "regional/regional_settings.h"
#include "tools/table/stop_signals.h"
#include "tools/table/table_tool.h"

namespace {

// Standard error is the report of refused files: Qt's notes on its environment (no runtime
// directory and the like) stay out of it; only its critical messages are passed on.
void reportCriticalOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "oskaplot-table: " << message.toLocal8Bit().constData() << '\n';
}

// The GUI application for a run that draws, on the offscreen platform unless the user chose
// one, since figures need fonts and paint devices but never a display; the core application
// otherwise. Qt reads only the program's name: the
// other arguments are the tool's.
std::unique_ptr<QCoreApplication> startApplication(bool draws, int& qtArgc, char* argv[]) {
    if (!draws) return std::make_unique<QCoreApplication>(qtArgc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(qtArgc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before any other thread (Qt's included), so that every thread has the stop signals blocked.
    const oskaplot::StopSignals stopSignals;
    oskaplot::failWritesPastTheFileSizeLimit();
    // The arguments as bytes: a file name need not be UTF-8.
    const std::vector<std::string> arguments(argv, argv + argc);
    const oskaplot::TableToolArguments parsed = oskaplot::parseTableToolArguments(arguments);
    std::ios::sync_with_stdio(false);
    qInstallMessageHandler(reportCriticalOnly);
    int qtArgc = argc > 0 ? 1 : 0;
    const std::unique_ptr<QCoreApplication> application =
        startApplication(parsed.outcome == oskaplot::TableToolArguments::Outcome::Run &&
                             oskaplot::drawsFigures(parsed.settings),
                         qtArgc, argv);
    return oskaplot::runTableTool(parsed, oskaplot::decimalSeparatorOf(QLocale()), std::cout,
                                  std::cerr, stopSignals.received());
}
