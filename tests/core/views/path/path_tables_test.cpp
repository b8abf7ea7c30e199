/*
 * Checks the rows, headings and side captions of the three path tables: head, cup and angles. Head
 * and cup cells are differences from a reference radiograph that is read from segmentStart; angles
 * are printed as they are. The tests therefore set the values and flags first, then call
 * storeReferences, and read the rows last. A row holds three items: the month, the x column and
 * the y column.
 */
#include "core/views/path/path_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/segment_references.h"

namespace oskaplot {
namespace {

// Radiographs lie a year apart. The coordinates are simple functions of the number i, so an
// expected cell can be worked out directly: head-x is i, head-y is -2i, cup-x is i + 0.5 and cup-y
// stays at 3.
Evaluation tableSet(int n) {
    Evaluation data;
    data.file.radiographCount = static_cast<int16_t>(n);
    for (int i = 1; i <= n; ++i) {
        data.file.timeDays[i] = 365.0f * static_cast<float>(i - 1);
        data.analysis.headX.value[i] = static_cast<float>(i);
        data.analysis.headY.value[i] = -2.0f * static_cast<float>(i);
        data.analysis.cupX.value[i] = 0.5f + static_cast<float>(i);
        data.analysis.cupY.value[i] = 3.0f;
    }
    // The last radiograph has no successor, so its flag marks the end of the series.
    data.analysis.headX.disconnected[n] = data.analysis.headY.disconnected[n] =
        data.analysis.cupX.disconnected[n] = data.analysis.cupY.disconnected[n] = 1;
    return data;
}

// The references of every series from its flags, as the analysis stores them.
void storeReferences(Evaluation& data) {
    // Call this after the flags are set; a flag changed later leaves the stored references as they
    // were.
    for (Parameter p : kAllParameters)
        data.analysis.series(p).segmentStart =
            segmentReferences(data.analysis.series(p).disconnected, data.file.radiographCount);
}

// Item 0 is the month, 1 the x cell and 2 the y cell. at() throws on a row that is too short
// instead of reading past its end.
std::vector<std::string> column(const std::vector<PrintLine>& rows, std::size_t item) {
    std::vector<std::string> cells;
    for (const PrintLine& row : rows) cells.push_back(row.at(item).text);
    return cells;
}

struct ReferenceCase {
    const char* name;
    std::vector<int16_t> flags;  // steps 1..4; radiograph 5 ends the series
    std::vector<int16_t> references;
    std::vector<std::string> headX;
};

class PathTableReferenceTest : public testing::TestWithParam<ReferenceCase> {};

// First checks the references derived from the flags, then the cells built on them, so a failure
// shows which of the two steps went wrong.
TEST_P(PathTableReferenceTest, HeadValuesAreMeasuredFromTheirSegmentStart) {
    const ReferenceCase& c = GetParam();
    Evaluation data = tableSet(5);
    for (int i = 1; i <= 4; ++i) data.analysis.headX.disconnected[i] = c.flags[i - 1];
    storeReferences(data);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(data.analysis.headX.segmentStart[i], c.references[i - 1]) << i;
    const auto rows = pathTableRows(data, PathTable::Head, '.');
    auto cells = column(rows, 1);
    // Drops the cell of radiograph 5, for which the cases list no expected value.
    cells.pop_back();
    EXPECT_EQ(cells, c.headX);
}

// A radiograph with a cut on both sides starts no segment. With cuts after 2 and 3, radiograph 3
// is still measured from radiograph 1, giving 3 - 1 = 2, and radiograph 4 is the next start.
INSTANTIATE_TEST_SUITE_P(
    Flags, PathTableReferenceTest,
    testing::Values(
        ReferenceCase{"CutAfterTwo", {0, 1, 0, 0}, {1, 1, 3, 3}, {"00.0", "01.0", "00.0", "01.0"}},
        ReferenceCase{"RadiographBetweenTwoCuts",
                      {0, 1, 1, 0},
                      {1, 1, 1, 4},
                      {"00.0", "01.0", "02.0", "00.0"}},
        ReferenceCase{"NoCut", {0, 0, 0, 0}, {1, 1, 1, 1}, {"00.0", "01.0", "02.0", "03.0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tables read the stored references, each series its own, and never derive them anew.
TEST(PathTableReferences, EachColumnUsesItsOwnSeriesReferences) {
    // References are then overwritten with values that the flags would not give, so a table that
    // derived them itself would print other cells.
    Evaluation data = tableSet(4);
    storeReferences(data);
    data.analysis.headY.segmentStart[3] = 2;
    data.analysis.cupX.segmentStart[3] = 3;
    data.analysis.inclination.segmentStart[3] = 2;  // angles are absolute
    const auto head = pathTableRows(data, PathTable::Head, '.');
    EXPECT_EQ(head[2][1].text, "02.0");   // head-x 3 - 1
    EXPECT_EQ(head[2][2].text, "-02.0");  // head-y -6 - -4
    const auto cup = pathTableRows(data, PathTable::Cup, '.');
    EXPECT_EQ(cup[2][1].text, "00.0");  // cup-x 3.5 - 3.5
    EXPECT_EQ(cup[2][2].text, "00.0");
    EXPECT_EQ(pathTableRows(data, PathTable::Angles, '.')[2][1].text, "00.0");
}

// Exclusion hides the cell but not the value behind it: radiograph 2 shows dots in cup-x, while
// radiograph 3 is still measured from it, 3.5 - 2.5 = 1.0.
TEST(PathTableRows, ExcludedCellButStillAReference) {
    Evaluation data = tableSet(3);
    data.analysis.cupX.disconnected[1] = 1;  // radiograph 2 starts a segment
    data.analysis.cupX.excluded[2] = 1;
    data.analysis.cupY.excluded[1] = 1;
    storeReferences(data);
    const auto rows = pathTableRows(data, PathTable::Cup, '.');
    EXPECT_EQ(column(rows, 1), (std::vector<std::string>{"00.0", "   .  ", "01.0"}));
    EXPECT_EQ(column(rows, 2), (std::vector<std::string>{"   .  ", "00.0", "00.0"}));
}

// 365 days are 12 months. The first number of each item is its column, counted from 1; plainText
// fills the gaps between items with blanks.
TEST(PathTableRows, MonthAndColumns) {
    Evaluation data = tableSet(2);
    data.file.timeDays[2] = 365.0f;
    data.analysis.headX.value[2] = data.analysis.headX.value[1] + 1.23f;
    data.analysis.headY.excluded[2] = 1;
    storeReferences(data);
    const auto rows = pathTableRows(data, PathTable::Head, '.');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (PrintLine{{2, " 12 "}, {11, "01.2"}, {21, "   .  "}}));
    EXPECT_EQ(plainText(rows[1]), "  12      01.2         .  ");
    EXPECT_EQ(rows[0].front().text, " 0 ");
}

struct AngleCase {
    float value;
    char separator;
    const char* text;
};

class PathAngleTableTest : public testing::TestWithParam<AngleCase> {};

// Values are rounded to tenths and padded to two digits before the separator, with the minus in
// front: -0.46 becomes -00.5. A third digit widens the cell, as in 123.0.
TEST_P(PathAngleTableTest, AbsoluteValuesInTheTenthsPattern) {
    Evaluation data = tableSet(2);
    data.analysis.inclination.value[2] = GetParam().value;
    data.analysis.anteversion.value[2] = GetParam().value;
    data.analysis.inclination.segmentStart[2] = 1;  // must not be used
    const auto rows = pathTableRows(data, PathTable::Angles, GetParam().separator);
    EXPECT_EQ(rows[1][1].text, GetParam().text);
    EXPECT_EQ(rows[1][2].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PathAngleTableTest,
    testing::Values(AngleCase{1.23f, '.', "01.2"}, AngleCase{12.34f, '.', "12.3"},
                    AngleCase{-0.46f, '.', "-00.5"}, AngleCase{123.0f, '.', "123.0"},
                    AngleCase{45.5f, ',', "45,5"}, AngleCase{0.31f, ',', "00,3"}));

// The two angles are excluded separately: dots for anteversion leave the inclination of the same
// radiograph readable.
TEST(PathAngleTable, ExcludedAngles) {
    Evaluation data = tableSet(1);
    data.analysis.anteversion.excluded[1] = 1;
    data.analysis.inclination.value[1] = 40.0f;
    const auto rows = pathTableRows(data, PathTable::Angles, '.');
    EXPECT_EQ(rows[0], (PrintLine{{2, " 0 "}, {11, "40.0"}, {21, "   .  "}}));
}

TEST(PathTableRows, ThirtyRadiographsThirtyRows) {
    EXPECT_EQ(pathTableRows(tableSet(30), PathTable::Cup, '.').size(), 30u);
}

TEST(PathTableHeadings, PerTable) {
    EXPECT_EQ(pathTableHeadings(PathTable::Head).x, "HEAD-X");
    EXPECT_EQ(pathTableHeadings(PathTable::Head).y, "HEAD-Y");
    EXPECT_EQ(pathTableHeadings(PathTable::Cup).x, "CUP-X");
    EXPECT_EQ(pathTableHeadings(PathTable::Cup).y, "CUP-Y");
    EXPECT_EQ(pathTableHeadings(PathTable::Angles).x, "INCLIN.");
    EXPECT_EQ(pathTableHeadings(PathTable::Angles).y, "ANTEV.");
}

// An empty side gets the captions of a right hip. The blank before "medial ->" makes it as long as
// "lateral ->".
struct SideCase {
    const char* side;
    const char *left, *right;
};

class SideCaptionTest : public testing::TestWithParam<SideCase> {};

TEST_P(SideCaptionTest, MedialAndLateralPerSide) {
    const SideCaptions captions = sideCaptions(GetParam().side);
    EXPECT_EQ(captions.left, GetParam().left);
    EXPECT_EQ(captions.right, GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Sides, SideCaptionTest,
                         testing::Values(SideCase{"left", "<- medial", "lateral ->"},
                                         SideCase{"right", "<- lateral", " medial ->"},
                                         SideCase{"", "<- lateral", " medial ->"}));

}  // namespace
}  // namespace oskaplot
