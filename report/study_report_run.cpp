/*
 * Takes one study report from the output claims through analysis, building and writing, and turns
 * the outcome into an exit status. The paths are claimed first, then the data files are analysed,
 * and their results move into the report that is rendered and written. One stop check, read from
 * options.stop, goes into the analysis, the building and the writing. A refused data file does not
 * end the run here; it is reported at once and raises the final status.
 */
#include "report/study_report_run.h"

#include <QDate>
#include <csignal>
#include <filesystem>
#include <system_error>

#include "core/data/text_encoding.h"
#include "core/output/output_place.h"
#include "report/study_report_files.h"

namespace oskaplot {

namespace fs = std::filesystem;

namespace {

// Erases a progress line before a message takes its place on the terminal.
constexpr const char* kEraseLine = "\r\x1b[K";

// The error_code overload does not throw; when the directory cannot be read, "." stands in for it.
std::string currentDirectory() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? std::string(".") : current.string();
}

const char* signalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

std::optional<fs::path> modelResultsPath(const ReportRunOptions& options) {
    if (!options.modelResults) return std::nullopt;
    return fs::path(*options.modelResults);
}

}  // namespace

int runStudyReport(const std::vector<std::string>& dataFiles, const ReportRunOptions& options,
                   std::ostream& out, std::ostream& err, bool progressToTerminal) {
    const std::string& program = options.programName;
    {
        // A slip of the command line is told before a long analysis, not after it.
        OutputPlaces places(dataFiles);
        const OutputVerdict verdict = places.claim(options.pdf, {"the study report", {}});
        if (!verdict.allowed()) {
            err << program << ": Cannot write the study report to " << displayPath(options.pdf)
                << ": " << displayPath(verdict.reason) << '\n';
            return verdict.kind == OutputVerdict::Kind::DataFile ? 2 : 1;
        }
        if (options.modelResults) {
            const OutputVerdict results =
                places.claim(*options.modelResults, {"the model results", {}});
            if (!results.allowed()) {
                err << program << ": Cannot write the model results to "
                    << displayPath(*options.modelResults) << ": " << displayPath(results.reason)
                    << '\n';
                return results.kind == OutputVerdict::Kind::DataFile ? 2 : 1;
            }
        }
    }

    int status = 0;
    bool progressShown = false;
    // A null options.stop gives a check that never fires. The code below dereferences options.stop
    // only once a stop was reported, so it depends on this.
    const StopCheck stopped = [&options] { return options.stop && options.stop->load() != 0; };
    ReportOptions reportOptions = options.report;
    // The date is settled once before the analysis, so analysis, report and rendering agree even
    // when the run passes midnight.
    if (reportOptions.runDate == 0) {
        const QDate today = QDate::currentDate();
        reportOptions.runDate = dateNumber(today.year(), today.month(), today.day());
    }
    // The callback writes to err and changes status and progressShown without a lock, so its calls
    // must come one at a time.
    ReportAnalysis analysis = analyseReportInputs(
        dataFiles, options.analysis, reportOptions, currentDirectory(),
        [&](const ReportInput& last, std::size_t done, std::size_t all) {
            if (!last.hip) {
                if (progressShown) err << kEraseLine;
                err << program << ": " << last.fileName << ": " << last.refusal << '\n';
                status = 1;
            }
            if (progressToTerminal) {
                // The line starts with a carriage return and has no newline, so the next count
                // overwrites it; without the flush it could stay in the buffer.
                err << '\r' << program << ": " << done << " of " << all << " files analysed"
                    << std::flush;
                progressShown = true;
            }
        },
        stopped);
    if (progressShown) err << '\n';
    if (analysis.stopped) {
        // A report of part of the study could pass for the whole: none is written.
        err << program << ": stopped by " << signalName(options.stop->load()) << "; "
            << dataFiles.size() - analysis.inputs.size()
            << " data files not analysed, the study report was not written\n";
        // By shell custom an end by signal is 128 plus its number: SIGINT, 2, gives 130 and
        // SIGTERM, 15, gives 143.
        return 128 + options.stop->load();
    }

    reportOptions.stopped = stopped;  // the models' fits take long for a large study
    // The inputs are moved out here, so analysis.inputs must not be counted or read after this
    // line.
    const StudyReport report = buildStudyReport(std::move(analysis.inputs), reportOptions);
    ReportRendering rendering;
    rendering.analysis = options.analysis;
    rendering.decimalSeparator = options.decimalSeparator;
    rendering.today = isoDate(report.runDate);
    StudyReportTargets targets{options.pdf, std::nullopt, dataFiles};
    if (options.figuresDirectory) targets.figuresDirectory = *options.figuresDirectory;
    // A stop while the report is drawn or written leaves every file as it was.
    const StudyReportFiles written =
        stopped() ? StudyReportFiles{{}, true}
                  : writeStudyReport(report, rendering, targets, {{}, stopped},
                                     modelResultsPath(options));
    bool anyWritten = false;
    for (const ReportFileResult& file : written.files) {
        if (file.ok) {
            out << displayPath(file.path.string()) << '\n';
            anyWritten = true;
            continue;
        }
        // After a stop the unwritten files get no message of their own; the one stop message below
        // covers them.
        if (written.stopped) continue;
        // Flushing out first keeps paths and errors in order when both streams reach the same
        // terminal.
        out.flush();
        err << program << ": Cannot write " << displayPath(file.path.string()) << ": "
            << file.reason << '\n';
    }
    out.flush();
    if (written.stopped) {
        err << program << ": stopped by " << signalName(options.stop->load()) << "; "
            << (anyWritten ? "of the study report only the files listed were written"
                           : "the study report was not written")
            << '\n';
        return 128 + options.stop->load();
    }
    // The order ranks the outcomes: a stop has already returned, a data file in the way gives 2, a
    // failed write gives 1, and only then do refused inputs count through status.
    if (written.replacesDataFile()) return 2;
    if (!written.allWritten()) return 1;
    return status;
}

}  // namespace oskaplot
