// The data file reader: 13 rows per radiograph, copied into the file being loaded with the
// status texts turned into missing-value flags. It reads bytes the load has already fetched from
// disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/loaded_file.h"

namespace oskaplot {

enum class ReadStatus {
    Complete,   // every record read, 1 to 30 of them
    Overflow,   // a 31st record starts: records 1 to 30 are kept, radiographCount stays 0
    Malformed,  // empty, a record ends early, wrong field count, bad number or month
};

struct ReadResult {
    ReadStatus status = ReadStatus::Malformed;
    // For Malformed: what is wrong, such as "record 3 ends before its wear row (row 13)".
    std::string problem;
};

// Reads every record of `bytes` into slots 1.. of a file being loaded, which starts empty; only
// a complete read sets its radiographCount, to 1..30.
ReadResult readDataFile(LoadedFile& file, std::string_view bytes);

// The status texts that mark values as missing; exact, case-sensitive, whole-text matches.
bool headStatusMissing(std::string_view status);
bool cupStatusMissing(std::string_view status);
bool wearStatusMissing(std::string_view status);
bool inclinationStatusMissing(std::string_view status);
bool anteversionStatusMissing(std::string_view status);

// A date text split into its parts: six characters get "19" in front, then yyyy mm dd are read
// by position with numericValue.
struct DateParts {
    double number = 0;  // the whole text as a number
    int32_t exact = 0;  // the same, exactly, as the sort key
    double year = 0, month = 0, day = 0;
};
DateParts splitDate(std::string_view text);

// The patient texts of the last record read, joined by single blanks.
std::string patientLabelOf(const LoadedFile& file);

}  // namespace oskaplot
