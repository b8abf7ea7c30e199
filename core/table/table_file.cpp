#include "core/table/table_file.h"

#include <array>

#include "core/analysis/segment_references.h"
#include "core/data/numbers.h"
#include "core/data/print_form.h"
#include "core/output/output_place.h"

namespace oskaplot {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kTitleLine =
    "months;head-x;flag;cup-x;flag;wear-x;flag;head-y;flag;cup-y;flag;wear-y;flag;inclin;flag;"
    "antev;df";

// Migration and wear are written relative to their segment's first radiograph.
bool isRelative(Parameter p) {
    return p != Parameter::Inclination && p != Parameter::Anteversion;
}

struct Column {
    Parameter parameter;
    const ParameterSeries* series;
};

std::array<Column, 8> columnsOf(const MeasurementSet& set) {
    std::array<Column, 8> columns{};
    for (std::size_t c = 0; c < kAllParameters.size(); ++c)
        columns[c] = {kAllParameters[c], &set.series(kAllParameters[c])};
    return columns;
}

std::string valueCell(const Column& column, int i, char decimalSeparator) {
    const ParameterSeries& s = *column.series;
    if (s.excluded[i] == 1) return ";";
    const float written = isRelative(column.parameter)
                              ? valueSinceSegmentStart(s.value, s.segmentStart, i)
                              : s.value[i];
    return printForm(written, decimalSeparator) + ";";
}

std::string dataLine(const MeasurementSet& set, const std::array<Column, 8>& columns, int i,
                     char decimalSeparator) {
    std::string line = printForm(monthsOfDays(set.timeDays[i])) + ";";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        line += valueCell(columns[c], i, decimalSeparator);
        line += printForm(columns[c].series->disconnected[i]);
        if (c + 1 < columns.size()) line += ";";
    }
    return line + kLineEnd;
}

}  // namespace

std::string tableFileText(const MeasurementSet& set, char decimalSeparator) {
    std::string text = set.patientLabel + " / side of replacement: " + set.sideOfProsthesis;
    text += kLineEnd;
    text += kLineEnd;
    text += kTitleLine;
    text += kLineEnd;
    const std::array<Column, 8> columns = columnsOf(set);
    for (int i = 1; i <= set.radiographCount; ++i)
        text += dataLine(set, columns, i, decimalSeparator);
    return text;
}

FileWriteResult writeTableFile(const MeasurementSet& set, char decimalSeparator) {
    const std::filesystem::path& target = set.tableFilePath;
    if (!target.empty()) {
        // The table file's name may be a link to a data file, or another data file's name.
        OutputPlaces places({set.dataFilePath});
        const OutputVerdict verdict = places.claim(target, places.dataFileOwner(0));
        if (!verdict.allowed())
            return {false, "Cannot write " + target.string() + ": " + verdict.reason};
        // A program that died between naming and renaming its copy left it here.
        removeAbandonedScratchFiles(target.parent_path());
    }
    return writeTableFile(set, decimalSeparator, target);
}

FileWriteResult writeTableFile(const MeasurementSet& set, char decimalSeparator,
                               const std::filesystem::path& outputPath) {
    if (outputPath.empty()) return {false, "Cannot write the table file: it has no path"};
    return writeFileAtomically(outputPath, tableFileText(set, decimalSeparator));
}

FileWriteResult writeTableFile(const MeasurementSet& set, char decimalSeparator,
                               const std::filesystem::path& outputPath,
                               const ReplaceTarget& examined) {
    if (outputPath.empty()) return {false, "Cannot write the table file: it has no path"};
    return writeFileAtomically(outputPath, examined, tableFileText(set, decimalSeparator));
}

}  // namespace oskaplot
