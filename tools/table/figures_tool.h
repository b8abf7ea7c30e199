// The batch tool's figures: every view's pictures of each data file as SVG files in one
// directory, drawn by the windows' own drawing routines at the windows' design sizes. Needs a
// Qt Gui application (the offscreen platform will do).
#pragma once

#include <ostream>
#include <string>

#include "tools/table/table_tool.h"

namespace oskaplot {

// Writes the figures into settings.figuresDirectory and reports them in the order of the files
// and pictures: each written path on `out`, each refused data file or figure on `err`. A figure
// never replaces a data file of the run, a file named like one, something that is not a regular
// file or another figure of the run. Exit status 0 when every figure was written and every file
// loaded, 1 otherwise, 128 + the signal when stopped (no new data file is begun).
int runFigureJobs(const TableToolSettings& settings, char decimalSeparator,
                  const std::string& today, std::ostream& out, std::ostream& err,
                  const StopRequest& stop);

}  // namespace oskaplot
