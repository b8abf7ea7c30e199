// The table file: the analysed series of the loaded data set as semicolon-separated text for a
// spreadsheet, beside the data file.
#pragma once

#include <filesystem>
#include <string>

#include "core/data/measurement_set.h"
#include "core/output/atomic_file.h"

namespace oskaplot {

// The whole file: the patient line, an empty line, the seventeen column titles, then one line
// per radiograph, each ended by CR LF. Numbers in print form with the given decimal separator;
// migration and wear relative to the first radiograph of their diagram segment, angles as they
// are (by the segment references the analysis stored); excluded values as empty cells. Texts
// are written as the bytes the data file held.
std::string tableFileText(const MeasurementSet& set, char decimalSeparator);

// Writes the file to set.tableFilePath, replacing the previous file only once the new one is
// complete; refused where the table file's name leads to a data file (the loaded one or any
// *.dat) or to something that is not a regular file. Scratch copies that dead writers left in
// the directory are removed first.
FileWriteResult writeTableFile(const MeasurementSet& set, char decimalSeparator);

// The same, written to another path (the batch tool's output directory).
FileWriteResult writeTableFile(const MeasurementSet& set, char decimalSeparator,
                               const std::filesystem::path& outputPath);

// The same, to a path examined before (examineReplaceTarget).
FileWriteResult writeTableFile(const MeasurementSet& set, char decimalSeparator,
                               const std::filesystem::path& outputPath,
                               const ReplaceTarget& examined);

}  // namespace oskaplot
