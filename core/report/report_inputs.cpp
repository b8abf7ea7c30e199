/*
 * Takes data files through loading, analysis and checking, and collects one report input per file
 * in the order given. Each job ends in one of four ways: not begun because of a stop, a duplicate,
 * a refusal with its reason, or an analysed hip. A second callback receives the results, appends
 * them and reports progress.
 */
#include "core/report/report_inputs.h"

#include <optional>

#include "core/analysis/data_file_analysis.h"
#include "core/data/same_files.h"
#include "core/data/text_encoding.h"
#include "core/jobs/ordered_jobs.h"
#include "core/report/report_hip.h"

namespace oskaplot {

ReportAnalysis analyseReportInputs(
    const std::vector<std::string>& dataFiles, const Settings& analysis,
    const ReportOptions& options, const std::string& current,
    const std::function<void(const ReportInput&, std::size_t, std::size_t)>& progress,
    const std::function<bool()>& stopped) {
    ReportAnalysis result;
    std::size_t done = 0;
    // Found before the jobs start, so whether a file is a duplicate does not depend on which job
    // finishes first.
    const std::vector<std::optional<std::size_t>> earlier = earlierNamingsOfSameFile(dataFiles);
    runOrderedJobs<std::optional<ReportInput>>(
        dataFiles.size(),
        [&](std::size_t i) -> std::optional<ReportInput> {
            // An empty result means only that the file was not begun; a file that fails still
            // yields an input.
            if (stopped && stopped()) return std::nullopt;
            const std::string& dataFile = dataFiles[i];
            const std::string shown = displayPath(dataFile);
            const std::string group = groupNameOf(dataFile, current, options.groupBy);
            // One hip per file: a second naming of it would count the patient twice.
            if (earlier[i])
                return duplicateReportInput(shown, group, sameFileReason(dataFiles[*earlier[i]]));
            const AnalysedFile file = analyseDataFile(dataFile, analysis);
            if (file.refusal) return refusedReportInput(shown, group, *file.refusal);
            ReportHip hip =
                reportHip(file.data, shown, group, options.thresholds, options.followUpMonths,
                          options.windowPercent, options.followUpRule);
            // Turning such a hip into a refusal keeps an infinite or NaN value out of the group
            // means.
            if (auto reason = nonFiniteValueOf(hip, options.followUpMonths))
                return refusedReportInput(shown, group, *reason);
            return analysedReportInput(std::move(hip));
        },
        [&](std::size_t, const std::optional<ReportInput>& input) {
            if (!input) {
                result.stopped = true;
                return;
            }
            result.inputs.push_back(*input);
            // The reference passed to progress may dangle after the next push_back, so the
            // callback must not keep it.
            if (progress) progress(result.inputs.back(), ++done, dataFiles.size());
        });
    return result;
}

}  // namespace oskaplot
