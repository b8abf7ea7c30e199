// The reader, the analysis of one 30-radiograph data file and the whole path from its bytes to
// the table file text.
#include <benchmark/benchmark.h>

#include "bench/synthetic_data_file.h"
#include "core/analysis/evaluation.h"
#include "core/data/data_file_reader.h"
#include "core/data/load.h"
#include "core/table/table_file.h"

namespace oskaplot {
namespace {

ReadFile fromMemory(const std::string& bytes) {
    return [&bytes](const std::string&) { return FileBytes{bytes, {}}; };
}

LoadedFile loadFromMemory(const std::string& bytes) {
    LoadResult result = loadDataFile("/bench", "P.dat", fromMemory(bytes));
    if (const auto* refusal = std::get_if<LoadRefusal>(&result))
        throw std::runtime_error(refusal->message);
    return std::get<LoadedFile>(std::move(result));
}

// The reader alone; a file of more than 30 records is refused at the start of its 31st, so its
// time must not grow with the records after that.
void BM_ReadDataFile(benchmark::State& state) {
    const std::string bytes = bench::syntheticDataFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LoadedFile file;
        const ReadResult result = readDataFile(file, bytes);
        benchmark::DoNotOptimize(result.status);
    }
}
BENCHMARK(BM_ReadDataFile)->Arg(30)->Arg(31)->Arg(3000);

void BM_StandardAnalysis(benchmark::State& state) {
    const std::string bytes = bench::syntheticDataFile(static_cast<int>(state.range(0)));
    const LoadedFile file = loadFromMemory(bytes);
    for (auto _ : state) {
        const FileAnalysis analysis = analyseFile(file, Settings{});
        benchmark::DoNotOptimize(analysis.anteversion.value);
    }
}
BENCHMARK(BM_StandardAnalysis)->Arg(30)->Arg(10);

void BM_LoadAnalyseTableText(benchmark::State& state) {
    const std::string bytes = bench::syntheticDataFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Evaluation data = evaluate(loadFromMemory(bytes), Settings{});
        std::string text = tableFileText(data, '.');
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadAnalyseTableText)->Arg(30);

}  // namespace
}  // namespace oskaplot
