/*
 * Checks the captions above the graphs, which graphicsHeader returns as separate texts built from
 * the file data and the settings. Each test changes one input of defaultSet and compares one
 * caption, apart from the first, which compares five with the default settings.
 */
#include "core/views/graphics/graphics_header.h"

#include <gtest/gtest.h>

namespace oskaplot {
namespace {

// The settings stay at their defaults, which supply the 60 months and 3 mm expected in the first
// test.
Evaluation defaultSet() {
    Evaluation data;
    data.file.patientLabel = "Meier Hans 1942";
    data.file.sideOfProsthesis = "left";
    data.file.observationMonths = 24;
    return data;
}

TEST(GraphicsHeaderTest, DefaultSettingsJoinNumbersWithoutBlanks) {
    const GraphicsHeader header = graphicsHeader(defaultSet(), '.');
    EXPECT_EQ(header.patient, "PATIENT: Meier Hans 1942 / SIDE OF PROSTHESES: left");
    EXPECT_EQ(header.period, "PERIOD OF OBSERVATION: 24 months");
    EXPECT_EQ(header.timeLimit, "TIME LIMIT: 60 months");
    EXPECT_EQ(header.timeScale, "TIME SCALE: 1 tick = 3 months");
    EXPECT_EQ(header.compLimit, "COMP LIMIT: 3 mm");
}

// The name is stored in Windows-1252 and shown in UTF-8, so the single byte FC becomes C3 BC.
TEST(GraphicsHeaderTest, PatientTextIsConvertedForDisplay) {
    Evaluation data = defaultSet();
    data.file.patientLabel =
        "M\xFC"
        "ller";  // Windows-1252 u-umlaut
    EXPECT_EQ(graphicsHeader(data, '.').patient,
              "PATIENT: M\xC3\xBCller / SIDE OF PROSTHESES: left");
}

struct TimeLimitCase {
    float days;
    const char* caption;
};

class GraphicsTimeLimitTest : public testing::TestWithParam<TimeLimitCase> {};

TEST_P(GraphicsTimeLimitTest, MonthsRoundedHalfToEven) {
    Evaluation data = defaultSet();
    data.settings.timeLimitDays = GetParam().days;
    EXPECT_EQ(graphicsHeader(data, '.').timeLimit, GetParam().caption);
}

// A month is 365 / 12 days, so 1825 days are 60 months. 45.625 days are exactly 1.5 months and
// round to 2; 15.2083333 days are half a month and give 0. The caption says "months" even for 1.
INSTANTIATE_TEST_SUITE_P(Days, GraphicsTimeLimitTest,
                         testing::Values(TimeLimitCase{1825, "TIME LIMIT: 60 months"},
                                         TimeLimitCase{45.625f, "TIME LIMIT: 2 months"},
                                         TimeLimitCase{15.2083333f, "TIME LIMIT: 0 months"},
                                         TimeLimitCase{30.4166667f, "TIME LIMIT: 1 months"}));

struct CompLimitCase {
    int limit;
    char separator;
    const char* caption;
};

class GraphicsCompLimitTest : public testing::TestWithParam<CompLimitCase> {};

// The limit is an int and has no decimals, so the comma must make no difference.
TEST_P(GraphicsCompLimitTest, WholeMillimetresWhateverTheSeparator) {
    Evaluation data = defaultSet();
    data.settings.compLimitMm = GetParam().limit;
    EXPECT_EQ(graphicsHeader(data, GetParam().separator).compLimit, GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Limits, GraphicsCompLimitTest,
                         testing::Values(CompLimitCase{1, '.', "COMP LIMIT: 1 mm"},
                                         CompLimitCase{4, ',', "COMP LIMIT: 4 mm"},
                                         CompLimitCase{2, ',', "COMP LIMIT: 2 mm"}));

}  // namespace
}  // namespace oskaplot
