#include "core/summary/long_export.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace oskaplot {
namespace {

struct JoinCase {
    const char* name;
    std::vector<int16_t> excluded;      // per radiograph: no comparable partner
    std::vector<int16_t> disconnected;  // per step i -> i + 1
    std::optional<int> baseline;
    std::vector<bool> joined;
};

class BaselineJoinCases : public testing::TestWithParam<JoinCase> {};

TEST_P(BaselineJoinCases, StartAtTheFirstPartnerAndEndAtADisconnectedStep) {
    SeriesAnalysis series;
    for (std::size_t i = 0; i < GetParam().excluded.size(); ++i)
        series.excluded[static_cast<int>(i) + 1] = GetParam().excluded[i];
    for (std::size_t i = 0; i < GetParam().disconnected.size(); ++i)
        series.disconnected[static_cast<int>(i) + 1] = GetParam().disconnected[i];
    const BaselineJoin join = baselineJoin(series, static_cast<int>(GetParam().excluded.size()));
    EXPECT_EQ(join.baseline, GetParam().baseline);
    EXPECT_EQ(join.joined, GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaselineJoinCases,
    testing::Values(
        JoinCase{"AllConnected", {0, 0, 0}, {0, 0}, 1, {true, true, true}},
        JoinCase{"FirstWithoutPartner", {1, 0, 0, 0}, {1, 0, 0}, 2, {false, true, true, true}},
        JoinCase{
            "DisconnectedAfterTheBaseline", {0, 0, 0, 0}, {0, 1, 0}, 1, {true, true, false, false}},
        // A radiograph without a partner inside a connected run stays linked to the baseline.
        JoinCase{"NoPartnerInsideARun", {0, 1, 0}, {0, 0}, 1, {true, true, true}},
        JoinCase{"NoPartnerAnywhere", {1, 1}, {1}, std::nullopt, {false, false}},
        JoinCase{"NoRadiograph", {}, {}, std::nullopt, {}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

// The cup X rows of a hip whose first radiograph has no partner and whose step 3 -> 4 is
// disconnected: relative to radiograph 2's value, empty before it and after the gap.
TEST(LongExportText, RelativeIsToTheBaselineAndEmptyWhereNotJoined) {
    LongExportHip hip{"a, \"b\".dat", "g", {}};
    LoadedFile& file = hip.data.file;
    file.radiographCount = 4;
    const float days[] = {0, 73, 365, 730};
    const int32_t dates[] = {20200101, 20200314, 20201231, 20211231};
    const float values[] = {1.0f, 1.5f, 2.25f, 3.0f};
    SeriesAnalysis& cupX = hip.data.analysis.cupX;
    for (int k = 1; k <= 4; ++k) {
        file.timeDays[k] = days[k - 1];
        file.dateExact[k] = dates[k - 1];
        cupX.value[k] = values[k - 1];
    }
    cupX.excluded[1] = 1;
    cupX.disconnected[1] = 1;
    cupX.disconnected[3] = 1;
    file.cupX.missing[4] = 1;  // the data file has no cup on radiograph 4

    std::istringstream lines(longExportText({hip}));
    std::vector<std::string> cupRows;
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header, std::string(kLongExportHeader) + "\r");
    for (std::string row; std::getline(lines, row);)
        if (row.find(",cup_x,") != std::string::npos) cupRows.push_back(row);
    const std::vector<std::string> expected = {
        "\"a, \"\"b\"\".dat\",g,1,2020-01-01,0.0000,cup_x,1,,0,0,1\r",
        "\"a, \"\"b\"\".dat\",g,2,2020-03-14,2.4000,cup_x,1.5,0,1,1,0\r",
        "\"a, \"\"b\"\".dat\",g,3,2020-12-31,12.0000,cup_x,2.25,0.75,1,1,0\r",
        "\"a, \"\"b\"\".dat\",g,4,2021-12-31,24.0000,cup_x,,,1,0,0\r"};
    EXPECT_EQ(cupRows, expected);
}

}  // namespace
}  // namespace oskaplot
