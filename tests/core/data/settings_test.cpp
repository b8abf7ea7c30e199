// The settings as values: what the panel shows for them, the click on a switch, and which
// settings a completed load puts back.
#include "core/data/settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/data/settings_rules.h"

namespace oskaplot {
namespace {

// The start values are those the panel's start texts give by the rules of typed text.
TEST(StartSettings, AreWhatTheStartTextsGive) {
    const Settings start;
    EXPECT_EQ(scaleFactorText(start.inverseScale), "1");
    EXPECT_EQ(timeLimitText(start.timeLimitDays), "60");
    EXPECT_EQ(newOriginXText(start.newOriginX), "0");
    EXPECT_EQ(newOriginYText(start.newOriginY), "0");
    EXPECT_EQ(inverseScaleFromText("1"), start.inverseScale);
    EXPECT_EQ(timeLimitDaysFromText("60"), start.timeLimitDays);
    EXPECT_EQ(newOriginXFromText("0"), start.newOriginX);
    EXPECT_EQ(newOriginYFromText("0"), start.newOriginY);
    EXPECT_EQ(start.compLimitMm, 3);
    EXPECT_EQ(switchText(start.dualComp), "OFF");
    EXPECT_EQ(switchText(start.overlapMap), "OFF");
    EXPECT_EQ(switchText(start.cupSymbols), "ON");
    EXPECT_EQ(switchText(start.cupPath), "ON");
    EXPECT_EQ(switchText(start.headPath), "ON");
}

// A value read from a whole-number text is shown as a text that reads back as the same value,
// so what the panel shows and what the views use never differ.
struct ShownTextCase {
    const char* typed;
    const char* shownScale;  // as scale factor
    const char* shownTime;   // as time limit in months
    const char* shownOrigin;
};

class ShownTextTest : public testing::TestWithParam<ShownTextCase> {};

TEST_P(ShownTextTest, ReadsBackAsTheSameValue) {
    const ShownTextCase& c = GetParam();
    const float inverse = inverseScaleFromText(c.typed).value();
    EXPECT_EQ(scaleFactorText(inverse), c.shownScale);
    EXPECT_EQ(inverseScaleFromText(scaleFactorText(inverse)), inverse);
    const float days = timeLimitDaysFromText(c.typed);
    EXPECT_EQ(timeLimitText(days), c.shownTime);
    EXPECT_EQ(timeLimitDaysFromText(timeLimitText(days)), days);
    const float x = newOriginXFromText(c.typed), y = newOriginYFromText(c.typed);
    EXPECT_EQ(newOriginXText(x), c.shownOrigin);
    EXPECT_EQ(newOriginYText(y), c.shownOrigin);
    EXPECT_EQ(newOriginXFromText(newOriginXText(x)), x);
    EXPECT_EQ(newOriginYFromText(newOriginYText(y)), y);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextTest,
    testing::Values(ShownTextCase{"1", "1", "1", "1"}, ShownTextCase{"2", "2", "2", "2"},
                    ShownTextCase{"3", "3", "3", "3"}, ShownTextCase{"7", "7", "7", "7"},
                    ShownTextCase{"12", "12", "12", "12"}, ShownTextCase{"-4", "-4", "-4", "-4"}));

// A click on a switch box: only exactly "ON" switches off.
struct ClickCase {
    const char* shown;
    bool on;
};

class SwitchClickTest : public testing::TestWithParam<ClickCase> {};

TEST_P(SwitchClickTest, OnlyExactlyOnSwitchesOff) {
    EXPECT_EQ(switchedOnByClick(GetParam().shown), GetParam().on);
    EXPECT_EQ(switchText(GetParam().on), GetParam().on ? "ON" : "OFF");
}

INSTANTIATE_TEST_SUITE_P(Texts, SwitchClickTest,
                         testing::Values(ClickCase{"ON", false}, ClickCase{"OFF", true},
                                         ClickCase{"on", true}, ClickCase{"On", true},
                                         ClickCase{"ON ", true}, ClickCase{" ON", true},
                                         ClickCase{"off", true}, ClickCase{"", true}));

// Every setting changed on its own: the load puts it back exactly when the rule says so, and
// touches no other.
struct ChangedSettingCase {
    const char* name;
    Setting setting;
    void (*change)(Settings&);
    bool putBack;
};

void PrintTo(const ChangedSettingCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsAfterLoadTest : public testing::TestWithParam<ChangedSettingCase> {};

TEST_P(SettingsAfterLoadTest, PutsBackOnlyWhatTheRuleNames) {
    const ChangedSettingCase& c = GetParam();
    EXPECT_EQ(putBackByLoad(c.setting), c.putBack);
    Settings changed;
    c.change(changed);
    ASSERT_NE(changed, Settings{});
    EXPECT_EQ(settingsAfterLoad(changed), c.putBack ? Settings{} : changed);
}

INSTANTIATE_TEST_SUITE_P(
    EachSetting, SettingsAfterLoadTest,
    testing::Values(ChangedSettingCase{"ScaleFactor", Setting::ScaleFactor,
                                       [](Settings& s) { s.inverseScale = 0.5f; }, true},
                    ChangedSettingCase{"TimeLimit", Setting::TimeLimit,
                                       [](Settings& s) { s.timeLimitDays = 365; }, true},
                    ChangedSettingCase{"CompLimit", Setting::CompLimit,
                                       [](Settings& s) { s.compLimitMm = 1; }, false},
                    ChangedSettingCase{"DualComp", Setting::DualComp,
                                       [](Settings& s) { s.dualComp = true; }, false},
                    ChangedSettingCase{"OverlapMap", Setting::OverlapMap,
                                       [](Settings& s) { s.overlapMap = true; }, false},
                    ChangedSettingCase{"CupSymbols", Setting::CupSymbols,
                                       [](Settings& s) { s.cupSymbols = false; }, true},
                    ChangedSettingCase{"CupPath", Setting::CupPath,
                                       [](Settings& s) { s.cupPath = false; }, true},
                    ChangedSettingCase{"HeadPath", Setting::HeadPath,
                                       [](Settings& s) { s.headPath = false; }, true},
                    ChangedSettingCase{"NewOriginX", Setting::NewOriginX,
                                       [](Settings& s) { s.newOriginX = 1.5f; }, true},
                    ChangedSettingCase{"NewOriginY", Setting::NewOriginY,
                                       [](Settings& s) { s.newOriginY = 1; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
