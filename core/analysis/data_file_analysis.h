// One data file loaded into a data set of its own with given settings, as the batch runs (table
// files, figures, summary, report) take each file: the settings in force as if changed in the
// main window after the load, before a view's button.
#pragma once

#include <optional>
#include <string>

#include "core/data/measurement_set.h"
#include "core/data/settings.h"

namespace oskaplot {

// The loaded set, or why the file was refused (the reason without the file's name in front).
struct AnalysedFile {
    MeasurementSet set;
    std::optional<std::string> refusal;
};

// Loaded only, before any view's analysis.
AnalysedFile loadedDataFile(const std::string& dataFile, const Settings& settings);

// Loaded and analysed as "SHOW TABLE" analyses it.
AnalysedFile analyseDataFile(const std::string& dataFile, const Settings& settings);

}  // namespace oskaplot
