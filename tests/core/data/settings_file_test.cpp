/*
 * Checks the small settings file that remembers a directory, in both directions.
 * savedDirectoryFromSettings takes the first field of a content, quoted or not, and
 * settingsFileContent writes a directory as one quoted line. The last test joins the two, so a
 * change to one side must keep the other in step.
 */
#include "core/data/settings_file.h"

#include <gtest/gtest.h>

#include <string>

namespace oskaplot {
namespace {

struct ReadCase {
    const char* name;
    std::string content;
    std::string expected;
};

class SavedDirectoryTest : public testing::TestWithParam<ReadCase> {};

TEST_P(SavedDirectoryTest, TakesTheFirstField) {
    EXPECT_EQ(savedDirectoryFromSettings(GetParam().content), GetParam().expected);
}

// Outside quotes a field ends at a comma or line end, and inside them only at the closing quote.
// With that quote absent, the field runs to the end of the content and takes the CR LF with it.
// Blanks are skipped before the field but kept inside quotes.
INSTANTIATE_TEST_SUITE_P(
    Contents, SavedDirectoryTest,
    testing::Values(ReadCase{"Quoted", "\"C:\\DATA\"\r\n", "C:\\DATA"},
                    ReadCase{"QuotedWithComma", "\"/home/a,b/x\"\r\n", "/home/a,b/x"},
                    ReadCase{"UnquotedStopsAtComma", "C:\\DATA,other\r\n", "C:\\DATA"},
                    ReadCase{"UnquotedStopsAtLineEnd", "/data/p\r\nsecond\r\n", "/data/p"},
                    ReadCase{"LoneLineFeed", "/data/p\nsecond", "/data/p"},
                    ReadCase{"NoLineEnd", "\"/data\"", "/data"},
                    ReadCase{"LeadingBlanksSkipped", "   \"/data\"\r\n", "/data"},
                    ReadCase{"BlanksInsideQuotesKept", "\" /my data \"\r\n", " /my data "},
                    ReadCase{"UnclosedQuote", "\"/data\r\n", "/data\r\n"},
                    ReadCase{"Empty", "", ""}, ReadCase{"OnlyLineEnd", "\r\n", ""},
                    ReadCase{"OnlyBlanks", "   ", ""},
                    ReadCase{"Utf8BytesKept", "\"/d\xC3\xA4ten\"\r\n", "/d\xC3\xA4ten"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(SettingsFileContentTest, QuotesTheDirectoryAndEndsWithCrLf) {
    EXPECT_EQ(settingsFileContent("C:\\DATA"), "\"C:\\DATA\"\r\n");
    EXPECT_EQ(settingsFileContent(""), "\"\"\r\n");
}

TEST(SettingsFileContentTest, ReadsBackWhatItWrites) {
    // "C:\" puts a backslash right before the closing quote, which shows that a backslash does not
    // escape the quote. "/a,b" relies on the quotes to keep its comma.
    for (const std::string directory : {"/home/user/data", "/a,b", "/with blank/x", "C:\\"}) {
        EXPECT_EQ(savedDirectoryFromSettings(settingsFileContent(directory)), directory);
    }
}

}  // namespace
}  // namespace oskaplot
