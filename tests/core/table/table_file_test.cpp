#include "core/table/table_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/analysis/segment_references.h"
#include "tests/core/table/table_fixtures.h"

namespace oskaplot {
namespace {

using testing::tableSet;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// The sample radiograph at 182.5 days: HeadX excluded, the other values as their relative
// values, every flag 0.
MeasurementSet sampleLineSet() {
    MeasurementSet set = tableSet(2);
    set.timeDays[2] = 182.5f;
    set.headX.excluded[2] = 1;
    set.cupX.value[2] = 0.15f;
    set.wearX.value[2] = -0.2f;
    set.headY.value[2] = 0.31f;
    set.cupY.value[2] = 0.02f;
    set.wearY.value[2] = -0.05f;
    set.inclination.value[2] = 45.5f;
    set.anteversion.value[2] = 12.25f;
    for (Parameter p : kAllParameters) set.series(p).disconnected[2] = 0;
    return set;
}

struct SeparatorCase {
    char separator;
    const char* line;
};

class TableFileSampleLine : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(TableFileSampleLine, UsesTheRegionalSeparator) {
    const auto lines = linesOf(tableFileText(sampleLineSet(), GetParam().separator));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, TableFileSampleLine,
    ::testing::Values(
        SeparatorCase{'.',
                      " 6 ;; 0 ; 0.15 ; 0 ;-0.2 ; 0 ; 0.31 ; 0 ; 0.02 ; 0 ;-0.05 ; 0 ;"
                      " 45.5 ; 0 ; 12.25 ; 0 "},
        SeparatorCase{',',
                      " 6 ;; 0 ; 0,15 ; 0 ;-0,2 ; 0 ; 0,31 ; 0 ; 0,02 ; 0 ;-0,05 ; 0 ;"
                      " 45,5 ; 0 ; 12,25 ; 0 "}));

TEST(TableFileText, HeaderLines) {
    const auto lines = linesOf(tableFileText(tableSet(1), '.'));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Doe John 1950 / side of replacement: right");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2],
              "months;head-x;flag;cup-x;flag;wear-x;flag;head-y;flag;cup-y;flag;wear-y;flag;"
              "inclin;flag;antev;df");
}

TEST(TableFileText, SingleRadiographIsItsOwnReference) {
    MeasurementSet set = tableSet(1);
    for (Parameter p : kAllParameters) set.series(p).value[1] = 2.75f;
    const auto lines = linesOf(tableFileText(set, '.'));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3],
              " 0 ; 0 ; 1 ; 0 ; 1 ; 0 ; 1 ; 0 ; 1 ; 0 ; 1 ; 0 ; 1 ; 2.75 ; 1 ; 2.75 ; 1 ");
}

TEST(TableFileText, AllExcludedLine) {
    MeasurementSet set = tableSet(2);
    for (Parameter p : kAllParameters) {
        set.series(p).excluded[2] = 1;
        set.series(p).value[2] = 9.0f;
    }
    const auto lines = linesOf(tableFileText(set, '.'));
    EXPECT_EQ(lines[4], " 12 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ");
}

TEST(TableFileText, OnlyExactlyOneExcludes) {
    MeasurementSet set = tableSet(2);
    set.headX.excluded[2] = 2;
    set.headX.value[2] = 1.5f;
    EXPECT_EQ(linesOf(tableFileText(set, '.'))[4].substr(0, 15), " 12 ; 1.5 ; 1 ;");
}

TEST(TableFileText, MigrationIsRelativeToTheSegmentStartAnglesAreAbsolute) {
    MeasurementSet set = tableSet(4);
    const float values[] = {1.0f, 2.0f, 5.0f, 7.5f};
    const int16_t flags[] = {0, 1, 0, 1};
    for (int i = 1; i <= 4; ++i) {
        set.headY.value[i] = values[i - 1];
        set.headY.disconnected[i] = flags[i - 1];
        set.inclination.value[i] = values[i - 1];
        set.inclination.disconnected[i] = flags[i - 1];
    }
    set.headY.segmentStart = segmentReferences(set.headY.disconnected, 4);
    set.inclination.segmentStart = segmentReferences(set.inclination.disconnected, 4);
    const auto lines = linesOf(tableFileText(set, '.'));
    const std::string headY[] = {" 0 ", " 1 ", " 0 ", " 2.5 "};
    const std::string inclination[] = {" 1 ", " 2 ", " 5 ", " 7.5 "};
    for (int i = 0; i < 4; ++i) {
        std::vector<std::string> fields;
        std::stringstream line(lines[static_cast<std::size_t>(3 + i)]);
        for (std::string field; std::getline(line, field, ';');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 17u);
        EXPECT_EQ(fields[7], headY[i]) << "radiograph " << i + 1;
        EXPECT_EQ(fields[8], i % 2 ? " 1 " : " 0 ");
        EXPECT_EQ(fields[13], inclination[i]) << "radiograph " << i + 1;
    }
}

struct AngleCase {
    float value;
    const char* cell;
};

class TableFileNumberForm : public ::testing::TestWithParam<AngleCase> {};

TEST_P(TableFileNumberForm, WritesTheShortestForm) {
    MeasurementSet set = tableSet(1);
    set.inclination.value[1] = GetParam().value;
    std::stringstream line(linesOf(tableFileText(set, '.'))[3]);
    std::vector<std::string> fields;
    for (std::string field; std::getline(line, field, ';');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 17u);
    EXPECT_EQ(fields[13], GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Values, TableFileNumberForm,
                         ::testing::Values(AngleCase{45.0f, " 45 "}, AngleCase{0.5f, " 0.5 "},
                                           AngleCase{-0.5f, "-0.5 "}, AngleCase{0.0f, " 0 "},
                                           AngleCase{123.4567f, " 123.4567 "}));

TEST(TableFileText, EmptyPatientLabel) {
    MeasurementSet set = tableSet(1);
    set.patientLabel.clear();
    EXPECT_EQ(linesOf(tableFileText(set, '.'))[0], " / side of replacement: right");
}

TEST(TableFileText, PatientBytesAreWrittenUnchanged) {
    MeasurementSet set = tableSet(1);
    set.patientLabel = "M\xFCller J\xF6rg 1940";  // Windows-1252, not UTF-8
    EXPECT_EQ(linesOf(tableFileText(set, '.'))[0],
              "M\xFCller J\xF6rg 1940 / side of replacement: right");
}

TEST(TableFileText, MonthsRoundHalvesToEven) {
    MeasurementSet set = tableSet(3);
    set.timeDays[2] = 136.875f;  // exactly 4.5 months
    set.timeDays[3] = 45.625f;   // exactly 1.5 months
    const auto lines = linesOf(tableFileText(set, '.'));
    EXPECT_EQ(lines[4].substr(0, 4), " 4 ;");
    EXPECT_EQ(lines[5].substr(0, 4), " 2 ;");
}

TEST(TableFileText, NoRadiographsGivesTheHeaderOnly) {
    EXPECT_EQ(linesOf(tableFileText(tableSet(0), '.')).size(), 3u);
}

}  // namespace
}  // namespace oskaplot
