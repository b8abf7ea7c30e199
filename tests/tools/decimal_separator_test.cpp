/*
 * Compares two ways of finding a decimal separator: from a locale name alone and through QLocale.
 * Chosen names come first, then the name of every locale Qt lists. The last test checks which
 * environment variable supplies the name; it changes the environment of the test process, so its
 * fixture saves the variables before the test and restores them afterwards.
 */
#include "tools/table/decimal_separator.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "regional/regional_settings.h"

namespace oskaplot {
namespace {

// The batch tool reads the separator from its own table; the windows ask QLocale. Both must
// agree for every name a user may set.
class LocaleName : public ::testing::TestWithParam<const char*> {};

TEST_P(LocaleName, GivesTheSeparatorTheWindowsUse) {
    EXPECT_EQ(decimalSeparatorOfLocaleName(GetParam()),
              decimalSeparatorOf(QLocale(QString::fromLatin1(GetParam()))));
}

// The list mixes encodings, modifiers, hyphens, bare languages and malformed names. Only agreement
// is asserted, so no separator is written down for a name.
INSTANTIATE_TEST_SUITE_P(Names, LocaleName,
                         ::testing::Values("de_DE.UTF-8", "de_CH.UTF-8", "de_AT@euro", "de-LI",
                                           "de", "de_US", "en_US.UTF-8", "en_ZA", "fr_FR", "fr_CH",
                                           "fr_CA", "es_ES", "es_MX", "pt_BR", "it_CH", "nb_NO",
                                           "sr_RS@latin", "sr_Latn_RS", "ar_EG", "C", "C.UTF-8",
                                           "POSIX", "", "xx_YY", "1_2"));

TEST(LocaleNames, EveryLocaleOfTheDataAgrees) {
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const std::string name = locale.name().toStdString();
        // The locale is built again from its name, because name() leaves out the script; both
        // sides then start from the same text.
        EXPECT_EQ(decimalSeparatorOfLocaleName(name), decimalSeparatorOf(QLocale(locale.name())))
            << name;
    }
}

// Sets the three variables for one test and restores them after it.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* variable : kVariables) {
            const char* value = std::getenv(variable);
            // An unset variable is kept as nullopt, apart from one set to an empty string. The
            // text is copied, since later setenv calls may invalidate the pointer.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Relies on saved_ having the order of kVariables.
        for (std::size_t i = 0; i < saved_.size(); ++i) set(kVariables[i], saved_[i]);
    }
    static void set(const char* variable, const std::optional<std::string>& value) {
        if (value)
            ::setenv(variable, value->c_str(), 1);
        else
            ::unsetenv(variable);
    }
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, FirstSetVariableOfLcAllLcNumericLangDecides) {
    struct Case {
        std::optional<std::string> all, numeric, lang;
        char expected;
    };
    // In the third row the empty LC_ALL is passed over and LC_NUMERIC gives '.', despite the
    // German LANG. In the last row "C" counts as set, so LANG is not reached.
    const Case cases[] = {
        {"de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ','},
        {std::nullopt, "de_DE.UTF-8", "en_US.UTF-8", ','},
        {"", "en_US.UTF-8", "de_DE.UTF-8", '.'},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", ','},
        {std::nullopt, std::nullopt, std::nullopt, '.'},
        {"C", std::nullopt, "de_DE.UTF-8", '.'},
    };
    // Every round sets or unsets all three variables, so nothing is left from the row before.
    for (const Case& c : cases) {
        set("LC_ALL", c.all);
        set("LC_NUMERIC", c.numeric);
        set("LANG", c.lang);
        EXPECT_EQ(environmentDecimalSeparator(), c.expected)
            << c.all.value_or("-") << " " << c.numeric.value_or("-") << " " << c.lang.value_or("-");
    }
}

}  // namespace
}  // namespace oskaplot
