/*
 * Checks the repeated-measures model in two ways: against stored reference results, and on small
 * cohorts built so that their structure fixes the outcome. For the references, the criterion is
 * first evaluated at the known covariance without a search, then the whole fit runs from the
 * values alone, so a failure in just the second points at the search. The built cohorts cover what
 * a fit leaves empty and which note or status explains it. Data too thin to fit is reported in the
 * result, while contradictory input throws.
 */
#include "core/statistics/mmrm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "reference/mixed_model_reference.h"

namespace oskaplot {
namespace {

using reference::MmrmReference;

// Cells are found by their group and follow-up, not by position, so the tests do not depend on the
// order of the means. A missing cell throws and fails the test. The returned reference points into
// the vector, which must outlive it.
const MmrmMean& meanAt(const std::vector<MmrmMean>& means, int group, int followUp) {
    for (const MmrmMean& m : means)
        if (m.group == group && m.followUp == followUp) return m;
    throw std::out_of_range("no such cell");
}

const MmrmDifference& differenceAt(const MmrmResult& r, int group, int followUp) {
    for (const MmrmDifference& d : r.differences)
        if (d.group == group && d.followUp == followUp) return d;
    throw std::out_of_range("no such difference");
}

// The expected value must not be zero. Dividing by its magnitude keeps the result positive for
// negative log-likelihoods: -99 against -100 gives 0.01.
double relative(double value, double expected) {
    return std::abs(value - expected) / std::abs(expected);
}

void expectNearReference(const ModelEstimate& e, const reference::MmrmCellReference& ref) {
    // The error is measured in standard errors, since a relative error means little for an
    // estimate near zero. With a standard error of 0.02 the estimate may be off by 2e-6.
    EXPECT_LE(std::abs(e.estimate - ref.estimate), 1e-4 * ref.standardError);
    EXPECT_LE(relative(e.standardError, ref.standardError), 1e-5);
    // A failed ASSERT leaves just this helper, which protects the dereferences below; the caller
    // goes on with its next cell.
    ASSERT_TRUE(e.degreesOfFreedom.has_value());
    EXPECT_LE(relative(*e.degreesOfFreedom, ref.degreesOfFreedom), 1e-3)
        << *e.degreesOfFreedom << " against " << ref.degreesOfFreedom;
    ASSERT_TRUE(e.interval95 && e.pValue);
    // Multiplying by the reference instead of dividing keeps the check defined when the reference
    // p-value is 0.
    EXPECT_LE(std::abs(*e.pValue - ref.pValue), 1e-3 * ref.pValue);
    EXPECT_LT(e.interval95->lower, e.estimate);
    EXPECT_GT(e.interval95->upper, e.estimate);
}

class MmrmAgainstReference : public testing::TestWithParam<MmrmReference> {};

// The criterion written out here, evaluated at the reference's covariance, must be the
// reference's own: this separates a wrong formula from a wrong optimum.
TEST_P(MmrmAgainstReference, CriterionAndMeansAtTheReferenceCovariance) {
    const MmrmReference& ref = GetParam();
    const auto e = evaluateMmrm(ref.values, ref.groupCount, ref.followUpCount, ref.covariance);
    ASSERT_TRUE(e.has_value());
    // No optimiser is involved here, so the tolerance can be tighter than for the fitted
    // log-likelihood.
    EXPECT_LE(relative(e->remlLogLikelihood, ref.remlLogLikelihood), 1e-9);
    for (const auto& cell : ref.means) {
        const MmrmMean& m = meanAt(e->means, cell.group, cell.followUp);
        ASSERT_TRUE(m.mean.has_value());
        EXPECT_LE(std::abs(m.mean->estimate - cell.estimate),
                  1e-9 * std::max(std::abs(cell.estimate), cell.standardError));
    }
}

TEST_P(MmrmAgainstReference, FitMatchesTheReference) {
    const MmrmReference& ref = GetParam();
    const MmrmResult r = fitMmrm(ref.values, ref.groupCount, ref.followUpCount);
    ASSERT_EQ(r.status, FitStatus::Converged);
    ASSERT_TRUE(r.remlLogLikelihood.has_value());
    // The criterion is flat around its maximum, so a small error in the covariance changes it by
    // roughly the square of that error. This is why it is held to 1e-8 while the covariance below
    // is held to 1e-4.
    EXPECT_LE(relative(*r.remlLogLikelihood, ref.remlLogLikelihood), 1e-8);
    const int t = ref.followUpCount;
    for (int j = 0; j < t; ++j)
        for (int k = 0; k < t; ++k) {
            // The covariance is a square matrix stored row by row: with 4 follow-ups, the element
            // for 1 and 2 is at index 6.
            const auto& c = r.covariance[static_cast<std::size_t>(j * t + k)];
            ASSERT_TRUE(c.has_value());
            // Scaling by both standard deviations keeps the tolerance meaningful for covariances
            // near zero. On the diagonal it is the variance itself, so the check becomes a
            // relative error.
            const double scale = std::sqrt(ref.covariance[static_cast<std::size_t>(j * t + j)] *
                                           ref.covariance[static_cast<std::size_t>(k * t + k)]);
            EXPECT_LE(std::abs(*c - ref.covariance[static_cast<std::size_t>(j * t + k)]),
                      1e-4 * scale);
        }
    for (const auto& cell : ref.means) {
        SCOPED_TRACE(testing::Message() << "mean " << cell.group << "/" << cell.followUp);
        const MmrmMean& m = meanAt(r.means, cell.group, cell.followUp);
        ASSERT_TRUE(m.mean.has_value());
        expectNearReference(*m.mean, cell);
    }
    for (const auto& cell : ref.differences) {
        SCOPED_TRACE(testing::Message() << "difference " << cell.group << "/" << cell.followUp);
        const auto& d = differenceAt(r, cell.group, cell.followUp);
        ASSERT_TRUE(d.difference.has_value());
        expectNearReference(*d.difference, cell);
    }
    // Every cell the reference could not estimate is empty here too, with its statement.
    int estimable = 0;
    // Each filled mean counts as 1. The loop above has shown that the reference's cells are
    // filled, so equal counts rule out extra ones.
    for (const MmrmMean& m : r.means) estimable += m.mean.has_value();
    EXPECT_EQ(estimable, static_cast<int>(ref.means.size()));
    EXPECT_EQ(r.counts.values, static_cast<int>(ref.values.size()));
}

INSTANTIATE_TEST_SUITE_P(Cohorts, MmrmAgainstReference,
                         testing::ValuesIn(reference::kMmrmReferences),
                         [](const testing::TestParamInfo<MmrmReference>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

const MmrmReference& referenceNamed(const std::string& name) {
    for (const MmrmReference& r : reference::kMmrmReferences)
        if (name == r.name) return r;
    throw std::out_of_range(name);
}

TEST(Mmrm, StatesWhatTheReferenceCohortsLack) {
    const MmrmReference& missing = referenceNamed("ThreeGroupsMissingFollowUps");
    // The group and follow-up counts are written out here and must suit the named cohort.
    const MmrmResult m = fitMmrm(missing.values, 3, 4);
    EXPECT_TRUE(hasNote(m.notes, ModelNoteKind::HipsWithOneValue));
    EXPECT_GE(m.counts.hipsWithOneValue, 2);
    EXPECT_EQ(m.counts.hips, 31);

    const MmrmReference& oneHip = referenceNamed("OneHipGroup");
    const MmrmResult o = fitMmrm(oneHip.values, 3, 4);
    const auto note = std::find_if(o.notes.begin(), o.notes.end(), [](const ModelNote& n) {
        return n.kind == ModelNoteKind::OneHipGroup;
    });
    // This must stop the test when the note is absent, as the next line dereferences the iterator.
    ASSERT_NE(note, o.notes.end());
    EXPECT_EQ(note->group, 2);

    const MmrmReference& empty = referenceNamed("EmptyCell");
    const MmrmResult e = fitMmrm(empty.values, 3, 4);
    EXPECT_FALSE(meanAt(e.means, 2, 3).mean.has_value());
    EXPECT_FALSE(differenceAt(e, 2, 3).difference.has_value());
    // An empty cell costs its own difference only: the same group still has one at the follow-up
    // before.
    EXPECT_TRUE(differenceAt(e, 2, 2).difference.has_value());
    ASSERT_TRUE(hasNote(e.notes, ModelNoteKind::EmptyCell));
}

// Small cohorts whose structure alone decides what is estimable.
std::vector<MmrmValue> completeHips(int group, int firstHip, int hips, int followUps,
                                    double shift = 0) {
    // The sine term varies within a hip and the cosine term is shared by all its values, which
    // ties a hip's values together. Both use the local count h, so another firstHip changes the
    // identifiers but not the scatter.
    std::vector<MmrmValue> values;
    for (int h = 0; h < hips; ++h)
        for (int t = 0; t < followUps; ++t)
            values.push_back(
                {firstHip + h, group, t,
                 shift + 0.1 * t + 0.03 * std::sin(7.0 * h + 3.0 * t) + 0.02 * std::cos(3.0 * h)});
    return values;
}

TEST(Mmrm, OneGroupGivesMeansWithoutDifferences) {
    const MmrmResult r = fitMmrm(completeHips(0, 0, 8, 3), 1, 3);
    EXPECT_EQ(r.status, FitStatus::Converged);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::OneGroupOnly));
    EXPECT_TRUE(r.differences.empty());
    ASSERT_EQ(r.means.size(), 3u);
    for (const MmrmMean& m : r.means) EXPECT_TRUE(m.mean && m.mean->degreesOfFreedom);
}

TEST(Mmrm, FollowUpsNeverMeasuredTogetherLeaveTheirCovarianceEmpty) {
    // Hips 0-7 at follow-ups 0 and 1, hips 8-15 at 1 and 2: follow-ups 0 and 2 never meet.
    std::vector<MmrmValue> values;
    for (const MmrmValue& v : completeHips(0, 0, 16, 3))
        if ((v.hip < 8 && v.followUp < 2) || (v.hip >= 8 && v.followUp > 0)) values.push_back(v);
    const MmrmResult r = fitMmrm(values, 1, 3);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::CovarianceNotIdentified));
    // Indices 2 and 6 are the two mirrored places of follow-ups 0 and 2 in the 3 by 3 matrix.
    // Index 1 belongs to follow-ups 0 and 1, which hips 0-7 share.
    EXPECT_FALSE(r.covariance[2].has_value());
    EXPECT_FALSE(r.covariance[6].has_value());
    EXPECT_TRUE(r.covariance[1].has_value());
    for (const MmrmMean& m : r.means) EXPECT_TRUE(m.mean.has_value());
}

