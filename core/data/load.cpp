#include "core/data/load.h"

#include <utility>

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
void clearFileData(MeasurementSet& set) {
    set.timeDays.clear();
    for (Parameter p : kAllParameters) {
        set.series(p).missing.clear();
        set.series(p).segmentStart.clear();
        set.series(p).raw.clear();
    }
    for (auto* lines : {&set.yLineDistances, &set.xLineDistances})
        for (RadiographArray<float>& distance : *lines) distance.clear();
    set.dateDay.clear();
    set.dateMonth.clear();
    set.dateYear.clear();
    set.dateNumber.clear();
    set.dateExact.clear();
    set.noCupSymbol.clear();
    set.patientFields = {};
    set.sideOfProsthesis.clear();
    set.radiographCount = 0;
    set.monthStartDay = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    set.cupAngleTitleVisible = set.wearTitleVisible = true;
    set.cupAngleGraphVisible = set.wearGraphVisible = true;
}

bool allMissing(const RadiographArray<int16_t>& missing, int count) {
    for (int i = 1; i <= count; ++i) {
        if (missing[i] != 1) return false;
    }
    return true;
}

// Which kinds of data no radiograph has, as the notices show them; without wear data the graphics
// window leaves out the wear graph.
std::array<bool, 5> evaluateNotices(MeasurementSet& set) {
    const int n = set.radiographCount;
    const std::array<bool, 5> shown = {
        allMissing(set.headX.missing, n), allMissing(set.cupX.missing, n),
        allMissing(set.wearX.missing, n), allMissing(set.inclination.missing, n),
        allMissing(set.anteversion.missing, n)};
    if (shown[2]) set.wearTitleVisible = set.wearGraphVisible = false;
    return shown;
}

std::string withLeadingBlank(int value) {
    // Appended, not " " + ...: GCC 12 warns falsely about that form at -O3 (-Wrestrict).
    return value < 0 ? std::to_string(value) : std::string(" ").append(std::to_string(value));
}

void completeLoad(MeasurementSet& set, LoadOutcome& outcome) {
    if (outcome.noticeShown[3] && outcome.noticeShown[4]) {
        set.cupAngleTitleVisible = set.cupAngleGraphVisible = false;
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

LoadOutcome malformed(std::string_view fileName, const std::string& problem) {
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
    // The file is read into a copy that keeps the settings, the constants and the earlier
    // analysis; only a complete load replaces the set, so a refused file leaves it untouched.
    MeasurementSet loaded = set;
    clearFileData(loaded);
    loaded.dataFilePath = dataFilePath(directory, fileName);
    loaded.tableFilePath = tableFilePath(loaded.dataFilePath);

    const FileBytes file = readFile(loaded.dataFilePath);
    if (!file.bytes) return malformed(fileName, "the file cannot be opened (" + file.error + ")");
    const ReadResult read = readDataFile(loaded, *file.bytes);
    // Of a file past the limit only an overflow within its first part is a verdict; anything
    // else the cut may have caused.
    if (file.truncated && read.status != ReadStatus::Overflow)
        return malformed(fileName, kTooLargeProblem);
    if (read.status == ReadStatus::Malformed) return malformed(fileName, read.problem);
    if (read.status == ReadStatus::Overflow) {
        // An overflow shows no notice: the notices also look at the unread 31st record, which
        // lacks nothing.
        LoadOutcome outcome;
        outcome.status = LoadStatus::Overflow;
        outcome.title = kOverflowTitle;
        outcome.message = kOverflowMessage;
        return outcome;
    }

    sortRecordsByDate(loaded);
    computeTimes(loaded);
    computeGridDistanceRanges(loaded);
    LoadOutcome outcome;
    outcome.noticeShown = evaluateNotices(loaded);
    loaded.patientLabel = patientLabelOf(loaded);
    outcome.status = LoadStatus::Complete;
    completeLoad(loaded, outcome);
    set = std::move(loaded);
    return outcome;
}

}  // namespace oskaplot
