/*
 * Turns an evaluated file into header lines made of positioned text pieces, and into line lists
 * for two plots that share one coordinate system. comparabilityRanges sets that system from the
 * scale factor and the first and last radiograph; comparabilityPlot derives the scale from it and
 * fills in lines only if the scale is mappable. One GridDistances value selects the matching
 * ranges, series and partner counts throughout. Radiographs are numbered from 1, the three
 * distances from 0.
 */
#include "core/views/comparability/comparability_content.h"

#include <algorithm>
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

// The first piece gets the header column and the later ones 0, because the line is empty only
// before the first push. A single empty piece still makes a line, which the header uses as a
// spacer.
PrintLine headerLine(std::vector<std::string> pieces) {
    PrintLine line;
    for (std::string& piece : pieces) line.push_back({line.empty() ? kHeaderColumn : 0, piece});
    return line;
}

std::string spread(float minimum, float maximum, char separator) {
    return pattern00_0(std::fabs(maximum - minimum), separator);
}

std::array<std::string, 3> spreads(const Evaluation& data, GridDistances distances,
                                   char separator) {
    const std::array<DistanceRange, 3>& ranges = distances == GridDistances::YLines
                                                     ? data.file.yLineDistanceRanges
                                                     : data.file.xLineDistanceRanges;
    std::array<std::string, 3> texts;
    for (std::size_t line = 0; line < ranges.size(); ++line)
        texts[line] = spread(ranges[line].min, ranges[line].max, separator);
    return texts;
}

// Distances between y-parallel lines are measured along X, so they are paired with the partner
// count of the head's X series, and those between x-parallel lines with that of Y.
PrintLine distanceLine(const Evaluation& data, GridDistances distances, char separator) {
    const bool yLines = distances == GridDistances::YLines;
    const auto s = spreads(data, distances, separator);
    const int withoutPartner =
        yLines ? data.analysis.headX.withoutPartnerCount : data.analysis.headY.withoutPartnerCount;
    // The subtraction yields an int; the cast hands printForm the same type as the total number of
    // radiographs in the header. With 12 radiographs and 3 without a partner the line reports 9.
    const auto comparable = static_cast<int16_t>(data.file.radiographCount - withoutPartner);
    return headerLine(
        {yLines ? "Ranges of y-line-distances (max-min):  "
                : "Ranges of x-line-distances (max-min):  ",
         s[0], "   ", s[1], "   ", s[2],
         yLines ? "     X-comparable radiographs : " : "     Y-comparable radiographs : ",
         printForm(comparable)});
}

// The reference points into the evaluation and is valid only as long as that lives.
const std::array<RadiographArray<float>, 3>& distanceSeries(const Evaluation& data,
                                                            GridDistances distances) {
    return distances == GridDistances::YLines ? data.file.yLineDistances : data.file.xLineDistances;
}

void addGridLines(ComparabilityPlot& plot, double timeMin, double timeMax, double valueMin,
                  double valueMax) {
    // A negative scale factor turns the range upside down; it still spans the same lines.
    const double low = std::min(valueMin, valueMax), high = std::max(valueMin, valueMax);
    // Count the lines both loops would draw: all of them or, beyond the cap, none.
    const double upwards = high >= 0 ? std::floor(high) + 1 : 0;
    // From -15 to 15 the first loop draws 16 lines (0 to 15) and the second 17 (1 down to -15),
    // together 33.
    const double downwards = low <= 1 ? 2 - std::ceil(low) : 0;
    // Written as a negation so that a NaN count, for which every comparison is false, also ends
    // here without lines.
    if (!(upwards + downwards <= kMaxGridLines)) return;
    for (double y = 0; y <= high; y += 1) plot.gridLines.push_back({timeMin, y, timeMax, y});
    // Downwards from 1, so the lines at 1 and 0 are drawn a second time.
    for (double y = 1; y >= low; y -= 1) plot.gridLines.push_back({timeMin, y, timeMax, y});
}

}  // namespace

std::vector<PrintLine> comparabilityHeader(const Evaluation& data, char decimalSeparator,
                                           const std::string& today) {
    const int16_t n = data.file.radiographCount;
    PrintLine patient =
        headerLine({"PATIENT: ", windows1252ToUtf8(data.file.patientLabel),
                    " / SIDE OF REPLACEMENT: ", windows1252ToUtf8(data.file.sideOfProsthesis)});
    // Index 1 is the patient label in the list above and must move with it. The span covers the
    // whole label, counted in bytes after the conversion to UTF-8.
    patient[1].givesWay = {0, patient[1].text.size()};
    return {
        patient,
        headerLine({"TOTAL NUMBER OF X-RAYS:", printForm(n),
                    "   PERIOD OF OBSERVATION:", printForm(data.file.observationMonths), "months"}),
        headerLine(
            {"TIME LIMIT:", wholeNumberPrintForm(wholeMonthsOfDays(data.settings.timeLimitDays)),
             "months", "   COMP LIMIT: ",
             printForm(static_cast<float>(data.settings.compLimitMm), decimalSeparator), " mm",
             "   DUAL-COMP: ", switchText(data.settings.dualComp)}),
        headerLine({"DATA FILE: ", data.file.dataFilePath, "   DATE: ", today}),
        headerLine({""}),
        distanceLine(data, GridDistances::YLines, decimalSeparator),
        distanceLine(data, GridDistances::XLines, decimalSeparator),
    };
}

TimePlotRanges comparabilityRanges(const Evaluation& data) {
    const int n = data.file.radiographCount;
    TimePlotRanges ranges;
    // An inverse scale of 2 gives -30 to 30. A negative one makes valueMax the smaller number,
    // which addGridLines has to allow for.
    ranges.valueMax = 15 * data.settings.inverseScale;
    ranges.valueMin = -15 * data.settings.inverseScale;
    // Without radiographs the times keep their defaults, as there is no first or last entry to
    // read.
    if (n >= 1) {
        ranges.timeMin = data.file.timeDays[1];
        ranges.timeMax = data.file.timeDays[n];
    }
    return ranges;
}

ComparabilityPlot comparabilityPlot(const Evaluation& data, GridDistances distances) {
    const TimePlotRanges ranges = comparabilityRanges(data);
    ComparabilityPlot plot;
    const double timeMin = ranges.timeMin, timeMax = ranges.timeMax;
    const double valueMin = ranges.valueMin, valueMax = ranges.valueMax;
    plot.scale = timePlotScale(ranges, data.file.radiographCount);
    const int n = data.file.radiographCount;
    // The caller still gets the scale and can see from it why the line lists are empty.
    if (!plot.scale.mappable) return plot;
    addGridLines(plot, timeMin, timeMax, valueMin, valueMax);
    for (int i = 1; i <= n; ++i)
        plot.radiographLines.push_back(
            {data.file.timeDays[i], valueMin, data.file.timeDays[i], valueMax});
    const auto series = distanceSeries(data, distances);
    // Subtracting the first distance makes each curve start at 0: 40.0, 40.5, 39.8 become a
    // segment from 0 to 0.5 and one from 0.5 to -0.2. The outer loop runs over the steps, so the
    // three distances of a step lie next to each other. A single radiograph gives no segment.
    for (int i = 1; i < n; ++i)
        for (const RadiographArray<float>& d : series)
            plot.distanceLines.push_back(
                {data.file.timeDays[i], d[i] - d[1], data.file.timeDays[i + 1], d[i + 1] - d[1]});
    return plot;
}

}  // namespace oskaplot
