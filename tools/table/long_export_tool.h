// --long: the long-format export of all data files of the run, one file.
#pragma once

#include <ostream>

#include "tools/table/table_tool.h"

namespace oskaplot {

// Writes settings.longFile: the rows of every analysed file, none of a refused one (its
// refusal on `err`). A second naming of a data file is refused, so no hip counts twice. Exit
// status 0 when written and every file loaded, 1 otherwise, 2 when the export would replace a
// data file, 128 + the signal when stopped (then nothing is written).
int runLongExportJob(const TableToolSettings& settings, std::ostream& out, std::ostream& err,
                     const StopRequest& stop);

}  // namespace oskaplot
