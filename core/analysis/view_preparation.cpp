#include "core/analysis/view_preparation.h"

#include <algorithm>

#include "core/analysis/analyse_series.h"

namespace oskaplot {

namespace {

void runWithAxis(MeasurementSet& set, ParameterSeries& series, int16_t axis, int16_t& count) {
    set.compAxis = axis;
    count = analyseSeries(set, series);
}

void runWithAxis(MeasurementSet& set, ParameterSeries& series, int16_t axis) {
    int16_t discarded = 0;
    runWithAxis(set, series, axis, discarded);
}

}  // namespace

void runStandardAnalysis(MeasurementSet& set) {
    runWithAxis(set, set.headX, 2, set.headXComparableCount);
    runWithAxis(set, set.cupX, 2);
    runWithAxis(set, set.wearX, 2);
    runWithAxis(set, set.headY, 1, set.headYComparableCount);
    runWithAxis(set, set.cupY, 1);
    runWithAxis(set, set.wearY, 1);
    runWithAxis(set, set.inclination, 3);
    runWithAxis(set, set.anteversion, 3);
}

void prepareGraphicsView(MeasurementSet& set) {
    runStandardAnalysis(set);
    set.anteversion.aux.clear();
    set.wearY.aux.clear();
    set.wearX.aux.clear();
    set.cupY.aux.clear();
    set.cupX.aux.clear();
    // Without radiographs the range collapses onto the first slot instead of reading slot 0.
    const int last = std::clamp<int>(set.radiographCount, 1, kSlotCount);
    set.plotTimeMin = set.timeDays[1];
    set.plotTimeMax = set.timeDays[last];
    set.plotValueMin = -5.0f * set.inverseScale;
    set.plotValueMax = 5.0f * set.inverseScale;
}

void prepareKineplotView(MeasurementSet& set) {
    set.plotTimeMin = (-3.0f - set.newOriginX) * set.inverseScale;
    set.plotTimeMax = (3.0f - set.newOriginX) * set.inverseScale;
    set.plotValueMin = (-3.0f - set.newOriginY) * set.inverseScale;
    set.plotValueMax = (3.0f - set.newOriginY) * set.inverseScale;
    runStandardAnalysis(set);
}

void prepareTableView(MeasurementSet& set) {
    runStandardAnalysis(set);
}

void prepareComparabilityView(MeasurementSet& set) {
    set.headXComparableCount = 0;
    set.headYComparableCount = 0;
    runWithAxis(set, set.headX, 2, set.headXComparableCount);
    runWithAxis(set, set.headY, 1, set.headYComparableCount);
}

}  // namespace oskaplot
