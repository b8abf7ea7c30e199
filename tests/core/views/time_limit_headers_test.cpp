// The time limit as every header and text prints it: the entered months, rounded, at any size.
#include <gtest/gtest.h>

#include "core/data/print_line.h"
#include "core/data/settings_rules.h"
#include "core/report/report_texts.h"
#include "core/views/comparability/comparability_content.h"
#include "core/views/graphics/graphics_header.h"
#include "core/views/table/table_content.h"

namespace oskaplot {
namespace {

// Feeds each entered text through timeLimitDaysFromText and checks the months that come out in the
// graphics, table and comparability headers and in the settings texts. A case pairs the typed text
// with the months expected; the fixture builds a fresh Evaluation from it on each call, so the
// tests share no state.
struct TimeLimitCase {
    const char* entered;
    const char* months;
};

class TimeLimitHeadersTest : public testing::TestWithParam<TimeLimitCase> {
protected:
    Evaluation data() const {
        Evaluation data;
        data.file.radiographCount = 2;
        data.settings.timeLimitDays = timeLimitDaysFromText(GetParam().entered);
        return data;
    }
    std::string months() const { return GetParam().months; }
};

TEST_P(TimeLimitHeadersTest, GraphicsHeader) {
    // The blank after the colon stays even before a minus here: "-40000" gives "TIME LIMIT: -40000
    // months".
    EXPECT_EQ(graphicsHeader(data(), '.').timeLimit, "TIME LIMIT: " + months() + " months");
}

TEST_P(TimeLimitHeadersTest, TableHeaderInPrintForm) {
    // In print form a minus takes the place of the blank: "60" expects " TIME LIMIT: 60 months",
    // "-40000" expects " TIME LIMIT:-40000 months".
    const std::string blankOrMinus = months().front() == '-' ? "" : " ";
    const std::string line = plainText(tableHeaderLines(data(), '.', "today").at(2));
    // The 6 is the length of "months", so what follows on the line is not compared. Without that
    // word, npos + 6 wraps to 5 and the short cut fails the comparison.
    EXPECT_EQ(line.substr(0, line.find("months") + 6),
              " TIME LIMIT:" + blankOrMinus + months() + " months");
}

TEST_P(TimeLimitHeadersTest, ComparabilityHeaderInPrintForm) {
    const std::string blankOrMinus = months().front() == '-' ? "" : " ";
    std::string line = plainText(comparabilityHeader(data(), '.', "today").at(2));
    // What stands before the label is not under test. Without "TIME", npos erases the whole line
    // and the comparison fails.
    line.erase(0, line.find("TIME"));
    EXPECT_EQ(line.substr(0, line.find("months") + 6),
              "TIME LIMIT:" + blankOrMinus + months() + " months");
}

TEST_P(TimeLimitHeadersTest, SettingsTextAndReport) {
    const Settings settings = data().settings;
    EXPECT_EQ(timeLimitText(settings.timeLimitDays), months());
    EXPECT_NE(analysisSettingsText(settings).find("time limit " + months() + " months"),
              std::string::npos);
}

// 32767 and 32768 straddle the signed 16-bit limit and -40000 lies below its minimum; 1e39 exceeds
// the largest float and must print as "Inf". -0.2 must round to 0 without keeping its minus.
INSTANTIATE_TEST_SUITE_P(Entered, TimeLimitHeadersTest,
                         testing::Values(TimeLimitCase{"60", "60"}, TimeLimitCase{"32767", "32767"},
                                         TimeLimitCase{"32768", "32768"},
                                         TimeLimitCase{"-40000", "-40000"},
                                         TimeLimitCase{"100000", "100000"},
                                         TimeLimitCase{"12.4", "12"}, TimeLimitCase{"4.5", "4"},
                                         TimeLimitCase{"1.5", "2"},  // halves to even
                                         TimeLimitCase{"-0.2", "0"}, TimeLimitCase{"1e39", "Inf"}));

}  // namespace
}  // namespace oskaplot
