// oskaplot-table-figures: the batch tool's runs that draw, started by oskaplot-table in its
// place with the same arguments; any other run it passes to the tool's own code.
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <iostream>
#include <string>
#include <vector>

#include "regional/regional_settings.h"
#include "report/study_report_run.h"
#include "tools/table/figures_tool.h"
#include "tools/table/stop_signals.h"
#include "tools/table/table_tool.h"

namespace {

// Standard error is the report of refused files: Qt's notes on its environment (no runtime
// directory and the like) stay out of it; only its critical messages are passed on.
void reportCriticalOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "oskaplot-table: " << message.toLocal8Bit().constData() << '\n';
}

oskaplot::ReportRunOptions studyReportOptions(const oskaplot::TableToolSettings& settings,
                                              char separator, const std::string& today,
                                              const std::atomic<int>& stop) {
    oskaplot::ReportRunOptions options;
    options.analysis = settings.programSettings;
    options.report.groupBy = settings.groupBy;
    options.report.followUpMonths = settings.followUpMonths;
    options.report.thresholds = settings.thresholds;
    options.pdf = *settings.reportFile;
    options.figuresDirectory = settings.figuresDirectory;
    options.decimalSeparator = separator;
    options.today = today;
    options.stop = &stop;
    return options;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before any other thread (Qt's included), so that every thread has the stop signals blocked.
    const oskaplot::StopSignals stopSignals;
    const std::vector<std::string> arguments(argv, argv + argc);
    std::ios::sync_with_stdio(false);
    const oskaplot::TableToolArguments parsed = oskaplot::parseTableToolArguments(arguments);
    const char separator = oskaplot::systemDecimalSeparator();
    if (parsed.outcome != oskaplot::TableToolArguments::Outcome::Run ||
        !oskaplot::needsQtSibling(parsed.settings))
        return oskaplot::runTableTool(arguments, separator, std::cout, std::cerr,
                                      stopSignals.received());
    // Figures need fonts and paint devices, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(reportCriticalOnly);
    int qtArgc = 1;
    // The report's charts are graphics items, which need the widgets' application.
    QApplication application(qtArgc, argv);
    const std::string today = oskaplot::dateText(QDate::currentDate());
    const int status =
        parsed.settings.reportFile
            ? oskaplot::runStudyReport(
                  parsed.settings.dataFiles,
                  studyReportOptions(parsed.settings, separator, today, stopSignals.received()),
                  std::cout, std::cerr, isatty(STDERR_FILENO) == 1)
            : oskaplot::runFigureJobs(parsed.settings, separator, today, std::cout, std::cerr,
                                      stopSignals.received());
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "oskaplot-table: the report cannot be written to standard output\n";
        return status == 0 ? 1 : status;
    }
    return status;
}
