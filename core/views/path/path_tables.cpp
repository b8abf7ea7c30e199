/*
 * Builds the texts of the path window: side captions, column headings and the rows of the chosen
 * table. pathTableRows asks seriesOf once which two series to print and whether they are relative,
 * then formats both values of each radiograph through the same cell function.
 */
#include "core/views/path/path_tables.h"

#include "core/analysis/segment_references.h"
#include "core/data/numbers.h"
#include "core/data/print_form.h"

namespace oskaplot {

namespace {

// Points into the evaluation it was made from, so it must not outlive that object.
struct TableSeries {
    const SeriesAnalysis* x;
    const SeriesAnalysis* y;
    bool relative;
};

TableSeries seriesOf(const Evaluation& data, PathTable table) {
    switch (table) {
        case PathTable::Head:
            return {&data.analysis.headX, &data.analysis.headY, true};
        case PathTable::Cup:
            return {&data.analysis.cupX, &data.analysis.cupY, true};
        case PathTable::Angles:
            // Angles leaves the switch and takes the return below it, which also gives the
            // function a result on every path.
            break;
    }
    return {&data.analysis.inclination, &data.analysis.anteversion, false};
}

std::string cell(const SeriesAnalysis& series, int i, bool relative, char decimalSeparator) {
    // Exclusion is decided before the value is worked out, so an excluded radiograph shows the
    // fixed cell whatever its stored value.
    if (series.excluded[i] == 1) return kExcludedCell;
    const float value =
        relative ? valueSinceSegmentStart(series.value, series.segmentStart, i) : series.value[i];
    return pattern00_0(value, decimalSeparator);
}

}  // namespace

SideCaptions sideCaptions(const std::string& sideOfProsthesis) {
    // Any side other than this exact text gets the captions of a right hip.
    if (sideOfProsthesis == "left") return {"<- medial", "lateral ->"};
    return {"<- lateral", " medial ->"};
}

PathTableHeadings pathTableHeadings(PathTable table) {
    switch (table) {
        case PathTable::Head:
            return {"HEAD-X", "HEAD-Y"};
        case PathTable::Cup:
            return {"CUP-X", "CUP-Y"};
        case PathTable::Angles:
            break;
    }
    return {"INCLIN.", "ANTEV."};
}

std::vector<PrintLine> pathTableRows(const Evaluation& data, PathTable table,
                                     char decimalSeparator) {
    const TableSeries series = seriesOf(data, table);
    std::vector<PrintLine> rows;
    for (int i = 1; i <= data.file.radiographCount; ++i) {
        rows.push_back(
            {{kMonthColumn, printForm(monthsOfDays(data.file.timeDays[i]))},
             {kFirstValueColumn, cell(*series.x, i, series.relative, decimalSeparator)},
             {kSecondValueColumn, cell(*series.y, i, series.relative, decimalSeparator)}});
    }
    return rows;
}

}  // namespace oskaplot
