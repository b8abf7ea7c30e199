/*
 * Runs the series analysis on each parameter of a loaded file: the file and settings are turned
 * into the analysis inputs, the parameter picks its grid distances, and the result lands in the
 * member for that parameter.
 */
#include "core/analysis/file_analysis.h"

namespace oskaplot {

SeriesAnalysis& FileAnalysis::series(Parameter p) {
    return parameterMember(*this, p);
}

const SeriesAnalysis& FileAnalysis::series(Parameter p) const {
    return parameterMember(*this, p);
}

// The result refers to the file's arrays, so the file must outlive it; a temporary file would
// leave it dangling.
AnalysedRadiographs analysedRadiographs(const LoadedFile& file) {
    return {file.radiographCount, file.timeDays, file.xLineDistances, file.yLineDistances};
}

AnalysisSettings analysisSettings(const Settings& settings) {
    return {static_cast<float>(settings.compLimitMm), settings.timeLimitDays, settings.dualComp};
}

DistanceSet distanceSetOf(Parameter p) {
    switch (p) {
        case Parameter::HeadX:
        case Parameter::CupX:
        case Parameter::WearX:
            return DistanceSet::YLines;
        case Parameter::HeadY:
        case Parameter::CupY:
        case Parameter::WearY:
            return DistanceSet::XLines;
        case Parameter::Inclination:
        case Parameter::Anteversion:
            // The angles leave the switch for the return below, which also covers a value outside
            // the enumeration.
            break;
    }
    return DistanceSet::AllSix;
}

SeriesAnalysis analyseParameter(const LoadedFile& file, const Settings& settings, Parameter p) {
    const MeasuredSeries& series = file.series(p);
    return analyseSeries(analysedRadiographs(file), {series.raw, series.missing},
                         analysisSettings(settings), distanceSetOf(p));
}

FileAnalysis analyseFile(const LoadedFile& file, const Settings& settings) {
    FileAnalysis analysis;
    for (Parameter p : kAllParameters) analysis.series(p) = analyseParameter(file, settings, p);
    return analysis;
}

}  // namespace oskaplot
