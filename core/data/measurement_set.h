// The measurement data set: radiographs, derived values, analysis results, settings and plot
// ranges of one loaded data file. The program owns one instance and hands it on by reference.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/data/plot_ranges.h"
#include "core/data/radiograph_arrays.h"
#include "core/data/settings.h"

namespace oskaplot {

// The eight measured parameters in the fixed order of the table file and the on-screen tables.
enum class Parameter { HeadX, CupX, WearX, HeadY, CupY, WearY, Inclination, Anteversion };

inline constexpr std::array<Parameter, 8> kAllParameters = {
    Parameter::HeadX, Parameter::CupX,  Parameter::WearX,       Parameter::HeadY,
    Parameter::CupY,  Parameter::WearY, Parameter::Inclination, Parameter::Anteversion};

// The seven per-radiograph arrays of one parameter: the two read from the data file, then the
// results of its last analysis as the view buttons store them (see SeriesAnalysis).
struct ParameterSeries {
    RadiographArray<int16_t> missing;        // 1 where the data file marks the value as missing
    RadiographArray<float> raw;              // as read from the data file
    RadiographArray<int16_t> excluded;       // 1 where the radiograph has no comparable partner
    RadiographArray<int16_t> disconnected;   // 1 where the diagram has no line from i to i + 1
    RadiographArray<float> value;            // analysed value
    RadiographArray<int16_t> spanningPairs;  // comparable pairs spanning the step i -> i + 1
    RadiographArray<int16_t> segmentStart;   // first radiograph of i's diagram segment
};

// The smallest and the largest value of one grid distance.
struct DistanceRange {
    float min = 0, max = 0;
};

struct MeasurementSet {
    // File, patient and count. Texts are the data file's single-byte (Windows-1252) bytes.
    std::string dataDirectory;
    std::string programDirectory;
    std::string dataFilePath;
    std::string tableFilePath;
    // The three texts of the last record's patient row, such as surname, first name and date of
    // birth; shown only joined, as patientLabel.
    std::array<std::string, 3> patientFields;
    std::string patientLabel;
    std::string sideOfProsthesis;  // raw side text until a load completes, then "right"/"left"
    int16_t radiographCount = 0;   // 0..30: only a complete load replaces the set
    int16_t observationMonths = 0;

    // The settings the analysis and the views work with.
    Settings settings;

    // Constants, analysis and view hand-over.
    float pi = 0;
    float degToRad = 0;
    int16_t headXWithoutPartnerCount = 0;  // radiographs without a comparable partner
    int16_t headYWithoutPartnerCount = 0;
    TimePlotRanges graphRanges;  // of the graphics window's four graphs
    PathPlotRanges pathRanges;   // of the path window's plot
    bool cupAngleTitleVisible = false, cupAngleGraphVisible = false;
    bool wearTitleVisible = false, wearGraphVisible = false;
    // Of each grid distance below, over the loaded radiographs.
    std::array<DistanceRange, 3> yLineDistanceRanges{}, xLineDistanceRanges{};

    // Per-radiograph arrays that belong to no parameter.
    RadiographArray<float> dateNumber;   // yyyymmdd in single precision (not exact)
    RadiographArray<int32_t> dateExact;  // yyyymmdd exactly: the sort key
    RadiographArray<float> dateYear, dateMonth, dateDay;
    RadiographArray<float> dayCount;
    RadiographArray<float> timeDays;
    // The distances of the comparability grid's three y-parallel and three x-parallel lines, in
    // the order of the data file's rows.
    std::array<RadiographArray<float>, 3> yLineDistances, xLineDistances;
    RadiographArray<int16_t> noCupSymbol;
    std::array<float, 13> monthStartDay{};  // slots 1..12, slot 0 unused

    // Parameter series.
    ParameterSeries headX, cupX, wearX, headY, cupY, wearY, inclination, anteversion;

    ParameterSeries& series(Parameter p);
    const ParameterSeries& series(Parameter p) const;
};

// The state at program start: the constants and the settings at their start values.
void setProgramStartState(MeasurementSet& set);

}  // namespace oskaplot
