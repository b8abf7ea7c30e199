/*
 * Tests the mixed model of growth over time, first against reference fits and then on small
 * made-up cohorts at the edges of what can be fitted. Each pair of reference cohort and time
 * function is one case, checked in stages: the criterion at a given theta, the full fit, and the
 * mean curves. The other tests cover the choice among time functions, missing or degenerate
 * groups, and input that is refused. Data that are merely too few give a result with a status and
 * notes, while contradictory data throw.
 */
#include "core/statistics/growth_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "reference/mixed_model_reference.h"

namespace oskaplot {
namespace {

using reference::GrowthFitReference;
using reference::GrowthReference;

// `expected` must not be 0, as it is the divisor.
double relative(double value, double expected) {
    return std::abs(value - expected) / std::abs(expected);
}

// Points into the reference tables, which outlive the tests, instead of copying the cohort for
// each time function.
struct GrowthCase {
    const GrowthReference* cohort;
    const GrowthFitReference* fit;
};

std::vector<GrowthCase> growthCases() {
    std::vector<GrowthCase> cases;
    // Both loops have to go by reference: the addresses of the elements are kept, and those of
    // loop copies would dangle.
    for (const GrowthReference& c : reference::kGrowthReferences)
        for (const GrowthFitReference& f : c.fits) cases.push_back({&c, &f});
    return cases;
}

std::string caseName(const testing::TestParamInfo<GrowthCase>& info) {
    std::string f = timeFunctionName(info.param.fit->timeFunction);
    // GoogleTest accepts only letters, digits and underscores in the names of cases, so everything
    // else is dropped from the time function's name.
    f.erase(std::remove_if(f.begin(), f.end(), [](char c) { return !std::isalnum(c); }), f.end());
    return std::string(info.param.cohort->name) + "_" + f;
}

class GrowthAgainstReference : public testing::TestWithParam<GrowthCase> {};

// Evaluates the model at the reference's theta without any search, which allows the tight bound of
// 1e-9. If this test passes and the fit below fails, the search is the place to look.
TEST_P(GrowthAgainstReference, CriterionAndFixedEffectsAtTheReferenceTheta) {
    const auto& [cohort, ref] = GetParam();
    const auto e =
        evaluateGrowthModel(cohort->values, cohort->groupCount, ref->timeFunction, ref->theta);
    ASSERT_TRUE(e.has_value());
    EXPECT_LE(relative(e->remlCriterion, ref->remlCriterionAtTheta), 1e-9);
    ASSERT_EQ(e->fixedEffects.size(), ref->fixedEffectsAtTheta.size());
    // The tolerance follows the larger of the effect and its standard error, so an effect near 0
    // isn't held to an impossible relative accuracy: 0.001 with a standard error of 0.05 may be
    // off by 5e-11.
    for (std::size_t j = 0; j < e->fixedEffects.size(); ++j)
        EXPECT_LE(std::abs(e->fixedEffects[j] - ref->fixedEffectsAtTheta[j]),
                  1e-9 * std::max(std::abs(ref->fixedEffectsAtTheta[j]), ref->standardErrors[j]))
            << "term " << j;
}

TEST_P(GrowthAgainstReference, FitMatchesTheReference) {
    const auto& [cohort, ref] = GetParam();
    GrowthModelOptions options;
    // With a single candidate there is no choice by AIC, so the fit is that of the reference's
    // time function.
    options.candidates = {ref->timeFunction};
    const GrowthModelResult r = fitGrowthModel(cohort->values, cohort->groupCount, options);
    ASSERT_EQ(r.timeFunction, ref->timeFunction);
    EXPECT_EQ(r.status, ref->singular ? FitStatus::Singular : FitStatus::Converged);
    ASSERT_TRUE(r.remlLogLikelihood && r.candidates.front().mlLogLikelihood);
    // The likelihoods are held to 1e-8 but the variances only to 1e-4: near its optimum the
    // criterion is flat, so a small error in the parameters hardly changes it.
    EXPECT_LE(relative(*r.remlLogLikelihood, ref->remlLogLikelihood), 1e-8);
    EXPECT_LE(relative(*r.candidates.front().mlLogLikelihood, ref->mlLogLikelihood), 1e-8);
    EXPECT_LE(relative(*r.candidates.front().aic, ref->mlAic), 1e-8);
    EXPECT_LE(relative(r.residualVariance, ref->sigma * ref->sigma), 1e-4);
    const std::size_t q = r.randomTerms.size();
    ASSERT_EQ(r.randomCovariance.size(), ref->randomCovariance.size());
    for (std::size_t j = 0; j < q; ++j)
        for (std::size_t k = 0; k < q; ++k) {
            // The matrix is stored row by row, with the variances at j * q + j. An entry is
            // measured against the product of its two standard deviations, because a covariance
            // may itself be near 0. The added 1e-12 keeps the bound above 0 when a singular fit
            // has a variance of 0.
            const double scale =
                std::sqrt(ref->randomCovariance[j * q + j] * ref->randomCovariance[k * q + k]);
            EXPECT_LE(std::abs(r.randomCovariance[j * q + k] - ref->randomCovariance[j * q + k]),
                      1e-4 * scale + 1e-12)
                << "random effects " << j << ", " << k;
        }
    ASSERT_EQ(r.fixedEffects.size(), ref->fixedEffects.size());
    for (std::size_t j = 0; j < r.fixedEffects.size(); ++j) {
        SCOPED_TRACE(r.fixedEffects[j].name);
        ASSERT_TRUE(r.fixedEffects[j].estimate.has_value());
        const ModelEstimate& e = *r.fixedEffects[j].estimate;
        EXPECT_LE(std::abs(e.estimate - ref->fixedEffects[j]), 1e-4 * ref->standardErrors[j]);
        EXPECT_LE(relative(e.standardError, ref->standardErrors[j]), 1e-5);
        // Where the curvature is not positive definite the reference warns and gives df
        // anyway; here they are left empty and said so.
        if (e.degreesOfFreedom)
            EXPECT_LE(relative(*e.degreesOfFreedom, ref->degreesOfFreedom[j]), 1e-3);
        else
            EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::DegreesOfFreedomUnavailable));
    }
}

