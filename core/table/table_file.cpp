/*
 * Turns an evaluated file into semicolon-separated text and writes it in one piece. tableFileText
 * collects the eight series once as columns, then dataLine and valueCell build each radiograph's
 * line from them. The writeTableFile overloads differ in what happens before the write: the
 * two-argument form claims the target through OutputPlaces and clears abandoned scratch files, the
 * others go straight to the path they are given. The text is complete in memory before
 * writeFileAtomically is called.
 */
#include "core/table/table_file.h"

#include <array>

#include "core/analysis/segment_references.h"
#include "core/data/numbers.h"
#include "core/data/print_form.h"
#include "core/output/output_place.h"

namespace oskaplot {

namespace {

constexpr const char* kLineEnd = "\r\n";
// These titles are fixed text, while the cells follow the order of kAllParameters; a change to
// either order has to be made in both, or values land under the wrong title.
constexpr const char* kTitleLine =
    "months;head-x;flag;cup-x;flag;wear-x;flag;head-y;flag;cup-y;flag;wear-y;flag;inclin;flag;"
    "antev;df";

// Migration and wear are written relative to their segment's first radiograph.
bool isRelative(Parameter p) {
    return p != Parameter::Inclination && p != Parameter::Anteversion;
}

// Points into the Evaluation's analysis without owning it, so the Evaluation must outlive the
// columns.
struct Column {
    Parameter parameter;
    const SeriesAnalysis* series;
};

std::array<Column, 8> columnsOf(const Evaluation& data) {
    std::array<Column, 8> columns{};
    for (std::size_t c = 0; c < kAllParameters.size(); ++c)
        columns[c] = {kAllParameters[c], &data.analysis.series(kAllParameters[c])};
    return columns;
}

std::string valueCell(const Column& column, int i, char decimalSeparator) {
    const SeriesAnalysis& s = *column.series;
    // An excluded value still yields its separator, which keeps the later cells in their columns;
    // dataLine writes its flag all the same.
    if (s.excluded[i] == 1) return ";";
    const float written = isRelative(column.parameter)
                              ? valueSinceSegmentStart(s.value, s.segmentStart, i)
                              : s.value[i];
    return printForm(written, decimalSeparator) + ";";
}

std::string dataLine(const Evaluation& data, const std::array<Column, 8>& columns, int i,
                     char decimalSeparator) {
    std::string line = printForm(monthsOfDays(data.file.timeDays[i])) + ";";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        line += valueCell(columns[c], i, decimalSeparator);
        line += printForm(columns[c].series->disconnected[i]);
        // The last flag gets no separator: 1 after the months, 8 after the values and 7 after the
        // flags make 16, for 17 cells.
        if (c + 1 < columns.size()) line += ";";
    }
    return line + kLineEnd;
}

}  // namespace

std::string tableFileText(const Evaluation& data, char decimalSeparator) {
    std::string text =
        data.file.patientLabel + " / side of replacement: " + data.file.sideOfProsthesis;
    text += kLineEnd;
    text += kLineEnd;
    text += kTitleLine;
    text += kLineEnd;
    const std::array<Column, 8> columns = columnsOf(data);
    for (int i = 1; i <= data.file.radiographCount; ++i)
        text += dataLine(data, columns, i, decimalSeparator);
    return text;
}

FileWriteResult writeTableFile(const Evaluation& data, char decimalSeparator) {
    const std::filesystem::path& target = data.file.tableFilePath;
    // An empty path skips the claim and is refused by the overload called below. The claim comes
    // before the clean-up, so a refused target leaves its directory untouched.
    if (!target.empty()) {
        // The table file's name may be a link to a data file, or another data file's name.
        OutputPlaces places({data.file.dataFilePath});
        const OutputVerdict verdict = places.claim(target, places.dataFileOwner(0));
        if (!verdict.allowed())
            return {false, "Cannot write " + target.string() + ": " + verdict.reason};
        // A program that died between naming and renaming its copy left it here.
        removeAbandonedScratchFiles(target.parent_path());
    }
    return writeTableFile(data, decimalSeparator, target);
}

FileWriteResult writeTableFile(const Evaluation& data, char decimalSeparator,
                               const std::filesystem::path& outputPath) {
    if (outputPath.empty()) return {false, "Cannot write the table file: it has no path"};
    return writeFileAtomically(outputPath, tableFileText(data, decimalSeparator));
}

FileWriteResult writeTableFile(const Evaluation& data, char decimalSeparator,
                               const std::filesystem::path& outputPath,
                               const ReplaceTarget& examined) {
    if (outputPath.empty()) return {false, "Cannot write the table file: it has no path"};
    return writeFileAtomically(outputPath, examined, tableFileText(data, decimalSeparator));
}

}  // namespace oskaplot
