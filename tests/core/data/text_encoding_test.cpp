// File and directory names shown: UTF-8 as it is, anything else as Windows-1252.
#include <gtest/gtest.h>

#include "core/data/outside_text.h"
#include "core/data/text_encoding.h"

namespace oskaplot {
namespace {

struct ShownName {
    const char* bytes;
    const char* shown;  // UTF-8
};

class DisplayNameTest : public ::testing::TestWithParam<ShownName> {};

TEST_P(DisplayNameTest, ShowsTheName) {
    EXPECT_EQ(displayName(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DisplayNameTest,
    ::testing::Values(ShownName{"P1.dat", "P1.dat"},
                      ShownName{"M\xC3\xBCller \xE2\x82\xAC.dat", "M\xC3\xBCller \xE2\x82\xAC.dat"},
                      ShownName{"M\xFCller.dat", "M\xC3\xBCller.dat"},
                      ShownName{"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},
                      // The bytes Windows-1252 leaves undefined.
                      ShownName{"x\x81\x8D\x8F\x90\x9Dy",
                                "x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDy"},
                      // Not UTF-8 although they look like it: overlong, surrogate, past U+10FFFF.
                      ShownName{"\xC0\xAF", "\xC3\x80\xC2\xAF"},
                      ShownName{"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
                      ShownName{"\xF5\x80\x80\x80", "\xC3\xB5\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
                      ShownName{"\xC3", "\xC3\x83"},
                      // One line of plain text: controls and invisible direction changes are
                      // shown as escapes, everything else as it is.
                      ShownName{"R&D <x> %1 x %2.dat", "R&D <x> %1 x %2.dat"},
                      ShownName{"two\nlines\r.dat", "two\\x0alines\\x0d.dat"},
                      ShownName{"\x1b]0;x\x07\x1b[2J", "\\x1b]0;x\\x07\\x1b[2J"},
                      ShownName{"tab\there\x7f", "tab\there\\x7f"},
                      ShownName{"c1 \xC2\x85", "c1 \\x85"},
                      ShownName{"a\xE2\x80\xAE"
                                "b \xE2\x81\xA6"
                                "c\xE2\x80\x8F",
                                "a\\u202eb \\u2066c\\u200f"},
                      ShownName{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
                                "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
                      // Windows-1252 read first, then escaped.
                      ShownName{"M\xFC\x1b", "M\xC3\xBC\\x1b"}));

TEST(EscapedForLine, ShowsBrokenUtf8ByteByByte) {
    EXPECT_EQ(escapedForLine("a\xFF\xC3"), "a\\xff\\xc3");
    EXPECT_EQ(escapedForLine(std::string("nul\0x", 5)), "nul\\x00x");
}

TEST(Isolated, PutsTheTextBetweenTheIsolates) {
    EXPECT_EQ(isolated("\xD7\xA9 1"), "\xE2\x81\xA8\xD7\xA9 1\xE2\x81\xA9");
}

TEST(DisplayPathTest, DecodesEachNameOnItsOwn) {
    EXPECT_EQ(displayPath("/home/j\xC3\xBCrgen/M\xFCller/"), "/home/j\xC3\xBCrgen/M\xC3\xBCller/");
    EXPECT_EQ(displayPath("/"), "/");
}

}  // namespace
}  // namespace oskaplot