// The mean curves: linear combinations of every fixed effect with their own df and band.
TEST_P(GrowthAgainstReference, CurveMatchesTheReference) {
    const auto& [cohort, ref] = GetParam();
    GrowthModelOptions options;
    options.candidates = {ref->timeFunction};
    options.curveMonths = {3, 12, 36};
    const GrowthModelResult r = fitGrowthModel(cohort->values, cohort->groupCount, options);
    ASSERT_EQ(r.curve.size(), ref->curve.size());
    for (std::size_t i = 0; i < r.curve.size(); ++i) {
        const GrowthCurvePoint& p = r.curve[i];
        const reference::GrowthCurveReference& e = ref->curve[i];
        SCOPED_TRACE(testing::Message() << "group " << e.group << " at " << e.months);
        ASSERT_EQ(p.group, e.group);
        // Exact equality is meant: the months asked for are handed back as they were given.
        ASSERT_EQ(p.months, e.months);
        EXPECT_LE(std::abs(p.mean.estimate - e.estimate), 1e-4 * e.standardError);
        EXPECT_LE(relative(p.mean.standardError, e.standardError), 1e-5);
        ASSERT_TRUE(p.mean.degreesOfFreedom && p.mean.interval95);
        EXPECT_LE(relative(*p.mean.degreesOfFreedom, e.degreesOfFreedom), 1e-3);
        EXPECT_LE(std::abs(p.mean.interval95->lower - e.lower), 1e-3 * e.standardError);
        EXPECT_LE(std::abs(p.mean.interval95->upper - e.upper), 1e-3 * e.standardError);
    }
}

INSTANTIATE_TEST_SUITE_P(Cohorts, GrowthAgainstReference, testing::ValuesIn(growthCases()),
                         caseName);

