/*
 * Prepares the measurement set for a view: the inputs are taken from the set and analysed, and the
 * results are written back into its series, along with the plot ranges where the view needs them.
 * Each prepare function runs its analysis afresh, so changed settings take effect at the next
 * call. The set is both input and store, but analysing a parameter reads only measured data and
 * settings, so the order of the parameters does not matter.
 */
#include "core/analysis/view_preparation.h"

#include <algorithm>

namespace oskaplot {

namespace {

// The HeadX and HeadY counts are kept for the comparability view and the summary.
void analyseAndStore(MeasurementSet& set, Parameter p) {
    const SeriesAnalysis analysis = analyseParameter(set, p);
    storeAnalysis(set.series(p), analysis);
    if (p == Parameter::HeadX) set.headXWithoutPartnerCount = analysis.withoutPartnerCount;
    if (p == Parameter::HeadY) set.headYWithoutPartnerCount = analysis.withoutPartnerCount;
}

}  // namespace

AnalysedRadiographs analysedRadiographs(const MeasurementSet& set) {
    // These are references into the set, which must outlive the result.
    return {set.radiographCount, set.timeDays, set.xLineDistances, set.yLineDistances};
}

AnalysisSettings analysisSettings(const MeasurementSet& set) {
    const Settings& settings = set.settings;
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
            break;
    }
    return DistanceSet::AllSix;
}

SeriesAnalysis analyseParameter(const MeasurementSet& set, Parameter p) {
    const ParameterSeries& series = set.series(p);
    return analyseSeries(analysedRadiographs(set), {series.raw, series.missing},
                         analysisSettings(set), distanceSetOf(p));
}

void storeAnalysis(ParameterSeries& series, const SeriesAnalysis& analysis) {
    series.excluded = analysis.excluded;
    series.disconnected = analysis.disconnected;
    series.value = analysis.value;
    series.spanningPairs = analysis.spanningPairs;
    series.segmentStart = analysis.segmentStart;
}

void runStandardAnalysis(MeasurementSet& set) {
    for (Parameter p : kAllParameters) analyseAndStore(set, p);
}

void prepareGraphicsView(MeasurementSet& set) {
    runStandardAnalysis(set);
    // This has to follow the analysis, which would fill the counts again. The head series and the
    // inclination keep theirs.
    set.anteversion.spanningPairs.clear();
    set.wearY.spanningPairs.clear();
    set.wearX.spanningPairs.clear();
    set.cupY.spanningPairs.clear();
    set.cupX.spanningPairs.clear();
    // Without radiographs the range collapses onto the first slot instead of reading slot 0.
    const int last = std::max<int>(set.radiographCount, 1);
    // An inverse scale of 2 gives a value range of -10 to 10.
    const float inverseScale = set.settings.inverseScale;
    set.graphRanges = {set.timeDays[1], set.timeDays[last], -5.0f * inverseScale,
                       5.0f * inverseScale};
}

void preparePathView(MeasurementSet& set) {
    const Settings& s = set.settings;
    // With an origin of 1 and an inverse scale of 2 the x range is -4 x 2 = -8 to 2 x 2 = 4.
    set.pathRanges = {
        (-3.0f - s.newOriginX) * s.inverseScale, (3.0f - s.newOriginX) * s.inverseScale,
        (-3.0f - s.newOriginY) * s.inverseScale, (3.0f - s.newOriginY) * s.inverseScale};
    runStandardAnalysis(set);
}

void prepareTableView(MeasurementSet& set) {
    runStandardAnalysis(set);
}

// The other six series keep whatever an earlier analysis stored.
void prepareComparabilityView(MeasurementSet& set) {
    analyseAndStore(set, Parameter::HeadX);
    analyseAndStore(set, Parameter::HeadY);
}

}  // namespace oskaplot
