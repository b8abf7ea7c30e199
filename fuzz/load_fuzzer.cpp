// Fuzz target: any bytes as a data file, through the load, every view's data work and content,
// the table file text and the cohort summary. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/analysis/view_preparation.h"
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

// What each view would show after its own button's data work.
std::size_t viewContent(oskaplot::MeasurementSet& set) {
    using namespace oskaplot;
    std::size_t size = 0;
    prepareGraphicsView(set);
    size += graphicsHeader(set, '.').patient.size();
    for (const GraphPicture picture : kGraphPictures)
        size += parameterGraph(set, picture).solidCurve.size();
    preparePathView(set);
    size += pathPlotContent(set).cupSymbols.size();
    for (const PathTable table : {PathTable::Head, PathTable::Cup, PathTable::Angles})
        size += pathTableRows(set, table, ',').size();
    prepareTableView(set);
    size += printedTable(set, ',', "12-22-2026").size() + noCupSymbolListItems(set).size();
    prepareComparabilityView(set);
    size += comparabilityHeader(set, '.', "12-22-2026").size();
    for (const GridDistances d : {GridDistances::YLines, GridDistances::XLines})
        size += comparabilityPlot(set, comparabilityRanges(set), d).distanceLines.size();
    return size;
}

void analyseAndWrite(oskaplot::MeasurementSet& set) {
    using namespace oskaplot;
    volatile std::size_t sink = viewContent(set);
    sink = tableFileText(set, ',').size();
    const HipSummary hip = summarizeHip(set, "fuzz.dat", SummaryThresholds{});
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
    MeasurementSet set;
    setProgramStartState(set);
    if (!loadDataFile(set, "/fuzz", "input.dat", fromMemory).complete()) return 0;
    analyseAndWrite(set);
    // The strictest and the most lenient settings reach other branches of the analysis.
    set.settings.compLimitMm = 1;
    set.settings.dualComp = true;
    set.settings.timeLimitDays = 0;
    analyseAndWrite(set);
    set.settings.compLimitMm = 4;
    set.settings.dualComp = false;
    set.settings.timeLimitDays = 1e9f;
    analyseAndWrite(set);
    return 0;
}
