// Writes a study report: the PDF and, when asked, every figure as an SVG file beside one
// another in a directory. Each file is rendered in memory and then replaces its target
// atomically; no target may be a data file of the run, something that is not a regular file, or
// the target of another output.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/jobs/stop_check.h"
#include "core/report/report_texts.h"
#include "core/report/study_report.h"

namespace oskaplot {

struct StudyReportTargets {
    std::filesystem::path pdf;
    // The SVG files go here, named by figureFileName after the PDF's stem; it is made when
    // missing.
    std::optional<std::filesystem::path> figuresDirectory;
    std::vector<std::string> dataFiles;  // of the run
};

struct ReportFileResult {
    std::filesystem::path path;
    bool ok = false;
    std::string reason;                 // why it was not written, without the path
    bool wouldReplaceDataFile = false;  // refused as a data file or a name like one
};

// How a caller follows a long writing and stops it: `progress(done, all)` after each part drawn
// (a table, a figure, an SVG file), on the writing thread; `stopped` asked between parts and
// before each file is written.
struct ReportWriteControl {
    std::function<void(std::size_t done, std::size_t all)> progress;
    StopCheck stopped;
};

struct StudyReportFiles {
    std::vector<ReportFileResult> files;  // the PDF, the figures in their order, the model results
    // Stopped before every file was put in place: `files` is empty, or (for a stop in the
    // instant of the renames) tells which were.
    bool stopped = false;

    bool allWritten() const;
    bool replacesDataFile() const;
};

// Every file is drawn in memory, then written to its scratch file, before any is put in place,
// so that a run stopped meanwhile (asked between the parts, at every page and right before each
// rename) replaces nothing.
// With `modelResults`, the mixed models' estimates (modelResultsText) are written there too,
// last, by the same rules.
StudyReportFiles writeStudyReport(
    const StudyReport& report, const ReportRendering& rendering, const StudyReportTargets& targets,
    const ReportWriteControl& control = {},
    const std::optional<std::filesystem::path>& modelResults = std::nullopt);

}  // namespace oskaplot
