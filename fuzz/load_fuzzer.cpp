// Fuzz target: any bytes as a data file, through the load, the evaluation, every view's content,
// the table file text and the cohort summary. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/analysis/evaluation.h"
#include "core/data/load.h"
#include "core/summary/cohort_summary.h"
#include "core/table/table_file.h"
#include "core/views/comparability/comparability_content.h"
#include "core/views/graphics/graph_content.h"
#include "core/views/graphics/graphics_header.h"
#include "core/views/path/path_plot_geometry.h"
#include "core/views/path/path_tables.h"
#include "core/views/table/table_content.h"

namespace {

// What each view would show of the evaluation.
std::size_t viewContent(const oskaplot::Evaluation& data) {
    using namespace oskaplot;
    std::size_t size = 0;
    size += graphicsHeader(data, '.').patient.size();
    for (const GraphPicture picture : kGraphPictures)
        size += parameterGraph(data, picture).solidCurve.size();
    size += pathPlotContent(data).cupSymbols.size();
    for (const PathTable table : {PathTable::Head, PathTable::Cup, PathTable::Angles})
        size += pathTableRows(data, table, ',').size();
    size += printedTable(data, ',', "12-22-2026").size() + noCupSymbolListItems(data).size();
    size += comparabilityHeader(data, '.', "12-22-2026").size();
    for (const GridDistances d : {GridDistances::YLines, GridDistances::XLines})
        size += comparabilityPlot(data, d).distanceLines.size();
    return size;
}

void analyseAndWrite(const oskaplot::LoadedFile& file, const oskaplot::Settings& settings) {
    using namespace oskaplot;
    const Evaluation data = evaluate(file, settings);
    volatile std::size_t sink = viewContent(data);
    sink = tableFileText(data, ',').size();
    const HipSummary hip = summarizeHip(data, "fuzz.dat", SummaryThresholds{});
    sink = summaryText({hip}, SummaryThresholds{}, '.').size();
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace oskaplot;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ReadFile fromMemory = [&bytes](const std::string&) {
        return limitedTo(bytes, kDataFileByteLimit);
    };
    const LoadResult loaded = loadDataFile("/fuzz", "input.dat", fromMemory);
    const auto* file = std::get_if<LoadedFile>(&loaded);
    if (!file) return 0;
    Settings settings;
    analyseAndWrite(*file, settings);
    // The strictest and the most lenient settings reach other branches of the analysis.
    settings.compLimitMm = 1;
    settings.dualComp = true;
    settings.timeLimitDays = 0;
    analyseAndWrite(*file, settings);
    settings.compLimitMm = 4;
    settings.dualComp = false;
    settings.timeLimitDays = 1e9f;
    analyseAndWrite(*file, settings);
    return 0;
}
