// The comparability analysis of a whole loaded file with given settings: every parameter
// analysed by its own grid distances.
#pragma once

#include "core/analysis/analyse_series.h"
#include "core/data/loaded_file.h"
#include "core/data/settings.h"

namespace oskaplot {

struct FileAnalysis {
    SeriesAnalysis headX, cupX, wearX, headY, cupY, wearY, inclination, anteversion;

    const SeriesAnalysis& series(Parameter p) const;
    SeriesAnalysis& series(Parameter p);
};

// The analysis inputs taken from the loaded file and the settings.
AnalysedRadiographs analysedRadiographs(const LoadedFile& file);
AnalysisSettings analysisSettings(const Settings& settings);

// The distances that judge a parameter: the y-lines for the X parameters, the x-lines for the Y
// parameters, all six for the angles.
DistanceSet distanceSetOf(Parameter p);

// One parameter of the file by its own distances.
SeriesAnalysis analyseParameter(const LoadedFile& file, const Settings& settings, Parameter p);

// All eight parameters.
FileAnalysis analyseFile(const LoadedFile& file, const Settings& settings);

}  // namespace oskaplot
