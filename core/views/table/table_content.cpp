/*
 * Builds the printed table and the data of the list that switches cup symbols off. printedTable
 * puts tableHeaderLines first and then one tableRow per radiograph; titles, cells and flags line
 * up because they use the same print columns. The list functions translate between items counted
 * from 0 and radiographs counted from 1. The decimal separator and today's date come from the
 * caller, so the text depends only on the arguments.
 */
#include "core/views/table/table_content.h"

#include <array>

#include "core/analysis/segment_references.h"
#include "core/data/numbers.h"
#include "core/data/print_form.h"
#include "core/data/settings_rules.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

int16_t monthsOf(const Evaluation& data, int i) {
    return monthsOfDays(data.file.timeDays[i]);
}

// Migration and wear are shown relative to their segment's first radiograph, the angles as
// they are.
bool isRelative(Parameter p) {
    return p != Parameter::Inclination && p != Parameter::Anteversion;
}

std::string cellText(const Evaluation& data, Parameter p, int i, char decimalSeparator) {
    const SeriesAnalysis& series = data.analysis.series(p);
    // The excluded flag is tested first, so no number is formatted for such a radiograph; its
    // disconnection flag is still printed by tableRow.
    if (series.excluded[i] == 1) return kExcludedCell;
    const float shown = isRelative(p) ? valueSinceSegmentStart(series.value, series.segmentStart, i)
                                      : series.value[i];
    return pattern00_0(shown, decimalSeparator);
}

// The flag stands six columns after its cell in each pair, for example 11 and 17.
struct ColumnPair {
    int cell;
    int flag;
};

// Print columns of each parameter's cell and flag, in parameter order.
constexpr std::array<ColumnPair, 8> kRowColumns = {
    ColumnPair{11, 17}, {21, 27}, {31, 37}, {42, 48}, {52, 58}, {62, 68}, {73, 79}, {83, 89}};

// Each title starts at its parameter's cell column in kRowColumns, and the titles follow the same
// order. Moving a column means changing both places.
PrintLine titleLine() {
    return {{1, " months"}, {11, "head-x"}, {21, "cup-x"},   {31, "wear-x"}, {42, "head-y"},
            {52, "cup-y"},  {62, "wear-y"}, {73, "inclin."}, {83, "antev."}};
}

}  // namespace

std::vector<std::string> noCupSymbolListItems(const Evaluation& data) {
    std::vector<std::string> items;
    for (int i = 1; i <= data.file.radiographCount; ++i) {
        items.push_back("at " + std::to_string(monthsOf(data, i)) + " months");
    }
    return items;
}

std::vector<bool> noCupSymbolMarks(const Evaluation& data) {
    std::vector<bool> marks;
    // Element 0 belongs to radiograph 1, matching the order of noCupSymbolListItems.
    for (int i = 1; i <= data.file.radiographCount; ++i) marks.push_back(data.noCupSymbol[i] == 1);
    return marks;
}

NoCupSymbolMarks noCupSymbolMarksOf(const LoadedFile& file, const std::vector<bool>& selected) {
    NoCupSymbolMarks marks;
    for (int i = 1; i <= file.radiographCount; ++i) {
        const auto slot = static_cast<std::size_t>(i - 1);
        // The size is tested before the element is read, so a short selection is not overrun. With
        // three radiographs and a selection of false, true, only mark 2 becomes 1.
        marks[i] = slot < selected.size() && selected[slot] ? 1 : 0;
    }
    return marks;
}

std::vector<PrintLine> tableHeaderLines(const Evaluation& data, char decimalSeparator,
                                        const std::string& today) {
    const std::string lead = " PATIENT: ";
    const std::string name = windows1252ToUtf8(data.file.patientLabel);
    // The last two numbers give the start and length of the name within the text, here from offset
    // 10. They are counted after the conversion, so they are UTF-8 bytes and an accented letter
    // counts as two or more.
    const PrintLine patient = {
        {1,
         lead + name + " / SIDE OF REPLACEMENT: " + windows1252ToUtf8(data.file.sideOfProsthesis),
         {lead.size(), name.size()}}};
    const std::string counts =
        " TOTAL NUMBER OF X-RAYS:" + printForm(data.file.radiographCount) +
        "   PERIOD OF OBSERVATION:" + printForm(data.file.observationMonths) + "months";
    const std::string settings =
        " TIME LIMIT:" + wholeNumberPrintForm(wholeMonthsOfDays(data.settings.timeLimitDays)) +
        "months" + "   COMP LIMIT: " +
        printForm(static_cast<float>(data.settings.compLimitMm), decimalSeparator) + " mm" +
        "   DUAL-COMP: " + switchText(data.settings.dualComp);
    const std::string file = " DATA FILE: " + data.file.dataFilePath + "   DATE: " + today;
    return {patient,
            {{1, counts}},
            {{1, settings}},
            {{1, file}},
            {},
            {{1, " OSKA-PARAMETERS WITH DIAGRAM-DISCONNECTION-FLAGS (0/1)"}},
            {{1, " (dots instead of values mark incomparable radiographs)"}},
            {},
            titleLine()};
}

PrintLine tableRow(const Evaluation& data, int i, char decimalSeparator) {
    PrintLine row{{2, printForm(monthsOf(data, i))}};
    // The same k picks the parameter and its columns, so kRowColumns must keep the order of
    // kAllParameters and have an entry for each of them.
    for (std::size_t k = 0; k < kAllParameters.size(); ++k) {
        const Parameter p = kAllParameters[k];
        row.push_back({kRowColumns[k].cell, cellText(data, p, i, decimalSeparator)});
        row.push_back({kRowColumns[k].flag, printForm(data.analysis.series(p).disconnected[i])});
    }
    return row;
}

std::vector<PrintLine> printedTable(const Evaluation& data, char decimalSeparator,
                                    const std::string& today) {
    std::vector<PrintLine> lines = tableHeaderLines(data, decimalSeparator, today);
    for (int i = 1; i <= data.file.radiographCount; ++i) {
        lines.push_back(tableRow(data, i, decimalSeparator));
    }
    return lines;
}

double tableFontPointSize(double recordedPointSize, int recordedOuterWidth, int currentOuterWidth) {
    if (recordedOuterWidth <= 0) return recordedPointSize;
    // The multiplication comes first and is done in double, so the ratio is not cut to a whole
    // number: 9 points recorded at width 600 become 12 at width 800.
    return recordedPointSize * currentOuterWidth / recordedOuterWidth;
}

}  // namespace oskaplot
