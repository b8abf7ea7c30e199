// The batch tool's command line: its options, their help, and the run settings read from them.
#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "core/data/settings.h"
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
    std::optional<std::string> longFile;     // write the long-format export (a CSV) instead
    // The mixed models' estimates (a CSV), alone or beside the report.
    std::optional<std::string> modelResultsFile;
    ModelChoice models = ModelChoice::All;  // fitted for the report and the model results
    GroupBy groupBy = GroupBy::Directory;   // the report's and the long export's groups
    // Every view's pictures instead of table files; with a report, the report's figures too.
    std::optional<std::string> figuresDirectory;
    bool annotatedFigures = false;  // the figures in their annotated form
    SummaryThresholds thresholds;
    std::vector<int> followUpMonths = defaultFollowUpMonths();  // of the summary
    double windowPercent = kDefaultWindowPercent;               // around each follow-up
    FollowUpRule followUpRule = FollowUpRule::NearestExamination;
    std::vector<std::string> dataFiles;
};

struct TableToolArguments {
    enum class Outcome { Run, Help, Error } outcome = Outcome::Error;
    TableToolSettings settings;
    std::string text;  // the help text, or what is wrong with the arguments
};

// Parses the arguments as the bytes the command line gave, the program name first.
TableToolArguments parseTableToolArguments(const std::vector<std::string>& arguments);
// The same for arguments held as text; each stands for its UTF-8 bytes.
TableToolArguments parseTableToolArguments(const QStringList& arguments);

// The study report's choices the options make (grouping, follow-ups, window and rule,
// thresholds, models); the run's date and stop are the caller's.
ReportOptions reportOptionsOf(const TableToolSettings& settings);

// Whether a run draws (the figures, the study report): the one place that says which options
// need fonts and paint devices.
bool drawsFigures(const TableToolSettings& settings);

}  // namespace oskaplot
