// The table file: the analysed series of an evaluated file as semicolon-separated text for a
// spreadsheet, beside the data file.
#pragma once

#include <filesystem>
#include <string>

#include "core/analysis/evaluation.h"
#include "core/output/atomic_file.h"

namespace oskaplot {

// The whole file: the patient line, an empty line, the seventeen column titles, then one line
// per radiograph, each ended by CR LF. Numbers in print form with the given decimal separator;
// migration and wear relative to the first radiograph of their diagram segment, angles as they
// are (by the segment references the analysis stored); excluded values as empty cells. Texts
// are written as the bytes the data file held.
std::string tableFileText(const Evaluation& data, char decimalSeparator);

// Writes the file to data.file.tableFilePath, replacing the previous file only once the new one is
// complete; refused where the table file's name leads to a data file (the loaded one or any
// *.dat) or to something that is not a regular file. Scratch copies that dead writers left in
// the directory are removed first.
FileWriteResult writeTableFile(const Evaluation& data, char decimalSeparator);

// The same, written to another path (the batch tool's output directory).
FileWriteResult writeTableFile(const Evaluation& data, char decimalSeparator,
                               const std::filesystem::path& outputPath);

// The same, to a path examined before (examineReplaceTarget).
FileWriteResult writeTableFile(const Evaluation& data, char decimalSeparator,
                               const std::filesystem::path& outputPath,
                               const ReplaceTarget& examined);

}  // namespace oskaplot
