/*
 * Builds the long CSV export in memory, as one string that grows row by row. longExportText walks
 * the hips and, within each, the entries of kSeries; appendSeries adds the rows of that series.
 * Dates, days and missing marks come from the measured file, values and exclusions from the
 * analysis. The baseline join is worked out once per series, ahead of its rows, because relative
 * values are taken from it.
 */
#include "core/summary/long_export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/analysis/baseline.h"
#include "core/data/numbers.h"

namespace oskaplot {

namespace {

// The series in the order of the export, with their names.
constexpr std::array<std::pair<Parameter, const char*>, 8> kSeries = {{
    {Parameter::HeadX, "head_x"},
    {Parameter::HeadY, "head_y"},
    {Parameter::CupX, "cup_x"},
    {Parameter::CupY, "cup_y"},
    {Parameter::WearX, "wear_x"},
    {Parameter::WearY, "wear_y"},
    {Parameter::Inclination, "inclination"},
    {Parameter::Anteversion, "anteversion"},
}};

// Empty for a value not defined (or not finite, which no accepted file gives).
std::string numberCell(std::optional<float> value) {
    if (!value || !std::isfinite(*value)) return {};
    char text[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end. The float
    // must go in unwidened: 0.1f gives 0.1, but as a double it would give 0.10000000149011612.
    const auto end = std::to_chars(text, text + sizeof text, *value).ptr;
    return std::string(text, end);
}

// Splits the packed number by division: 20240307 gives 2024-03-07.
std::string dateCell(int32_t yyyymmdd) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100,
                  yyyymmdd % 100);
    return text;
}

// 73 days give 73 × 12 / 365 = 2.4, written as 2.4000.
std::string monthsCell(float days) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(days) * 12.0 / 365.0);
    return text;
}

const char* flag(bool value) {
    return value ? "1" : "0";
}

void appendSeries(std::string& text, const LongExportHip& hip, Parameter parameter,
                  const char* name) {
    const Evaluation& data = hip.data;
    const SeriesAnalysis& series = data.analysis.series(parameter);
    const MeasuredSeries& measured = data.file.series(parameter);
    const int n = data.file.radiographCount;
    const BaselineJoin join = baselineJoin(series, n);
    const std::string names = csvCell(hip.file) + "," + csvCell(hip.group) + ",";
    for (int k = 1; k <= n; ++k) {
        const bool joined = join.joined[static_cast<std::size_t>(k - 1)];
        // A value the data file marks missing was never measured: the analysis carries a
        // number there, the export does not.
        const std::optional<float> value =
            measured.missing[k] != 0 ? std::nullopt : std::optional<float>(series.value[k]);
        std::optional<float> relative;
        // Dereferencing join.baseline relies on no radiograph being joined in a series without a
        // baseline. The difference is formed in double and brought to single precision once, at
        // the end.
        if (joined && value)
            relative = toSingle(static_cast<double>(series.value[k]) -
                                static_cast<double>(series.value[*join.baseline]));
        const bool excluded = series.excluded[k] != 0;
        text += names + std::to_string(k) + "," + dateCell(data.file.dateExact[k]) + "," +
                monthsCell(data.file.timeDays[k]) + "," + name + "," + numberCell(value) + "," +
                numberCell(relative) + "," + flag(!excluded) + "," + flag(joined) + "," +
                flag(excluded) + "\r\n";
    }
}

}  // namespace

std::string csvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

BaselineJoin baselineJoin(const SeriesAnalysis& series, int radiographCount) {
    BaselineJoin result;
    // A negative count acts as zero and gives an empty joined list.
    const int n = std::max(radiographCount, 0);
    result.baseline = baselineOf(series, n);
    for (int k = 1; k <= n; ++k) result.joined.push_back(joinedToBaseline(series, n, k));
    return result;
}

std::string longExportText(const std::vector<LongExportHip>& hips) {
    std::string text = std::string(kLongExportHeader) + "\r\n";
    // One hip with three radiographs gives 1 + 8 × 3 = 25 lines; without hips the header row
    // stands alone.
    for (const LongExportHip& hip : hips)
        for (const auto& [parameter, name] : kSeries) appendSeries(text, hip, parameter, name);
    return text;
}

}  // namespace oskaplot
