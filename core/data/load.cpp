/*
 * Runs a load from path to result and turns that result into the texts and notices to display. The
 * bytes come through a replaceable read function, are parsed into a fresh file object, then
 * sorted, timed and completed in place. Any failure before the sort returns a refusal instead, so
 * a partly filled file never leaves the load.
 */
#include "core/data/load.h"

#include <utility>

#include "core/data/data_file_reader.h"
#include "core/data/data_paths.h"
#include "core/data/load_steps.h"
#include "core/data/numbers.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

constexpr const char* kTooLargeProblem = "the file is too large for a data file (over 1 MiB)";

// Slots count from 1, as in the arrays of the loaded file. A count of 0 gives true, so this is
// meaningful only after a complete read.
bool allMissing(const RadiographArray<int16_t>& missing, int count) {
    for (int i = 1; i <= count; ++i) {
        if (missing[i] != 1) return false;
    }
    return true;
}

// The blank stands where a minus sign would: 12 gives " 12", -3 gives "-3".
std::string withLeadingBlank(int value) {
    // Appended, not " " + ...: GCC 12 warns falsely about that form at -O3 (-Wrestrict).
    return value < 0 ? std::to_string(value) : std::string(" ").append(std::to_string(value));
}

// The side row's "r" or "R" is a right hip, anything else a left one.
void completeLoad(LoadedFile& file) {
    file.sideOfProsthesis =
        file.sideOfProsthesis == "r" || file.sideOfProsthesis == "R" ? "right" : "left";
    // Needs the times already computed and radiographCount at least 1; the last used slot holds
    // the whole observation span.
    file.observationMonths = monthsOfDays(file.timeDays[file.radiographCount]);
    file.patientLabel = patientLabelOf(file);
}

LoadRefusal malformed(std::string_view fileName, const std::string& problem) {
    return {LoadStatus::Malformed, kMalformedTitle, displayPath(fileName) + ": " + problem + "."};
}

}  // namespace

FileBytes readFileFromDisk(const std::string& path) {
    return readInputFile(path, kDataFileByteLimit);
}

LoadResult loadDataFile(const std::string& directory, const std::string& fileName,
                        const ReadFile& readFile) {
    LoadedFile loaded;
    loaded.dataFilePath = dataFilePath(directory, fileName);
    loaded.tableFilePath = tableFilePath(loaded.dataFilePath);

    const FileBytes file = readFile(loaded.dataFilePath);
    if (!file.bytes) return malformed(fileName, "the file cannot be opened (" + file.error + ")");
    // The reader only gets a view of the bytes, so `file` has to outlive this call. The status
    // must be checked before `loaded` is used, as an overflow leaves records in it with
    // radiographCount still 0.
    const ReadResult read = readDataFile(loaded, *file.bytes);
    // Of a file past the limit only an overflow within its first part is a verdict; anything
    // else the cut may have caused.
    if (file.truncated && read.status != ReadStatus::Overflow)
        return malformed(fileName, kTooLargeProblem);
    if (read.status == ReadStatus::Malformed) return malformed(fileName, read.problem);
    if (read.status == ReadStatus::Overflow)
        return LoadRefusal{LoadStatus::Overflow, kOverflowTitle, kOverflowMessage};

    // The order matters: sorting puts the latest radiograph in the last slot, and completeLoad
    // takes the observation months from that slot's time.
    sortRecordsByDate(loaded);
    computeTimes(loaded);
    computeGridDistanceRanges(loaded);
    completeLoad(loaded);
    return loaded;
}

std::array<bool, 5> missingDataNotices(const LoadedFile& file) {
    const int n = file.radiographCount;
    return {allMissing(file.headX.missing, n), allMissing(file.cupX.missing, n),
            allMissing(file.wearX.missing, n), allMissing(file.inclination.missing, n),
            allMissing(file.anteversion.missing, n)};
}

std::array<bool, 2> implausibleDateNotices(const LoadedFile& file) {
    const int n = file.radiographCount;
    bool early = false;
    // Strictly less, so a radiograph from 1950 itself raises no notice; one early date among them
    // is enough.
    for (int i = 1; i <= n; ++i) early = early || file.dateYear[i] < kEarliestPlausibleYear;
    // The limit is 40 * 365 = 14600 days; exactly 14600 gives no notice, 14601 does.
    return {early, file.timeDays[n] > kLongestPlausibleObservationDays};
}

LoadOutcome loadOutcome(const LoadResult& result) {
    LoadOutcome outcome;
    if (const auto* refusal = std::get_if<LoadRefusal>(&result)) {
        // A refusal shows no notice: an overflow's would also look at the unread 31st record.
        outcome.status = refusal->status;
        outcome.title = refusal->title;
        outcome.message = refusal->message;
        return outcome;
    }
    const LoadedFile& file = std::get<LoadedFile>(result);
    outcome.status = LoadStatus::Complete;
    outcome.noticeShown = missingDataNotices(file);
    outcome.dateNoticeShown = implausibleDateNotices(file);
    // The label still holds the bytes of the data file, so it is converted here for display; the
    // side is plain "right" or "left" and needs no conversion.
    outcome.patientCaption = windows1252ToUtf8(file.patientLabel);
    outcome.sideCaption = file.sideOfProsthesis;
    outcome.countCaption = withLeadingBlank(file.radiographCount);
    outcome.monthsCaption = withLeadingBlank(file.observationMonths);
    return outcome;
}

}  // namespace oskaplot
