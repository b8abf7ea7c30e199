/*
 * Checks the printed parameter table, the list and marks of radiographs without a cup symbol, and
 * the table's font size. printedTable puts nine header lines before the rows, so radiograph i is
 * found at lines[9 + i - 1]. A row has 17 items: the month, then a value and a flag for each of
 * eight parameters, which puts parameter k at items 1 + 2k and 2 + 2k. The six lengths are printed
 * relative to a reference radiograph, the two angles as they are.
 */
#include "core/views/table/table_content.h"
#include "tests/support/evaluated_file.h"

#include <gtest/gtest.h>

#include "core/analysis/segment_references.h"
#include "core/data/print_form.h"

namespace oskaplot {
namespace {

// Five radiographs half a year apart, default settings, every flag 0 but the last.
Evaluation fiveRadiographs() {
    // The times give the rows 0, 6, 12, 18 and 24 months, in agreement with the observation
    // period.
    Evaluation data;
    data.file.radiographCount = 5;
    data.file.observationMonths = 24;
    data.file.patientLabel = "Doe, Jane";
    data.file.sideOfProsthesis = "left";
    data.file.dataFilePath = "/data/P1.dat";
    for (int i = 1; i <= 5; ++i) {
        data.file.timeDays[i] = 182.5f * static_cast<float>(i - 1);
        for (Parameter p : kAllParameters) data.analysis.series(p).disconnected[i] = i == 5 ? 1 : 0;
    }
    return data;
}

// Overwrites the flag too, so a call for the last radiograph must pass 1 if the series is to keep
// its end mark.
void setAll(Evaluation& data, int i, float value, int16_t excluded, int16_t flag) {
    for (Parameter p : kAllParameters) {
        data.analysis.series(p).value[i] = value;
        data.analysis.series(p).excluded[i] = excluded;
        data.analysis.series(p).disconnected[i] = flag;
    }
}

TEST(TableHeader, CountsAndSettingsWithDefaults) {
    // The date is passed in as text, which keeps the expected lines independent of the day on
    // which the test runs.
    const std::vector<PrintLine> lines = tableHeaderLines(fiveRadiographs(), '.', "03-07-2001");
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(plainText(lines[1]),
              " TOTAL NUMBER OF X-RAYS: 5    PERIOD OF OBSERVATION: 24 months");
    EXPECT_EQ(plainText(lines[2]), " TIME LIMIT: 60 months   COMP LIMIT:  3  mm   DUAL-COMP: OFF");
}

TEST(TableHeader, PatientFileDateAndTitles) {
    Evaluation data = fiveRadiographs();
    // The label is stored as single bytes but printed as UTF-8, so the byte fc must come out as
    // the two bytes c3 bc.
    data.file.patientLabel = "M\xfcller";  // Windows-1252 u-umlaut
    data.settings.compLimitMm = 2;
    data.settings.dualComp = true;
    const std::vector<PrintLine> lines = tableHeaderLines(data, ',', "12-31-2001");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(plainText(lines[0]), " PATIENT: M\xc3\xbcller / SIDE OF REPLACEMENT: left");
    EXPECT_EQ(plainText(lines[2]), " TIME LIMIT: 60 months   COMP LIMIT:  2  mm   DUAL-COMP: ON");
    EXPECT_EQ(plainText(lines[3]), " DATA FILE: /data/P1.dat   DATE: 12-31-2001");
    EXPECT_TRUE(lines[4].empty());
    EXPECT_EQ(plainText(lines[5]), " OSKA-PARAMETERS WITH DIAGRAM-DISCONNECTION-FLAGS (0/1)");
    EXPECT_EQ(plainText(lines[6]), " (dots instead of values mark incomparable radiographs)");
    EXPECT_TRUE(lines[7].empty());
    // The titles start at the columns of the value cells below them, 11, 21, 31 and so on; the
    // flag columns have no title.
    const PrintLine titles = {{1, " months"}, {11, "head-x"},  {21, "cup-x"},
                              {31, "wear-x"}, {42, "head-y"},  {52, "cup-y"},
                              {62, "wear-y"}, {73, "inclin."}, {83, "antev."}};
    EXPECT_EQ(lines[8], titles);
}

// Radiograph 1 holds 1.0 everywhere and serves as reference: cup-x prints 1.31 - 1 as 00,3, wear-x
// 0.8 - 1 as -00,2 and cup-y 124.4 - 1 as 123,4. Head-y has the exclusion value 2 and is still
// printed.
TEST(TableRow, EveryKindOfCell) {
    Evaluation data = fiveRadiographs();
    setAll(data, 1, 1.0f, 0, 0);
    setAll(data, 3, 1.0f, 0, 0);
    data.analysis.headX.excluded[3] = 1;          // dots
    data.analysis.cupX.value[3] = 1.31f;          // small positive
    data.analysis.wearX.value[3] = 0.8f;          // small negative
    data.analysis.headY.excluded[3] = 2;          // only exactly 1 excludes
    data.analysis.cupY.value[3] = 124.4f;         // three digits
    data.analysis.wearY.disconnected[3] = 1;      // a flag
    data.analysis.inclination.value[3] = 45.5f;   // angles stay absolute
    data.analysis.anteversion.value[3] = -7.04f;  // negative angle
    std::vector<PrintLine> lines = printedTable(data, ',', "01-01-2002");
    ASSERT_EQ(lines.size(), 9u + 5u);
    // Each flag stands six columns after the start of its value. The excluded head-x keeps its
    // flag, as the dots replace the value alone.
    const PrintLine expected = {
        {2, " 12 "}, {11, "   .  "}, {17, " 0 "}, {21, "00,3"},  {27, " 0 "}, {31, "-00,2"},
        {37, " 0 "}, {42, "00,0"},   {48, " 0 "}, {52, "123,4"}, {58, " 0 "}, {62, "00,0"},
        {68, " 1 "}, {73, "45,5"},   {79, " 0 "}, {83, "-07,0"}, {89, " 0 "}};
    EXPECT_EQ(lines[9 + 2], expected);
}

TEST(TableRow, RelativeToTheFirstRadiographOfEachSegment) {
    Evaluation data = fiveRadiographs();
    // Cuts follow radiographs 2 and 4, and the last flag ends the series. Radiograph 5 has a cut
    // on both sides and so starts no segment: it stays with reference 3, and 7.5 - 4.5 gives 03.0.
    const std::array<int16_t, 5> flags = {0, 1, 0, 1, 1};
    for (int i = 1; i <= 5; ++i) {
        setAll(data, i, 1.5f * static_cast<float>(i), 0, flags[static_cast<std::size_t>(i - 1)]);
    }
    // The references are derived from the flags, so this has to follow the loop that sets them.
    for (Parameter p : kAllParameters)
        data.analysis.series(p).segmentStart =
            segmentReferences(data.analysis.series(p).disconnected, 5);
    const std::vector<PrintLine> lines = printedTable(data, '.', "01-01-2002");
    ASSERT_EQ(lines.size(), 14u);
    // References 1, 1, 3, 3, 3: relative head-x 0, 1.5, 0, 1.5, 3; inclination absolute.
    const std::array<const char*, 5> headX = {"00.0", "01.5", "00.0", "01.5", "03.0"};
    // Inclination is parameter 6, hence item 13. Its values run on across the cuts.
    const std::array<const char*, 5> inclination = {"01.5", "03.0", "04.5", "06.0", "07.5"};
    for (std::size_t r = 0; r < 5; ++r) {
        EXPECT_EQ(lines[9 + r][1].text, headX[r]) << "row " << r + 1;
        EXPECT_EQ(lines[9 + r][13].text, inclination[r]) << "row " << r + 1;
    }
}

// In the first example the head moves medially by 0.05 mm within two months: the cell shows the
// direction of that move although its value rounds to zero, as the table file's -0.04882431 does.
TEST(TableRow, NegativeValuesRoundingToZeroKeepTheirMinus) {
    const Evaluation data = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P1.dat");
    const std::vector<PrintLine> lines = printedTable(data, '.', "01-01-2002");
    // Guarantees the rows of the second and third radiograph, the last one read being lines[11].
    ASSERT_GE(lines.size(), 12u);
    const PrintLine& atTwoMonths = lines[9 + 1];
    const PrintLine& atFiveMonths = lines[9 + 2];
    EXPECT_EQ(atTwoMonths[0].text, " 2 ");
    EXPECT_EQ(atTwoMonths[1].text, "-00.0");  // head-x
    EXPECT_EQ(atTwoMonths[3].text, "00.1");   // cup-x
    EXPECT_EQ(atTwoMonths[9].text, "-00.0");  // cup-y
    EXPECT_EQ(atFiveMonths[0].text, " 5 ");
    EXPECT_EQ(atFiveMonths[1].text, "-00.1");  // head-x
    EXPECT_EQ(atFiveMonths[3].text, "-00.0");  // cup-x
    EXPECT_EQ(atFiveMonths[9].text, "00.0");   // cup-y
}

// Exclusion empties the eight value cells, but the month and the flags are still printed.
TEST(TableRow, RadiographExcludedEverywhere) {
    Evaluation data = fiveRadiographs();
    setAll(data, 2, 3.0f, 1, 1);
    // The row is copied out of the table, so it can be used after this statement.
    const PrintLine row = printedTable(data, '.', "01-01-2002")[9 + 1];
    ASSERT_EQ(row.size(), 17u);
    EXPECT_EQ(row[0].text, " 6 ");
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(row[1 + 2 * k].text, kExcludedCell) << "parameter " << k;
        EXPECT_EQ(row[2 + 2 * k].text, " 1 ") << "parameter " << k;
    }
}

// The lone radiograph is its own reference, so the six lengths print 2.3 - 2.3 = 0 while the
// inclination shows 2.3.
TEST(TableContent, SingleRadiograph) {
    Evaluation data;
    data.file.radiographCount = 1;
    setAll(data, 1, 2.3f, 0, 1);
    EXPECT_EQ(noCupSymbolListItems(data), std::vector<std::string>{"at 0 months"});
    const std::vector<PrintLine> lines = printedTable(data, '.', "01-01-2002");
    ASSERT_EQ(lines.size(), 10u);
    const PrintLine& row = lines[9];
    // Stops before parameters 6 and 7, the angles, which are not relative.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(row[1 + 2 * k].text, "00.0") << k;
    EXPECT_EQ(row[13].text, "02.3");
    EXPECT_EQ(plainText(lines[1]), " TOTAL NUMBER OF X-RAYS: 1    PERIOD OF OBSERVATION: 0 months");
}

// The same time appears in two forms: the list item has no padding, the table cell has a blank on
// either side of the number.
struct MonthsCase {
    float days;
    const char* item;
    const char* rowMonths;
};

class MonthsTest : public testing::TestWithParam<MonthsCase> {};

// A month counts as 365 / 12 days, so 182.5 days are 6 months and 3650 days are 120.
TEST_P(MonthsTest, ListWithoutBlanksRowInPrintForm) {
    Evaluation data;
    data.file.radiographCount = 1;
    data.file.timeDays[1] = GetParam().days;
    EXPECT_EQ(noCupSymbolListItems(data).at(0), GetParam().item);
    EXPECT_EQ(tableRow(data, 1, '.').at(0), (PrintItem{2, GetParam().rowMonths}));
}

// 45.625 days are 1.5 months and 136.875 days 4.5 months: halves go to the even neighbour.
INSTANTIATE_TEST_SUITE_P(Days, MonthsTest,
                         testing::Values(MonthsCase{0.0f, "at 0 months", " 0 "},
                                         MonthsCase{182.5f, "at 6 months", " 6 "},
                                         MonthsCase{45.625f, "at 2 months", " 2 "},
                                         MonthsCase{136.875f, "at 4 months", " 4 "},
                                         MonthsCase{3650.0f, "at 120 months", " 120 "}));

// The result has one entry per radiograph and starts at index 0, so the marks of radiographs 2 and
// 3 appear at indices 1 and 2. The value 2 does not count as a mark.
TEST(NoCupSymbolMarks, OnlyExactlyOneIsMarked) {
    Evaluation data = fiveRadiographs();
    data.noCupSymbol[2] = 1;
    data.noCupSymbol[3] = 1;
    data.noCupSymbol[4] = 2;
    data.noCupSymbol[6] = 1;  // beyond the radiograph count
    EXPECT_EQ(noCupSymbolMarks(data), (std::vector<bool>{false, true, true, false, false}));
}

// The opposite direction: selection item k, counted from 0, sets the mark of radiograph k + 1.
// Both a shorter and a longer selection than the five radiographs must be accepted.
TEST(NoCupSymbolMarks, OneOrZeroForEveryRadiograph) {
    const Evaluation data = fiveRadiographs();
    // Items 4 and 5 missing: not selected; item 7 beyond the radiographs: ignored.
    const NoCupSymbolMarks marks =
        noCupSymbolMarksOf(data.file, {false, true, false, true, true, true, true});
    const NoCupSymbolMarks fewer = noCupSymbolMarksOf(data.file, {false, true, false});
    const std::array<int16_t, 6> expected = {0, 1, 0, 1, 1, 0};
    const std::array<int16_t, 6> expectedFewer = {0, 1, 0, 0, 0, 0};
    // Runs to 6, one past the last radiograph, to show that the surplus selection items leave no
    // mark there.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(marks[i], expected[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_EQ(fewer[i], expectedFewer[static_cast<std::size_t>(i - 1)]) << i;
    }
}

struct FontCase {
    int recordedWidth;
    int currentWidth;
    double pointSize;
};

class TableFontTest : public testing::TestWithParam<FontCase> {};

// The size grows in proportion to the width: 7.8 * 1200 / 600 = 15.6. A recorded width of 0 cannot
// be divided by, and the base size of 7.8 is kept.
TEST_P(TableFontTest, FollowsTheOuterWidth) {
    EXPECT_DOUBLE_EQ(tableFontPointSize(7.8, GetParam().recordedWidth, GetParam().currentWidth),
                     GetParam().pointSize);
}

INSTANTIATE_TEST_SUITE_P(Widths, TableFontTest,
                         testing::Values(FontCase{600, 600, 7.8}, FontCase{600, 1200, 15.6},
                                         FontCase{600, 300, 3.9}, FontCase{0, 300, 7.8}));

}  // namespace
}  // namespace oskaplot
