// Loading a data file as one operation: read, sort by date, times and grid-distance ranges,
// giving the loaded file or a refusal; and what the main window shows of either (the
// missing-data notices and the information-panel texts), so the window only displays it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <variant>

#include "core/data/input_file.h"
#include "core/data/loaded_file.h"

namespace oskaplot {

enum class LoadStatus {
    Complete,   // every record read; the views may open
    Overflow,   // more than 30 records: the overflow message
    Malformed,  // could not be opened, empty, a record ends early or lacks fields, bad month
};

// The five missing-data notices of the main window.
inline constexpr std::array<const char*, 5> kNoticeCaptions = {
    "NO HEAD-DATA IN INPUTFILE", "NO CUP-DATA IN INPUTFILE", "NO WEAR-DATA IN INPUTFILE",
    "NO INCLINATION-DATA IN INPUTFILE", "NO ANTEVERSION-DATA IN INPUTFILE"};

// The two notices of dates that are possible but unlikely, such as a six-digit date of this
// century read as 19xx; the data stay as read.
inline constexpr std::array<const char*, 2> kDateNoticeCaptions = {"DATES BEFORE 1950 IN INPUTFILE",
                                                                   "OBSERVATION OVER 40 YEARS"};
inline constexpr int kEarliestPlausibleYear = 1950;
inline constexpr float kLongestPlausibleObservationDays = 40 * 365;

inline constexpr const char* kOverflowTitle = "OVERFLOW";
inline constexpr const char* kOverflowMessage =
    "More than 30 x-rays. Only splitting of datafile will help.";

// Title of the message box for a file that cannot be opened or is not a sound data file; the
// message names the file, the record and the problem.
inline constexpr const char* kMalformedTitle = "INVALID DATA FILE";

// Why a file was not loaded, as its message box shows it (UTF-8), naming the file and the
// reason. The status is Overflow or Malformed.
struct LoadRefusal {
    LoadStatus status = LoadStatus::Malformed;
    std::string title;
    std::string message;
};

using LoadResult = std::variant<LoadedFile, LoadRefusal>;

// What the main window shows of a load.
struct LoadOutcome {
    LoadStatus status = LoadStatus::Malformed;
    // For a refusal: the message box title and text.
    std::string title;
    std::string message;
    // Which notices are shown (as kNoticeCaptions); none after a refusal.
    std::array<bool, 5> noticeShown{};
    // Which date notices are shown (as kDateNoticeCaptions); none after a refusal.
    std::array<bool, 2> dateNoticeShown{};
    // Information-panel captions after a complete load (UTF-8): patient, side, the number of
    // radiographs and the months with one leading blank (" 12").
    std::string patientCaption;
    std::string sideCaption;
    std::string countCaption;
    std::string monthsCaption;

    bool complete() const { return status == LoadStatus::Complete; }
};

using ReadFile = std::function<FileBytes(const std::string& path)>;

// Reads a data file from disk: regular files only, at most kDataFileByteLimit bytes of them.
FileBytes readFileFromDisk(const std::string& path);

// The whole load of the file `fileName` in `directory` (both as the file system spells them).
LoadResult loadDataFile(const std::string& directory, const std::string& fileName,
                        const ReadFile& readFile = readFileFromDisk);

// Which kinds of data no radiograph of the file has, in the order of kNoticeCaptions.
std::array<bool, 5> missingDataNotices(const LoadedFile& file);

// Whether a radiograph is dated before 1950, and whether the observation spans more than 40
// years (of 365 days), in the order of kDateNoticeCaptions.
std::array<bool, 2> implausibleDateNotices(const LoadedFile& file);

// What the main window shows of a load: the notices and captions of a loaded file, or the
// refusal without any notice.
LoadOutcome loadOutcome(const LoadResult& result);

}  // namespace oskaplot