TEST(Mmrm, ExactlyCorrelatedFollowUpsAreASingularFit) {
    // Follow-up 1 is follow-up 0 plus a constant in every hip: correlation 1.
    std::vector<MmrmValue> values;
    for (int h = 0; h < 10; ++h) {
        const double y = 0.1 + 0.05 * std::sin(5.0 * h);
        values.push_back({h, h % 2, 0, y});
        values.push_back({h, h % 2, 1, y + 0.2});
    }
    const MmrmResult r = fitMmrm(values, 2, 2);
    EXPECT_EQ(r.status, FitStatus::Singular);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::SingularFit));
    const MmrmMean& m = meanAt(r.means, 1, 1);
    ASSERT_TRUE(m.mean.has_value());
    // A singular fit keeps its estimate but gives no degrees of freedom, and so no interval.
    EXPECT_FALSE(m.mean->degreesOfFreedom.has_value());
    EXPECT_FALSE(m.mean->interval95.has_value());
    EXPECT_TRUE(std::isfinite(m.mean->estimate));
}

TEST(Mmrm, ASearchTowardsASingularCovarianceEndsThere) {
    // Six follow-ups of which the last three repeat the third plus a constant: the criterion
    // falls without end towards correlations of 1. The search ends as singular well before the
    // optimiser's evaluation limit (500 + 50 n^2 for the 21 parameters), the means stand.
    std::vector<MmrmValue> values;
    for (int h = 0; h < 25; ++h)
        for (int t = 0; t < 6; ++t) {
            // The last value pushed is this hip's previous follow-up, so the inner loop must run
            // in order of t. Follow-ups 3, 4 and 5 thus lie 0.01, 0.02 and 0.03 above follow-up 2.
            const double y =
                t > 2 ? values.back().value + 0.01
                      : 0.03 * t * (1 + 0.3 * std::sin(3.0 * h)) + 0.02 * std::cos(7.0 * h + t);
            values.push_back({h, h % 2, t, y});
        }
    const MmrmResult r = fitMmrm(values, 2, 6);
    EXPECT_EQ(r.status, FitStatus::Singular);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::SingularFit));
    // Six follow-ups have 6 * 7 / 2 = 21 covariance parameters. The limit is then 22550
    // evaluations, and the search must stay below 11275.
    EXPECT_LT(r.evaluations, (500 + 50 * 21 * 21) / 2);
    for (const MmrmMean& m : r.means) {
        ASSERT_TRUE(m.mean.has_value());
        EXPECT_TRUE(std::isfinite(m.mean->estimate));
        EXPECT_FALSE(m.mean->degreesOfFreedom.has_value());
    }
    // A fixture mean: cup Y at follow-up 5 of group 0 is the mean of its hips' values, as with
    // complete data the cell means are the sample means whatever the covariance.
    double sum = 0;
    int hips = 0;
    // The comma keeps both updates under the condition, so sum and count cover the same hips.
    for (const MmrmValue& v : values)
        if (v.group == 0 && v.followUp == 5) sum += v.value, ++hips;
    EXPECT_NEAR(meanAt(r.means, 0, 5).mean->estimate, sum / hips, 1e-9);
}

