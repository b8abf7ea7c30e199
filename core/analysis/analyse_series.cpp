#include "core/analysis/analyse_series.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/data/numbers.h"

namespace oskaplot {

namespace {

using DistanceSet = std::vector<const RadiographArray<float>*>;

// Slots beyond 31 do not exist; a count outside 0..31 never reaches the arrays.
int analysedCount(const MeasurementSet& set) {
    return std::clamp<int>(set.radiographCount, 0, kSlotCount);
}

void clearOutputs(MeasurementSet& set, ParameterSeries& series) {
    series.aux.clear();
    set.compWorkWeight.clear();
    set.compWorkB.clear();
    set.compWorkA.clear();
    set.compWorkE.clear();
    set.compWorkRate.clear();
    set.compWorkD.clear();
    set.compWorkPair.clear();
    series.value.clear();
    series.breakFlag.clear();
    series.excluded.clear();
}

// X parameters are judged by the y-parallel lines, Y parameters by the x-parallel lines, the
// cup angles (and every parameter under dual comp) by all six. Any other axis value gets the
// strictest set, all six.
DistanceSet chosenDistances(const MeasurementSet& set) {
    const bool dual = set.dualCompSwitch == "ON";
    if (!dual && set.compAxis == 1) return {&set.xLineDist1, &set.xLineDist2, &set.xLineDist3};
    if (!dual && set.compAxis == 2) return {&set.yLineDist1, &set.yLineDist2, &set.yLineDist3};
    return {&set.xLineDist1, &set.xLineDist2, &set.xLineDist3,
            &set.yLineDist1, &set.yLineDist2, &set.yLineDist3};
}

float largestDifference(const DistanceSet& distances, int i, int j) {
    float maxDiff = 0.0f;
    for (const RadiographArray<float>* d : distances) {
        const float diff = toSingle(std::fabs(static_cast<double>((*d)[i]) - (*d)[j]));
        maxDiff = std::max(maxDiff, diff);
    }
    return maxDiff;
}

void testPair(MeasurementSet& set, const ParameterSeries& series, const DistanceSet& distances,
              int i, int j) {
    if (series.fileGap[i] == 1 || series.fileGap[j] == 1) return;
    const float dt = toSingle(static_cast<double>(set.timeDays[j]) - set.timeDays[i]);
    if (!(dt <= set.timeLimitDays)) return;
    const float maxDiff = largestDifference(distances, i, j);
    if (!(maxDiff < set.compLimitChoice)) return;
    if (dt == 0.0f) return;  // equal times: no rate
    const int16_t weight = roundToInt16(static_cast<double>(set.compLimitChoice) - maxDiff + 1.0);
    set.compWorkWeight(i, j) = weight;
    set.compWorkPair(i, j) = 1;
    const double rise = static_cast<double>(series.raw[j]) - series.raw[i];
    const double span = static_cast<double>(set.timeDays[j]) - set.timeDays[i];
    set.compWorkRate(i, j) = toSingle(rise * weight / span);
}

void completePairMatrix(MeasurementSet& set, int n) {
    for (int i = 1; i <= n; ++i) set.compWorkPair(i, i) = 1;
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j <= i - 1; ++j) set.compWorkPair(i, j) = set.compWorkPair(j, i);
}

int16_t markExcluded(MeasurementSet& set, ParameterSeries& series, int n) {
    int16_t count = 0;
    for (int i = 1; i <= n; ++i) {
        set.compWorkA[i] = static_cast<int16_t>(n);
        for (int j = 1; j <= n; ++j)
            if (j < set.compWorkA[i] && set.compWorkPair(i, j) == 1)
                set.compWorkA[i] = static_cast<int16_t>(j);
        set.compWorkB[i] = 1;
        for (int j = n; j >= 1; --j)
            if (j > set.compWorkB[i] && set.compWorkPair(i, j) == 1)
                set.compWorkB[i] = static_cast<int16_t>(j);
        if (set.compWorkA[i] == set.compWorkB[i]) series.excluded[i] = 1;
        count = static_cast<int16_t>(count + series.excluded[i]);
    }
    return count;
}

// Adds the pair (a, b), which spans step i, to the step's overlap count and rate sums.
void addSpanningPair(MeasurementSet& set, ParameterSeries& series, int i, int a, int b) {
    series.aux[i] = static_cast<int16_t>(series.aux[i] + set.compWorkPair(a, b));
    set.compWorkE[i] = set.compWorkE[i] + set.compWorkRate(a, b);
    set.compWorkD[i] = set.compWorkD[i] + static_cast<float>(set.compWorkWeight(a, b));
}

// The pairs (a, b) with a <= i < b: first those starting at i, then those starting before it.
void sumSpanningPairs(MeasurementSet& set, ParameterSeries& series, int n) {
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) addSpanningPair(set, series, i, i, j);
        for (int k = 1; k <= i - 1; ++k)
            for (int l = i + 1; l <= n; ++l) addSpanningPair(set, series, i, k, l);
        if (series.aux[i] == 0) series.breakFlag[i] = 1;
    }
}

void integrateValues(const MeasurementSet& set, ParameterSeries& series, int n) {
    if (n < 1) return;
    series.value[1] = series.raw[1];
    for (int i = 2; i <= n; ++i) {
        if (series.breakFlag[i - 1] == 1) {
            series.value[i] = series.value[i - 1];
            continue;
        }
        // Evaluated left to right as written: step x rate sum, then / weight sum.
        const double step = static_cast<double>(set.timeDays[i]) - set.timeDays[i - 1];
        series.value[i] =
            toSingle(step * set.compWorkE[i - 1] / set.compWorkD[i - 1] + series.value[i - 1]);
    }
}

}  // namespace

int16_t analyseSeries(MeasurementSet& set, ParameterSeries& series) {
    const int n = analysedCount(set);
    clearOutputs(set, series);
    const DistanceSet distances = chosenDistances(set);
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j) testPair(set, series, distances, i, j);
    completePairMatrix(set, n);
    const int16_t count = markExcluded(set, series, n);
    sumSpanningPairs(set, series, n);
    integrateValues(set, series, n);
    return count;
}

}  // namespace oskaplot
