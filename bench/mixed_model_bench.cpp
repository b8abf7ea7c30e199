// The mixed models of one follow-up series on synthetic cohorts of three groups, 12 radiographs
// per hip: the MMRM on six follow-ups (a tenth of the values missing), the growth model on every
// radiograph (three time functions by ML, the chosen one by REML, df and the mean curves).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "core/statistics/growth_model.h"
#include "core/statistics/mmrm.h"

namespace oskaplot {
namespace {

constexpr double kMonths[] = {1.5, 3, 6, 9, 12, 18, 24, 36, 48, 60, 72, 84};
// Indices into kMonths of the follow-ups the MMRM takes: 3, 6, 12, 24, 48 and 84 months.
constexpr int kFollowUps[] = {1, 2, 4, 6, 8, 11};

struct Cohort {
    std::vector<GrowthValue> radiographs;
    std::vector<MmrmValue> followUps;
};

// Migration along log(1 + t) with a random intercept and slope per hip and measurement error.
Cohort syntheticCohort(int hips) {
    std::mt19937 random(27);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> uniform;
    Cohort c;
    for (int h = 0; h < hips; ++h) {
        const int group = h % 3;
        const double intercept = 0.05 * normal(random);
        const double slope = 0.08 + 0.02 * group + 0.03 * normal(random);
        std::vector<double> values;
        for (double planned : kMonths) {
            const double t = planned * (0.9 + 0.2 * uniform(random));
            values.push_back(intercept + slope * std::log1p(t) + 0.05 * normal(random));
            c.radiographs.push_back({h, group, t, values.back()});
        }
        for (int k = 0; k < 6; ++k)
            if (uniform(random) > 0.1) c.followUps.push_back({h, group, k, values[kFollowUps[k]]});
    }
    return c;
}

void BM_Mmrm(benchmark::State& state) {
    const Cohort c = syntheticCohort(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const MmrmResult r = fitMmrm(c.followUps, 3, 6);
        if (r.status != FitStatus::Converged) state.SkipWithError("MMRM did not converge");
        benchmark::DoNotOptimize(r.remlLogLikelihood);
    }
    state.counters["values"] = static_cast<double>(c.followUps.size());
}
BENCHMARK(BM_Mmrm)->Arg(50)->Arg(500)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// 25 hips of two groups at ten follow-ups (55 covariance parameters). Argument 1: from the
// seventh follow-up on each value repeats the one before plus a constant, a singular fit.
void BM_MmrmTenFollowUps(benchmark::State& state) {
    const bool singular = state.range(0) != 0;
    std::mt19937 random(5);
    std::normal_distribution<double> normal;
    std::vector<MmrmValue> values;
    for (int h = 0; h < 25; ++h) {
        const double intercept = 0.05 * normal(random), slope = 0.03 + 0.02 * normal(random);
        for (int t = 0; t < 10; ++t) {
            double y = intercept + slope * t + 0.02 * normal(random);
            if (singular && t >= 6) y = values.back().value + 0.01;
            values.push_back({h, h % 2, t, y});
        }
    }
    const FitStatus expected = singular ? FitStatus::Singular : FitStatus::Converged;
    for (auto _ : state) {
        const MmrmResult r = fitMmrm(values, 2, 10);
        if (r.status != expected) state.SkipWithError("unexpected fit status");
        state.counters["evaluations"] = r.evaluations;
        benchmark::DoNotOptimize(r.remlLogLikelihood);
    }
}
BENCHMARK(BM_MmrmTenFollowUps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GrowthModel(benchmark::State& state) {
    const Cohort c = syntheticCohort(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const GrowthModelResult r = fitGrowthModel(c.radiographs, 3);
        if (!r.remlLogLikelihood) state.SkipWithError("growth model not fitted");
        benchmark::DoNotOptimize(r.remlLogLikelihood);
    }
    state.counters["values"] = static_cast<double>(c.radiographs.size());
}
BENCHMARK(BM_GrowthModel)->Arg(50)->Arg(500)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace oskaplot
