/*
 * Tests the command line parser in two ways: with a small parser built here, and through the table
 * tool's own help. Each row of a case table goes through one test body, which parses the arguments
 * and then reads the error text, the files, one option value and one switch. These are read after
 * a failed parse too, so the table also fixes what the parser holds once it has reported an error.
 * The help test calls parseTableToolArguments instead and compares its text with a stored file.
 */
#include "tools/table/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/table/table_tool.h"

namespace oskaplot {
namespace {

// A parser with the shapes of the tool's options: a switch with a short name, a switch, and an
// option with a value and a default.
CommandLine sampleParser() {
    // The empty braces give a switch neither a value name nor a default. The default "3" is what
    // the cases expect wherever limit is not given or its value is missing.
    return CommandLine("Sample.",
                       {{{"h", "help"}, "Help.", {}, {}},
                        {{"quiet"}, "Quiet.", {}, {}},
                        {{"limit"}, "Limit.", "N", "3"}},
                       "FILE", "Files.", "FILE...");
}

struct ParseCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> arguments;
    const char* error;  // "" when the arguments are sound
    std::vector<std::string> files;
    const char* limit;
    bool help;
};

class CommandLineParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParsing, FollowsTheRulesOfTheToolsUsage) {
    CommandLine parser = sampleParser();
    const bool ok = parser.parse(GetParam().arguments);
    EXPECT_EQ(parser.errorText(), GetParam().error);
    // The return value and the error text must agree: true exactly when the text is empty.
    EXPECT_EQ(ok, std::string(GetParam().error).empty());
    EXPECT_EQ(parser.positionalArguments(), GetParam().files);
    EXPECT_EQ(parser.value("limit"), GetParam().limit);
    EXPECT_EQ(parser.isSet("help"), GetParam().help);
}

// "-help" is read letter by letter: h sets help, then e, l and p are reported together, so help is
// true although the parse fails. "--limit=" gives an empty value, not the default 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParsing,
    ::testing::Values(
        ParseCase{"ValueAfterTheOption", {"--limit", "5", "a"}, "", {"a"}, "5", false},
        ParseCase{"ValueAfterAnEqualsSign", {"--limit=", "a"}, "", {"a"}, "", false},
        ParseCase{"LastValueCounts", {"--limit=1", "a", "--limit=2"}, "", {"a"}, "2", false},
        ParseCase{"ValueMayLookLikeAnOption", {"--limit", "--x", "a"}, "", {"a"}, "--x", false},
        ParseCase{"ShortAndLongNames", {"-h", "--help"}, "", {}, "3", true},
        ParseCase{
            "DoubleDashEndsTheOptions", {"--", "--help", "-"}, "", {"--help", "-"}, "3", false},
        ParseCase{"LoneDashIsAFile", {"-"}, "", {"-"}, "3", false},
        ParseCase{
            "OneUnknownOption", {"--colour", "a"}, "Unknown option 'colour'.", {"a"}, "3", false},
        ParseCase{"UnknownOptionsAreListed",
                  {"-ab", "--colour=red"},
                  "Unknown options: a, b, colour.",
                  {},
                  "3",
                  false},
        ParseCase{"CompactedShortOptions", {"-hx"}, "Unknown option 'x'.", {}, "3", true},
        ParseCase{
            "SingleDashIsNoLongOption", {"-help"}, "Unknown options: e, l, p.", {}, "3", true},
        ParseCase{"MissingValueComesFirst",
                  {"--colour", "--limit"},
                  "Missing value after '--limit'.",
                  {},
                  "3",
                  false},
        ParseCase{"SwitchTakesNoValue",
                  {"--quiet=1"},
                  "Unexpected value after '--quiet'.",
                  {},
                  "3",
                  false},
        ParseCase{
            "ShortSwitchTakesNoValue", {"-h=1"}, "Unexpected value after '-h'.", {}, "3", true},
        ParseCase{
            "MultiByteShortOption", {"-\xc3\xbc"}, "Unknown option '\xc3\xbc'.", {}, "3", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The help keeps the layout the tool has always printed: options and their values in a column as
// wide as the longest, descriptions wrapped at 79 columns.
TEST(CommandLineHelp, IsTheToolsHelpText) {
    // Binary mode keeps the line ends as stored, so they are compared too.
    std::ifstream file(std::filesystem::path(OSKAPLOT_TEST_DATA) / "table" / "help.txt",
                       std::ios::binary);
    std::ostringstream expected;
    expected << file.rdbuf();
    const TableToolArguments parsed =
        parseTableToolArguments(std::vector<std::string>{"oskaplot-table", "--help"});
    // Stops here on another outcome, whose text would not be the help.
    ASSERT_EQ(parsed.outcome, TableToolArguments::Outcome::Help);
    EXPECT_EQ(parsed.text, expected.str());
}

}  // namespace
}  // namespace oskaplot
