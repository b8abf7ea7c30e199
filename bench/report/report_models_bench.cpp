// The study report's mixed models of all seven follow-up series (the MMRM alone, or with the
// growth model with its three time functions, df and curves), from hips analysed beforehand from
// synthetic 12-radiograph data files, so that only the fits and their input are timed.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/synthetic_data_file.h"
#include "core/analysis/evaluation.h"
#include "core/data/load.h"
#include "core/report/study_report.h"

namespace oskaplot {
namespace {

constexpr int kRadiographs = 12;  // about two months apart

ReportOptions options() {
    ReportOptions o;
    o.followUpMonths = {3, 6, 12, 18};  // within the 22 months of the synthetic files
    o.models = ModelChoice::None;       // fitted in the timed loop
    return o;
}

ReportInput syntheticHip(std::size_t h, std::size_t groups) {
    const std::string bytes = bench::syntheticDataFile(kRadiographs, static_cast<unsigned>(h + 1));
    const ReadFile read = [&bytes](const std::string&) { return FileBytes{bytes, {}}; };
    const std::string group = "group " + std::to_string(h % groups + 1);
    const std::string file = group + "/P" + std::to_string(h + 1) + ".dat";
    LoadResult loaded = loadDataFile("/bench", file, read);
    if (!std::holds_alternative<LoadedFile>(loaded)) throw std::runtime_error("no load");
    const Evaluation data = evaluate(std::get<LoadedFile>(std::move(loaded)), Settings{});
    const ReportOptions o = options();
    return analysedReportInput(reportHip(data, file, group, o.thresholds, o.followUpMonths));
}

const StudyReport& cohort(std::size_t hips, std::size_t groups) {
    static std::map<std::pair<std::size_t, std::size_t>, StudyReport> made;
    const auto [place, added] = made.try_emplace({hips, groups});
    if (added) {
        std::vector<ReportInput> inputs;
        for (std::size_t h = 0; h < hips; ++h) inputs.push_back(syntheticHip(h, groups));
        place->second = buildStudyReport(std::move(inputs), options());
    }
    return place->second;
}

void reportModels(benchmark::State& state) {
    const StudyReport& report =
        cohort(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    const auto choice = static_cast<ModelChoice>(state.range(2));
    for (auto _ : state) {
        const StudyModels models = fitStudyModels(report, choice);
        if (models.series.size() != kModelSeries.size()) state.SkipWithError("not fitted");
        benchmark::DoNotOptimize(models.series.back().growth);
    }
    state.counters["series"] = static_cast<double>(kModelSeries.size());
    // The time of one series, in seconds.
    state.counters["s_per_series"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(kModelSeries.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Hips, groups (three, and the most the report fits models for) and the models: the MMRM alone,
// or both.
BENCHMARK(reportModels)
    ->ArgsProduct({{50, 500, 5000},
                   {3},
                   {static_cast<int>(ModelChoice::Mmrm), static_cast<int>(ModelChoice::All)}})
    ->Args({5000, 20, static_cast<int>(ModelChoice::Mmrm)})
    ->Args({5000, 20, static_cast<int>(ModelChoice::All)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace oskaplot

BENCHMARK_MAIN();
