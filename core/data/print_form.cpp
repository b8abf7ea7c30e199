#include "core/data/print_form.h"

#include <array>
#include <charconv>
#include <cmath>

namespace oskaplot {

namespace {

std::string withSeparator(std::string digits, char decimalSeparator) {
    for (char& c : digits) {
        if (c == '.') c = decimalSeparator;
        if (c == 'e') c = 'E';  // %G writes the exponent in capitals
    }
    return digits;
}

}  // namespace

std::string singleText(float value, char decimalSeparator) {
    if (value == 0.0f) return "0";  // also for a negative zero
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      static_cast<double>(value), std::chars_format::general, 7);
    return withSeparator(std::string(buffer.data(), result.ptr), decimalSeparator);
}

std::string printForm(int16_t value) {
    const std::string digits = std::to_string(value);
    return value < 0 ? digits + " " : " " + digits + " ";
}

std::string printForm(float value, char decimalSeparator) {
    const std::string text = singleText(value, decimalSeparator);
    return text.front() == '-' ? text + " " : " " + text + " ";
}

std::string wholeNumberText(double wholeValue) {
    if (wholeValue == 0.0) return "0";  // also for a negative zero
    if (std::isnan(wholeValue)) return "NaN";
    if (std::isinf(wholeValue)) return wholeValue < 0 ? "-Inf" : "Inf";
    std::array<char, 400> buffer{};  // the digits of the largest double
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), wholeValue,
                                      std::chars_format::fixed, 0);
    return std::string(buffer.data(), result.ptr);
}

std::string wholeNumberPrintForm(double wholeValue) {
    const std::string text = wholeNumberText(wholeValue);
    return text.front() == '-' ? text + " " : " " + text + " ";
}

std::string pattern00_0(float value, char decimalSeparator) {
    if (!std::isfinite(value)) return singleText(value, decimalSeparator);
    std::array<char, 64> buffer{};
    // Fixed notation with one decimal rounds the exact binary value to the nearest tenth.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      static_cast<double>(value), std::chars_format::fixed, 1);
    std::string text(buffer.data(), result.ptr);
    // A negative value that rounds to zero keeps its minus: it still tells the direction of a
    // migration. A zero itself, also a negative zero, has none.
    const bool negative = value < 0.0f;
    if (text.front() == '-') text.erase(0, 1);
    if (text.find('.') < 2) text.insert(0, 2 - text.find('.'), '0');
    text[text.find('.')] = decimalSeparator;
    return negative ? "-" + text : text;
}

}  // namespace oskaplot