// The candidates are compared by the AIC of their maximum likelihood fits, since REML likelihoods
// of models with different fixed effects are not comparable. The chosen model is then reported
// with its REML likelihood.
TEST(GrowthModel, ChoosesTheTimeFunctionOfTheLeastAic) {
    const GrowthReference& cohort = reference::kGrowthReferences.front();
    const auto best = std::min_element(
        cohort.fits.begin(), cohort.fits.end(),
        [](const GrowthFitReference& a, const GrowthFitReference& b) { return a.mlAic < b.mlAic; });
    const GrowthModelResult r = fitGrowthModel(cohort.values, cohort.groupCount);
    ASSERT_EQ(r.candidates.size(), 3u);
    ASSERT_EQ(r.timeFunction, best->timeFunction);
    ASSERT_TRUE(r.remlLogLikelihood.has_value());
    EXPECT_LE(relative(*r.remlLogLikelihood, best->remlLogLikelihood), 1e-8);
    // The curve: each group within its own months, the band around the mean.
    ASSERT_FALSE(r.curve.empty());
    for (const GrowthCurvePoint& p : r.curve) {
        ASSERT_TRUE(p.mean.interval95.has_value());
        EXPECT_LT(p.mean.interval95->lower, p.mean.estimate);
        EXPECT_GT(p.mean.interval95->upper, p.mean.estimate);
    }
    // The curve of group 2 must not run past its own last radiograph, even where other groups were
    // followed longer.
    double latestOfGroup2 = 0;
    for (const GrowthValue& v : cohort.values)
        if (v.group == 2) latestOfGroup2 = std::max(latestOfGroup2, v.months);
    for (const GrowthCurvePoint& p : r.curve)
        if (p.group == 2) {
            EXPECT_LE(p.months, latestOfGroup2);
        }
}

// A hip's values along log(1 + t), with a little deterministic scatter.
std::vector<GrowthValue> hips(int group, int firstHip, int count, std::vector<double> months) {
    // Hips are numbered from `firstHip`, and callers with two groups keep the numbers apart (0 and
    // 100), as one hip in two groups is refused. The scatter comes from sines of the indices, so
    // every run sees the same values.
    std::vector<GrowthValue> values;
    for (int h = 0; h < count; ++h)
        for (std::size_t i = 0; i < months.size(); ++i)
            values.push_back({firstHip + h, group, months[i],
                              0.05 * std::sin(3.0 * h) +
                                  (0.1 + 0.02 * std::cos(2.0 * h)) * std::log1p(months[i]) +
                                  0.03 * std::sin(11.0 * h + 5.0 * static_cast<double>(i))});
    return values;
}

TEST(GrowthModel, SplineNeedsValuesAfterTheKnot) {
    // The last values lie at 12 months, so nothing is left to determine the slope after the knot.
    // The spline stays in the list as the third candidate, marked as not fitted, and the choice
    // falls on another.
    const GrowthModelResult r = fitGrowthModel(hips(0, 0, 12, {1, 3, 6, 9, 12}), 1);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::TimeFunctionNotFitted));
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::OneGroupOnly));
    ASSERT_EQ(r.candidates.size(), 3u);
    EXPECT_EQ(r.candidates[2].status, FitStatus::NotFitted);
    EXPECT_FALSE(r.candidates[2].aic.has_value());
    ASSERT_TRUE(r.timeFunction.has_value());
    EXPECT_NE(*r.timeFunction, TimeFunction::Spline12);
}

TEST(GrowthModel, TooFewValuesPerHipIsNotFitted) {
    // One value per hip, at different times: no more values than random intercepts and slopes.
    std::vector<GrowthValue> values;
    // Ten values stand against ten intercepts and ten slopes, 20 random effects in all.
    for (int h = 0; h < 10; ++h) values.push_back({h, 0, 3.0 + h, 0.1 + 0.01 * h * (h % 3)});
    const GrowthModelResult r = fitGrowthModel(values, 1);
    EXPECT_EQ(r.status, FitStatus::NotFitted);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::TooFewValues));
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::HipsWithOneValue));
    EXPECT_FALSE(r.timeFunction.has_value());
    EXPECT_TRUE(r.fixedEffects.empty());
}

