#include "core/data/load.h"

#include "core/data/data_file_reader.h"
#include "core/data/data_paths.h"
#include "core/data/load_steps.h"
#include "core/data/numbers.h"
#include "core/data/settings.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

constexpr const char* kTooLargeProblem = "the file is too large for a data file (over 1 MiB)";

// Everything of the previous file that a new read must not see. The analysis results, dayCount,
// the distance extremes and the plot ranges stay until they are computed again.
void clearForLoad(MeasurementSet& set) {
    set.timeDays.clear();
    for (Parameter p : kAllParameters) {
        set.series(p).fileGap.clear();
        set.series(p).refIndex.clear();
        set.series(p).raw.clear();
    }
    for (auto* distance : {&set.yLineDist1, &set.yLineDist2, &set.yLineDist3, &set.xLineDist1,
                           &set.xLineDist2, &set.xLineDist3}) {
        distance->clear();
    }
    set.dateDay.clear();
    set.dateMonth.clear();
    set.dateYear.clear();
    set.dateNumber.clear();
    set.dateExact.clear();
    set.noCupSymbol.clear();
    // The patient and side texts belong to the file being read; a refused file keeps none of
    // the previous one's.
    set.patientTextA.clear();
    set.patientTextB.clear();
    set.patientTextC.clear();
    set.sideOfProsthesis.clear();
    set.radiographCount = 0;
    set.monthStartDay = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    set.angleLabelVisible = set.wearLabelVisible = true;
    set.anglePictureVisible = set.wearPictureVisible = true;
}

bool allMissing(const RadiographArray<int16_t>& fileGap, int count) {
    for (int i = 1; i <= count; ++i) {
        if (fileGap[i] != 1) return false;
    }
    return true;
}

// Which kinds of data no radiograph has, as the notices show them; without wear data the graphics
// window leaves out the wear graph.
std::array<bool, 5> evaluateNotices(MeasurementSet& set) {
    const int n = set.radiographCount;
    const std::array<bool, 5> shown = {
        allMissing(set.headX.fileGap, n), allMissing(set.cupX.fileGap, n),
        allMissing(set.wearX.fileGap, n), allMissing(set.inclination.fileGap, n),
        allMissing(set.anteversion.fileGap, n)};
    if (shown[2]) set.wearLabelVisible = set.wearPictureVisible = false;
    return shown;
}

std::string withLeadingBlank(int value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

void completeLoad(MeasurementSet& set, LoadOutcome& outcome) {
    if (outcome.noticeShown[3] && outcome.noticeShown[4]) {
        set.angleLabelVisible = set.anglePictureVisible = false;
    }
    const int n = set.radiographCount;
    set.sideOfProsthesis =
        set.sideOfProsthesis == "r" || set.sideOfProsthesis == "R" ? "right" : "left";
    set.observationMonths = monthsOfDays(set.timeDays[n]);
    outcome.patientCaption = windows1252ToUtf8(set.patientLabel);
    outcome.sideCaption = set.sideOfProsthesis;
    outcome.countCaption = withLeadingBlank(n);
    outcome.monthsCaption = withLeadingBlank(set.observationMonths);
    set.settings = settingsAfterLoad(set.settings);
}

LoadOutcome malformed(MeasurementSet& set, std::string_view fileName, const std::string& problem) {
    set.radiographCount = 0;
    set.patientLabel.clear();
    LoadOutcome outcome;
    outcome.status = LoadStatus::Malformed;
    outcome.title = kMalformedTitle;
    outcome.message = displayPath(fileName) + ": " + problem + ".";
    return outcome;
}

}  // namespace

FileBytes readFileFromDisk(const std::string& path) {
    return readInputFile(path, kDataFileByteLimit);
}

LoadOutcome loadDataFile(MeasurementSet& set, const std::string& directory,
                         const std::string& fileName, const ReadFile& readFile) {
    clearForLoad(set);
    set.dataFilePath = dataFilePath(directory, fileName);
    set.tableFilePath = tableFilePath(set.dataFilePath);

    const FileBytes file = readFile(set.dataFilePath);
    if (!file.bytes)
        return malformed(set, fileName, "the file cannot be opened (" + file.error + ")");
    const ReadResult read = readDataFile(set, *file.bytes);
    // Of a file past the limit only an overflow within its first part is a verdict; anything
    // else the cut may have caused.
    if (file.truncated && read.status != ReadStatus::Overflow)
        return malformed(set, fileName, kTooLargeProblem);
    if (read.status == ReadStatus::Malformed) return malformed(set, fileName, read.problem);

    if (read.status == ReadStatus::Complete) {
        sortRecordsByDate(set);
        computeTimes(set);
        computeGridDistanceRanges(set);
    }
    LoadOutcome outcome;
    outcome.noticeShown = evaluateNotices(set);
    set.patientLabel = patientLabelOf(set);
    if (read.status == ReadStatus::Overflow) {
        outcome.status = LoadStatus::Overflow;
        outcome.title = kOverflowTitle;
        outcome.message = kOverflowMessage;
        return outcome;
    }
    outcome.status = LoadStatus::Complete;
    completeLoad(set, outcome);
    return outcome;
}

}  // namespace oskaplot