TEST(Mmrm, NothingToFit) {
    const MmrmResult none = fitMmrm({}, 2, 4);
    // An empty list is a valid input: it gives a status and a note, not an exception.
    EXPECT_EQ(none.status, FitStatus::NotFitted);
    EXPECT_TRUE(hasNote(none.notes, ModelNoteKind::NoValues));
    // One value per cell: the cell means take every value, nothing is left for the variances.
    const MmrmResult bare = fitMmrm({{1, 0, 0, 0.1}, {2, 1, 0, 0.2}}, 2, 1);
    EXPECT_EQ(bare.status, FitStatus::NotFitted);
    EXPECT_TRUE(hasNote(bare.notes, ModelNoteKind::TooFewValues));
    EXPECT_FALSE(bare.remlLogLikelihood.has_value());
}

TEST(Mmrm, AnEmptyReferenceGroupLeavesNoDifferences) {
    const MmrmResult r = fitMmrm(completeHips(1, 0, 6, 2), 2, 2);
    EXPECT_TRUE(hasNote(r.notes, ModelNoteKind::ReferenceGroupEmpty));
    for (const MmrmDifference& d : r.differences) EXPECT_FALSE(d.difference.has_value());
    // The group with values keeps its means, as a mean needs no reference group.
    EXPECT_TRUE(meanAt(r.means, 1, 1).mean.has_value());
}

