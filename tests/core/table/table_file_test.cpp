/*
 * Checks the text that tableFileText builds from an Evaluation: three header lines, then a line of
 * 17 semicolon-separated fields per radiograph. The tests start from tableSet, change a few inputs
 * and cut the result into lines with linesOf, which also checks the line ends. Radiographs count
 * from 1 and lines from 0, so radiograph i is found at lines[2 + i]. Field 0 holds the months;
 * eight pairs of value and flag follow, so a value has an odd index and its flag the even one
 * after it.
 */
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

// Cuts the text at each CRLF and drops the line ends: "a\r\n\r\n" gives "a" and an empty line. A
// rest without a CRLF is not returned but fails the expectation on start, so a missing last line
// end shows up in whichever test calls this.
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
Evaluation sampleLineSet() {
    Evaluation data = tableSet(2);
    // 182.5 * 12 / 365 = 6 months, the first field of the expected line.
    data.file.timeDays[2] = 182.5f;
    data.analysis.headX.excluded[2] = 1;
    data.analysis.cupX.value[2] = 0.15f;
    data.analysis.wearX.value[2] = -0.2f;
    data.analysis.headY.value[2] = 0.31f;
    data.analysis.cupY.value[2] = 0.02f;
    data.analysis.wearY.value[2] = -0.05f;
    data.analysis.inclination.value[2] = 45.5f;
    data.analysis.anteversion.value[2] = 12.25f;
    // tableSet puts flag 1 on the last radiograph, here number 2, so it has to be cleared to get
    // the expected zeros.
    for (Parameter p : kAllParameters) data.analysis.series(p).disconnected[2] = 0;
    return data;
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

// The separator replaces only the decimal point; the fields stay divided by semicolons in both
// cases.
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

// The migrations and wear become 2.75 - 2.75 = 0, because the only radiograph is also the start of
// its segment; the two angles keep 2.75.
TEST(TableFileText, SingleRadiographIsItsOwnReference) {
    Evaluation data = tableSet(1);
    for (Parameter p : kAllParameters) data.analysis.series(p).value[1] = 2.75f;
    const auto lines = linesOf(tableFileText(data, '.'));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3],
              " 0 ; 0 ; 1 ; 0 ; 1 ; 0 ; 1 ; 0 ; 1 ; 0 ; 1 ; 0 ; 1 ; 2.75 ; 1 ; 2.75 ; 1 ");
}

// The 9 must not appear: an excluded value leaves its field empty, without even the blanks, but
// its flag is still written.
TEST(TableFileText, AllExcludedLine) {
    Evaluation data = tableSet(2);
    for (Parameter p : kAllParameters) {
        data.analysis.series(p).excluded[2] = 1;
        data.analysis.series(p).value[2] = 9.0f;
    }
    const auto lines = linesOf(tableFileText(data, '.'));
    EXPECT_EQ(lines[4], " 12 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ");
}

// The mark 2 does not exclude, so 1.5 is still written. The 15 characters compared cover the
// months, the HeadX value and its flag.
TEST(TableFileText, OnlyExactlyOneExcludes) {
    Evaluation data = tableSet(2);
    data.analysis.headX.excluded[2] = 2;
    data.analysis.headX.value[2] = 1.5f;
    EXPECT_EQ(linesOf(tableFileText(data, '.'))[4].substr(0, 15), " 12 ; 1.5 ; 1 ;");
}

// A flag of 1 closes a segment, so 0, 1, 0, 1 gives the segments 1-2 and 3-4. Head Y then reads 1
// - 1 = 0, 2 - 1 = 1, 5 - 5 = 0 and 7.5 - 5 = 2.5, while the inclination gets the same input and
// comes out unchanged.
TEST(TableFileText, MigrationIsRelativeToTheSegmentStartAnglesAreAbsolute) {
    Evaluation data = tableSet(4);
    const float values[] = {1.0f, 2.0f, 5.0f, 7.5f};
    const int16_t flags[] = {0, 1, 0, 1};
    for (int i = 1; i <= 4; ++i) {
        data.analysis.headY.value[i] = values[i - 1];
        data.analysis.headY.disconnected[i] = flags[i - 1];
        data.analysis.inclination.value[i] = values[i - 1];
        data.analysis.inclination.disconnected[i] = flags[i - 1];
    }
    // The fixture set every start to 1, which does not fit the new flags; the starts are worked
    // out again, as 1, 1, 3, 3, before the text is built.
    data.analysis.headY.segmentStart = segmentReferences(data.analysis.headY.disconnected, 4);
    data.analysis.inclination.segmentStart =
        segmentReferences(data.analysis.inclination.disconnected, 4);
    const auto lines = linesOf(tableFileText(data, '.'));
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
    Evaluation data = tableSet(1);
    data.analysis.inclination.value[1] = GetParam().value;
    std::stringstream line(linesOf(tableFileText(data, '.'))[3]);
    std::vector<std::string> fields;
    for (std::string field; std::getline(line, field, ';');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 17u);
    EXPECT_EQ(fields[13], GetParam().cell);
}

// Whole numbers carry no decimal point, and a minus sign takes the place of the leading blank.
INSTANTIATE_TEST_SUITE_P(Values, TableFileNumberForm,
                         ::testing::Values(AngleCase{45.0f, " 45 "}, AngleCase{0.5f, " 0.5 "},
                                           AngleCase{-0.5f, "-0.5 "}, AngleCase{0.0f, " 0 "},
                                           AngleCase{123.4567f, " 123.4567 "}));

TEST(TableFileText, EmptyPatientLabel) {
    Evaluation data = tableSet(1);
    data.file.patientLabel.clear();
    EXPECT_EQ(linesOf(tableFileText(data, '.'))[0], " / side of replacement: right");
}

TEST(TableFileText, PatientBytesAreWrittenUnchanged) {
    Evaluation data = tableSet(1);
    data.file.patientLabel = "M\xFCller J\xF6rg 1940";  // Windows-1252, not UTF-8
    EXPECT_EQ(linesOf(tableFileText(data, '.'))[0],
              "M\xFCller J\xF6rg 1940 / side of replacement: right");
}

// 4.5 going down to 4 rules out rounding halves up, and 1.5 going up to 2 rules out cutting off
// the decimals. Both day counts are exact in a float, so the halves are real ones.
TEST(TableFileText, MonthsRoundHalvesToEven) {
    Evaluation data = tableSet(3);
    data.file.timeDays[2] = 136.875f;  // exactly 4.5 months
    data.file.timeDays[3] = 45.625f;   // exactly 1.5 months
    const auto lines = linesOf(tableFileText(data, '.'));
    EXPECT_EQ(lines[4].substr(0, 4), " 4 ;");
    EXPECT_EQ(lines[5].substr(0, 4), " 2 ;");
}

TEST(TableFileText, NoRadiographsGivesTheHeaderOnly) {
    EXPECT_EQ(linesOf(tableFileText(tableSet(0), '.')).size(), 3u);
}

}  // namespace
}  // namespace oskaplot
