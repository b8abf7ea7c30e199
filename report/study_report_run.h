// A whole study report from data files: each file analysed as the table view analyses it (in
// parallel), the report built and written, the outcome told as the batch tool tells it.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/settings.h"
#include "core/report/report_inputs.h"
#include "core/report/study_report.h"

namespace oskaplot {

struct ReportRunOptions {
    Settings analysis;     // comp limit, time limit and dual comp, as for table files
    ReportOptions report;  // grouping, follow-ups, thresholds; runDate 0: the current date
    std::string pdf;
    std::optional<std::string> figuresDirectory;
    std::optional<std::string> modelResults;  // the mixed models' estimates as CSV
    char decimalSeparator = '.';
    std::string programName = "oskaplot-table";
    const std::atomic<int>* stop = nullptr;  // a stop signal's number once one came
};

// Analyses the files, builds the report and writes it: the written paths on `out`; refused
// files and files not written on `err`, each with its reason; while it runs, "files done of
// all" on `err` when `progressToTerminal`. Exit status 0 all written and every file analysed,
// 1 some file refused or not written, 2 when an output would replace a data file of the run
// (then nothing is analysed), 128 + the signal when stopped (then nothing is written).
int runStudyReport(const std::vector<std::string>& dataFiles, const ReportRunOptions& options,
                   std::ostream& out, std::ostream& err, bool progressToTerminal);

}  // namespace oskaplot
