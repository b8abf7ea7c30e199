/*
 * Fixes the exact characters of numbers and lines as they are printed. Single values and 16-bit
 * integers go through printForm, fixed-width values through pattern00_0, and whole lines of column
 * and text pairs through plainText. The decimal separator is an argument in these calls and does
 * not come from the process locale. The last test covers the change from Windows-1252 bytes to
 * UTF-8.
 */
#include "core/data/print_form.h"

#include <gtest/gtest.h>

#include <clocale>

#include "core/data/print_line.h"
#include "core/data/text_encoding.h"

namespace oskaplot {
namespace {

struct SingleCase {
    float value;
    char separator;
    const char* expected;
};

class PrintFormSingleTest : public testing::TestWithParam<SingleCase> {};

TEST_P(PrintFormSingleTest, BlankOrMinusDigitsBlank) {
    EXPECT_EQ(printForm(GetParam().value, GetParam().separator), GetParam().expected);
}

// A value has at most seven significant digits: 1234567 is printed in full, while 12345678 has
// eight and turns into 1.234568E+07. Negative zero prints like zero, with a blank where the minus
// would stand.
INSTANTIATE_TEST_SUITE_P(
    Values, PrintFormSingleTest,
    testing::Values(SingleCase{45.0f, '.', " 45 "}, SingleCase{0.5f, '.', " 0.5 "},
                    SingleCase{-0.5f, '.', "-0.5 "}, SingleCase{0.15f, ',', " 0,15 "},
                    SingleCase{12.25f, ',', " 12,25 "}, SingleCase{-0.0f, '.', " 0 "},
                    SingleCase{3.0f, '.', " 3 "}, SingleCase{0.6333333f, '.', " 0.6333333 "},
                    SingleCase{1234567.0f, '.', " 1234567 "},
                    SingleCase{12345678.0f, '.', " 1.234568E+07 "},
                    SingleCase{0.0001f, '.', " 0.0001 "}, SingleCase{0.00001f, '.', " 1E-05 "}));

TEST(PrintForm, IntegersInPlainDigits) {
    EXPECT_EQ(printForm(int16_t{0}), " 0 ");
    EXPECT_EQ(printForm(int16_t{12}), " 12 ");
    EXPECT_EQ(printForm(int16_t{-3}), "-3 ");
}

TEST(PrintForm, IgnoresTheCLocale) {
    // The GUI toolkit sets the C locale from the environment; the digits must not follow it.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Where the German locale is not installed, setlocale returns null and changes nothing, so
    // this check then runs under the locale already set.
    EXPECT_EQ(printForm(0.5f, '.'), " 0.5 ");
    // The locale belongs to the whole process, so a switch that took place must be undone before
    // other tests run.
    if (previous != nullptr) std::setlocale(LC_NUMERIC, "C");
}

struct PatternCase {
    float value;
    const char* expected;
};

class Pattern00Test : public testing::TestWithParam<PatternCase> {};

TEST_P(Pattern00Test, TwoDigitsOneDecimal) {
    EXPECT_EQ(pattern00_0(GetParam().value, '.'), GetParam().expected);
}

// At least two digits stand before the separator, and larger numbers simply get wider. The sign
// comes from the value before rounding: -0.04 prints as "-00.0", but -0.0 has no minus. Rounding
// can carry into the next place, as 9.96 gives "10.0".
INSTANTIATE_TEST_SUITE_P(Values, Pattern00Test,
                         testing::Values(PatternCase{0.0f, "00.0"}, PatternCase{0.31f, "00.3"},
                                         PatternCase{-0.2f, "-00.2"}, PatternCase{45.5f, "45.5"},
                                         PatternCase{123.4f, "123.4"}, PatternCase{1.23f, "01.2"},
                                         PatternCase{12.34f, "12.3"}, PatternCase{-0.46f, "-00.5"},
                                         PatternCase{123.0f, "123.0"}, PatternCase{-0.04f, "-00.0"},
                                         PatternCase{-0.0f, "00.0"}, PatternCase{-0.05f, "-00.1"},
                                         PatternCase{-0.049f, "-00.0"},
                                         PatternCase{9.96f, "10.0"}));

TEST(Pattern00, UsesTheGivenSeparator) {
    EXPECT_EQ(pattern00_0(1.23f, ','), "01,2");
}

TEST(PrintLine, PlainTextFillsUpToEachColumn) {
    // Columns count from 1. One blank fills up to column 2, " 6 " then ends at column 4, and six
    // blanks lead to column 11. Column 0 asks for no filling, so "x" follows directly.
    const PrintLine line{{2, " 6 "}, {11, "01.2"}, {0, "x"}};
    EXPECT_EQ(plainText(line), "  6       01.2x");
}

TEST(TextEncoding, Windows1252LettersBecomeUtf8) {
    // The literal is split after \xDF because the following "e" is a hex digit and would otherwise
    // become part of the escape.
    EXPECT_EQ(windows1252ToUtf8("M\xFCller Stra\xDF"
                                "e \x80"),
              "Müller Straße €");
    EXPECT_EQ(windows1252ToUtf8("plain"), "plain");
}

}  // namespace
}  // namespace oskaplot
