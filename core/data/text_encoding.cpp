/*
 * Converts text between Windows-1252 and UTF-8 and prepares file names for display. Both
 * directions share one table for bytes 0x80 to 0x9F, indexed when decoding and searched when
 * encoding. Decoding goes through nextCodePoint, which is lenient about overlong forms;
 * isValidUtf8 adds the strict checks that displayName uses to choose how a name is read.
 */
#include "core/data/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "core/data/outside_text.h"

namespace oskaplot {

namespace {

// Code points of 0x80..0x9F; the rest of the upper half equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes, so cp must be below 0x10000; the callers pass only single bytes,
// table entries and U+FFFD. U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The next code point of a UTF-8 text, or none for a broken sequence (one byte consumed).
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<uint8_t>(text[i++]);
    if (lead < 0x80) return lead;
    // The count of continuation bytes follows from the lead; 0x80 to 0xBF cannot start a sequence
    // and gives -1.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) return std::nullopt;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto b = static_cast<uint8_t>(text[i]);
        // The offending byte is not consumed, so the next call starts with it: E2 82 41 gives
        // none, then 'A'.
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

// Strict: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (static_cast<uint8_t>(text[i]) > 0xF4) return false;  // would lead past U+10FFFF
        const auto cp = nextCodePoint(text, i);
        if (!cp || *cp > 0x10FFFF || (*cp >= 0xD800 && *cp <= 0xDFFF)) return false;
        const std::size_t length = i - start;
        // A sequence longer than its code point needs is overlong: C0 80 decodes to 0 in two bytes
        // where one is enough.
        const std::size_t shortest = *cp < 0x80 ? 1 : *cp < 0x800 ? 2 : *cp < 0x10000 ? 3 : 4;
        if (length != shortest) return false;
    }
    return true;
}

char toWindows1252(char32_t cp) {
    // In these two ranges the byte equals the code point; others must be found in the table.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t k = 0; k < kHighControls.size(); ++k)
        if (kHighControls[k] == cp) return static_cast<char>(0x80 + k);
    return '?';
}

}  // namespace

std::string utf8ToWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto cp = nextCodePoint(text, i);
        out += cp ? toWindows1252(*cp) : '?';
    }
    return out;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
    }
    return out;
}

std::string displayName(std::string_view name) {
    if (isValidUtf8(name)) return escapedForLine(name);
    std::string out;
    out.reserve(name.size() + name.size() / 2);
    for (const char c : name) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80 || b >= 0xA0) {
            appendUtf8(out, b);
            continue;
        }
        const char32_t cp = kHighControls[b - 0x80];
        // The undefined bytes are the ones the table maps to themselves.
        appendUtf8(out, cp == b ? char32_t{0xFFFD} : cp);
    }
    return escapedForLine(out);
}

std::string displayPath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    // Names are split before decoding because each may use a different encoding. The <= admits the
    // empty name after a final slash; at the last name slash is path.size(), so start passes the
    // end and the loop stops. Empty names between doubled slashes keep both slashes.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        out += displayName(path.substr(start, slash - start));
        if (slash < path.size()) out += '/';
        start = slash + 1;
    }
    return out;
}

}  // namespace oskaplot
