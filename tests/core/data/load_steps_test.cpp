#include "core/data/load_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/data_file_reader.h"

namespace oskaplot {
namespace {

// A data set whose record k carries values derived from its tag k in every member that moves
// with the record, so a member left behind by the sort shows up.
std::unique_ptr<MeasurementSet> taggedRecords(const std::vector<int32_t>& dates) {
    auto set = std::make_unique<MeasurementSet>();
    set->radiographCount = static_cast<int16_t>(dates.size());
    for (int i = 1; i <= set->radiographCount; ++i) {
        const DateParts d = splitDate(std::to_string(dates[static_cast<std::size_t>(i - 1)]));
        set->dateNumber[i] = static_cast<float>(d.number);
        set->dateExact[i] = d.exact;
        set->dateYear[i] = static_cast<float>(d.year);
        set->dateMonth[i] = static_cast<float>(d.month);
        set->dateDay[i] = static_cast<float>(d.day);
        int member = 0;
        for (Parameter p : kAllParameters) {
            set->series(p).raw[i] = static_cast<float>(i * 100 + ++member);
            set->series(p).missing[i] = static_cast<int16_t>((i + member) % 2);
        }
        for (auto* lines : {&set->yLineDistances, &set->xLineDistances})
            for (RadiographArray<float>& dist : *lines) {
                dist[i] = static_cast<float>(i * 100 + ++member);
            }
    }
    return set;
}

// The tag of the record at slot i, checked against every member.
int tagAt(const MeasurementSet& set, int i) {
    const int tag = static_cast<int>(set.headX.raw[i]) / 100;
    int member = 0;
    for (Parameter p : kAllParameters) {
        ++member;
        EXPECT_EQ(set.series(p).raw[i], static_cast<float>(tag * 100 + member)) << "slot " << i;
        EXPECT_EQ(set.series(p).missing[i], (tag + member) % 2) << "slot " << i;
    }
    for (auto* lines : {&set.yLineDistances, &set.xLineDistances})
        for (const RadiographArray<float>& dist : *lines)
            EXPECT_EQ(dist[i], static_cast<float>(tag * 100 + ++member)) << "slot " << i;
    const DateParts d = splitDate(std::to_string(set.dateExact[i]));
    EXPECT_EQ(set.dateNumber[i], static_cast<float>(d.number));
    EXPECT_EQ(set.dateYear[i], static_cast<float>(d.year));
    EXPECT_EQ(set.dateMonth[i], static_cast<float>(d.month));
    EXPECT_EQ(set.dateDay[i], static_cast<float>(d.day));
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
    auto set = taggedRecords(c.dates);
    sortRecordsByDate(*set);
    std::vector<int> tags;
    for (int i = 1; i <= set->radiographCount; ++i) tags.push_back(tagAt(*set, i));
    EXPECT_EQ(tags, c.tags);
}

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
    auto set = taggedRecords(c.dates);
    set->monthStartDay = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    computeTimes(*set);
    std::vector<float> times;
    for (int i = 1; i <= set->radiographCount; ++i) times.push_back(set->timeDays[i]);
    EXPECT_EQ(times, c.times);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, Times,
    testing::Values(TimeCase{"NoLeapDay", {20000228, 20000301}, {0, 1}},
                    TimeCase{"LeapDayEqualsFirstOfMarch", {20000229, 20000301}, {0, 0.1f}},
                    TimeCase{"ThreeOfOneDay", {20000301, 20000301, 20000301}, {0, 0.1f, 0}},
                    TimeCase{"AcrossYears", {20020301, 20030512}, {0, 437}},
                    TimeCase{"OneYear", {19990101, 20000101}, {0, 365}}),
    [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

TEST(DayCount, EveryYearCounts365Days) {
    auto set = taggedRecords({20000301, 20041231});
    set->monthStartDay = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    computeTimes(*set);
    EXPECT_EQ(set->dayCount[1], 2000.0f * 365 + 59 + 1);
    EXPECT_EQ(set->dayCount[2], 2004.0f * 365 + 334 + 31);
}

TEST(GridDistanceRanges, ExtremesOfEachDistance) {
    auto set = taggedRecords({20000101, 20000201, 20000301});
    set->yLineDistances[0][1] = 12, set->yLineDistances[0][2] = 9, set->yLineDistances[0][3] = 15;
    set->xLineDistances[2][1] = -3, set->xLineDistances[2][2] = -3, set->xLineDistances[2][3] = -3;
    computeGridDistanceRanges(*set);
    EXPECT_EQ(set->yLineDistanceRanges[0].min, 9);
    EXPECT_EQ(set->yLineDistanceRanges[0].max, 15);
    EXPECT_EQ(set->xLineDistanceRanges[2].min, -3);
    EXPECT_EQ(set->xLineDistanceRanges[2].max, -3);
    // Tagged values of the second y-line distance: record k holds k * 100 + 10.
    EXPECT_EQ(set->yLineDistanceRanges[1].min, 110);
    EXPECT_EQ(set->yLineDistanceRanges[1].max, 310);
}

TEST(GridDistanceRanges, NoRadiographsLeaveTheStartValues) {
    MeasurementSet set;
    set.yLineDistanceRanges[0].min = 5, set.xLineDistanceRanges[1].max = 5;
    computeGridDistanceRanges(set);
    EXPECT_EQ(set.yLineDistanceRanges[0].min, 9999);
    EXPECT_EQ(set.xLineDistanceRanges[1].max, -999);
}

}  // namespace
}  // namespace oskaplot
