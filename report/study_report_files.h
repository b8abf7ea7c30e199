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
    std::function<bool()> stopped;
};

struct StudyReportFiles {
    std::vector<ReportFileResult> files;  // the PDF, then the figures in their order
    bool stopped = false;                 // then no file was written

    bool allWritten() const;
    bool replacesDataFile() const;
};

// Draws every file in memory first and writes them only once all are drawn, so that a stop
// leaves every target as it was.
StudyReportFiles writeStudyReport(const StudyReport& report, const ReportRendering& rendering,
                                  const StudyReportTargets& targets,
                                  const ReportWriteControl& control = {});

}  // namespace oskaplot
