// A stop request ends a mixed model's fit in the midst of it: in the optimiser's search and in
// the numerical derivatives of the degrees of freedom, within one more evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/statistics/growth_model.h"
#include "core/statistics/mmrm.h"

namespace oskaplot {
namespace {

// A check that counts how often it was asked and says stop from the ask after `limit` on.
struct CountingStop {
    int limit = -1;  // never stops
    int asked = 0;
    StopCheck check() {
        return [this] { return ++asked > limit && limit >= 0; };
    }
};

// Two groups of hips at `followUps` follow-ups, migrating along the follow-ups with a spread of
// their own. With `copiesFrom` set, every later follow-up repeats that one plus a constant: the
// correlations are at 1, a singular fit whose criterion falls without end.
std::vector<MmrmValue> followUpValues(int hips, int followUps, int copiesFrom = -1) {
    std::vector<MmrmValue> values;
    for (int h = 0; h < hips; ++h)
        for (int t = 0; t < followUps; ++t) {
            double y = 0.03 * t * (1 + 0.3 * std::sin(3.0 * h)) + 0.02 * std::cos(7.0 * h + t);
            if (copiesFrom >= 0 && t > copiesFrom) y = values.back().value + 0.01;
            values.push_back({h, h % 2, t, y});
        }
    return values;
}

std::vector<GrowthValue> radiographs(int hips) {
    std::vector<GrowthValue> values;
    for (int h = 0; h < hips; ++h)
        for (const double months : {3.0, 6.0, 12.0, 24.0, 36.0})
            values.push_back({h, h % 2, months * (1 + 0.05 * std::sin(h + months)),
                              (0.05 + 0.02 * std::sin(2.0 * h)) * std::log1p(months) +
                                  0.03 * std::cos(5.0 * h + months)});
    return values;
}

struct StoppableFit {
    std::string name;
    // Fits with the check and says whether the result was marked as stopped.
    std::function<bool(const StopCheck&)> fit;
};

const std::vector<StoppableFit>& stoppableFits() {
    static const std::vector<StoppableFit> fits = {
        {"converged MMRM",
         [](const StopCheck& s) { return fitMmrm(followUpValues(12, 3), 2, 3, s).stopped; }},
        {"singular MMRM",
         [](const StopCheck& s) { return fitMmrm(followUpValues(25, 6, 2), 2, 6, s).stopped; }},
        {"growth model", [](const StopCheck& s) {
             GrowthModelOptions options;
             options.stopped = s;
             return fitGrowthModel(radiographs(12), 2, options).stopped;
         }}};
    return fits;
}

TEST(FitStop, AStopEndsTheFitWithinOneEvaluation) {
    for (const StoppableFit& f : stoppableFits()) {
        SCOPED_TRACE(f.name);
        // Stopped at once, halfway and at the very last ask (in the degrees of freedom where the
        // fit has them): each ends at that ask and says it was stopped.
        CountingStop whole;
        const bool wholeStopped = f.fit(whole.check());
        EXPECT_FALSE(wholeStopped);
        ASSERT_GT(whole.asked, 10);
        for (const int limit : {0, whole.asked / 2, whole.asked - 1}) {
            SCOPED_TRACE("stop after " + std::to_string(limit) + " asks");
            CountingStop stop{limit};
            EXPECT_TRUE(f.fit(stop.check()));
            EXPECT_EQ(stop.asked, limit + 1);
        }
    }
}

TEST(FitStop, AnUnusedCheckChangesNothing) {
    const std::vector<MmrmValue> values = followUpValues(12, 3);
    CountingStop never;
    const MmrmResult checked = fitMmrm(values, 2, 3, never.check());
    const MmrmResult plain = fitMmrm(values, 2, 3);
    EXPECT_EQ(checked.status, FitStatus::Converged);
    EXPECT_EQ(checked.evaluations, plain.evaluations);
    EXPECT_EQ(checked.remlLogLikelihood, plain.remlLogLikelihood);
    ASSERT_EQ(checked.means.size(), plain.means.size());
    for (std::size_t i = 0; i < plain.means.size(); ++i) {
        ASSERT_TRUE(checked.means[i].mean && plain.means[i].mean);
        EXPECT_EQ(checked.means[i].mean->estimate, plain.means[i].mean->estimate);
        EXPECT_EQ(checked.means[i].mean->degreesOfFreedom, plain.means[i].mean->degreesOfFreedom);
    }
}

}  // namespace
}  // namespace oskaplot
