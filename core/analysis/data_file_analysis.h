// One data file loaded and evaluated with given settings, as the batch runs (table files,
// figures, summary, report) take each file: the settings in force as if changed in the main
// window after the load, before a view's button.
#pragma once

#include <optional>
#include <string>

#include "core/analysis/evaluation.h"
#include "core/data/settings.h"

namespace oskaplot {

// The evaluated file, or why the file was refused (the reason without the file's name in
// front); the evaluation of a refused file is empty.
struct AnalysedFile {
    Evaluation data;
    std::optional<std::string> refusal;
};

AnalysedFile analyseDataFile(const std::string& dataFile, const Settings& settings);

}  // namespace oskaplot
