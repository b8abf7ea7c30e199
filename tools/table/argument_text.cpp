/*
 * Carries arguments as bytes through QString and back without loss. On the way in, ASCII and
 * well-formed UTF-8 become ordinary characters, and other bytes become one private-use character
 * each, 0xF700 plus the byte. The way back reverses this, so both directions must agree on the
 * escape range.
 */
#include "tools/table/argument_text.h"

#include <algorithm>

namespace oskaplot {

namespace {

// A byte that is not part of UTF-8 text, as one private-use character. A real character of this
// range is carried the same way, byte by byte, so that the way back is never ambiguous.
constexpr char32_t kEscapeBase = 0xF700;
// ASCII is never escaped, so only the values 0x80 to 0xFF occur: byte 0xE9 becomes 0xF7E9.
constexpr char32_t kEscapeFirst = kEscapeBase + 0x80, kEscapeLast = kEscapeBase + 0xFF;

// The length of the well-formed UTF-8 sequence at `at` and its code point, or 0.
std::size_t sequenceAt(std::string_view bytes, std::size_t at, char32_t& codePoint) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and lead bytes above 0xF4 would pass
    // 0x10FFFF, so none of the ranges includes them.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = first & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // E0 80 80 has a valid lead byte and valid continuation bytes but decodes to 0, below the
    // minimum 0x800 for three bytes, and is refused as overlong.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void appendEscaped(QString& text, std::string_view bytes) {
    for (const char c : bytes)
        text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(c)));
}

}  // namespace

QString argumentText(std::string_view bytes) {
    QString text;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x80) {
            text += QChar(byte);
            ++at;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = sequenceAt(bytes, at, codePoint);
        if (length == 0) {
            appendEscaped(text, bytes.substr(at, 1));
            // Moves on by a single byte, so a broken sequence does not swallow the valid
            // characters after it.
            ++at;
        } else if (codePoint >= kEscapeFirst && codePoint <= kEscapeLast) {
            // U+F7E9 is EF 9F A9 in UTF-8 and becomes three characters, 0xF7EF, 0xF79F and 0xF7A9.
            appendEscaped(text, bytes.substr(at, length));
            at += length;
        } else {
            text += QString::fromUtf8(bytes.data() + at, static_cast<qsizetype>(length));
            at += length;
        }
    }
    return text;
}

QStringList argumentTexts(const std::vector<std::string>& arguments) {
    QStringList texts;
    for (const std::string& argument : arguments) texts << argumentText(argument);
    return texts;
}

std::string argumentBytes(const QString& text) {
    const bool escaped = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= kEscapeFirst && c.unicode() <= kEscapeLast;
    });
    if (!escaped) return text.toUtf8().toStdString();
    std::string bytes;
    // toUcs4() joins surrogate pairs, so a character above 0xFFFF is encoded as a whole.
    for (const char32_t codePoint : text.toUcs4()) {
        if (codePoint >= kEscapeFirst && codePoint <= kEscapeLast) {
            bytes += static_cast<char>(codePoint - kEscapeBase);
        } else {
            bytes += QString::fromUcs4(&codePoint, 1).toUtf8().toStdString();
        }
    }
    return bytes;
}

}  // namespace oskaplot
