/*
 * Pins how typed or stored text turns into numbers and how those numbers are rounded. Tables of
 * texts go through numericValue, which takes the longest number at the start of a text and gives 0
 * when there is none. The rounding, month and settings tests then check the conversions that work
 * on such values, with attention to ties, ranges and texts without a usable number.
 */
#include "core/data/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/data/settings_rules.h"

namespace oskaplot {
namespace {

struct NumericCase {
    const char* text;
    double expected;
};

class NumericValueTest : public testing::TestWithParam<NumericCase> {};

TEST_P(NumericValueTest, ReadsTheNumberATextBeginsWith) {
    EXPECT_DOUBLE_EQ(numericValue(GetParam().text), GetParam().expected) << GetParam().text;
}

// Reading stops at the first character that cannot continue the number: "1e" has no exponent
// digits and gives 1, "3,5" stops at the comma and gives 3. "1e-400" is too small for a double and
// becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumericValueTest,
    testing::Values(NumericCase{"12", 12}, NumericCase{"  -3.5", -3.5}, NumericCase{"+2", 2},
                    NumericCase{"1.5e2x", 150}, NumericCase{"1e", 1}, NumericCase{"2E-1", 0.2},
                    NumericCase{".5", 0.5}, NumericCase{"7.", 7}, NumericCase{"12abc", 12},
                    NumericCase{"abc", 0}, NumericCase{"", 0}, NumericCase{"-", 0},
                    NumericCase{".", 0}, NumericCase{"3,5", 3}, NumericCase{"1998", 1998},
                    NumericCase{"19980312", 19980312}, NumericCase{"1e-400", 0}));

TEST(NumericValue, OverflowGivesInfinityNotUndefinedBehaviour) {
    EXPECT_TRUE(std::isinf(numericValue("1e400")));
    EXPECT_TRUE(std::isinf(toSingle(1e300)));
    // The largest finite float is about 3.4e38, so 1e300 does not fit and -3e38 still does.
    EXPECT_FALSE(fitsSingle(1e300));
    EXPECT_TRUE(fitsSingle(-3e38));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // 2.5 lies exactly between 2 and 3 and goes to the even 2, while 3.5 goes to 4.
    EXPECT_EQ(roundToInt16(2.5), 2);
    EXPECT_EQ(roundToInt16(3.5), 4);
    EXPECT_EQ(roundToInt16(-2.5), -2);
    EXPECT_EQ(roundToInt16(1.51), 2);
    // Values beyond the 16-bit range stop at its end instead of wrapping round, and NaN becomes 0.
    EXPECT_EQ(roundToInt16(1e9), std::numeric_limits<int16_t>::max());
    EXPECT_EQ(roundToInt16(std::nan("")), 0);
}

TEST(Months, DaysTimesTwelveOver365RoundedHalfEven) {
    EXPECT_EQ(monthsOfDays(182.5f), 6);
    EXPECT_EQ(monthsOfDays(46), 2);  // 1.51
    EXPECT_EQ(monthsOfDays(45), 1);  // 1.48
    EXPECT_EQ(monthsOfDays(730), 24);
    EXPECT_EQ(monthsOfDays(0), 0);
}

TEST(SettingsRules, TextsBecomeMembers) {
    EXPECT_FLOAT_EQ(timeLimitDaysFromText("12"), 365.0f);
    // Months become days by 365 / 12, so 0.5 months are 15.2083 days.
    EXPECT_NEAR(timeLimitDaysFromText("0.5"), 15.2083, 1e-4);
    EXPECT_FLOAT_EQ(timeLimitDaysFromText("text"), 0.0f);
    EXPECT_FLOAT_EQ(timeLimitDaysFromText("60"), 1825.0f);
    EXPECT_FLOAT_EQ(inverseScaleFromText("2").value(), 0.5f);
    EXPECT_FLOAT_EQ(inverseScaleFromText("0.5").value(), 2.0f);
    // A scale factor of 0 has no inverse, and a text without a number counts as 0, so neither
    // gives a value. 1e-300 is not 0 as a double, but its inverse 1e300 is beyond a float.
    EXPECT_FALSE(inverseScaleFromText("0").has_value());
    EXPECT_FALSE(inverseScaleFromText("abc").has_value());
    EXPECT_FALSE(inverseScaleFromText("1e-300").has_value());
    // The typed Y is stored with 2 subtracted, so "2" gives 0 and "0" gives -2. X is stored as
    // typed.
    EXPECT_FLOAT_EQ(newOriginYFromText("2"), 0.0f);
    EXPECT_FLOAT_EQ(newOriginYFromText("0"), -2.0f);
    EXPECT_FLOAT_EQ(newOriginXFromText("1"), 1.0f);
}

}  // namespace
}  // namespace oskaplot
