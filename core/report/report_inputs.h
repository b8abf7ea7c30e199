// The inputs of a study report from data files: each file loaded and analysed as the table view
// analyses it, on the usable CPUs, into an analysed hip or a refused file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/data/settings.h"
#include "core/report/study_report.h"

namespace oskaplot {

// The report of some data files: analysed hips and refused files in the files' order.
// `progress(input, done, all)` is called on the calling thread after each file, in the files'
// order; `stopped` (when given) ends the run before the next file is begun, and the inputs are
// then incomplete.
struct ReportAnalysis {
    std::vector<ReportInput> inputs;
    bool stopped = false;
};
ReportAnalysis analyseReportInputs(
    const std::vector<std::string>& dataFiles, const Settings& analysis,
    const ReportOptions& options, const std::string& currentDirectory,
    const std::function<void(const ReportInput& input, std::size_t done, std::size_t all)>&
        progress = {},
    const std::function<bool()>& stopped = {});

}  // namespace oskaplot
