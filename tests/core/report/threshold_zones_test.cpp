/*
 * Checks how a migration in millimetres is sorted into the zones acceptable, at risk and
 * unacceptable, and which zones a confidence interval touches. The value cases crowd around the
 * limits 0.2 and 1.0, where single and double precision disagree. The interval cases then rely on
 * the same limits at both ends. Numbers that are not finite belong to no zone.
 */
#include "core/report/threshold_zones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oskaplot {
namespace {

struct ZoneCase {
    const char* name;
    double millimetres;
    // Empty where the value is NaN or infinite.
    std::optional<MigrationZone> zone;
};

class ZoneOfAValue : public testing::TestWithParam<ZoneCase> {};

// At risk is the open range between the limits: 0.2 itself is still acceptable and 1.0 already
// unacceptable.
TEST_P(ZoneOfAValue, LimitsBelongToTheOuterZones) {
    EXPECT_EQ(migrationZone(GetParam().millimetres), GetParam().zone);
}

using Z = MigrationZone;
// The neighbouring singles of each limit, the smallest steps by which single-precision data can
// miss it. Any leeway at a limit has to be narrower: 0.99999997 counts as 1.0, but the single just
// below 1.0, about 0.99999994, is still at risk.
const float kBelowAcceptable = std::nextafter(0.2f, 0.0f);
const float kAboveAcceptable = std::nextafter(0.2f, 1.0f);
const float kBelowUnacceptable = std::nextafter(1.0f, 0.0f);
const float kAboveUnacceptable = std::nextafter(1.0f, 2.0f);

// The values come from single-precision data: 0.2f lies a little above the double 0.2, and a
// mean of singles a little beside the single it stands for (0.7f and 1.3f average 0.99999997).
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneOfAValue,
    testing::Values(ZoneCase{"Distal", -0.5, Z::Acceptable}, ZoneCase{"None", 0, Z::Acceptable},
                    ZoneCase{"JustBelowTheFirstLimit", kBelowAcceptable, Z::Acceptable},
                    ZoneCase{"FirstLimitAsSingle", 0.2f, Z::Acceptable},
                    ZoneCase{"FirstLimitAsDouble", 0.2, Z::Acceptable},
                    ZoneCase{"MeanOfSinglesAtTheFirstLimit",
                             (double{0.1f} + double{0.2f} + double{0.3f}) / 3, Z::Acceptable},
                    ZoneCase{"JustAboveTheFirstLimit", kAboveAcceptable, Z::AtRisk},
                    ZoneCase{"Between", 0.6, Z::AtRisk},
                    ZoneCase{"JustBelowTheSecondLimit", kBelowUnacceptable, Z::AtRisk},
                    ZoneCase{"SecondLimit", 1.0f, Z::Unacceptable},
                    ZoneCase{"MeanOfSinglesAtTheSecondLimit", (double{0.7f} + double{1.3f}) / 2,
                             Z::Unacceptable},
                    ZoneCase{"JustAboveTheSecondLimit", kAboveUnacceptable, Z::Unacceptable},
                    ZoneCase{"BeyondTheSingles", 1e300, Z::Unacceptable},
                    ZoneCase{"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                    ZoneCase{"Infinity", std::numeric_limits<double>::infinity(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntervalCase {
    const char* name;
    ConfidenceInterval interval;
    std::vector<MigrationZone> zones;
};

class ZonesOfAnInterval : public testing::TestWithParam<IntervalCase> {};

// The zones come in ascending order with none left out, so an interval from -0.1 to 1.5 lists at
// risk too, though neither end lies there. An interval with an infinite end gives an empty list.
TEST_P(ZonesOfAnInterval, FromTheLowerToTheUpperEnd) {
    EXPECT_EQ(zonesOf(GetParam().interval), GetParam().zones);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZonesOfAnInterval,
    testing::Values(
        IntervalCase{"WithinOne", {-0.3, 0.2f}, {Z::Acceptable}},
        IntervalCase{"AcrossTheFirstLimit", {0.1, kAboveAcceptable}, {Z::Acceptable, Z::AtRisk}},
        IntervalCase{"AcrossBoth", {-0.1, 1.5}, {Z::Acceptable, Z::AtRisk, Z::Unacceptable}},
        IntervalCase{"BetweenTheLimits", {kAboveAcceptable, kBelowUnacceptable}, {Z::AtRisk}},
        IntervalCase{"UpToTheSecondLimit", {0.5, 1.0f}, {Z::AtRisk, Z::Unacceptable}},
        IntervalCase{"NotFinite", {0.1, std::numeric_limits<double>::infinity()}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
