// Series whose values do not vary between the hips of a group (copied hips, a series of zeros):
// the covariance is zero there, so the means are the values themselves, exact and without an
// interval, and never the numbers of a criterion without an optimum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/statistics/growth_model.h"
#include "core/statistics/mmrm.h"

namespace oskaplot {
namespace {

// Three hips per group, two groups, three follow-ups. `cell(g, t)` is the value of every hip of
// group g at follow-up t; `spread[t]` times a pattern per follow-up (-1, 0, 1 in turn) is added
// over a group's hips; hip 2 of group 1 misses the last follow-up, so that the hips do not all
// share one pattern.
std::vector<MmrmValue> cohort(double (*cell)(int, int), const std::vector<double>& spread) {
    std::vector<MmrmValue> values;
    for (int g = 0; g < 2; ++g)
        for (int h = 0; h < 3; ++h)
            for (int t = 0; t < 3; ++t)
                if (!(g == 1 && h == 2 && t == 2))
                    values.push_back(
                        {10 * g + h, g, t, cell(g, t) + ((h + t) % 3 - 1) * spread[t]});
    return values;
}

double wear(int g, int t) {
    return 0.1 + 0.25 * t + 0.07 * g * t;
}
double zero(int, int) {
    return 0;
}

struct NoVariationCase {
    std::string name;
    double (*cell)(int, int);
    std::vector<double> spread;
    std::vector<bool> exact;  // per follow-up: no variation there
};

class NoVariation : public testing::TestWithParam<NoVariationCase> {};

TEST_P(NoVariation, MeansAreTheValuesWhereHipsDoNotVary) {
    const NoVariationCase& c = GetParam();
    const MmrmResult r = fitMmrm(cohort(c.cell, c.spread), 2, 3);
    const bool anyVaries = std::find(c.exact.begin(), c.exact.end(), false) != c.exact.end();
    EXPECT_EQ(r.status, anyVaries ? FitStatus::Singular : FitStatus::NotFitted);
    // The criterion grows without bound as a variance goes to zero: there is no maximum.
    EXPECT_FALSE(r.remlLogLikelihood);
    ASSERT_EQ(r.means.size(), 6u);
    ASSERT_EQ(r.covariance.size(), 9u);
    // The follow-ups that vary, fitted on their own.
    std::vector<MmrmValue> varying;
    std::vector<int> index;
    for (int t = 0, k = 0; t < 3; ++t) index.push_back(c.exact[t] ? -1 : k++);
    for (const MmrmValue& v : cohort(c.cell, c.spread))
        if (index[v.followUp] >= 0) varying.push_back({v.hip, v.group, index[v.followUp], v.value});
    const int varyingCount = static_cast<int>(std::count(c.exact.begin(), c.exact.end(), false));
    const MmrmResult alone = varying.empty() ? MmrmResult{} : fitMmrm(varying, 2, varyingCount);
    for (int t = 0; t < 3; ++t) {
        const bool noteSays = std::any_of(r.notes.begin(), r.notes.end(), [t](const ModelNote& n) {
            return n.kind == ModelNoteKind::NoVariation && n.followUp == t;
        });
        EXPECT_EQ(noteSays, c.exact[t]) << "follow-up " << t;
        for (int g = 0; g < 2; ++g) {
            const auto& mean = r.means[static_cast<std::size_t>(g * 3 + t)].mean;
            ASSERT_TRUE(mean);
            if (c.exact[t]) {
                EXPECT_NEAR(mean->estimate, c.cell(g, t), 1e-9);
                EXPECT_TRUE(std::isnan(mean->standardError));
                EXPECT_FALSE(mean->degreesOfFreedom || mean->interval95 || mean->pValue);
            } else {
                const auto& expected =
                    alone.means[static_cast<std::size_t>(g * varyingCount + index[t])].mean;
                EXPECT_DOUBLE_EQ(mean->estimate, expected->estimate);
                EXPECT_DOUBLE_EQ(mean->standardError, expected->standardError);
                EXPECT_TRUE(mean->interval95);
            }
        }
        const auto& difference = r.differences[static_cast<std::size_t>(t)].difference;
        ASSERT_TRUE(difference);
        if (c.exact[t]) {
            EXPECT_NEAR(difference->estimate, c.cell(1, t) - c.cell(0, t), 1e-9);
            EXPECT_FALSE(difference->pValue);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(r.covariance[static_cast<std::size_t>(t * 3 + k)], 0.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cohorts, NoVariation,
    testing::Values(
        NoVariationCase{"CopiedHips", wear, {0, 0, 0}, {true, true, true}},
        NoVariationCase{"AllZero", zero, {0, 0, 0}, {true, true, true}},
        // Rounding far below a measurement's resolution is no variation.
        NoVariationCase{"RoundingOnly", wear, {1e-12, 0, 1e-13}, {true, true, true}},
        NoVariationCase{"FirstFollowUpStill", wear, {0, 0.05, 0.08}, {true, false, false}},
        NoVariationCase{"MiddleFollowUpStill", wear, {0.03, 0, 0.08}, {false, true, false}}),
    [](const testing::TestParamInfo<NoVariationCase>& info) { return info.param.name; });

// Scatter small against the values but real: fitted as usual, the means near the cells' values.
TEST(NoVariation, SmallRealScatterIsFitted) {
    const MmrmResult r = fitMmrm(cohort(wear, {1e-4, 2e-4, 1e-4}), 2, 3);
    EXPECT_FALSE(hasNote(r.notes, ModelNoteKind::NoVariation));
    EXPECT_FALSE(hasNote(r.notes, ModelNoteKind::Unreliable));
    ASSERT_TRUE(r.remlLogLikelihood);
    for (const MmrmMean& m : r.means) {
        ASSERT_TRUE(m.mean);
        EXPECT_NEAR(m.mean->estimate, wear(m.group, m.followUp), 1e-3);
    }
}

const std::vector<double> kMonths = {3, 6, 12, 24, 36};

// Radiographs of three hips per group at the same months; `value(g, months, h)`.
std::vector<GrowthValue> radiographs(double (*value)(int, double, int)) {
    std::vector<GrowthValue> values;
    for (int g = 0; g < 2; ++g)
        for (int h = 0; h < 3; ++h)
            for (double months : kMonths)
                values.push_back({10 * g + h, g, months, value(g, months, h)});
    return values;
}

struct GrowthCase {
    std::string name;
    double (*value)(int, double, int);
    FitStatus status;
    ModelNoteKind says;
};

class GrowthWithoutVariation : public testing::TestWithParam<GrowthCase> {};

TEST_P(GrowthWithoutVariation, GivesNoAbsurdNumbers) {
    const std::vector<GrowthValue> values = radiographs(GetParam().value);
    GrowthModelOptions options;
    options.curveMonths = kMonths;
    const GrowthModelResult r = fitGrowthModel(values, 2, options);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(hasNote(r.notes, GetParam().says));
    if (r.remlLogLikelihood) {
        EXPECT_LT(std::abs(*r.remlLogLikelihood), 1e3 * static_cast<double>(values.size()));
    }
    // The curve passes near the hips' common values at the months they were taken.
    for (const GrowthCurvePoint& p : r.curve)
        for (const GrowthValue& v : values)
            if (v.group == p.group && v.months == p.months) {
                EXPECT_NEAR(p.mean.estimate, v.value, 0.05);
            }
}

INSTANTIATE_TEST_SUITE_P(
    Series, GrowthWithoutVariation,
    testing::Values(GrowthCase{"CopiedHips",
                               [](int g, double months, int) {
                                   return 0.1 * std::sqrt(months) + 0.05 * g;
                               },
                               FitStatus::Singular, ModelNoteKind::SingularFit},
                    GrowthCase{"AllZero", [](int, double, int) { return 0.0; },
                               FitStatus::NotFitted, ModelNoteKind::NoVariation}),
    [](const testing::TestParamInfo<GrowthCase>& info) { return info.param.name; });

}  // namespace
}  // namespace oskaplot
