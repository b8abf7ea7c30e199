// Writes a study report: the PDF and, when asked, every figure as an SVG file beside one
// another in a directory. Each file is rendered in memory and then replaces its target
// atomically; no target may be a data file of the run, something that is not a regular file, or
// the target of another output.
#pragma once

#include <filesystem>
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

struct StudyReportFiles {
    std::vector<ReportFileResult> files;  // the PDF, then the figures in their order
    // Stopped before every file was put in place: `files` is empty, or (for a stop in the
    // instant of the renames) tells which were.
    bool stopped = false;

    bool allWritten() const;
    bool replacesDataFile() const;
};

// Every file is drawn and written to its scratch file before any is put in place, so that a
// run stopped meanwhile (`stopped`, asked between the files, at every page and right before each
// rename) replaces nothing.
StudyReportFiles writeStudyReport(const StudyReport& report, const ReportRendering& rendering,
                                  const StudyReportTargets& targets, const StopCheck& stopped = {});

}  // namespace oskaplot