struct InvalidCase {
    const char* name;
    std::vector<MmrmValue> values;
};

class MmrmInvalidInput : public testing::TestWithParam<InvalidCase> {};

TEST_P(MmrmInvalidInput, IsRefused) {
    // With two groups and two follow-ups the valid indices are 0 and 1, so an index of 2 is the
    // first one out of range.
    EXPECT_THROW(fitMmrm(GetParam().values, 2, 2), std::invalid_argument);
}

// Each case breaks one rule alone. The hip in two groups has its values at different follow-ups,
// and the doubled follow-up stays within one group.
INSTANTIATE_TEST_SUITE_P(
    Cases, MmrmInvalidInput,
    testing::Values(InvalidCase{"HipInTwoGroups", {{1, 0, 0, 0.1}, {1, 1, 1, 0.2}}},
                    InvalidCase{"TwoValuesAtOneFollowUp", {{1, 0, 0, 0.1}, {1, 0, 0, 0.2}}},
                    InvalidCase{"GroupOutOfRange", {{1, 2, 0, 0.1}}},
                    InvalidCase{"FollowUpOutOfRange", {{1, 0, 2, 0.1}}},
                    InvalidCase{"NotFinite", {{1, 0, 0, std::nan("")}}}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

}  // namespace
}  // namespace oskaplot
