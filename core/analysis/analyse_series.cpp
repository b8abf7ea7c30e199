/*
 * Turns the raw measurements of one parameter into a continuous curve by pairing radiographs that
 * lie close enough in grid distances and time, and averaging the rates of change of those pairs.
 * comparablePairs builds the pair matrix, spanningSums adds up the pairs reaching across each step
 * between neighbours, and analyseSeries runs both and derives flags, values and segments from
 * them. Slots are counted from 1, and slot i of a per-step array stands for the step from i to i +
 * 1.
 */
#include "core/analysis/analyse_series.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/analysis/segment_references.h"
#include "core/data/numbers.h"

namespace oskaplot {

namespace {

using ComparedDistances = std::vector<const RadiographArray<float>*>;

// Slots beyond 31 do not exist; a count outside 0..31 never reaches the arrays.
int analysedCount(int count) {
    return std::clamp<int>(count, 0, kSlotCount);
}

// The result points into the caller's arrays and copies none of them, so it must not outlive them.
// Dual comp overrides the requested set.
ComparedDistances comparedDistances(const AnalysedRadiographs& radiographs,
                                    const AnalysisSettings& settings, DistanceSet distances) {
    const auto& x = radiographs.xLineDistances;
    const auto& y = radiographs.yLineDistances;
    ComparedDistances compared;
    const auto add = [&compared](const std::array<RadiographArray<float>, 3>& lines) {
        for (const RadiographArray<float>& distance : lines) compared.push_back(&distance);
    };
    const bool allSix = settings.dualComp || distances == DistanceSet::AllSix;
    if (allSix || distances == DistanceSet::XLines) add(x);
    if (allSix || distances == DistanceSet::YLines) add(y);
    return compared;
}

float largestDifference(const ComparedDistances& distances, int i, int j) {
    float maxDiff = 0.0f;
    for (const RadiographArray<float>* d : distances) {
        const float diff = toSingle(std::fabs(static_cast<double>((*d)[i]) - (*d)[j]));
        maxDiff = std::max(maxDiff, diff);
    }
    return maxDiff;
}

// A pair that fails a test keeps mark, weight and rate at 0, which lets addSpanningPair add it
// without asking.
void testPair(ComparablePairs& pairs, const AnalysedRadiographs& radiographs,
              const MeasuredParameter& parameter, const AnalysisSettings& settings,
              const ComparedDistances& distances, int i, int j) {
    if (parameter.missing[i] == 1 || parameter.missing[j] == 1) return;
    const RadiographArray<float>& time = radiographs.timeDays;
    const float dt = toSingle(static_cast<double>(time[j]) - time[i]);
    // Written as a negation so that a NaN difference is refused too; a difference equal to the
    // limit passes.
    if (!(dt <= settings.timeLimitDays)) return;
    const float maxDiff = largestDifference(distances, i, j);
    if (!(maxDiff < settings.compLimit)) return;
    if (dt == 0.0f) return;  // equal times: no rate
    // The closer the match, the heavier the pair: with a limit of 3 and a largest difference of
    // 0.6, 3.4 rounds to 3. The strict test above keeps the unrounded weight over 1.
    const int16_t weight = roundToInt16(static_cast<double>(settings.compLimit) - maxDiff + 1.0);
    pairs.weight(i, j) = weight;
    pairs.paired(i, j) = 1;
    const double rise = static_cast<double>(parameter.raw[j]) - parameter.raw[i];
    const double span = static_cast<double>(time[j]) - time[i];
    // Times 0 and 10, raw values 1.0 and 1.6 and weight 3 give 0.6 x 3 / 10 = 0.18.
    pairs.weightedRate(i, j) = toSingle(rise * weight / span);
}

// markExcluded looks for partners along whole rows, so the lower half must mirror the upper:
// otherwise radiograph 3, paired only with 1, would look alone.
void completePairMatrix(ComparablePairs& pairs, int n) {
    for (int i = 1; i <= n; ++i) pairs.paired(i, i) = 1;
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j <= i - 1; ++j) pairs.paired(i, j) = pairs.paired(j, i);
}

// A radiograph is excluded when its first and its last partner are the same, itself.
int16_t markExcluded(const ComparablePairs& pairs, SeriesAnalysis& result, int n) {
    int16_t count = 0;
    for (int i = 1; i <= n; ++i) {
        // This search starts from n and the one below from 1, so a radiograph at either end that
        // has only itself still gets equal results. With n = 4, radiograph 2 alone gives 2 and 2;
        // paired with 4 it gives 2 and 4.
        int16_t firstPartner = static_cast<int16_t>(n);
        for (int j = 1; j <= n; ++j)
            if (j < firstPartner && pairs.paired(i, j) == 1) firstPartner = static_cast<int16_t>(j);
        int16_t lastPartner = 1;
        for (int j = n; j >= 1; --j)
            if (j > lastPartner && pairs.paired(i, j) == 1) lastPartner = static_cast<int16_t>(j);
        if (firstPartner == lastPartner) result.excluded[i] = 1;
        count = static_cast<int16_t>(count + result.excluded[i]);
    }
    return count;
}

// Adds the pair (a, b), which spans step i, to the step's overlap count and rate sums.
void addSpanningPair(SpanningSums& sums, const ComparablePairs& pairs, int i, int a, int b) {
    sums.pairCount[i] = static_cast<int16_t>(sums.pairCount[i] + pairs.paired(a, b));
    sums.rateSum[i] = sums.rateSum[i] + pairs.weightedRate(a, b);
    sums.weightSum[i] = sums.weightSum[i] + static_cast<float>(pairs.weight(a, b));
}

// No pair can reach beyond the last radiograph, so slot n is always marked.
void markDisconnections(const SpanningSums& sums, SeriesAnalysis& result, int n) {
    for (int i = 1; i <= n; ++i)
        if (sums.pairCount[i] == 0) result.disconnected[i] = 1;
}

void integrateValues(const AnalysedRadiographs& radiographs, const MeasuredParameter& parameter,
                     const SpanningSums& sums, SeriesAnalysis& result, int n) {
    if (n < 1) return;
    const RadiographArray<float>& time = radiographs.timeDays;
    result.value[1] = parameter.raw[1];
    for (int i = 2; i <= n; ++i) {
        // Without a spanning pair the weight sum is 0; carrying the value over avoids dividing by
        // it and keeps the curve flat.
        if (result.disconnected[i - 1] == 1) {
            result.value[i] = result.value[i - 1];
            continue;
        }
        // Evaluated left to right as written: step x rate sum, then / weight sum.
        const double step = static_cast<double>(time[i]) - time[i - 1];
        // A lone pair gives back its own rise: 10 x 0.18 / 3 = 0.6.
        result.value[i] =
            toSingle(step * sums.rateSum[i - 1] / sums.weightSum[i - 1] + result.value[i - 1]);
    }
}

}  // namespace

