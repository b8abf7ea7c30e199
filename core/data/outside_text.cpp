/*
 * Prepares outside text for display. escapedForLine walks through the bytes and has decodeAt
 * recognise one code point at a time; controls, direction characters and undecodable bytes become
 * escapes, and the rest is copied unchanged. isolated escapes nothing and only puts the text
 * between the two isolates.
 */
#include "core/data/outside_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace oskaplot {

namespace {

// The code point at `i` and the number of bytes it takes; empty for a byte that does not begin
// a valid sequence (overlong forms and surrogates included).
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 1;
};

std::optional<Decoded> decodeAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) return Decoded{lead, 1};
    // Bytes 0x80 to 0xBF only continue a sequence, so as a lead they get length 0 and are refused.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return std::nullopt;
    // The shift leaves the lead's payload bits. For the bytes C3 A9 the mask is 0x1F, which gives
    // 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: a smaller code point would have fitted a shorter form, as with
    // C0 80 for 0.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return Decoded{cp, length};
}

bool isControl(char32_t cp) {
    return (cp < 0x20 && cp != '\t') || (cp >= 0x7F && cp <= 0x9F);
}

bool isBidiFormatting(char32_t cp) {
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

std::string escape(const char* format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string escapedForLine(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<Decoded> decoded = decodeAt(utf8, i);
        if (!decoded) {
            out += escape("\\x%02x", static_cast<std::uint8_t>(utf8[i]));
            // Advancing by just one byte lets decoding resume at the next one, so a valid
            // character after a broken byte is kept.
            ++i;
            continue;
        }
        if (isControl(decoded->codePoint))
            out += escape("\\x%02x", static_cast<unsigned>(decoded->codePoint));
        else if (isBidiFormatting(decoded->codePoint))
            out += escape("\\u%04x", static_cast<unsigned>(decoded->codePoint));
        else
            out.append(utf8.substr(i, decoded->length));
        i += decoded->length;
    }
    return out;
}

std::string isolated(std::string_view utf8) {
    return kFirstStrongIsolate + std::string(utf8) + kPopDirectionalIsolate;
}

}  // namespace oskaplot
