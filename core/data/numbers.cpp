/*
 * Reads numbers from text and narrows doubles to smaller types. numberEnd alone decides what
 * counts as a number, and numericValue and beginsWithNumber both rest on it, so they agree on
 * every text. The integer conversions round first and clamp afterwards; the two month functions
 * share one formula and differ in whether the result is clamped to 16 bits.
 */
#include "core/data/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace oskaplot {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the number at the start of text (after blanks), 0 when there is none.
std::size_t numberEnd(std::string_view text, std::size_t& start) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    // An end equal to start tells the callers there is no number: a lone sign or point has no
    // digits, while "5." and ".5" each have one.
    if (digits == 0) return start;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // j looks ahead while i stays before the exponent letter, so "12e+x" still reads as 12.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

double numericValue(std::string_view text) {
    std::size_t start = 0;
    const std::size_t end = numberEnd(text, start);
    if (end == start) return 0.0;
    // from_chars is independent of the C locale, which the GUI toolkit sets from the environment.
    std::string_view number = text.substr(start, end - start);
    bool negative = false;
    // from_chars does not accept a leading plus, so the sign is taken off here and applied again
    // on return.
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value unchanged on this error, so the exponent's sign has to tell the two
    // cases apart: "1e-400" gives 0, "1e400" infinity.
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow gives infinity; underflow gives zero.
        const bool tiny = number.find_first_of("eE") != std::string_view::npos &&
                          number.find("-", number.find_first_of("eE")) != std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

bool beginsWithNumber(std::string_view text) {
    std::size_t start = 0;
    return numberEnd(text, start) != start;
}

double roundHalfEven(double x) {
    // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    return std::nearbyint(x);
}

int16_t roundToInt16(double x) {
    // A NaN fails both limit comparisons below and would reach the cast, so it is sorted out
    // first.
    if (std::isnan(x)) return 0;
    const double r = roundHalfEven(x);
    if (r >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (r <= std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(r);
}

int32_t roundToInt32(double x) {
    if (std::isnan(x)) return 0;
    const double r = roundHalfEven(x);
    if (r >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

bool fitsSingle(double x) {
    return std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max();
}

float toSingle(double x) {
    if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
    if (x > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (x < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

int16_t monthsOfDays(float days) {
    // 45 days give 1.48 and so 1 month, 46 days give 1.51 and so 2.
    return roundToInt16(static_cast<double>(days) * 12.0 / 365.0);
}

double wholeMonthsOfDays(float days) {
    return roundHalfEven(static_cast<double>(days) * 12.0 / 365.0);
}

}  // namespace oskaplot
