/*
 * Checks the steps that work on records already read: sorting by date, computing the days since
 * the first radiograph and finding the range of each grid distance. The records are made by hand,
 * and their values encode the record and member they belong to, so a test can tell where a value
 * came from after a step has run. Record slots count from 1, and `radiographCount` says how many
 * are filled.
 */
#include "core/data/load_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/data_file_reader.h"

namespace oskaplot {
namespace {

// A file whose record k carries values derived from its tag k in every member that moves
// with the record, so a member left behind by the sort shows up.
std::unique_ptr<LoadedFile> taggedRecords(const std::vector<int32_t>& dates) {
    auto file = std::make_unique<LoadedFile>();
    file->radiographCount = static_cast<int16_t>(dates.size());
    for (int i = 1; i <= file->radiographCount; ++i) {
        const DateParts d = splitDate(std::to_string(dates[static_cast<std::size_t>(i - 1)]));
        file->dateExact[i] = d.exact;
        file->dateYear[i] = static_cast<float>(d.year);
        file->dateMonth[i] = static_cast<float>(d.month);
        file->dateDay[i] = static_cast<float>(d.day);
        int member = 0;
        for (Parameter p : kAllParameters) {
            // Record 2 gets 201, 202 and so on through its members. The hundreds give the tag back
            // only while there are fewer than 100 members.
            file->series(p).raw[i] = static_cast<float>(i * 100 + ++member);
            // Alternates with both tag and member, so a flag taken from the neighbouring record
            // has the wrong value.
            file->series(p).missing[i] = static_cast<int16_t>((i + member) % 2);
        }
        for (auto* lines : {&file->yLineDistances, &file->xLineDistances})
            for (RadiographArray<float>& dist : *lines) {
                dist[i] = static_cast<float>(i * 100 + ++member);
            }
    }
    return file;
}

// The tag of the record at slot i, checked against every member.
int tagAt(const LoadedFile& file, int i) {
    // The integer division drops the member number: 201 / 100 gives 2. The other tagged members
    // are then held against this tag, so a record mixed from two neighbours fails.
    const int tag = static_cast<int>(file.headX.raw[i]) / 100;
    int member = 0;
    for (Parameter p : kAllParameters) {
        ++member;
        EXPECT_EQ(file.series(p).raw[i], static_cast<float>(tag * 100 + member)) << "slot " << i;
        EXPECT_EQ(file.series(p).missing[i], (tag + member) % 2) << "slot " << i;
    }
    for (auto* lines : {&file.yLineDistances, &file.xLineDistances})
        for (const RadiographArray<float>& dist : *lines)
            EXPECT_EQ(dist[i], static_cast<float>(tag * 100 + ++member)) << "slot " << i;
    // The dates carry no tag; the parts are worked out anew from `dateExact` and must have moved
    // along with it.
    const DateParts d = splitDate(std::to_string(file.dateExact[i]));
    EXPECT_EQ(file.dateYear[i], static_cast<float>(d.year));
    EXPECT_EQ(file.dateMonth[i], static_cast<float>(d.month));
    EXPECT_EQ(file.dateDay[i], static_cast<float>(d.day));
    return tag;
}

struct SortCase {
    const char* name;
    std::vector<int32_t> dates;  // in file order, tags 1, 2, ...
    std::vector<int> tags;       // file positions in the sorted order
};

class SortByDate : public testing::TestWithParam<SortCase> {};

TEST_P(SortByDate, RecordsMoveWhole) {
    const SortCase& c = GetParam();
    auto file = taggedRecords(c.dates);
    sortRecordsByDate(*file);
    std::vector<int> tags;
    for (int i = 1; i <= file->radiographCount; ++i) tags.push_back(tagAt(*file, i));
    EXPECT_EQ(tags, c.tags);
}

// A stable sort would give 3, 1, 2 for the equal dates. The neighbouring days coincide as floats
// because above 16,777,216 a float holds only even whole numbers: 19980313 becomes 19980312.
INSTANTIATE_TEST_SUITE_P(
    Orders, SortByDate,
    testing::Values(SortCase{"InOrder", {19980101, 19990101, 20000101}, {1, 2, 3}},
                    SortCase{"Exchanged", {20030512, 20020301}, {2, 1}},
                    SortCase{"Reversed", {20030101, 20020101, 20010101, 20000101}, {4, 3, 2, 1}},
                    // Equal dates are not exchanged directly: (2a), (2b), (1) -> (1), (2b), (2a).
                    SortCase{"EqualDatesNotStable", {20000202, 20000202, 20000101}, {3, 2, 1}},
                    // One day apart: equal in single precision, ordered by the exact date.
                    SortCase{"NeighbouringDays", {19980313, 19980312}, {2, 1}}),
    [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

struct TimeCase {
    const char* name;
    std::vector<int32_t> dates;  // already in date order
    std::vector<float> times;
};

class Times : public testing::TestWithParam<TimeCase> {};

TEST_P(Times, DaysSinceTheFirstRadiograph) {
    const TimeCase& c = GetParam();
    auto file = taggedRecords(c.dates);
    computeTimes(*file);
    std::vector<float> times;
    for (int i = 1; i <= file->radiographCount; ++i) times.push_back(file->timeDays[i]);
    EXPECT_EQ(times, c.times);
}

// March 1 is day 59 + 1 = 60 of the year, and so is February 29 as 31 + 29, so the two coincide
// and the later one gets 0.1 instead of 0. Of three radiographs on one day the third is at 0
// again. AcrossYears is 365 + 132 - 60 = 437.
INSTANTIATE_TEST_SUITE_P(
    Dates, Times,
    testing::Values(TimeCase{"NoLeapDay", {20000228, 20000301}, {0, 1}},
                    TimeCase{"LeapDayEqualsFirstOfMarch", {20000229, 20000301}, {0, 0.1f}},
                    TimeCase{"ThreeOfOneDay", {20000301, 20000301, 20000301}, {0, 0.1f, 0}},
                    TimeCase{"AcrossYears", {20020301, 20030512}, {0, 437}},
                    TimeCase{"OneYear", {19990101, 20000101}, {0, 365}}),
    [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

// The calendar has 1766 days between these dates; with February 29, 2004 left out the result is
// 1765.
TEST(DayCount, EveryYearCounts365Days) {
    auto file = taggedRecords({20000301, 20041231});
    computeTimes(*file);
    // Day counts 2000 * 365 + 59 + 1 and 2004 * 365 + 334 + 31.
    EXPECT_EQ(file->timeDays[2], 4.0f * 365 + 334 + 31 - 59 - 1);
}

TEST(GridDistanceRanges, ExtremesOfEachDistance) {
    auto file = taggedRecords({20000101, 20000201, 20000301});
    // The minimum sits in the middle slot and the maximum in the last, so a look at the first
    // record alone would fail. The negative row needs a maximum that starts below -3.
    file->yLineDistances[0][1] = 12, file->yLineDistances[0][2] = 9,
    file->yLineDistances[0][3] = 15;
    file->xLineDistances[2][1] = -3, file->xLineDistances[2][2] = -3,
    file->xLineDistances[2][3] = -3;
    computeGridDistanceRanges(*file);
    EXPECT_EQ(file->yLineDistanceRanges[0].min, 9);
    EXPECT_EQ(file->yLineDistanceRanges[0].max, 15);
    EXPECT_EQ(file->xLineDistanceRanges[2].min, -3);
    EXPECT_EQ(file->xLineDistanceRanges[2].max, -3);
    // Tagged values of the second y-line distance: record k holds k * 100 + 10.
    EXPECT_EQ(file->yLineDistanceRanges[1].min, 110);
    EXPECT_EQ(file->yLineDistanceRanges[1].max, 310);
}

TEST(GridDistanceRanges, NoRadiographsLeaveTheStartValues) {
    LoadedFile file;
    // The preset 5s show that the ranges are reset even without records; each minimum then stays
    // above its maximum.
    file.yLineDistanceRanges[0].min = 5, file.xLineDistanceRanges[1].max = 5;
    computeGridDistanceRanges(file);
    EXPECT_EQ(file.yLineDistanceRanges[0].min, 9999);
    EXPECT_EQ(file.xLineDistanceRanges[1].max, -999);
}

}  // namespace
}  // namespace oskaplot
