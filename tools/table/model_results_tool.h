// --model-results without --report: the mixed models of all data files of the run, fitted as the
// study report fits them, their estimates written as one CSV file.
#pragma once

#include <ostream>

#include "tools/table/table_tool.h"

namespace oskaplot {

// Writes settings.modelResultsFile from the report of the data files (grouping, follow-ups and
// window as for --report). A refused file, or a second naming of one, counts in no model (its
// reason on `err`). Exit status 0 when written and every file analysed, 1 otherwise, 2 when the
// file would replace a data file, 128 + the signal when stopped (then nothing is written).
int runModelResultsJob(const TableToolSettings& settings, std::ostream& out, std::ostream& err,
                       const StopRequest& stop);

}  // namespace oskaplot
