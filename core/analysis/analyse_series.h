// The comparability analysis of one parameter series: which radiographs have a comparable
// partner, where the diagram is disconnected, the overlap counts, the analysed values and the
// segment each radiograph belongs to. A function of its inputs: it reads nothing else and keeps
// nothing between runs.
#pragma once

#include <array>
#include <cstdint>

#include "core/data/radiograph_arrays.h"

namespace oskaplot {

// What the analysis reads of the loaded radiographs: their times and the six grid distances of
// radiographs 1..count. The arrays belong to the caller and must outlive the analysis.
struct AnalysedRadiographs {
    int count = 0;  // a count outside 0..31 is clamped, it never reaches beyond the arrays
    const RadiographArray<float>& timeDays;
    const std::array<RadiographArray<float>, 3>& xLineDistances;
    const std::array<RadiographArray<float>, 3>& yLineDistances;
};

// The one parameter being analysed, as read from the data file.
struct MeasuredParameter {
    const RadiographArray<float>& raw;
    const RadiographArray<int16_t>& missing;  // 1 where the data file marks the value missing
};

struct AnalysisSettings {
    float compLimit = 0;  // the grid distances of a pair differ by less than this (mm)
    float timeLimitDays = 0;
    bool dualComp = false;  // judge every parameter by all six distances
};

// The grid distances that decide whether two radiographs are comparable: X parameters are
// judged by the y-parallel lines, Y parameters by the x-parallel lines, the cup angles by all
// six. Dual comp judges every parameter by all six.
enum class DistanceSet { XLines, YLines, AllSix };

// The comparable pairs (i, j): the pair marks of the whole matrix (symmetric, every radiograph
// paired with itself), and for i < j the weight and the weighted rate of change.
struct ComparablePairs {
    RadiographMatrix<int16_t> paired;
    RadiographMatrix<int16_t> weight;
    RadiographMatrix<float> weightedRate;
};

// Per step i -> i + 1, over the comparable pairs (a, b) with a <= i < b: how many there are and
// the sums of their weighted rates and of their weights.
struct SpanningSums {
    RadiographArray<int16_t> pairCount;
    RadiographArray<float> rateSum;
    RadiographArray<float> weightSum;
};

struct SeriesAnalysis {
    RadiographArray<int16_t> excluded;       // 1 where the radiograph has no comparable partner
    RadiographArray<int16_t> disconnected;   // 1 where the diagram has no line from i to i + 1
    RadiographArray<float> value;            // analysed value
    RadiographArray<int16_t> spanningPairs;  // comparable pairs spanning the step i -> i + 1
    RadiographArray<int16_t> segmentStart;   // first radiograph of i's diagram segment
    int16_t withoutPartnerCount = 0;         // how many radiographs are excluded
};

// A pair that passes every test but whose two times are equal has no rate; it is treated as
// not comparable.
ComparablePairs comparablePairs(const AnalysedRadiographs& radiographs,
                                const MeasuredParameter& parameter,
                                const AnalysisSettings& settings, DistanceSet distances);

// The spanning sums of the first `count` radiographs (clamped like the analysis's count).
SpanningSums spanningSums(const ComparablePairs& pairs, int count);

// The whole analysis; every slot beyond the count is 0.
SeriesAnalysis analyseSeries(const AnalysedRadiographs& radiographs,
                             const MeasuredParameter& parameter, const AnalysisSettings& settings,
                             DistanceSet distances);

}  // namespace oskaplot
