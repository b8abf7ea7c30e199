// The reader, the analysis of one 30-radiograph data set and the whole path from its bytes to
// the table file text.
#include <benchmark/benchmark.h>

#include "bench/synthetic_data_file.h"
#include "core/analysis/view_preparation.h"
#include "core/data/data_file_reader.h"
#include "core/data/load.h"
#include "core/table/table_file.h"

namespace oskaplot {
namespace {

ReadFile fromMemory(const std::string& bytes) {
    return [&bytes](const std::string&) { return FileBytes{bytes, {}}; };
}

void loadFromMemory(MeasurementSet& set, const std::string& bytes) {
    setProgramStartState(set);
    const LoadOutcome outcome = loadDataFile(set, "/bench", "P.dat", fromMemory(bytes));
    if (!outcome.complete()) throw std::runtime_error(outcome.message);
}

// The reader alone; a file of more than 30 records is refused at the start of its 31st, so its
// time must not grow with the records after that.
void BM_ReadDataFile(benchmark::State& state) {
    const std::string bytes = bench::syntheticDataFile(static_cast<int>(state.range(0)));
    MeasurementSet set;
    setProgramStartState(set);
    for (auto _ : state) {
        set.radiographCount = 0;
        const ReadResult result = readDataFile(set, bytes);
        benchmark::DoNotOptimize(result.status);
    }
}
BENCHMARK(BM_ReadDataFile)->Arg(30)->Arg(31)->Arg(3000);

void BM_StandardAnalysis(benchmark::State& state) {
    const std::string bytes = bench::syntheticDataFile(static_cast<int>(state.range(0)));
    MeasurementSet set;
    loadFromMemory(set, bytes);
    for (auto _ : state) {
        prepareTableView(set);
        benchmark::DoNotOptimize(set.anteversion.value);
    }
}
BENCHMARK(BM_StandardAnalysis)->Arg(30)->Arg(10);

void BM_LoadAnalyseTableText(benchmark::State& state) {
    const std::string bytes = bench::syntheticDataFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MeasurementSet set;
        loadFromMemory(set, bytes);
        prepareTableView(set);
        std::string text = tableFileText(set, '.');
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadAnalyseTableText)->Arg(30);

}  // namespace
}  // namespace oskaplot
