#include "core/analysis/analyse_series.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/analysis/analysis_fixtures.h"

namespace oskaplot {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using testing::Radiograph;
using testing::setAtTimes;
using testing::setWith;
using testing::slots;

// Three radiographs 100 days apart whose y-line distances drift apart.
MeasurementSet workedExample() {
    MeasurementSet set =
        setWith({{.time = 0, .yLine1 = 10.0f, .yLine2 = 20.0f, .yLine3 = 30.0f},
                 {.time = 100, .yLine1 = 10.4f, .yLine2 = 20.2f, .yLine3 = 30.1f},
                 {.time = 200, .yLine1 = 11.5f, .yLine2 = 21.0f, .yLine3 = 31.0f}});
    set.headX.raw[1] = 0.0f;
    set.headX.raw[2] = 0.5f;
    set.headX.raw[3] = 1.8f;
    set.compAxis = 2;
    return set;
}

TEST(AnalyseSeriesWorkedExample, PairsWeightsAndRates) {
    MeasurementSet set = workedExample();
    analyseSeries(set, set.headX);
    EXPECT_EQ(set.compWorkWeight(1, 2), 4);
    EXPECT_EQ(set.compWorkWeight(1, 3), 2);  // 2.5 rounds to the even 2
    EXPECT_EQ(set.compWorkWeight(2, 3), 3);
    EXPECT_NEAR(set.compWorkRate(1, 2), 0.02, 1e-6);
    EXPECT_NEAR(set.compWorkRate(1, 3), 0.018, 1e-6);
    EXPECT_NEAR(set.compWorkRate(2, 3), 0.039, 1e-6);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(set.compWorkPair(i, j), 1) << i << "," << j;
    // Only the upper triangle carries weights and rates.
    EXPECT_EQ(set.compWorkWeight(2, 1), 0);
    EXPECT_EQ(set.compWorkRate(3, 1), 0.0f);
    EXPECT_THAT(slots(set.compWorkA, 3), ElementsAre(1, 1, 1));
    EXPECT_THAT(slots(set.compWorkB, 3), ElementsAre(3, 3, 3));
}

TEST(AnalyseSeriesWorkedExample, StepSumsAndValues) {
    MeasurementSet set = workedExample();
    const int16_t count = analyseSeries(set, set.headX);
    EXPECT_EQ(count, 0);
    EXPECT_THAT(slots(set.headX.excluded, 3), ElementsAre(0, 0, 0));
    EXPECT_THAT(slots(set.headX.aux, 3), ElementsAre(2, 2, 0));
    EXPECT_THAT(slots(set.headX.breakFlag, 3), ElementsAre(0, 0, 1));
    EXPECT_THAT(slots(set.compWorkE, 3),
                ElementsAre(FloatNear(0.038f, 1e-6f), FloatNear(0.057f, 1e-6f), 0.0f));
    EXPECT_THAT(slots(set.compWorkD, 3), ElementsAre(6.0f, 5.0f, 0.0f));
    EXPECT_THAT(slots(set.headX.value, 3),
                ElementsAre(0.0f, FloatNear(0.63333f, 1e-4f), FloatNear(1.77333f, 1e-4f)));
}

TEST(AnalyseSeriesEdges, SingleRadiographIsExcludedAndKeepsItsRawValue) {
    MeasurementSet set = setAtTimes({0});
    set.headX.raw[1] = 2.5f;
    set.compAxis = 2;
    EXPECT_EQ(analyseSeries(set, set.headX), 1);
    EXPECT_EQ(set.headX.excluded[1], 1);
    EXPECT_EQ(set.headX.aux[1], 0);
    EXPECT_EQ(set.headX.breakFlag[1], 1);
    EXPECT_EQ(set.headX.value[1], 2.5f);
}

TEST(AnalyseSeriesEdges, AllGapsExcludeEverythingAndCarryTheFirstRawValue) {
    MeasurementSet set = setAtTimes({0, 10, 20, 30});
    set.compAxis = 2;
    for (int i = 1; i <= 4; ++i) set.headX.fileGap[i] = 1;
    set.headX.raw[1] = 7.0f;
    EXPECT_EQ(analyseSeries(set, set.headX), 4);
    EXPECT_THAT(slots(set.headX.excluded, 4), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(slots(set.headX.aux, 4), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(slots(set.headX.breakFlag, 4), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(slots(set.headX.value, 4), ElementsAre(7.0f, 7.0f, 7.0f, 7.0f));
}

TEST(AnalyseSeriesEdges, NoRadiographsLeavesEverythingCleared) {
    MeasurementSet set = setAtTimes({});
    set.headX.value[1] = 3.0f;
    set.headX.excluded[1] = 1;
    set.compAxis = 2;
    EXPECT_EQ(analyseSeries(set, set.headX), 0);
    EXPECT_EQ(set.headX.value[1], 0.0f);
    EXPECT_EQ(set.headX.excluded[1], 0);
    EXPECT_EQ(set.compWorkPair(1, 1), 0);
}

TEST(AnalyseSeriesEdges, RerunClearsThePreviousRunsWorkArrays) {
    MeasurementSet set = workedExample();
    analyseSeries(set, set.headX);
    set.compAxis = 1;
    for (int i = 1; i <= 3; ++i) set.headY.fileGap[i] = 1;
    analyseSeries(set, set.headY);
    EXPECT_EQ(set.compWorkPair(1, 2), 0);
    EXPECT_EQ(set.compWorkWeight(1, 2), 0);
    EXPECT_EQ(set.compWorkRate(2, 3), 0.0f);
    EXPECT_EQ(set.compWorkE[1], 0.0f);
    EXPECT_EQ(set.compWorkD[2], 0.0f);
    EXPECT_EQ(set.headX.aux[1], 2);  // the other series keeps its results
}

// Two radiographs; whether they form a pair under the given limits.
struct LimitCase {
    const char* name;
    float laterTime;
    float timeLimitDays;
    float laterYLine1;  // the first radiograph's is 10
    float compLimit;
    bool comparable;
};

class AnalyseSeriesLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(AnalyseSeriesLimits, DecidesThePair) {
    const LimitCase& c = GetParam();
    MeasurementSet set = setWith({{.time = 0}, {.time = c.laterTime, .yLine1 = c.laterYLine1}});
    set.timeLimitDays = c.timeLimitDays;
    set.compLimitChoice = c.compLimit;
    set.compAxis = 2;
    const int16_t count = analyseSeries(set, set.headX);
    EXPECT_EQ(set.compWorkPair(1, 2), c.comparable ? 1 : 0);
    EXPECT_EQ(count, c.comparable ? 0 : 2);
    EXPECT_EQ(set.headX.breakFlag[1], c.comparable ? 0 : 1);
}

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
MeasurementSet scatteredSet() {
    std::vector<Radiograph> radiographs;
    for (int i = 0; i < 8; ++i) {
        const float wobble = static_cast<float>((i * 37) % 11) * 0.35f;
        radiographs.push_back({.time = static_cast<float>(i * i * 90),
                               .yLine1 = 10 + wobble,
                               .yLine2 = 20 - wobble / 2,
                               .xLine3 = 60 + static_cast<float>((i * 5) % 7) * 0.6f});
    }
    return setWith(radiographs);
}

std::vector<int16_t> pairsOf(const MeasurementSet& set) {
    std::vector<int16_t> pairs;
    for (int i = 1; i <= set.radiographCount; ++i)
        for (int j = i + 1; j <= set.radiographCount; ++j) pairs.push_back(set.compWorkPair(i, j));
    return pairs;
}

// Wider limits never remove a comparable pair, and each widening here adds at least one.
TEST(AnalyseSeriesLimitsWiden, PairsOnlyGrowWithTheLimits) {
    for (int16_t axis : {1, 2, 3}) {
        std::vector<int16_t> previous;
        for (const auto& [compLimit, months] :
             {std::pair{1.0f, 6.0f}, {2.0f, 12.0f}, {3.0f, 36.0f}, {4.0f, 120.0f}}) {
            MeasurementSet set = scatteredSet();
            set.compAxis = axis;
            set.compLimitChoice = compLimit;
            set.timeLimitDays = months * 365 / 12;
            analyseSeries(set, set.headX);
            const std::vector<int16_t> pairs = pairsOf(set);
            for (std::size_t k = 0; k < previous.size(); ++k)
                EXPECT_GE(pairs[k], previous[k]) << "axis " << axis << ", limit " << compLimit;
            if (!previous.empty()) {
                EXPECT_NE(pairs, previous) << "axis " << axis;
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
    MeasurementSet set = setWith({{.time = 0}, {.time = 50, .yLine2 = 20 + GetParam().maxDiff}});
    set.compAxis = 2;
    analyseSeries(set, set.headX);
    EXPECT_EQ(set.compWorkWeight(1, 2), GetParam().weight);
    // The weight scales the rate: raw rises by 1 over 50 days.
    EXPECT_NEAR(set.compWorkRate(1, 2), GetParam().weight / 50.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(CompLimit3, AnalyseSeriesWeights,
                         ::testing::Values(WeightCase{0.0f, 4}, WeightCase{0.5f, 4},
                                           WeightCase{1.5f, 2}, WeightCase{2.9f, 1}));

TEST(AnalyseSeriesGaps, GapBetweenComparableNeighboursIsExcludedButInterpolated) {
    MeasurementSet set = setAtTimes({0, 100, 300});
    set.compAxis = 2;
    set.headX.raw[3] = 3.0f;
    set.headX.fileGap[2] = 1;
    EXPECT_EQ(analyseSeries(set, set.headX), 1);
    EXPECT_THAT(slots(set.headX.excluded, 3), ElementsAre(0, 1, 0));
    EXPECT_THAT(slots(set.headX.aux, 3), ElementsAre(1, 1, 0));
    EXPECT_THAT(slots(set.headX.breakFlag, 3), ElementsAre(0, 0, 1));
    // The one pair (1, 3) rises 3 over 300 days.
    EXPECT_THAT(slots(set.headX.value, 3),
                ElementsAre(0.0f, FloatNear(1.0f, 1e-5f), FloatNear(3.0f, 1e-5f)));
}

TEST(AnalyseSeriesGaps, UnspannedStepDisconnectsAndCarriesTheValue) {
    // Radiographs 1-2 and 3-4 are comparable with each other, but not across the gap in time.
    MeasurementSet set = setAtTimes({0, 100, 2000, 2100});
    set.compAxis = 2;
    for (int i = 1; i <= 4; ++i) set.headX.raw[i] = static_cast<float>(i * i);
    analyseSeries(set, set.headX);
    EXPECT_THAT(slots(set.headX.aux, 4), ElementsAre(1, 0, 1, 0));
    EXPECT_THAT(slots(set.headX.breakFlag, 4), ElementsAre(0, 1, 0, 1));
    EXPECT_THAT(
        slots(set.headX.value, 4),
        ElementsAre(1.0f, FloatNear(4.0f, 1e-5f), FloatNear(4.0f, 1e-5f), FloatNear(11.0f, 1e-4f)));
}

struct DualCompCase {
    const char* dualComp;
    int16_t compAxis;
    bool comparable;
};

class AnalyseSeriesDistanceSet : public ::testing::TestWithParam<DualCompCase> {};

// The y-lines agree, the x-lines differ by more than the comp limit.
TEST_P(AnalyseSeriesDistanceSet, ChoosesTheComparedLines) {
    MeasurementSet set = setWith({{.time = 0}, {.time = 100, .xLine3 = 65}});
    set.dualCompSwitch = GetParam().dualComp;
    set.compAxis = GetParam().compAxis;
    analyseSeries(set, set.headX);
    EXPECT_EQ(set.compWorkPair(1, 2), GetParam().comparable ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyseSeriesDistanceSet,
    ::testing::Values(DualCompCase{"OFF", 2, true}, DualCompCase{"OFF", 1, false},
                      DualCompCase{"OFF", 3, false}, DualCompCase{"ON", 2, false},
                      DualCompCase{"on", 2, true}, DualCompCase{"ON ", 2, true}));

TEST(AnalyseSeriesEqualTimes, PairWithEqualTimesIsNotComparable) {
    // Three radiographs of one day as the load leaves them: t, t + 0.1, t.
    MeasurementSet set = setAtTimes({0, 0.1f, 0});
    set.compAxis = 2;
    analyseSeries(set, set.headX);
    EXPECT_EQ(set.compWorkPair(1, 3), 0);
    EXPECT_EQ(set.compWorkPair(3, 1), 0);
    EXPECT_EQ(set.compWorkWeight(1, 3), 0);
    EXPECT_EQ(set.compWorkRate(1, 3), 0.0f);
    EXPECT_EQ(set.compWorkPair(1, 2), 1);
    EXPECT_EQ(set.compWorkPair(2, 3), 1);  // a later radiograph with an earlier time still passes
    EXPECT_THAT(slots(set.headX.excluded, 3), ElementsAre(0, 0, 0));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(std::isfinite(set.headX.value[i])) << i;
        EXPECT_TRUE(std::isfinite(set.compWorkE[i])) << i;
    }
}

TEST(AnalyseSeriesEqualTimes, OnlyEqualTimePairsLeaveBothExcluded) {
    MeasurementSet set = setAtTimes({5, 5});
    set.compAxis = 2;
    EXPECT_EQ(analyseSeries(set, set.headX), 2);
    EXPECT_EQ(set.headX.breakFlag[1], 1);
    EXPECT_EQ(set.headX.value[2], set.headX.raw[1]);
}

}  // namespace
}  // namespace oskaplot
