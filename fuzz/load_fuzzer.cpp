// Fuzz target: any bytes as a data file, through the load, every view's data work, the table
// file text and the cohort summary. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/analysis/view_preparation.h"
#include "core/data/load.h"
#include "core/summary/cohort_summary.h"
#include "core/table/table_file.h"

namespace {

void analyseAndWrite(oskaplot::MeasurementSet& set) {
    using namespace oskaplot;
    prepareGraphicsView(set);
    prepareKineplotView(set);
    prepareComparabilityView(set);
    prepareTableView(set);
    volatile std::size_t sink = tableFileText(set, ',').size();
    const HipSummary hip = summarizeHip(set, "fuzz.dat", SummaryThresholds{});
    sink = summaryText({hip}, SummaryThresholds{}, '.').size();
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace oskaplot;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ReadFile fromMemory = [&bytes](const std::string&) { return FileBytes{bytes, {}}; };
    MeasurementSet set;
    setProgramStartState(set);
    if (!loadDataFile(set, "/fuzz", "input.dat", fromMemory).complete()) return 0;
    analyseAndWrite(set);
    // The strictest and the most lenient settings reach other branches of the analysis.
    set.compLimitChoice = 1;
    set.dualCompSwitch = "ON";
    set.timeLimitDays = 0;
    analyseAndWrite(set);
    set.compLimitChoice = 4;
    set.dualCompSwitch = "OFF";
    set.timeLimitDays = 1e9f;
    analyseAndWrite(set);
    return 0;
}
