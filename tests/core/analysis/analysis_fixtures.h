// Small evaluations filled in code for the analysis tests.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/analysis/analyse_series.h"
#include "core/analysis/evaluation.h"
#include "core/analysis/file_analysis.h"

namespace oskaplot::testing {

struct Radiograph {
    float time = 0;
    float yLine1 = 10, yLine2 = 20, yLine3 = 30;
    float xLine1 = 40, xLine2 = 50, xLine3 = 60;
};

// A file with the program's default settings and the given radiographs; every series has
// the raw values 0, 1, 2, ... unless the test sets others.
inline Evaluation evaluationWith(const std::vector<Radiograph>& radiographs) {
    Evaluation data;
    data.file.radiographCount = static_cast<int16_t>(radiographs.size());
    for (int i = 1; i <= static_cast<int>(radiographs.size()); ++i) {
        const Radiograph& r = radiographs[static_cast<std::size_t>(i - 1)];
        data.file.timeDays[i] = r.time;
        data.file.yLineDistances[0][i] = r.yLine1;
        data.file.yLineDistances[1][i] = r.yLine2;
        data.file.yLineDistances[2][i] = r.yLine3;
        data.file.xLineDistances[0][i] = r.xLine1;
        data.file.xLineDistances[1][i] = r.xLine2;
        data.file.xLineDistances[2][i] = r.xLine3;
        for (Parameter p : kAllParameters) data.file.series(p).raw[i] = static_cast<float>(i - 1);
    }
    return data;
}

// Radiographs with identical grid distances at the given times: every pair within the time
// limit is comparable.
inline Evaluation radiographsAtTimes(std::initializer_list<float> times) {
    std::vector<Radiograph> radiographs;
    for (float t : times) radiographs.push_back({.time = t});
    return evaluationWith(radiographs);
}

// The analysis of one series of the file by the given distances, under the settings.
inline SeriesAnalysis analysed(const Evaluation& data, const MeasuredSeries& series,
                               DistanceSet distances) {
    return analyseSeries(analysedRadiographs(data.file), {series.raw, series.missing},
                         analysisSettings(data.settings), distances);
}

// The comparable pairs of that analysis.
inline ComparablePairs pairsOf(const Evaluation& data, const MeasuredSeries& series,
                               DistanceSet distances) {
    return comparablePairs(analysedRadiographs(data.file), {series.raw, series.missing},
                           analysisSettings(data.settings), distances);
}

template <typename T>
std::vector<T> slots(const RadiographArray<T>& array, int n) {
    std::vector<T> values;
    for (int i = 1; i <= n; ++i) values.push_back(array[i]);
    return values;
}

}  // namespace oskaplot::testing
