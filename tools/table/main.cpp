// oskaplot-table: the table files of many data files without opening a window.
#include <iostream>
#include <string>
#include <vector>

#include "tools/table/stop_signals.h"
#include "tools/table/table_tool.h"

int main(int argc, char* argv[]) {
    // First of all, so that every thread started later has the stop signals blocked.
    const oskaplot::StopSignals stopSignals;
    // The arguments as bytes: a file name need not be UTF-8.
    const std::vector<std::string> arguments(argv, argv + argc);
    std::ios::sync_with_stdio(false);
    return oskaplot::runTableTool(arguments, oskaplot::systemDecimalSeparator(), std::cout,
                                  std::cerr, stopSignals.received());
}