ComparablePairs comparablePairs(const AnalysedRadiographs& radiographs,
                                const MeasuredParameter& parameter,
                                const AnalysisSettings& settings, DistanceSet distances) {
    const int n = analysedCount(radiographs.count);
    ComparablePairs pairs;
    const ComparedDistances compared = comparedDistances(radiographs, settings, distances);
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j)
            testPair(pairs, radiographs, parameter, settings, compared, i, j);
    completePairMatrix(pairs, n);
    return pairs;
}

// The pairs (a, b) with a <= i < b: first those starting at i, then those starting before it.
SpanningSums spanningSums(const ComparablePairs& pairs, int count) {
    const int n = analysedCount(count);
    SpanningSums sums;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) addSpanningPair(sums, pairs, i, i, j);
        for (int k = 1; k <= i - 1; ++k)
            for (int l = i + 1; l <= n; ++l) addSpanningPair(sums, pairs, i, k, l);
    }
    return sums;
}

SeriesAnalysis analyseSeries(const AnalysedRadiographs& radiographs,
                             const MeasuredParameter& parameter, const AnalysisSettings& settings,
                             DistanceSet distances) {
    const int n = analysedCount(radiographs.count);
    SeriesAnalysis result;
    const ComparablePairs pairs = comparablePairs(radiographs, parameter, settings, distances);
    result.withoutPartnerCount = markExcluded(pairs, result, n);
    const SpanningSums sums = spanningSums(pairs, n);
    result.spanningPairs = sums.pairCount;
    // The flags must be set before the two calls below, which both read them.
    markDisconnections(sums, result, n);
    integrateValues(radiographs, parameter, sums, result, n);
    result.segmentStart = segmentReferences(result.disconnected, n);
    return result;
}

}  // namespace oskaplot
