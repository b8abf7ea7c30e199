/*
 * Writes the report's files in stages: targets are claimed, contents drawn in memory, bytes put in
 * scratch files, and only then is each target replaced. One list carries every file through, the
 * PDF first, then the figures in order and the model results last. A file that is refused or fails
 * keeps its reason and drops out of later stages while the others go on. A stop noticed before the
 * last stage returns an empty list marked as stopped.
 */
#include "report/study_report_files.h"

#include "core/output/figure_file.h"

#include <algorithm>
#include <system_error>

#include "core/data/text_encoding.h"
#include "core/output/atomic_file.h"
#include "core/output/output_place.h"
#include "core/report/model_results_csv.h"
#include "report/report_figures.h"
#include "report/report_pdf.h"

namespace oskaplot {

namespace fs = std::filesystem;

namespace {

// `staged` stays empty for a file that was refused or had nothing to write, and `result.ok` turns
// true only once the file is in place.
struct PlannedFile {
    ReportFileResult result;
    ReplaceTarget examined;
    bool allowed = false;
    std::optional<StagedFile> staged;
};

// All files of a run must be claimed through the same `places`, which is how two outputs with one
// target are noticed. The target found here is kept for the later replacement.
PlannedFile plan(OutputPlaces& places, const fs::path& path, const std::string& owner) {
    PlannedFile file;
    file.result.path = path;
    OutputVerdict verdict = places.claim(path, {owner, std::nullopt});
    file.allowed = verdict.allowed();
    if (!file.allowed) {
        file.result.reason = displayPath(verdict.reason);
        file.result.wouldReplaceDataFile = verdict.kind == OutputVerdict::Kind::DataFile;
    }
    file.examined = std::move(verdict.target);
    return file;
}

// The writer names the path in its message; the result keeps the path apart.
std::string reasonOf(const FileWriteResult& written, const fs::path& path) {
    // Searching backwards from position 0 tests only the start of the message: "Cannot write
    // a.pdf: disk full" becomes "disk full", and a message with another beginning is kept whole.
    const std::string prefix = "Cannot write " + path.string() + ": ";
    if (written.message.rfind(prefix, 0) == 0) return written.message.substr(prefix.size());
    return written.message;
}

void record(PlannedFile& file, const FileWriteResult& written) {
    file.result.ok = written.ok;
    if (!written.ok) file.result.reason = displayPath(reasonOf(written, file.result.path));
}

// The bytes go to the file's scratch file; a drawing is empty only when it failed or was stopped.
void stage(PlannedFile& file, const QByteArray& bytes) {
    // Returning here keeps the reason that plan gave for the refusal.
    if (!file.allowed) return;
    if (bytes.isEmpty()) {
        file.result.reason = "it cannot be drawn";
        return;
    }
    file.staged.emplace(file.result.path, file.examined,
                        std::string_view(bytes.constData(), bytes.size()));
    // Only a failure is recorded now; success has to wait for place, because the target is still
    // untouched.
    if (!file.staged->staged().ok) record(file, file.staged->staged());
}

void place(PlannedFile& file, const StopCheck& stopped) {
    if (file.staged && file.staged->staged().ok) record(file, file.staged->place(stopped));
}

StudyReportFiles stoppedFiles() {
    StudyReportFiles files;
    files.stopped = true;
    return files;
}

}  // namespace

// An empty list gives true, and a stopped run can return one, so read `stopped` as well.
bool StudyReportFiles::allWritten() const {
    return std::all_of(files.begin(), files.end(), [](const auto& file) { return file.ok; });
}

bool StudyReportFiles::replacesDataFile() const {
    return std::any_of(files.begin(), files.end(),
                       [](const auto& file) { return file.wouldReplaceDataFile; });
}

StudyReportFiles writeStudyReport(const StudyReport& report, const ReportRendering& rendering,
                                  const StudyReportTargets& targets,
                                  const ReportWriteControl& control,
                                  const std::optional<fs::path>& modelResults) {
    // A report run killed between naming and renaming a file left it here; the program's
    // window may write many reports, so each one looks again.
    removeAbandonedScratchFiles(targets.pdf.parent_path());
    if (targets.figuresDirectory) removeAbandonedScratchFiles(*targets.figuresDirectory);
    OutputPlaces places(targets.dataFiles);
    std::vector<PlannedFile> planned;
    planned.push_back(plan(places, targets.pdf, "the study report"));

    const std::vector<ReportFigure> figures = reportFigures(report, rendering);
    if (targets.figuresDirectory) {
        // A problem with the directory is reported on each figure, without claiming any path, and
        // leaves the PDF to be written as usual.
        const std::optional<std::string> problem =
            figuresDirectoryProblem(*targets.figuresDirectory);
        const std::string stem = targets.pdf.stem().string();
        for (const ReportFigure& figure : figures) {
            const fs::path path = *targets.figuresDirectory / figureFileName(stem, figure);
            if (problem) {
                planned.push_back({{path, false, *problem, false}, {}, false, std::nullopt});
                continue;
            }
            planned.push_back(plan(places, path, "figure " + std::to_string(figure.number)));
        }
    }

    // Held apart until the drawing is over, because the indices and part counts below expect only
    // the PDF and the figures in `planned`.
    std::optional<PlannedFile> results;
    if (modelResults) results = plan(places, *modelResults, "the model results");

    const auto stopped = [&control] { return stopRequested(control.stopped); };
    const std::size_t svgParts = planned.size() - 1;
    std::size_t pdfParts = 0;
    // The PDF tells its number of parts only while it is drawn, so it is noted here for the
    // figures' progress. With 10 PDF parts and 4 figures, the third PDF part reports 3 of 14 and
    // the second figure 12 of 14.
    const ReportStep step = [&](std::size_t done, std::size_t all) {
        pdfParts = all;
        if (control.progress) control.progress(done, all + svgParts);
        return !stopped();
    };
    std::vector<std::optional<QByteArray>> drawn(planned.size());
    if (planned.front().allowed) drawn.front() = studyReportPdf(report, rendering, step);
    // planned[0] is the PDF, so planned[f] belongs to figures[f - 1]. Refused figures are skipped
    // but still counted, which lets the progress reach its total.
    for (std::size_t f = 1; f < planned.size() && !stopped(); ++f) {
        if (planned[f].allowed) drawn[f] = figureSvg(report, figures[f - 1], rendering);
        if (control.progress) control.progress(pdfParts + f, pdfParts + svgParts);
    }
    // Leaving before anything is staged means that a stop during the drawing creates no scratch
    // files.
    if (stopped()) return stoppedFiles();
    for (std::size_t f = 0; f < planned.size(); ++f)
        stage(planned[f], drawn[f].value_or(QByteArray()));
    if (results) {
        const std::string text = modelResultsText(report);
        stage(*results, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
        planned.push_back(std::move(*results));
    }
    if (stopped()) return stoppedFiles();
    // Put in place in the files' order; a stop in the instant this takes leaves the rest as they
    // were.
    StudyReportFiles files;
    for (PlannedFile& file : planned) {
        place(file, control.stopped);
        // A stop during the replacements shows only in the file's reason, so that text must reach
        // this comparison unchanged. Files already in place stay and are listed as ok.
        files.stopped = files.stopped || file.result.reason == kStoppedReason;
        files.files.push_back(std::move(file.result));
    }
    return files;
}

}  // namespace oskaplot
