/*
 * Gathers the analysed data files of a run into one text and has it written to one file. The
 * target is claimed first, so a refused target ends the run before any analysis. Of the two
 * functions given to runOrderedJobs(), the first analyses one file and yields a hip, a refusal or
 * nothing; the second alone changes hips, status and notBegun.
 */
#include "tools/table/long_export_tool.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/analysis/data_file_analysis.h"
#include "core/data/same_files.h"
#include "core/data/text_encoding.h"
#include "core/jobs/ordered_jobs.h"
#include "core/output/output_place.h"
#include "core/report/study_report.h"
#include "core/summary/long_export.h"

namespace oskaplot {

namespace {

constexpr const char* kProgram = "oskaplot-table";

std::string currentDirectory() {
    // With an error_code the call does not throw when the directory cannot be read; "." then
    // stands in for it.
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string(".") : current.string();
}

// An analysed hip, or why the file gives no rows.
using LongExportJob = std::variant<LongExportHip, std::string>;

}  // namespace

int runLongExportJob(const TableToolSettings& settings, std::ostream& out, std::ostream& err,
                     const StopRequest& stop) {
    const std::string& target = *settings.longFile;
    const RunFileClaim claim = claimRunFile(target, settings.dataFiles, "the long export", err);
    if (claim.refusalStatus) return *claim.refusalStatus;
    const OutputVerdict& verdict = claim.verdict;
    const std::string current = currentDirectory();
    // An entry holds the index of the earlier naming, or nothing for a first one. The second
    // naming is refused with status 1 and is not analysed.
    const std::vector<std::optional<std::size_t>> earlier =
        earlierNamingsOfSameFile(settings.dataFiles);
    std::vector<LongExportHip> hips;
    int status = 0;
    std::size_t notBegun = 0;
    runOrderedJobs<std::optional<LongExportJob>>(
        settings.dataFiles.size(),
        [&](std::size_t i) -> std::optional<LongExportJob> {
            // Nothing, rather than a refusal text, marks a file not begun: it is counted in
            // notBegun and leaves status alone.
            if (stop.load() != 0) return std::nullopt;
            const std::string& dataFile = settings.dataFiles[i];
            // A hip's rows once: a model fitted to them would otherwise count the patient twice.
            if (earlier[i]) return sameFileReason(settings.dataFiles[*earlier[i]]);
            AnalysedFile file = analyseDataFile(dataFile, settings.programSettings);
            if (file.refusal) return *file.refusal;
            return LongExportHip{displayPath(dataFile),
                                 groupNameOf(dataFile, current, settings.groupBy),
                                 std::move(file.data)};
        },
        [&](std::size_t i, const std::optional<LongExportJob>& job) {
            if (!job) {
                ++notBegun;
            } else if (const auto* refusal = std::get_if<std::string>(&*job)) {
                err << kProgram << ": " << displayPath(settings.dataFiles[i]) << ": " << *refusal
                    << '\n';
                status = 1;
            } else {
                hips.push_back(std::get<LongExportHip>(*job));
            }
        });
    // Reached after refusals too: the text holds the hips that did load, and the status passed on
    // is already 1. `stop` goes along because a signal may have come during the jobs.
    return writeRunFile(target, verdict.target, longExportText(hips), "the long export", notBegun,
                        status, out, err, stop);
}

}  // namespace oskaplot
