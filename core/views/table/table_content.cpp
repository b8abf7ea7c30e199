#include "core/views/table/table_content.h"

#include <array>

#include "core/analysis/segment_references.h"
#include "core/data/numbers.h"
#include "core/data/print_form.h"
#include "core/data/settings_rules.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

int16_t monthsOf(const MeasurementSet& set, int i) {
    return monthsOfDays(set.timeDays[i]);
}

// Migration and wear are shown relative to their segment's first radiograph, the angles as
// they are.
bool isRelative(Parameter p) {
    return p != Parameter::Inclination && p != Parameter::Anteversion;
}

std::string cellText(const MeasurementSet& set, Parameter p, int i, char decimalSeparator) {
    const ParameterSeries& series = set.series(p);
    if (series.excluded[i] == 1) return kExcludedCell;
    const float shown = isRelative(p) ? valueSinceSegmentStart(series.value, series.segmentStart, i)
                                      : series.value[i];
    return pattern00_0(shown, decimalSeparator);
}

struct ColumnPair {
    int cell;
    int flag;
};

// Print columns of each parameter's cell and flag, in parameter order.
constexpr std::array<ColumnPair, 8> kRowColumns = {
    ColumnPair{11, 17}, {21, 27}, {31, 37}, {42, 48}, {52, 58}, {62, 68}, {73, 79}, {83, 89}};

PrintLine titleLine() {
    return {{1, " months"}, {11, "head-x"}, {21, "cup-x"},   {31, "wear-x"}, {42, "head-y"},
            {52, "cup-y"},  {62, "wear-y"}, {73, "inclin."}, {83, "antev."}};
}

}  // namespace

std::vector<std::string> noCupSymbolListItems(const MeasurementSet& set) {
    std::vector<std::string> items;
    for (int i = 1; i <= set.radiographCount; ++i) {
        items.push_back("at " + std::to_string(monthsOf(set, i)) + " months");
    }
    return items;
}

std::vector<bool> noCupSymbolMarks(const MeasurementSet& set) {
    std::vector<bool> marks;
    for (int i = 1; i <= set.radiographCount; ++i) marks.push_back(set.noCupSymbol[i] == 1);
    return marks;
}

void storeNoCupSymbolMarks(MeasurementSet& set, const std::vector<bool>& selected) {
    for (int i = 1; i <= set.radiographCount; ++i) {
        const auto slot = static_cast<std::size_t>(i - 1);
        set.noCupSymbol[i] = slot < selected.size() && selected[slot] ? 1 : 0;
    }
}

std::vector<PrintLine> tableHeaderLines(const MeasurementSet& set, char decimalSeparator,
                                        const std::string& today) {
    const std::string patient =
        " PATIENT: " + windows1252ToUtf8(set.patientLabel) +
        " / SIDE OF REPLACEMENT: " + windows1252ToUtf8(set.sideOfProsthesis);
    const std::string counts = " TOTAL NUMBER OF X-RAYS:" + printForm(set.radiographCount) +
                               "   PERIOD OF OBSERVATION:" + printForm(set.observationMonths) +
                               "months";
    const std::string settings =
        " TIME LIMIT:" + printForm(monthsOfDays(set.settings.timeLimitDays)) + "months" +
        "   COMP LIMIT: " +
        printForm(static_cast<float>(set.settings.compLimitMm), decimalSeparator) + " mm" +
        "   DUAL-COMP: " + switchText(set.settings.dualComp);
    const std::string file = " DATA FILE: " + set.dataFilePath + "   DATE: " + today;
    return {{{1, patient}},
            {{1, counts}},
            {{1, settings}},
            {{1, file}},
            {},
            {{1, " OSKA-PARAMETERS WITH DIAGRAM-DISCONNECTION-FLAGS (0/1)"}},
            {{1, " (dots instead of values mark incomparable radiographs)"}},
            {},
            titleLine()};
}

PrintLine tableRow(const MeasurementSet& set, int i, char decimalSeparator) {
    PrintLine row{{2, printForm(monthsOf(set, i))}};
    for (std::size_t k = 0; k < kAllParameters.size(); ++k) {
        const Parameter p = kAllParameters[k];
        row.push_back({kRowColumns[k].cell, cellText(set, p, i, decimalSeparator)});
        row.push_back({kRowColumns[k].flag, printForm(set.series(p).disconnected[i])});
    }
    return row;
}

std::vector<PrintLine> printedTable(const MeasurementSet& set, char decimalSeparator,
                                    const std::string& today) {
    std::vector<PrintLine> lines = tableHeaderLines(set, decimalSeparator, today);
    for (int i = 1; i <= set.radiographCount; ++i) {
        lines.push_back(tableRow(set, i, decimalSeparator));
    }
    return lines;
}

double tableFontPointSize(double recordedPointSize, int recordedOuterWidth, int currentOuterWidth) {
    if (recordedOuterWidth <= 0) return recordedPointSize;
    return recordedPointSize * currentOuterWidth / recordedOuterWidth;
}

}  // namespace oskaplot
