// oskaplot-table: the table files of many data files without opening a window.
#include <iostream>
#include <string>
#include <vector>

#include "tools/table/qt_sibling.h"
#include "tools/table/stop_signals.h"
#include "tools/table/table_tool.h"

int main(int argc, char* argv[]) {
    // The arguments as bytes: a file name need not be UTF-8.
    const std::vector<std::string> arguments(argv, argv + argc);
    // A run that draws is made by the sibling, before any signal is blocked or thread started.
    const oskaplot::TableToolArguments parsed = oskaplot::parseTableToolArguments(arguments);
    if (parsed.outcome == oskaplot::TableToolArguments::Outcome::Run &&
        oskaplot::needsQtSibling(parsed.settings))
        return oskaplot::runQtSibling(argv, std::cerr);
    // Before any other thread, so that every thread started later has the stop signals blocked.
    const oskaplot::StopSignals stopSignals;
    std::ios::sync_with_stdio(false);
    return oskaplot::runTableTool(arguments, oskaplot::systemDecimalSeparator(), std::cout,
                                  std::cerr, stopSignals.received());
}
