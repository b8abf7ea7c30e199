/*
 * Fits the mixed models to the analysed data files of a run and leaves their estimates as the text
 * of a single file. The target is claimed before anything is loaded, the inputs are then analysed
 * with refusals told as they come, and the report built from them is turned into text for
 * writeRunFile. The stop request is looked at in the analysis, in the report's own options, before
 * the models are built and again while writing.
 */
#include "tools/table/model_results_tool.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "core/data/text_encoding.h"
#include "core/output/output_place.h"
#include "core/report/model_results_csv.h"
#include "core/report/report_inputs.h"
#include "core/report/study_report.h"

namespace oskaplot {

namespace {

constexpr const char* kProgram = "oskaplot-table";

std::string currentDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string(".") : current.string();
}

}  // namespace

int runModelResultsJob(const TableToolSettings& settings, std::ostream& out, std::ostream& err,
                       const StopRequest& stop) {
    const std::string& target = *settings.modelResultsFile;
    const RunFileClaim claim = claimRunFile(target, settings.dataFiles, "the model results", err);
    // A refused target ends the run here, before the first data file is loaded; claimRunFile has
    // already told the reason.
    if (claim.refusalStatus) return *claim.refusalStatus;
    const OutputVerdict& verdict = claim.verdict;
    ReportOptions options = reportOptionsOf(settings);
    // The lambda refers to the caller's stop request, so the options must not outlive this call.
    options.stopped = [&stop] { return stop.load() != 0; };
    int status = 0;
    ReportAnalysis analysis = analyseReportInputs(
        settings.dataFiles, settings.programSettings, options, currentDirectory(),
        [&](const ReportInput& input, std::size_t, std::size_t) {
            // An input without a hip is a refused one: it costs the run its status 0, but the
            // others go on.
            if (input.hip) return;
            err << kProgram << ": " << input.fileName << ": " << input.refusal << '\n';
            status = 1;
        },
        [&stop] { return stop.load() != 0; });
    // Counted now because buildStudyReport below takes the inputs by move.
    const std::size_t notBegun = settings.dataFiles.size() - analysis.inputs.size();
    // A stopped run writes nothing; the models are not fitted to part of the study.
    const std::string text =
        stop.load() != 0 ? std::string()
                         : modelResultsText(buildStudyReport(std::move(analysis.inputs), options));
    return writeRunFile(target, verdict.target, text, "the model results file", notBegun, status,
                        out, err, stop);
}

}  // namespace oskaplot
