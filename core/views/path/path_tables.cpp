#include "core/views/path/path_tables.h"

#include "core/data/numbers.h"
#include "core/data/print_form.h"

namespace oskaplot {

namespace {

struct TableSeries {
    const ParameterSeries* x;
    const ParameterSeries* y;
    bool relative;
};

TableSeries seriesOf(const MeasurementSet& set, PathTable table) {
    switch (table) {
        case PathTable::Head:
            return {&set.headX, &set.headY, true};
        case PathTable::Cup:
            return {&set.cupX, &set.cupY, true};
        case PathTable::Angles:
            break;
    }
    return {&set.inclination, &set.anteversion, false};
}

// A reference outside the used slots (never produced by the reference rule) falls back to the
// radiograph itself rather than reading beyond the arrays.
float relativeValue(const ParameterSeries& series, int i, int count) {
    const int ref = series.refIndex[i];
    const int base = (ref >= 1 && ref <= count) ? ref : i;
    return series.value[i] - series.value[base];
}

std::string cell(const ParameterSeries& series, int i, int count, bool relative,
                 char decimalSeparator) {
    if (series.excluded[i] == 1) return kExcludedCell;
    const float value = relative ? relativeValue(series, i, count) : series.value[i];
    return pattern00_0(value, decimalSeparator);
}

}  // namespace

SideCaptions sideCaptions(const std::string& sideOfProsthesis) {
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

std::vector<PrintLine> pathTableRows(const MeasurementSet& set, PathTable table,
                                     char decimalSeparator) {
    const TableSeries series = seriesOf(set, table);
    const int count = set.radiographCount;
    std::vector<PrintLine> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back(
            {{kMonthColumn, printForm(monthsOfDays(set.timeDays[i]))},
             {kFirstValueColumn, cell(*series.x, i, count, series.relative, decimalSeparator)},
             {kSecondValueColumn, cell(*series.y, i, count, series.relative, decimalSeparator)}});
    }
    return rows;
}

}  // namespace oskaplot
