// The batch table tool: writes the table file of every data file given on the command line,
// with the analysis settings given as options, as the table window would write it.
#pragma once

#include <QStringList>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/measurement_set.h"
#include "core/summary/cohort_summary.h"

namespace oskaplot {

struct TableToolSettings {
    float compLimitChoice = 3;
    std::string timeLimitText = "60";  // months, converted as the settings panel converts it
    std::string dualCompSwitch = "OFF";
    std::optional<std::string> outputDirectory;
    std::optional<std::string> summaryFile;  // write the cohort summary instead of table files
    SummaryThresholds thresholds;
    std::vector<std::string> dataFiles;
};

struct TableToolArguments {
    enum class Outcome { Run, Help, Error } outcome = Outcome::Error;
    TableToolSettings settings;
    std::string text;  // the help text, or what is wrong with the arguments
};

// Parses the arguments, the program name first.
TableToolArguments parseTableToolArguments(const QStringList& arguments);

struct TableFileJob {
    bool ok = false;
    std::string tableFile;  // where the table file went
    std::string message;    // why it was not written
};

// A data file loaded into a data set of its own and analysed as "SHOW TABLE" does, with the
// tool's settings; or why it was refused.
struct AnalysedFile {
    MeasurementSet set;
    std::optional<std::string> refusal;
};
AnalysedFile analyseDataFile(const std::string& dataFile, const TableToolSettings& settings);

// Loads one data file into a data set of its own, analyses it as "SHOW TABLE" does and writes
// its table file beside it or into the output directory.
TableFileJob writeTableFileFor(const std::string& dataFile, const TableToolSettings& settings,
                               char decimalSeparator);

// Runs the jobs on all cores and reports them in the order of the files: the written path on
// `out`, a refusal on `err`. Exit status 0 when every file was written, 1 otherwise.
int runTableFileJobs(const TableToolSettings& settings, char decimalSeparator, std::ostream& out,
                     std::ostream& err);

// The cohort summary: one row per data file (the refusal message for a refused one), written to
// settings.summaryFile. Exit status 0 when it was written and every file loaded, 1 otherwise.
int runSummaryJob(const TableToolSettings& settings, char decimalSeparator, std::ostream& out,
                  std::ostream& err);

// The whole tool: 0 all written, 1 some not written, 2 wrong usage.
int runTableTool(const QStringList& arguments, char decimalSeparator, std::ostream& out,
                 std::ostream& err);

// The decimal separator of the user's regional settings; a point where it is not one Latin-1
// character.
char systemDecimalSeparator();

}  // namespace oskaplot
