// How numbers are printed into windows, picture boxes and the table file.
#pragma once

#include <cstdint>
#include <string>

namespace oskaplot {

// The shortest form of a single: the digits of "%.7G" (at most 7 significant digits, trailing
// zeros dropped, exponent only where %G chooses it), a zero before the separator for magnitudes
// below 1, the given decimal separator, a minus for negative values, never a negative zero.
// Independent of the C library's locale.
std::string singleText(float value, char decimalSeparator);

// Print form: a blank (or the minus sign) in front, the digits, one blank behind.
std::string printForm(int16_t value);
std::string printForm(float value, char decimalSeparator);

// A whole number of any size in plain digits ("32768", "-40000"; never "-0"), "Inf" or "-Inf"
// beyond the range of numbers, and its print form.
std::string wholeNumberText(double wholeValue);
std::string wholeNumberPrintForm(double wholeValue);

// The number pattern "00.0": at least two digits before the separator, exactly one after it,
// rounded to the nearest tenth, a minus in front of every negative value (also of one that rounds
// to zero, "-00.0"), none on a zero.
std::string pattern00_0(float value, char decimalSeparator);

// What tables print instead of an excluded value.
inline constexpr const char* kExcludedCell = "   .  ";

}  // namespace oskaplot
