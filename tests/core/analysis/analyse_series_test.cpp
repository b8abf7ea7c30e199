/*
 * Checks how the radiographs of one series are paired, weighted and turned into values, from a
 * case worked by hand to limits, gaps and equal times. The tests fill an Evaluation through the
 * fixtures, adjust raw values, missing marks or settings, then ask pairsOf for the pair matrix,
 * spanningSums for the sums over it, or analysed for the whole result. Slots count from 1. In the
 * step arrays slot i stands for the step from radiograph i to i + 1, so the last radiograph has no
 * spanning pairs and is marked disconnected.
 */
#include "core/analysis/analyse_series.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/core/analysis/analysis_fixtures.h"

namespace oskaplot {
namespace {

using testing::analysed;
using ::testing::ElementsAre;
using testing::evaluationWith;
using ::testing::FloatNear;
using testing::pairsOf;
using testing::Radiograph;
using testing::radiographsAtTimes;
using testing::slots;

// Three radiographs 100 days apart whose y-line distances drift apart.
Evaluation workedExample() {
    Evaluation data =
        evaluationWith({{.time = 0, .yLine1 = 10.0f, .yLine2 = 20.0f, .yLine3 = 30.0f},
                        {.time = 100, .yLine1 = 10.4f, .yLine2 = 20.2f, .yLine3 = 30.1f},
                        {.time = 200, .yLine1 = 11.5f, .yLine2 = 21.0f, .yLine3 = 31.0f}});
    // These replace the fixture's 0, 1, 2, so the raw values rise by 0.5 from 1 to 2, by 1.3 from
    // 2 to 3 and by 1.8 overall.
    data.file.headX.raw[1] = 0.0f;
    data.file.headX.raw[2] = 0.5f;
    data.file.headX.raw[3] = 1.8f;
    return data;
}

TEST(AnalyseSeriesWorkedExample, PairsWeightsAndRates) {
    const Evaluation data = workedExample();
    const ComparablePairs pairs = pairsOf(data, data.file.headX, DistanceSet::YLines);
    // The expected weights are 4 less the largest difference, rounded: 3.6 to 4, 2.5 to 2 and 2.9
    // to 3.
    EXPECT_EQ(pairs.weight(1, 2), 4);
    EXPECT_EQ(pairs.weight(1, 3), 2);  // 2.5 rounds to the even 2
    EXPECT_EQ(pairs.weight(2, 3), 3);
    // A weighted rate is the weight times the rise per day: 4 * 0.5 / 100 = 0.02, 2 * 1.8 / 200 =
    // 0.018 and 3 * 1.3 / 100 = 0.039.
    EXPECT_NEAR(pairs.weightedRate(1, 2), 0.02, 1e-6);
    EXPECT_NEAR(pairs.weightedRate(1, 3), 0.018, 1e-6);
    EXPECT_NEAR(pairs.weightedRate(2, 3), 0.039, 1e-6);
    // The pair marks, unlike the weights, are symmetric and include the diagonal.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(pairs.paired(i, j), 1) << i << "," << j;
    // Only the upper triangle carries weights and rates.
    EXPECT_EQ(pairs.weight(2, 1), 0);
    EXPECT_EQ(pairs.weightedRate(3, 1), 0.0f);
}

TEST(AnalyseSeriesWorkedExample, StepSumsAndValues) {
    const Evaluation data = workedExample();
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    EXPECT_EQ(result.withoutPartnerCount, 0);
    EXPECT_THAT(slots(result.excluded, 3), ElementsAre(0, 0, 0));
    // Step 1 lies within pairs (1, 2) and (1, 3), step 2 within (1, 3) and (2, 3).
    EXPECT_THAT(slots(result.spanningPairs, 3), ElementsAre(2, 2, 0));
    EXPECT_THAT(slots(result.disconnected, 3), ElementsAre(0, 0, 1));
    // Each step sums over the pairs that span it: rates 0.02 + 0.018 = 0.038 and 0.018 + 0.039 =
    // 0.057, weights 4 + 2 = 6 and 2 + 3 = 5.
    const SpanningSums sums = spanningSums(pairsOf(data, data.file.headX, DistanceSet::YLines), 3);
    EXPECT_EQ(sums.pairCount, result.spanningPairs);
    EXPECT_THAT(slots(sums.rateSum, 3),
                ElementsAre(FloatNear(0.038f, 1e-6f), FloatNear(0.057f, 1e-6f), 0.0f));
    EXPECT_THAT(slots(sums.weightSum, 3), ElementsAre(6.0f, 5.0f, 0.0f));
    // A step adds its days times rate sum over weight sum: 100 * 0.038 / 6 = 0.63333, then 100 *
    // 0.057 / 5 = 1.14, which makes 1.77333.
    EXPECT_THAT(slots(result.value, 3),
                ElementsAre(0.0f, FloatNear(0.63333f, 1e-4f), FloatNear(1.77333f, 1e-4f)));
    EXPECT_THAT(slots(result.segmentStart, 3), ElementsAre(1, 1, 1));
}

TEST(AnalyseSeriesEdges, SingleRadiographIsExcludedAndKeepsItsRawValue) {
    Evaluation data = radiographsAtTimes({0});
    data.file.headX.raw[1] = 2.5f;
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    EXPECT_EQ(result.withoutPartnerCount, 1);
    EXPECT_EQ(result.excluded[1], 1);
    EXPECT_EQ(result.spanningPairs[1], 0);
    EXPECT_EQ(result.disconnected[1], 1);
    // The values start from the first raw value, not from zero, even when that radiograph is
    // excluded.
    EXPECT_EQ(result.value[1], 2.5f);
    EXPECT_EQ(result.segmentStart[1], 1);
}

TEST(AnalyseSeriesEdges, AllGapsExcludeEverythingAndCarryTheFirstRawValue) {
    Evaluation data = radiographsAtTimes({0, 10, 20, 30});
    for (int i = 1; i <= 4; ++i) data.file.headX.missing[i] = 1;
    // The other raw values stay 1, 2 and 3, so four sevens show that the first one is carried
    // through, although it is marked missing too.
    data.file.headX.raw[1] = 7.0f;
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    EXPECT_EQ(result.withoutPartnerCount, 4);
    EXPECT_THAT(slots(result.excluded, 4), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(slots(result.spanningPairs, 4), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(slots(result.disconnected, 4), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(slots(result.value, 4), ElementsAre(7.0f, 7.0f, 7.0f, 7.0f));
    // Every step is cut, so no radiograph starts a segment after the first.
    EXPECT_THAT(slots(result.segmentStart, 4), ElementsAre(1, 1, 1, 1));
}

TEST(AnalyseSeriesEdges, NoRadiographsLeavesEverythingCleared) {
    Evaluation data = radiographsAtTimes({});
    // This raw value lies beyond the count of zero, so it must not reach value[1]; not even the
    // diagonal pair mark is set.
    data.file.headX.raw[1] = 3.0f;
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    EXPECT_EQ(result.withoutPartnerCount, 0);
    EXPECT_EQ(pairsOf(data, data.file.headX, DistanceSet::YLines).paired(1, 1), 0);
    EXPECT_EQ(result.value[1], 0.0f);
    EXPECT_EQ(result.excluded[1], 0);
    EXPECT_EQ(result.segmentStart[1], 0);
}

// A count beyond the arrays (a refused file's) is held at their last slot.
TEST(AnalyseSeriesEdges, CountBeyondTheSlotsStopsAtTheLast) {
    std::vector<Radiograph> radiographs;
    for (int i = 0; i < kSlotCount; ++i) radiographs.push_back({.time = static_cast<float>(i)});
    Evaluation data = evaluationWith(radiographs);
    data.file.radiographCount = kSlotCount + 5;
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    // The lines are identical and the times one day apart, so the last step is spanned by one pair
    // from each of the kSlotCount - 1 earlier radiographs. Index kSlotCount is still a valid slot
    // because the arrays count from 1.
    EXPECT_EQ(result.spanningPairs[kSlotCount - 1], kSlotCount - 1);
    EXPECT_EQ(result.spanningPairs[kSlotCount], 0);
    EXPECT_EQ(result.disconnected[kSlotCount], 1);
    EXPECT_EQ(result.segmentStart[kSlotCount], 1);
}

// Nothing of one run reaches the next: an analysis in between leaves a rerun unchanged.
TEST(AnalyseSeriesEdges, RunsShareNothing) {
    Evaluation data = workedExample();
    const SeriesAnalysis first = analysed(data, data.file.headX, DistanceSet::YLines);
    // Only headY is marked missing, so the run in between pairs nothing while the input of the
    // headX rerun stays the same.
    for (int i = 1; i <= 3; ++i) data.file.headY.missing[i] = 1;
    const ComparablePairs none = pairsOf(data, data.file.headY, DistanceSet::XLines);
    EXPECT_EQ(none.paired(1, 2), 0);
    EXPECT_EQ(none.weight(1, 2), 0);
    EXPECT_EQ(none.weightedRate(2, 3), 0.0f);
    const SpanningSums noSums = spanningSums(none, 3);
    EXPECT_EQ(noSums.rateSum[1], 0.0f);
    EXPECT_EQ(noSums.weightSum[2], 0.0f);
    const SeriesAnalysis between = analysed(data, data.file.headY, DistanceSet::XLines);
    EXPECT_EQ(between.spanningPairs[1], 0);
    const SeriesAnalysis again = analysed(data, data.file.headX, DistanceSet::YLines);
    EXPECT_EQ(again.spanningPairs, first.spanningPairs);
    EXPECT_EQ(again.value, first.value);
    // Without this check two equally empty runs would pass the comparisons above.
    EXPECT_EQ(again.spanningPairs[1], 2);
}

// Two radiographs; whether they form a pair under the given limits.
struct LimitCase {
    const char* name;
    // In days from the first radiograph, which is at 0; a negative value puts the later radiograph
    // before it.
    float laterTime;
    float timeLimitDays;
    float laterYLine1;  // the first radiograph's is 10
    int compLimit;
    bool comparable;
};

// The leading :: reaches GoogleTest; inside oskaplot a plain testing means the fixtures' own
// namespace.
class AnalyseSeriesLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(AnalyseSeriesLimits, DecidesThePair) {
    const LimitCase& c = GetParam();
    Evaluation data = evaluationWith({{.time = 0}, {.time = c.laterTime, .yLine1 = c.laterYLine1}});
    data.settings.timeLimitDays = c.timeLimitDays;
    data.settings.compLimitMm = c.compLimit;
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    EXPECT_EQ(pairsOf(data, data.file.headX, DistanceSet::YLines).paired(1, 2),
              c.comparable ? 1 : 0);
    // Two radiographs have only each other as partners, so the count is 0 or 2 and never 1.
    EXPECT_EQ(result.withoutPartnerCount, c.comparable ? 0 : 2);
    EXPECT_EQ(result.disconnected[1], c.comparable ? 0 : 1);
}

// The time limit is inclusive and takes the signed difference: 1825 days pass, and so do -3000.
// The comp limit is exclusive and takes the absolute difference: with a limit of 3, both 13 and 7
// fail against 10, while 12.9 passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyseSeriesLimits,
    ::testing::Values(LimitCase{"TimeExactlyAtLimit", 1825, 1825, 10, 3, true},
                      LimitCase{"TimeJustBeyondLimit", 1825.5f, 1825, 10, 3, false},
                      LimitCase{"EarlierTimeAlwaysPasses", -3000, 1825, 10, 3, true},
                      LimitCase{"ZeroLimitRejectsLaterDays", 1, 0, 10, 3, false},
                      LimitCase{"DifferenceEqualToCompLimit", 100, 1825, 13, 3, false},
                      LimitCase{"DifferenceJustBelowCompLimit", 100, 1825, 12.9f, 3, true},
                      LimitCase{"NegativeDifferenceCounts", 100, 1825, 7, 3, false},
                      LimitCase{"SmallestCompLimit", 100, 1825, 10.999f, 1, true},
                      LimitCase{"LargestCompLimit", 100, 1825, 13.5f, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight radiographs with scattered grid distances and times.
Evaluation scatteredFile() {
    std::vector<Radiograph> radiographs;
    for (int i = 0; i < 8; ++i) {
        const float wobble = static_cast<float>((i * 37) % 11) * 0.35f;
        radiographs.push_back({.time = static_cast<float>(i * i * 90),
                               .yLine1 = 10 + wobble,
                               .yLine2 = 20 - wobble / 2,
                               .xLine3 = 60 + static_cast<float>((i * 5) % 7) * 0.6f});
    }
    return evaluationWith(radiographs);
}

// Lists the upper triangle row by row, so an index means the same pair in every list of equal n; 8
// radiographs give 28 marks.
std::vector<int16_t> pairMarks(const ComparablePairs& matrix, int n) {
    std::vector<int16_t> pairs;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) pairs.push_back(matrix.paired(i, j));
    return pairs;
}

// Wider limits never remove a comparable pair, and each widening here adds at least one.
TEST(AnalyseSeriesLimitsWiden, PairsOnlyGrowWithTheLimits) {
    for (DistanceSet distances : {DistanceSet::XLines, DistanceSet::YLines, DistanceSet::AllSix}) {
        const int axis = static_cast<int>(distances);
        std::vector<int16_t> previous;
        for (const auto& [compLimit, months] :
             {std::pair{1, 6.0f}, {2, 12.0f}, {3, 36.0f}, {4, 120.0f}}) {
            Evaluation data = scatteredFile();
            data.settings.compLimitMm = compLimit;
            // Months become twelfths of a 365-day year: 6 give 182.5 days and 120 give 3650.
            data.settings.timeLimitDays = months * 365 / 12;
            const std::vector<int16_t> pairs =
                pairMarks(pairsOf(data, data.file.headX, distances), data.file.radiographCount);
            // In the first round previous is empty, so neither check applies and the marks only
            // become the baseline for the next limits.
            for (std::size_t k = 0; k < previous.size(); ++k)
                EXPECT_GE(pairs[k], previous[k]) << "distances " << axis << ", limit " << compLimit;
            if (!previous.empty()) {
                EXPECT_NE(pairs, previous) << "distances " << axis;
            }
            previous = pairs;
        }
    }
}

struct WeightCase {
    float maxDiff;
    int16_t weight;
};

class AnalyseSeriesWeights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(AnalyseSeriesWeights, RoundsHalvesToEven) {
    Evaluation data =
        evaluationWith({{.time = 0}, {.time = 50, .yLine2 = 20 + GetParam().maxDiff}});
    const ComparablePairs pairs = pairsOf(data, data.file.headX, DistanceSet::YLines);
    EXPECT_EQ(pairs.weight(1, 2), GetParam().weight);
    // The weight scales the rate: raw rises by 1 over 50 days.
    EXPECT_NEAR(pairs.weightedRate(1, 2), GetParam().weight / 50.0, 1e-6);
}

// Before rounding the weights are 4, 3.5, 2.5 and 1.1. The third case tells the rules apart:
// rounding halves up would give 3, not 2.
INSTANTIATE_TEST_SUITE_P(CompLimit3, AnalyseSeriesWeights,
                         ::testing::Values(WeightCase{0.0f, 4}, WeightCase{0.5f, 4},
                                           WeightCase{1.5f, 2}, WeightCase{2.9f, 1}));

TEST(AnalyseSeriesGaps, GapBetweenComparableNeighboursIsExcludedButInterpolated) {
    Evaluation data = radiographsAtTimes({0, 100, 300});
    data.file.headX.raw[3] = 3.0f;
    data.file.headX.missing[2] = 1;
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    EXPECT_EQ(result.withoutPartnerCount, 1);
    EXPECT_THAT(slots(result.excluded, 3), ElementsAre(0, 1, 0));
    // Radiograph 2 has no partner, yet pair (1, 3) spans both steps, so neither step is cut and
    // radiograph 2 still gets a value.
    EXPECT_THAT(slots(result.spanningPairs, 3), ElementsAre(1, 1, 0));
    EXPECT_THAT(slots(result.disconnected, 3), ElementsAre(0, 0, 1));
    // The one pair (1, 3) rises 3 over 300 days.
    EXPECT_THAT(slots(result.value, 3),
                ElementsAre(0.0f, FloatNear(1.0f, 1e-5f), FloatNear(3.0f, 1e-5f)));
}

TEST(AnalyseSeriesGaps, UnspannedStepDisconnectsAndCarriesTheValue) {
    // Radiographs 1-2 and 3-4 are comparable with each other, but not across the gap in time.
    Evaluation data = radiographsAtTimes({0, 100, 2000, 2100});
    for (int i = 1; i <= 4; ++i) data.file.headX.raw[i] = static_cast<float>(i * i);
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    EXPECT_THAT(slots(result.spanningPairs, 4), ElementsAre(1, 0, 1, 0));
    // No pair reaches across the 1900 days of step 2, so radiograph 2 is disconnected as the last
    // one is.
    EXPECT_THAT(slots(result.disconnected, 4), ElementsAre(0, 1, 0, 1));
    // With raw values 1, 4, 9, 16, step 1 adds 3, step 2 has no rate and carries the 4, and step 3
    // adds 7 to reach 11. The raw jump from 4 to 9 across the cut does not enter the values.
    EXPECT_THAT(
        slots(result.value, 4),
        ElementsAre(1.0f, FloatNear(4.0f, 1e-5f), FloatNear(4.0f, 1e-5f), FloatNear(11.0f, 1e-4f)));
    // Radiograph 3 starts the second segment.
    EXPECT_THAT(slots(result.segmentStart, 4), ElementsAre(1, 1, 3, 3));
}

struct DualCompCase {
    bool dualComp;
    DistanceSet distances;
    bool comparable;
};

class AnalyseSeriesDistanceSet : public ::testing::TestWithParam<DualCompCase> {};

// The y-lines agree, the x-lines differ by more than the comp limit.
TEST_P(AnalyseSeriesDistanceSet, ChoosesTheComparedLines) {
    Evaluation data = evaluationWith({{.time = 0}, {.time = 100, .xLine3 = 65}});
    data.settings.dualComp = GetParam().dualComp;
    const ComparablePairs pairs = pairsOf(data, data.file.headX, GetParam().distances);
    EXPECT_EQ(pairs.paired(1, 2), GetParam().comparable ? 1 : 0);
}

// The first and fourth cases differ only in dualComp: when it is set, a pair judged by the y-lines
// fails because of the x-lines too. All six lines include the x-lines either way.
INSTANTIATE_TEST_SUITE_P(Cases, AnalyseSeriesDistanceSet,
                         ::testing::Values(DualCompCase{false, DistanceSet::YLines, true},
                                           DualCompCase{false, DistanceSet::XLines, false},
                                           DualCompCase{false, DistanceSet::AllSix, false},
                                           DualCompCase{true, DistanceSet::YLines, false},
                                           DualCompCase{true, DistanceSet::AllSix, false}));

TEST(AnalyseSeriesEqualTimes, PairWithEqualTimesIsNotComparable) {
    // Three radiographs of one day as the load leaves them: t, t + 0.1, t.
    Evaluation data = radiographsAtTimes({0, 0.1f, 0});
    const ComparablePairs pairs = pairsOf(data, data.file.headX, DistanceSet::YLines);
    // A pair zero days apart has no rate, since the rise would be divided by zero; it is refused
    // in both directions.
    EXPECT_EQ(pairs.paired(1, 3), 0);
    EXPECT_EQ(pairs.paired(3, 1), 0);
    EXPECT_EQ(pairs.weight(1, 3), 0);
    EXPECT_EQ(pairs.weightedRate(1, 3), 0.0f);
    EXPECT_EQ(pairs.paired(1, 2), 1);
    EXPECT_EQ(pairs.paired(2, 3), 1);  // a later radiograph with an earlier time still passes
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    // Radiographs 1 and 3 are not paired with each other, but each has radiograph 2 as a partner,
    // so none is excluded.
    EXPECT_THAT(slots(result.excluded, 3), ElementsAre(0, 0, 0));
    const SpanningSums sums = spanningSums(pairs, 3);
    // The rates here come from 0.1 and -0.1 days: large, of opposite sign, but finite.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(std::isfinite(result.value[i])) << i;
        EXPECT_TRUE(std::isfinite(sums.rateSum[i])) << i;
    }
}

TEST(AnalyseSeriesEqualTimes, OnlyEqualTimePairsLeaveBothExcluded) {
    Evaluation data = radiographsAtTimes({5, 5});
    const SeriesAnalysis result = analysed(data, data.file.headX, DistanceSet::YLines);
    EXPECT_EQ(result.withoutPartnerCount, 2);
    EXPECT_EQ(result.disconnected[1], 1);
    // The fixture's raw values are 0 and 1, so the expected 0 shows that radiograph 2 takes the
    // carried value and not its own.
    EXPECT_EQ(result.value[2], data.file.headX.raw[1]);
}

}  // namespace
}  // namespace oskaplot
