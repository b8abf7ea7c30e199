// The whole study report at scale: the report built from analysed hips and written, the PDF and
// every figure as SVG, into a scratch directory. The hips are analysed once beforehand from
// synthetic data files in memory, so only the report's own work is timed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/synthetic_data_file.h"
#include "core/analysis/evaluation.h"
#include "core/data/load.h"
#include "core/report/report_hip.h"
#include "report/study_report_files.h"

namespace oskaplot {

namespace {

constexpr int kRadiographs = 12;

// Hip `h` of a cohort of `groups` groups, from a data file of its own seed.
ReportInput syntheticHip(std::size_t h, std::size_t groups, const ReportOptions& options) {
    const std::string bytes = bench::syntheticDataFile(kRadiographs, static_cast<unsigned>(h + 1));
    const ReadFile read = [&bytes](const std::string&) { return FileBytes{bytes, {}}; };
    const std::string group = "group " + std::to_string(h % groups + 1);
    const std::string file = group + "/P" + std::to_string(h + 1) + ".dat";
    LoadResult loaded = loadDataFile("/bench", file, read);
    if (!std::holds_alternative<LoadedFile>(loaded)) throw std::runtime_error("no load");
    const Evaluation data = evaluate(std::get<LoadedFile>(std::move(loaded)), Settings{});
    return analysedReportInput(
        reportHip(data, file, group, options.thresholds, options.followUpMonths));
}

// The analysed inputs of each size, made once.
const std::vector<ReportInput>& cohort(std::size_t hips, std::size_t groups) {
    static std::map<std::pair<std::size_t, std::size_t>, std::vector<ReportInput>> made;
    auto& inputs = made[{hips, groups}];
    if (inputs.empty())
        for (std::size_t h = 0; h < hips; ++h) inputs.push_back(syntheticHip(h, groups, {}));
    return inputs;
}

// The mixed models' fits have a benchmark of their own (report_models_bench.cpp); here the
// report's own work, as the figures of docs/performance.md were taken.
ReportOptions withoutModels() {
    ReportOptions options;
    options.models = ModelChoice::None;
    return options;
}

void wholeReport(benchmark::State& state) {
    const auto hips = static_cast<std::size_t>(state.range(0));
    const auto groups = static_cast<std::size_t>(state.range(1));
    const std::vector<ReportInput>& inputs = cohort(hips, groups);
    QTemporaryDir scratch;
    ReportRendering rendering;
    rendering.today = "12-25-2026";
    const StudyReportTargets targets{scratch.filePath(QStringLiteral("study.pdf")).toStdString(),
                                     scratch.filePath(QStringLiteral("figures")).toStdString(),
                                     {}};
    for (auto _ : state) {
        const StudyReport report = buildStudyReport(inputs, withoutModels());
        const StudyReportFiles written = writeStudyReport(report, rendering, targets);
        if (!written.allWritten()) state.SkipWithError("a file of the report was not written");
    }
    // How large the files grow: the PDF, and the largest SVG figure (one path per hip run).
    const QFileInfo pdf(scratch.filePath(QStringLiteral("study.pdf")));
    qint64 largestSvg = 0, svgFiles = 0;
    for (const QFileInfo& svg :
         QDir(scratch.filePath(QStringLiteral("figures"))).entryInfoList(QDir::Files)) {
        largestSvg = std::max(largestSvg, svg.size());
        ++svgFiles;
    }
    state.counters["pdf_MB"] = static_cast<double>(pdf.size()) / 1e6;
    state.counters["svg_files"] = static_cast<double>(svgFiles);
    state.counters["largest_svg_MB"] = static_cast<double>(largestSvg) / 1e6;
}

// Hips in a few groups, then many groups of few hips.
BENCHMARK(wholeReport)
    ->Args({1000, 4})
    ->Args({4000, 4})
    ->Args({10000, 4})
    ->Args({1000, 100})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

}  // namespace oskaplot

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QGuiApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
