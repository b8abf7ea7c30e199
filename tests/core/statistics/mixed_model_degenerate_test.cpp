// Small and sparse cohorts of every shape: whatever a fit can or cannot estimate, a number it
// gives is finite, and where it gives none a note says why.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/statistics/growth_model.h"
#include "core/statistics/mmrm.h"

namespace oskaplot {
namespace {

// A value without variation between hips is exact: no standard error, nor anything built on it.
void expectFinite(const ModelEstimate& e) {
    EXPECT_TRUE(std::isfinite(e.estimate));
    // NaN in the standard error marks an exact value. The early return is needed because the
    // finiteness check below would fail on that NaN.
    if (std::isnan(e.standardError)) {
        EXPECT_FALSE(e.degreesOfFreedom || e.interval95 || e.pValue);
        return;
    }
    EXPECT_TRUE(std::isfinite(e.standardError));
    // These fields can be absent even beside a finite standard error, so each is checked just when
    // it is present.
    if (e.degreesOfFreedom) {
        EXPECT_TRUE(std::isfinite(*e.degreesOfFreedom));
    }
    if (e.pValue) {
        EXPECT_TRUE(*e.pValue >= 0 && *e.pValue <= 1);
    }
    if (e.interval95) {
        EXPECT_TRUE(std::isfinite(e.interval95->lower) && std::isfinite(e.interval95->upper));
    }
}

struct SparseCohort {
    int groups = 1, followUps = 1;
    std::vector<MmrmValue> followUpValues;
    std::vector<GrowthValue> radiographs;
};

// 1-12 hips in 1-3 groups, 1-5 follow-ups, up to 80 % of the values missing, 0-5 radiographs.
SparseCohort sparseCohort(int seed) {
    // The draws run in a fixed order from one generator, so a failing seed can be rerun alone. A
    // draw added or moved changes every cohort after that point.
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> uniform;
    SparseCohort c;
    c.groups = 1 + seed % 3;
    // Groups change with each seed and follow-ups every third seed, so the shapes repeat after 15
    // seeds. Seed 7 gives 2 groups and 3 follow-ups.
    c.followUps = 1 + (seed / 3) % 5;
    const int hips = 1 + static_cast<int>(random() % 12);
    const double missing = 0.8 * uniform(random);
    for (int h = 0; h < hips; ++h) {
        // The group is drawn once per hip, because fitMmrm refuses a hip that appears in two
        // groups. A group may end up without hips.
        const int group = static_cast<int>(random() % static_cast<unsigned>(c.groups));
        for (int t = 0; t < c.followUps; ++t)
            if (uniform(random) > missing)
                c.followUpValues.push_back(
                    {h, group, t, std::round(1000 * (0.1 * t + 0.1 * uniform(random))) / 1000});
        // Radiographs are drawn independently of the follow-ups, at 1 to 31 months, so a hip can
        // have values for one model and none for the other.
        const int radiographs = static_cast<int>(random() % 6);
        for (int k = 0; k < radiographs; ++k)
            c.radiographs.push_back({h, group, std::round(100 * (1 + 30 * uniform(random))) / 100,
                                     0.1 * uniform(random)});
    }
    return c;
}

class SparseCohorts : public testing::TestWithParam<int> {};

TEST_P(SparseCohorts, MmrmGivesFiniteNumbersOrStatements) {
    const SparseCohort c = sparseCohort(GetParam());
    const MmrmResult r = fitMmrm(c.followUpValues, c.groups, c.followUps);
    for (const MmrmMean& m : r.means)
        if (m.mean) expectFinite(*m.mean);
    for (const MmrmDifference& d : r.differences)
        if (d.difference) expectFinite(*d.difference);
    for (const auto& element : r.covariance)
        if (element) {
            EXPECT_TRUE(std::isfinite(*element));
        }
    if (r.remlLogLikelihood) {
        EXPECT_TRUE(std::isfinite(*r.remlLogLikelihood));
    }
    // The rule runs one way: a converged fit may carry notes as well.
    if (r.status != FitStatus::Converged) {
        EXPECT_FALSE(r.notes.empty());
    }
}

TEST_P(SparseCohorts, GrowthModelGivesFiniteNumbersOrStatements) {
    const SparseCohort c = sparseCohort(GetParam());
    const GrowthModelResult r = fitGrowthModel(c.radiographs, c.groups);
    for (const GrowthFixedEffect& f : r.fixedEffects)
        if (f.estimate) expectFinite(*f.estimate);
    for (const GrowthCurvePoint& p : r.curve) expectFinite(p.mean);
    // These elements are plain numbers without an empty state, so they must be finite even when
    // nothing could be fitted.
    for (double v : r.randomCovariance) EXPECT_TRUE(std::isfinite(v));
    if (r.remlLogLikelihood) {
        EXPECT_TRUE(std::isfinite(*r.remlLogLikelihood));
    }
    if (r.status != FitStatus::Converged) {
        EXPECT_FALSE(r.notes.empty());
    }
}

// The end is excluded: seeds 0 to 149 meet each of the 15 shapes ten times.
INSTANTIATE_TEST_SUITE_P(Seeds, SparseCohorts, testing::Range(0, 150));

}  // namespace
}  // namespace oskaplot
