// One data file as a complete load leaves it: the radiographs in date order with their times,
// grid distances and per-parameter values, the patient, the side and the counts. A value: the
// load builds it, everyone else reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/data/parameter.h"
#include "core/data/radiograph_arrays.h"

namespace oskaplot {

// One parameter as the data file gives it.
struct MeasuredSeries {
    RadiographArray<int16_t> missing;  // 1 where the data file marks the value as missing
    RadiographArray<float> raw;        // as read from the data file
};

// The smallest and the largest value of one grid distance.
struct DistanceRange {
    float min = 0, max = 0;
};

struct LoadedFile {
    // Paths as the file system spells them.
    std::string dataFilePath;
    std::string tableFilePath;
    // Texts are the data file's single-byte (Windows-1252) bytes. The three texts of the last
    // record's patient row, such as surname, first name and date of birth; shown only joined,
    // as patientLabel.
    std::array<std::string, 3> patientFields;
    std::string patientLabel;
    std::string sideOfProsthesis;  // "right" or "left"
    int16_t radiographCount = 0;   // 1..30
    int16_t observationMonths = 0;

    // The date of each radiograph: yyyymmdd exactly (the sort key) and its parts.
    RadiographArray<int32_t> dateExact;
    RadiographArray<float> dateYear, dateMonth, dateDay;
    RadiographArray<float> timeDays;  // days since radiograph 1
    // The distances of the comparability grid's three y-parallel and three x-parallel lines, in
    // the order of the data file's rows, and the range of each over the radiographs.
    std::array<RadiographArray<float>, 3> yLineDistances, xLineDistances;
    std::array<DistanceRange, 3> yLineDistanceRanges{}, xLineDistanceRanges{};

    MeasuredSeries headX, cupX, wearX, headY, cupY, wearY, inclination, anteversion;

    MeasuredSeries& series(Parameter p);
    const MeasuredSeries& series(Parameter p) const;
};

}  // namespace oskaplot
