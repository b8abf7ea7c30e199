// Number helpers shared by every computation: reading a number from text, rounding halves to
// even, safe narrowing to single precision and 16-bit integers, and the months of a time.
#pragma once

#include <cstdint>
#include <string_view>

namespace oskaplot {

// The number a text begins with: blanks skipped, then sign, digits, a decimal point (always the
// point) with decimals, and an exponent; reading stops at the first character that does not fit.
// 0 when the text does not begin with a number.
double numericValue(std::string_view text);

// True when the text begins with a number in the sense of numericValue.
bool beginsWithNumber(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour (never away from zero).
double roundHalfEven(double x);

// Narrows to a 16-bit integer after rounding halves to even; saturates out-of-range values and
// maps NaN to 0, so corrupt input never reaches undefined conversions.
int16_t roundToInt16(double x);

// Narrows to a 32-bit integer the same way.
int32_t roundToInt32(double x);

// Narrows a double to single precision; values beyond the single range become +-infinity
// explicitly instead of relying on an undefined conversion.
float toSingle(double x);

// True when x lies within the finite single-precision range.
bool fitsSingle(double x);

// Months of a time in days: days * 12 / 365 in double precision, rounded halves to even.
int16_t monthsOfDays(float days);

// The same months at full range, for a setting the user may enter freely: rounded to the
// nearest whole number (halves to even), not limited to 16 bits.
double wholeMonthsOfDays(float days);

}  // namespace oskaplot
