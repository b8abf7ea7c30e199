// The batch table tool: writes the table file of every data file given on the command line,
// with the analysis settings given as options, as the table window would write it.
#pragma once

#include <QStringList>
#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/analysis/data_file_analysis.h"
#include "core/data/settings.h"
#include "core/output/atomic_file.h"
#include "core/output/output_place.h"
#include "tools/table/table_tool_arguments.h"

namespace oskaplot {

struct TableFileJob {
    bool ok = false;
    std::string tableFile;  // where the table file went
    std::string message;    // why it was not written
};

// A writer's message with the path in it shown decoded (see displayPath).
std::string displayedMessage(std::string message, const std::string& path);

// Writes the table file of an analysed (not refused) data file to `target` (beside the data file or
// in the output directory), which was examined when the run's places were decided.
TableFileJob writeAnalysedTableFile(AnalysedFile& file, const std::string& target,
                                    const ReplaceTarget& examinedTarget, char decimalSeparator);

// Set by a stop signal (its number) while a run goes on; 0 while none came.
using StopRequest = std::atomic<int>;

// The last step of a run that writes one file of all its data files (`what`: "the summary",
// "the long export"): nothing once a stop came, since part of the study could pass for the
// whole; else the file written atomically and its path on `out`. Returns `status` when written,
// 1 when it could not be, 128 + the signal when stopped (saying how many files were not begun).
// Claims `target` for the one file of a whole run (`what`: "the summary", ...) against the
// run's data files. Refused, it says why on `err` and the verdict's `refusalStatus` is the exit
// status: 2 for a data file of the run (a slip of the command line, such as a pattern that also
// matched the output's place), else 1.
struct RunFileClaim {
    OutputVerdict verdict;
    std::optional<int> refusalStatus;
};
RunFileClaim claimRunFile(const std::string& target, const std::vector<std::string>& dataFiles,
                          const char* what, std::ostream& err);

int writeRunFile(const std::string& target, const ReplaceTarget& examined, std::string_view text,
                 const char* what, std::size_t notBegun, int status, std::ostream& out,
                 std::ostream& err, const StopRequest& stop);

// Runs the jobs on all cores and reports them in the order of the files: the written path on
// `out`, a refusal on `err`. A table file never replaces a data file of the run or something
// that is not a regular file, and no two files write one table file. Once `stop` is set no new
// file is begun. Exit status 0 when every file was written, 1 otherwise, 128 + the signal when
// stopped.
int runTableFileJobs(const TableToolSettings& settings, char decimalSeparator, std::ostream& out,
                     std::ostream& err, const StopRequest& stop);

// The cohort summary: one row per data file (the refusal message for a refused one), written to
// settings.summaryFile. Exit status 0 when it was written and every file loaded, 1 otherwise,
// 2 when the summary would replace a data file, 128 + the signal when stopped (then nothing is
// written).
int runSummaryJob(const TableToolSettings& settings, char decimalSeparator, std::ostream& out,
                  std::ostream& err, const StopRequest& stop);

// The whole tool after its arguments were read: the help, the usage error, or the run they ask
// for, told on `out` and `err`. Exit status 0 all written, 1 some not written (or the report
// could not be written to `out`), 2 wrong usage, 128 + the signal when stopped by one. A run
// that draws needs a GUI application (the offscreen platform will do).
int runTableTool(const TableToolArguments& parsed, char decimalSeparator, std::ostream& out,
                 std::ostream& err, const StopRequest& stop);
// Reads the arguments, the program name first, and runs them; never stopped.
int runTableTool(const QStringList& arguments, char decimalSeparator, std::ostream& out,
                 std::ostream& err);

}  // namespace oskaplot
