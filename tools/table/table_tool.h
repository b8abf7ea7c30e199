// The batch table tool: writes the table file of every data file given on the command line,
// with the analysis settings given as options, as the table window would write it.
#pragma once

#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/analysis/data_file_analysis.h"
#include "core/data/settings.h"
#include "core/output/atomic_file.h"
#include "core/report/study_report.h"
#include "core/summary/cohort_summary.h"

namespace oskaplot {

struct TableToolSettings {
    // The main window's start settings with the comp limit, time limit and dual comp of the
    // options, the time limit converted from months as the settings panel converts it.
    Settings programSettings;
    // Paths are the bytes of the arguments: a file name need not be UTF-8.
    std::optional<std::string> outputDirectory;
    std::optional<std::string> summaryFile;  // write the cohort summary instead of table files
    std::optional<std::string> reportFile;   // write the study report (a PDF) instead
    GroupBy groupBy = GroupBy::Directory;    // the report's groups
    // Every view's pictures instead of table files; with a report, the report's figures too.
    std::optional<std::string> figuresDirectory;
    SummaryThresholds thresholds;
    std::vector<int> followUpMonths = defaultFollowUpMonths();  // of the summary
    std::vector<std::string> dataFiles;
};

struct TableToolArguments {
    enum class Outcome { Run, Help, Error } outcome = Outcome::Error;
    TableToolSettings settings;
    std::string text;  // the help text, or what is wrong with the arguments
};

// Parses the arguments as the bytes the command line gave, the program name first.
TableToolArguments parseTableToolArguments(const std::vector<std::string>& arguments);

// The tool itself maps no Qt, for the start-up and the memory of table runs; what draws (the
// figures) is done by its sibling executable, which links Qt Gui and is run in its place.
inline constexpr const char* kQtSiblingProgram = "oskaplot-table-figures";
// Whether a run needs the sibling: the one place that says which options draw.
bool needsQtSibling(const TableToolSettings& settings);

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

// The whole tool: 0 all written, 1 some not written (or the report could not be written to
// `out`), 2 wrong usage, 128 + the signal when stopped by one.
int runTableTool(const std::vector<std::string>& arguments, char decimalSeparator,
                 std::ostream& out, std::ostream& err, const StopRequest& stop);

// The decimal separator of the user's regional settings; a point where it is not one Latin-1
// character.
char systemDecimalSeparator();

}  // namespace oskaplot

// Arguments as text, for callers that hold them so (linked with Qt Core; the tool itself is not).
#ifdef QT_CORE_LIB
#include "tools/table/table_tool_text.h"
#endif
