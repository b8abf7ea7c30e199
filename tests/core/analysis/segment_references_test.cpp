/*
 * Checks how the disconnection flags of a series become one reference radiograph per slot, and how
 * a value is then measured from such a reference. Two tables of cases drive the two functions, and
 * separate tests cover counts outside the slots. Radiograph numbers start at 1, so the tests shift
 * by one between vectors and slots.
 */
#include "core/analysis/segment_references.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oskaplot {
namespace {

// Entry k of both lists belongs to radiograph k + 1; refs needs one entry per flag, because the
// test reads back as many slots as there are flags.
struct ReferenceCase {
    std::vector<int16_t> flags;
    std::vector<int16_t> refs;
};

class SegmentReferences : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(SegmentReferences, FollowTheDisconnectionFlags) {
    RadiographArray<int16_t> disconnected;
    const auto n = static_cast<int>(GetParam().flags.size());
    for (int i = 1; i <= n; ++i)
        disconnected[i] = GetParam().flags[static_cast<std::size_t>(i - 1)];
    const RadiographArray<int16_t> references = segmentReferences(disconnected, n);
    std::vector<int16_t> refs;
    for (int i = 1; i <= n; ++i) refs.push_back(references[i]);
    EXPECT_EQ(refs, GetParam().refs);
}

// A start needs a 1 in the slot before and a 0 in its own. In {0, 1, 1, 0, 1} radiograph 4
// qualifies and 5 follows it, while radiograph 3, cut on both sides, refers to 1.
INSTANTIATE_TEST_SUITE_P(
    Flags, SegmentReferences,
    ::testing::Values(ReferenceCase{{1}, {1}},                          // one radiograph
                      ReferenceCase{{0, 0, 0, 1}, {1, 1, 1, 1}},        // one segment
                      ReferenceCase{{0, 1, 0, 1}, {1, 1, 3, 3}},        // two segments
                      ReferenceCase{{0, 1, 1, 0, 1}, {1, 1, 1, 4, 4}},  // cut on both sides
                      ReferenceCase{{1, 0, 1}, {1, 2, 2}},              // cut after the first
                      ReferenceCase{{1, 1, 1}, {1, 1, 1}},              // every step cut
                      ReferenceCase{{0, 2, 0, 1}, {1, 1, 1, 1}},        // only exactly 1 cuts
                      ReferenceCase{{1, 5, 1}, {1, 1, 1}}));            // only exactly 0 starts

TEST(SegmentReferencesCount, NoRadiographsTouchNoSlot) {
    RadiographArray<int16_t> disconnected;
    disconnected[1] = 1;
    EXPECT_EQ(segmentReferences(disconnected, 0), RadiographArray<int16_t>{});
    EXPECT_EQ(segmentReferences(disconnected, -3), RadiographArray<int16_t>{});
}

TEST(SegmentReferencesCount, SlotsBeyondTheCountStayEmpty) {
    RadiographArray<int16_t> disconnected;
    disconnected[1] = 1;
    const RadiographArray<int16_t> references = segmentReferences(disconnected, 2);
    EXPECT_EQ(references[2], 2);
    EXPECT_EQ(references[3], 0);
    // The count lies past the last slot, so the loop must stop at kSlotCount; the segment begun at
    // 2 is never cut and reaches that slot.
    EXPECT_EQ(segmentReferences(disconnected, kSlotCount + 4)[kSlotCount], 2);
}

// Values 10, 20, 40, 70 of radiographs 1 to 4; radiograph 4 measured from a given start.
struct SinceStartCase {
    const char* name;
    int16_t start;
    float since;
};

class ValueSinceSegmentStart : public ::testing::TestWithParam<SinceStartCase> {};

TEST_P(ValueSinceSegmentStart, MeasuredFromTheStartOrElseFromTheFirst) {
    RadiographArray<float> value;
    // The factors 1, 2, 4 and 7 make every difference to radiograph 4 distinct, so a wrong start
    // shows as a wrong number.
    for (int i = 1; i <= 4; ++i) value[i] = 10.0f * static_cast<float>(i * (i - 1) / 2 + 1);
    RadiographArray<int16_t> start;
    start[4] = GetParam().start;
    EXPECT_EQ(valueSinceSegmentStart(value, start, 4), GetParam().since);
}

// A start outside 1 to 4 falls back to radiograph 1, giving 70 - 10 = 60.
INSTANTIATE_TEST_SUITE_P(Starts, ValueSinceSegmentStart,
                         ::testing::Values(SinceStartCase{"First", 1, 60.0f},
                                           SinceStartCase{"Third", 3, 30.0f},
                                           SinceStartCase{"Itself", 4, 0.0f},
                                           SinceStartCase{"NeverAnalysed", 0, 60.0f},
                                           SinceStartCase{"Negative", -2, 60.0f},
                                           SinceStartCase{"AfterTheRadiograph", 5, 60.0f},
                                           SinceStartCase{"BeyondTheSlots", kSlotCount + 1, 60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