TEST(GrowthModel, AnEmptyFirstGroupHandsTheReferenceOn) {
    auto values = hips(1, 0, 8, {1, 3, 6, 12, 24});
    // Numbered from 100 to stay clear of hips 0 to 7 in group 1.
    const auto more = hips(2, 100, 8, {1.5, 3, 6, 12, 24});
    values.insert(values.end(), more.begin(), more.end());
    GrowthModelOptions options;
    options.candidates = {TimeFunction::LogMonths};
    const GrowthModelResult r = fitGrowthModel(values, 3, options);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::ReferenceGroupEmpty));
    EXPECT_EQ(r.referenceGroup, 1);
    // Two groups with values give four terms, an intercept and a slope for the reference and a
    // difference in each for group 2. The empty group 0 adds none.
    ASSERT_EQ(r.fixedEffects.size(), 4u);
    EXPECT_EQ(r.fixedEffects[1].group, 2);
    EXPECT_TRUE(std::none_of(r.curve.begin(), r.curve.end(),
                             [](const GrowthCurvePoint& p) { return p.group == 0; }));
}

TEST(GrowthModel, AGroupSeenAtOneTimeHasNoSlopeAndNoCurve) {
    auto values = hips(0, 0, 10, {1, 3, 6, 12, 24});
    // With every value of group 1 at 6 months, its time column is 6 times its group column, so the
    // two can't be told apart and one has to go.
    const auto once = hips(1, 100, 4, {6});
    values.insert(values.end(), once.begin(), once.end());
    GrowthModelOptions options;
    options.candidates = {TimeFunction::Months};
    const GrowthModelResult r = fitGrowthModel(values, 2, options);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::RankDeficient));
    ASSERT_EQ(r.fixedEffects.size(), 4u);
    EXPECT_EQ(r.fixedEffects[3].name, "group 1 x months");
    // The dropped term stays in the list under its name, without an estimate, so the positions of
    // the others don't shift.
    EXPECT_FALSE(r.fixedEffects[3].estimate.has_value());
    EXPECT_TRUE(r.fixedEffects[2].estimate.has_value());
    EXPECT_TRUE(std::none_of(r.curve.begin(), r.curve.end(),
                             [](const GrowthCurvePoint& p) { return p.group == 1; }));
    EXPECT_FALSE(r.curve.empty());
}

TEST(GrowthModel, NoValues) {
    // No values at all is an ordinary result with a note, not an exception.
    const GrowthModelResult r = fitGrowthModel({}, 2);
    EXPECT_EQ(r.status, FitStatus::NotFitted);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::NoValues));
}

struct InvalidGrowthCase {
    const char* name;
    std::vector<GrowthValue> values;
};

class GrowthInvalidInput : public testing::TestWithParam<InvalidGrowthCase> {};

// Input that contradicts itself or the group count throws. With two groups, only 0 and 1 are valid
// group numbers.
TEST_P(GrowthInvalidInput, IsRefused) {
    EXPECT_THROW(fitGrowthModel(GetParam().values, 2), std::invalid_argument);
}

// The fields are hip, group, months and value. In the first case hip 1 appears in group 0 and
// again in group 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrowthInvalidInput,
    testing::Values(InvalidGrowthCase{"HipInTwoGroups", {{1, 0, 3, 0.1}, {1, 1, 6, 0.2}}},
                    InvalidGrowthCase{"GroupOutOfRange", {{1, 2, 3, 0.1}}},
                    InvalidGrowthCase{"NegativeMonths", {{1, 0, -1, 0.1}}},
                    InvalidGrowthCase{"ValueNotFinite", {{1, 0, 3, std::nan("")}}}),
    [](const testing::TestParamInfo<InvalidGrowthCase>& info) { return info.param.name; });

}  // namespace
}  // namespace oskaplot
