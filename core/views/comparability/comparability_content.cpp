#include "core/views/comparability/comparability_content.h"

#include <array>
#include <cmath>

#include "core/data/numbers.h"
#include "core/data/print_form.h"
#include "core/data/settings_rules.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

constexpr int kHeaderColumn = 3;
// A range this wide comes only from an absurd scale factor; its grid would fill the plot and,
// near the single-precision limits, never end.
constexpr double kMaxGridLines = 100000;

PrintLine headerLine(std::vector<std::string> pieces) {
    PrintLine line;
    for (std::string& piece : pieces) line.push_back({line.empty() ? kHeaderColumn : 0, piece});
    return line;
}

std::string spread(float minimum, float maximum, char separator) {
    return pattern00_0(std::fabs(maximum - minimum), separator);
}

std::array<std::string, 3> spreads(const MeasurementSet& set, GridDistances distances,
                                   char separator) {
    const std::array<DistanceRange, 3>& ranges =
        distances == GridDistances::YLines ? set.yLineDistanceRanges : set.xLineDistanceRanges;
    std::array<std::string, 3> texts;
    for (std::size_t line = 0; line < ranges.size(); ++line)
        texts[line] = spread(ranges[line].min, ranges[line].max, separator);
    return texts;
}

PrintLine distanceLine(const MeasurementSet& set, GridDistances distances, char separator) {
    const bool yLines = distances == GridDistances::YLines;
    const auto s = spreads(set, distances, separator);
    const int withoutPartner = yLines ? set.headXWithoutPartnerCount : set.headYWithoutPartnerCount;
    const auto comparable = static_cast<int16_t>(set.radiographCount - withoutPartner);
    return headerLine(
        {yLines ? "Ranges of y-line-distances (max-min):  "
                : "Ranges of x-line-distances (max-min):  ",
         s[0], "   ", s[1], "   ", s[2],
         yLines ? "     X-comparable radiographs : " : "     Y-comparable radiographs : ",
         printForm(comparable)});
}

const std::array<RadiographArray<float>, 3>& distanceSeries(const MeasurementSet& set,
                                                            GridDistances distances) {
    return distances == GridDistances::YLines ? set.yLineDistances : set.xLineDistances;
}

void addGridLines(ComparabilityPlot& plot, double timeMin, double timeMax, double valueMin,
                  double valueMax) {
    // Count the lines both loops would draw: all of them or, beyond the cap, none.
    const double upwards = valueMax >= 0 ? std::floor(valueMax) + 1 : 0;
    const double downwards = valueMin <= 1 ? 2 - std::ceil(valueMin) : 0;
    if (!(upwards + downwards <= kMaxGridLines)) return;
    for (double y = 0; y <= valueMax; y += 1) plot.gridLines.push_back({timeMin, y, timeMax, y});
    // Downwards from 1, so the lines at 1 and 0 are drawn a second time.
    for (double y = 1; y >= valueMin; y -= 1) plot.gridLines.push_back({timeMin, y, timeMax, y});
}

}  // namespace

std::vector<PrintLine> comparabilityHeader(const MeasurementSet& set, char decimalSeparator,
                                           const std::string& today) {
    const int16_t n = set.radiographCount;
    return {
        headerLine({"PATIENT: ", windows1252ToUtf8(set.patientLabel),
                    " / SIDE OF REPLACEMENT: ", windows1252ToUtf8(set.sideOfProsthesis)}),
        headerLine({"TOTAL NUMBER OF X-RAYS:", printForm(n),
                    "   PERIOD OF OBSERVATION:", printForm(set.observationMonths), "months"}),
        headerLine({"TIME LIMIT:", printForm(monthsOfDays(set.settings.timeLimitDays)), "months",
                    "   COMP LIMIT: ",
                    printForm(static_cast<float>(set.settings.compLimitMm), decimalSeparator),
                    " mm", "   DUAL-COMP: ", switchText(set.settings.dualComp)}),
        headerLine({"DATA FILE: ", set.dataFilePath, "   DATE: ", today}),
        headerLine({""}),
        distanceLine(set, GridDistances::YLines, decimalSeparator),
        distanceLine(set, GridDistances::XLines, decimalSeparator),
    };
}

TimePlotRanges comparabilityRanges(const MeasurementSet& set) {
    const int n = set.radiographCount;
    TimePlotRanges ranges;
    ranges.valueMax = 15 * set.settings.inverseScale;
    ranges.valueMin = -15 * set.settings.inverseScale;
    if (n >= 1) {
        ranges.timeMin = set.timeDays[1];
        ranges.timeMax = set.timeDays[n];
    }
    return ranges;
}

ComparabilityPlot comparabilityPlot(const MeasurementSet& set, const TimePlotRanges& ranges,
                                    GridDistances distances) {
    ComparabilityPlot plot;
    const double timeMin = ranges.timeMin, timeMax = ranges.timeMax;
    const double valueMin = ranges.valueMin, valueMax = ranges.valueMax;
    plot.scale = timePlotScale(ranges, set.radiographCount);
    const int n = set.radiographCount;
    if (!plot.scale.mappable) return plot;
    addGridLines(plot, timeMin, timeMax, valueMin, valueMax);
    for (int i = 1; i <= n; ++i)
        plot.radiographLines.push_back({set.timeDays[i], valueMin, set.timeDays[i], valueMax});
    const auto series = distanceSeries(set, distances);
    for (int i = 1; i < n; ++i)
        for (const RadiographArray<float>& d : series)
            plot.distanceLines.push_back(
                {set.timeDays[i], d[i] - d[1], set.timeDays[i + 1], d[i + 1] - d[1]});
    return plot;
}

}  // namespace oskaplot
