/*
 * Tests a command-line tool that turns data files into tables, first through its argument parser,
 * then through an in-process run, and last as the built executable. The parser tests compare the
 * returned outcome, text and settings without touching any data file. The run tests share a
 * fixture that gives each test its own directory, copies sample data into it and keeps the exit
 * status and the printed lines for checking. The program tests reuse that fixture but start a
 * separate process, because the environment and the real exit code can only be observed there.
 * Most inputs sit in parameter tables, so a new rule usually means a new row rather than a new
 * test body.
 */
#include "tools/table/table_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace oskaplot {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Outcome = TableToolArguments::Outcome;

// The test data directory comes from a macro that the build must define.
const fs::path kFixtures = fs::path(OSKAPLOT_TEST_DATA) / "table";

// Binary mode keeps carriage returns and bytes that are not UTF-8 as they are on disk. A file that
// cannot be opened gives an empty string, so equal contents alone do not prove that either file
// exists.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The name becomes part of the GoogleTest name through the generator lambda, so it must be unique
// within the table and hold only letters, digits and underscores.
struct ArgumentCase {
    const char* name;
    QStringList arguments;  // after the program name
    Outcome outcome;
};

class TableToolArgumentParsing : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(TableToolArgumentParsing, AcceptsOnlyValidUsage) {
    const TableToolArguments parsed =
        parseTableToolArguments(QStringList{"oskaplot-table"} + GetParam().arguments);
    EXPECT_EQ(parsed.outcome, GetParam().outcome) << parsed.text;
    // Any outcome other than Run ends the tool with something to print, either the help or an
    // error message, so the text may not be empty.
    if (parsed.outcome != Outcome::Run) {
        EXPECT_FALSE(parsed.text.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableToolArgumentParsing,
    ::testing::Values(
        ArgumentCase{"NoFile", {}, Outcome::Error}, ArgumentCase{"Help", {"--help"}, Outcome::Help},
        ArgumentCase{"UnknownOption", {"--colour", "a.dat"}, Outcome::Error},
        ArgumentCase{"MissingValue", {"a.dat", "--comp-limit"}, Outcome::Error},
        ArgumentCase{"CompLimitOne", {"--comp-limit", "1", "a.dat"}, Outcome::Run},
        ArgumentCase{"CompLimitFour", {"--comp-limit=4", "a.dat"}, Outcome::Run},
        ArgumentCase{"CompLimitFive", {"--comp-limit", "5", "a.dat"}, Outcome::Error},
        ArgumentCase{"CompLimitDecimal", {"--comp-limit", "2.5", "a.dat"}, Outcome::Error},
        ArgumentCase{"TimeLimitDecimal", {"--time-limit", "0.5", "a.dat"}, Outcome::Run},
        ArgumentCase{"TimeLimitZero", {"--time-limit", "0", "a.dat"}, Outcome::Run},
        ArgumentCase{"TimeLimitNegative", {"--time-limit", "-3", "a.dat"}, Outcome::Error},
        ArgumentCase{"TimeLimitText", {"--time-limit", "ten", "a.dat"}, Outcome::Error},
        ArgumentCase{"TimeLimitTrailingText", {"--time-limit", "12m", "a.dat"}, Outcome::Error},
        ArgumentCase{"TimeLimitComma", {"--time-limit", "1,5", "a.dat"}, Outcome::Error},
        ArgumentCase{"TimeLimitHuge", {"--time-limit", "1e300", "a.dat"}, Outcome::Error},
        ArgumentCase{"DualCompOn", {"--dual-comp", "ON", "a.dat"}, Outcome::Run},
        ArgumentCase{"DualCompLowerCase", {"--dual-comp", "on", "a.dat"}, Outcome::Error},
        ArgumentCase{"EmptyOutputDir", {"--output-dir", "", "a.dat"}, Outcome::Error},
        ArgumentCase{"Report", {"--report", "s.pdf", "a.dat"}, Outcome::Run},
        ArgumentCase{"ReportWithFigures",
                     {"--report", "s.pdf", "--figures", "f", "--group-by", "none", "a.dat"},
                     Outcome::Run},
        ArgumentCase{"ReportAndSummary",
                     {"--report", "s.pdf", "--summary", "s.csv", "a.dat"},
                     Outcome::Error},
        ArgumentCase{"EmptyReport", {"--report=", "a.dat"}, Outcome::Error},
        ArgumentCase{"GroupByUnknown",
                     {"--report", "s.pdf", "--group-by", "patient", "a.dat"},
                     Outcome::Error},
        ArgumentCase{"GroupByWithoutReport", {"--group-by", "none", "a.dat"}, Outcome::Error}),
    [](const auto& info) { return std::string(info.param.name); });

// A report and the figures draw, so they need the widgets' application; the grouping is the
// report's.
TEST(TableToolArguments, ReportDrawsWithItsGrouping) {
    // Without --group-by the report is expected to be grouped by directory.
    const TableToolArguments byDirectory =
        parseTableToolArguments(QStringList{"oskaplot-table", "--report", "s.pdf", "a.dat"});
    ASSERT_EQ(byDirectory.outcome, Outcome::Run);
    EXPECT_EQ(byDirectory.settings.reportFile, "s.pdf");
    EXPECT_EQ(byDirectory.settings.groupBy, GroupBy::Directory);
    EXPECT_TRUE(drawsFigures(byDirectory.settings));
    const TableToolArguments oneGroup = parseTableToolArguments(
        QStringList{"oskaplot-table", "--report", "s.pdf", "--group-by", "none", "a.dat"});
    EXPECT_EQ(oneGroup.settings.groupBy, GroupBy::None);
    // Plain tables must not count as drawing, which is the counterpart to the report case above.
    const TableToolArguments tables =
        parseTableToolArguments(QStringList{"oskaplot-table", "a.dat"});
    EXPECT_FALSE(drawsFigures(tables.settings));
}

// The rules scripts rely on: "--name value", "--name=value", the last value counting, options
// after the files, compacted short options, "--" before file names that begin with a dash; and
// each wrong usage named.
struct CommandLineCase {
    // The trailing members have defaults so that a row for wrong usage can stop after its message;
    // the test returns before it looks at them.
    const char* name;
    std::vector<std::string> arguments;  // after the program name
    const char* error;                   // the message's first line; "" for sound arguments
    std::vector<std::string> dataFiles = {};
    // Must equal the comp limit of a default-constructed Settings, because rows that do not pass
    // --comp-limit still compare it.
    int compLimitMm = 3;
    // Left empty, it requires that the option was not given at all, which is different from an
    // empty directory name.
    std::optional<std::string> outputDirectory = {};
};

class TableToolCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(TableToolCommandLine, FollowsTheRulesOfTheUsage) {
    // This goes through the overload for byte strings, not the QStringList one, so a row can hold
    // arguments that are not valid UTF-8.
    std::vector<std::string> arguments = {"oskaplot-table"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const TableToolArguments parsed = parseTableToolArguments(arguments);
    const std::string error = GetParam().error;
    if (!error.empty()) {
        ASSERT_EQ(parsed.outcome, Outcome::Error);
        // The whole text is compared, so a row's message must match to the last full stop,
        // followed by the hint on a second line. "-hx" must give "Unknown option 'x'." and then
        // the hint, nothing more.
        EXPECT_EQ(parsed.text, error + "\nTry 'oskaplot-table --help' for more information.");
        return;
    }
    // An assertion, because the settings below mean nothing after a refused command line; the
    // parser's message is printed to explain the failure.
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.text;
    EXPECT_EQ(parsed.settings.dataFiles, GetParam().dataFiles);
    EXPECT_EQ(parsed.settings.programSettings.compLimitMm, GetParam().compLimitMm);
    EXPECT_EQ(parsed.settings.outputDirectory, GetParam().outputDirectory);
}

// Several rows fix which rule wins. "-help" is read letter by letter, and since h is a known
// option only e, l and p are listed. In "-hx" the unknown x outweighs the valid request for help.
// With "--colour --comp-limit" the missing value is reported and the unknown option is not. After
// "--output-dir" the next argument is taken as the value even if it starts with dashes, so "--x"
// becomes the directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableToolCommandLine,
    ::testing::Values(
        CommandLineCase{"ValueAfterTheOption", {"--comp-limit", "2", "a.dat"}, "", {"a.dat"}, 2},
        CommandLineCase{"ValueAfterAnEqualsSign", {"--comp-limit=2", "a.dat"}, "", {"a.dat"}, 2},
        CommandLineCase{"LastValueCountsAlsoAfterTheFiles",
                        {"--comp-limit=1", "a.dat", "--comp-limit", "2", "b.dat"},
                        "",
                        {"a.dat", "b.dat"},
                        2},
        CommandLineCase{
            "ValueMayLookLikeAnOption", {"--output-dir", "--x", "a.dat"}, "", {"a.dat"}, 3, "--x"},
        CommandLineCase{"DoubleDashEndsTheOptions", {"--", "--help", "-"}, "", {"--help", "-"}, 3},
        CommandLineCase{"LoneDashIsAFile", {"-"}, "", {"-"}, 3},
        CommandLineCase{"OneUnknownOption", {"--colour", "a.dat"}, "Unknown option 'colour'."},
        CommandLineCase{"UnknownOptionsAreListed",
                        {"-ab", "--colour=red", "a.dat"},
                        "Unknown options: a, b, colour."},
        CommandLineCase{"CompactedShortOptions", {"-hx"}, "Unknown option 'x'."},
        CommandLineCase{"SingleDashIsNoLongOption", {"-help"}, "Unknown options: e, l, p."},
        CommandLineCase{"MissingValueComesFirst",
                        {"--colour", "--comp-limit"},
                        "Missing value after '--comp-limit'."},
        CommandLineCase{"SwitchTakesNoValue", {"--help=1"}, "Unexpected value after '--help'."},
        CommandLineCase{"ShortSwitchTakesNoValue", {"-h=1"}, "Unexpected value after '-h'."},
        CommandLineCase{"MultiByteShortOption", {"-\xc3\xbc"}, "Unknown option '\xc3\xbc'."},
        // Shown decoded as other names are: a byte that is not UTF-8 as Windows-1252.
        CommandLineCase{"NonUtf8ShortOption", {"-\xfc"}, "Unknown option '\xc3\xbc'."},
        // The tool has no toolkit options to show.
        CommandLineCase{"NoHelpAll", {"--help-all", "a.dat"}, "Unknown option 'help-all'."}),
    [](const auto& info) { return std::string(info.param.name); });

// Options and their values in a column as wide as the longest, descriptions wrapped at 79
// columns; the usage line names the program as it was called.
// To regenerate: build/tools/table/oskaplot-table --help > tests/data/table/help.txt
TEST(TableToolHelp, IsTheToolsHelpText) {
    // Compared byte for byte, so any change to an option, its description or the wrapping needs a
    // regenerated help.txt.
    const std::string expected = contentOf(kFixtures / "help.txt");
    // Help must win even though a data file is also named.
    for (const char* option : {"--help", "-h"}) {
        const TableToolArguments parsed =
            parseTableToolArguments(std::vector<std::string>{"oskaplot-table", option, "a.dat"});
        ASSERT_EQ(parsed.outcome, Outcome::Help) << option;
        EXPECT_EQ(parsed.text, expected) << option;
    }
    const TableToolArguments called =
        parseTableToolArguments(std::vector<std::string>{"/opt/bin/oskaplot-table", "--help"});
    // Only the first line is compared here, because it is where the path used for the call must
    // appear in place of the bare program name.
    EXPECT_EQ(called.text.substr(0, called.text.find('\n')),
              "Usage: /opt/bin/oskaplot-table [options] FILE.dat...");
}

TEST(TableToolArguments, DefaultsAreTheMainWindowsAndFilesKeepTheirOrder) {
    const TableToolArguments parsed =
        parseTableToolArguments(QStringList{"oskaplot-table", "b.dat", "a.dat", "c.dat"});
    ASSERT_EQ(parsed.outcome, Outcome::Run);
    // Ties the tool to the defaults of Settings, so a changed default there reaches the tool
    // without an edit here.
    EXPECT_EQ(parsed.settings.programSettings, Settings{});
    EXPECT_FALSE(parsed.settings.outputDirectory);
    // The order b, a, c is neither ascending nor descending, so sorting in either direction would
    // fail.
    EXPECT_THAT(parsed.settings.dataFiles, ElementsAre("b.dat", "a.dat", "c.dat"));
}

// File names are bytes: whatever the command line gives reaches the file system unchanged,
// UTF-8 or not, also as an option's value.
struct ByteArgumentCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program name
    std::vector<std::string> dataFiles;
    // Both are compared in each row, so an empty optional also checks that no stray value was
    // taken from the file names.
    std::optional<std::string> summary, outputDirectory;
};

class TableToolByteArguments : public ::testing::TestWithParam<ByteArgumentCase> {};

TEST_P(TableToolByteArguments, KeepTheirBytes) {
    std::vector<std::string> arguments = {"oskaplot-table"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const TableToolArguments parsed = parseTableToolArguments(arguments);
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.text;
    EXPECT_EQ(parsed.settings.dataFiles, GetParam().dataFiles);
    EXPECT_EQ(parsed.settings.summaryFile, GetParam().summary);
    EXPECT_EQ(parsed.settings.outputDirectory, GetParam().outputDirectory);
}

// The broken names are a lead byte without its successor, a three-byte sequence cut after two
// bytes, and an encoded surrogate, which UTF-8 forbids. The private use row is valid UTF-8 for
// U+F780. When adding rows, note that a \x escape swallows all hex digits after it: "\xFCller"
// works because l is not one, while a following a to f or digit needs a split literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableToolByteArguments,
    ::testing::Values(
        ByteArgumentCase{"Windows1252", {"M\xFCller.dat"}, {"M\xFCller.dat"}, {}, {}},
        ByteArgumentCase{"Utf8", {"M\xC3\xBCller.dat"}, {"M\xC3\xBCller.dat"}, {}, {}},
        // A real character of the range that carries the other bytes through the parser.
        ByteArgumentCase{"PrivateUseCharacter", {"\xEF\x9E\x80.dat"}, {"\xEF\x9E\x80.dat"}, {}, {}},
        ByteArgumentCase{"BrokenSequences",
                         {"a\xC3.dat", "\xE2\x82.dat", "\xED\xA0\x80.dat"},
                         {"a\xC3.dat", "\xE2\x82.dat", "\xED\xA0\x80.dat"},
                         {},
                         {}},
        ByteArgumentCase{"SummaryJoinedToItsOption",
                         {"--summary=s\xE4.csv", "P.dat"},
                         {"P.dat"},
                         "s\xE4.csv",
                         {}},
        ByteArgumentCase{
            "OutputDirectory", {"--output-dir", "d\xFC", "P.dat"}, {"P.dat"}, {}, "d\xFC"}),
    [](const auto& info) { return std::string(info.param.name); });

// Splits at line feeds and drops them, so a carriage return stays at the end of its line. Empty
// text gives no lines, and a last line without a line feed is still returned.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Gives every test a fresh directory and holds the output of its latest in-process run. Data files
// are copied in first because tables are written beside them unless an output directory is given.
class TableToolRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running at the same time apart, and the test name
        // keeps tests within one process apart. The name of a parameterized test contains a slash,
        // so the path then has one more level, which create_directories makes as well.
        dir_ = fs::temp_directory_path() /
               ("oskaplot-tool-" + std::to_string(getpid()) + "-" + info->name());
        // Clears what an aborted run with the same process id may have left; copy would fail on a
        // file that already exists.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A copy of a fixture in the test's directory, under a new name.
    std::string copy(const char* fixture, const std::string& name) {
        // Throws if the target exists or its directory does not, so a name such as "a/P1.dat"
        // needs the directory "a" to be created beforehand.
        fs::copy_file(kFixtures / fixture, dir_ / name);
        return (dir_ / name).string();
    }

    // Calls the tool inside the test process with string streams in place of the standard ones.
    // Both line lists are replaced on each call, so check them before running again. The separator
    // is handed in here; choosing it from the locale is left to the program tests.
    int run(QStringList arguments, char separator = '.') {
        std::ostringstream out, err;
        const int status =
            runTableTool(QStringList{"oskaplot-table"} + arguments, separator, out, err);
        out_ = linesOf(out.str());
        err_ = linesOf(err.str());
        return status;
    }

    static QString q(const std::string& text) { return QString::fromStdString(text); }

    fs::path dir_;
    std::vector<std::string> out_, err_;
};

TEST_F(TableToolRun, RefusedFileInTheMiddleDoesNotStopTheOthers) {
    const std::string a = copy("close_grid.dat", "A.dat");
    const std::string bad = copy("truncated.dat", "B.dat");
    const std::string c = copy("close_grid.dat", "C.dat");
    // One refused file is enough for status 1, although the other two tables are written.
    EXPECT_EQ(run({q(a), q(bad), q(c)}), 1);
    // Standard output lists only the tables that were written, so the refused file leaves no line
    // there and appears in the error output instead.
    EXPECT_THAT(out_, ElementsAre((dir_ / "A.tab").string(), (dir_ / "C.tab").string()));
    ASSERT_EQ(err_.size(), 1u);
    EXPECT_THAT(err_[0], HasSubstr(bad));
    EXPECT_TRUE(fs::exists(dir_ / "A.tab"));
    EXPECT_FALSE(fs::exists(dir_ / "B.tab"));
    // Both come from the same fixture, so the refusal between them and the differing file names
    // must leave no trace in the tables.
    EXPECT_EQ(contentOf(dir_ / "A.tab"), contentOf(dir_ / "C.tab"));
}

TEST_F(TableToolRun, EveryFileWrittenExitsZeroInArgumentOrder) {
    QStringList files;
    std::vector<std::string> expected;
    // Counts down from P40 to P1, so results listed by name or in the order in which they happen
    // to finish would not match the expected list.
    for (int i = 40; i > 0; --i) {  // more files than cores, named against sort order
        const std::string name = std::string("P").append(std::to_string(i));
        files << q(copy("close_grid.dat", name + ".dat"));
        expected.push_back((dir_ / (name + ".tab")).string());
    }
    EXPECT_EQ(run(files), 0);
    EXPECT_EQ(out_, expected);
    EXPECT_TRUE(err_.empty());
}

TEST_F(TableToolRun, MissingOutputDirectoryIsReportedForEveryFileAndNothingIsLost) {
    const std::string a = copy("close_grid.dat", "A.dat");
    // A table already lies beside the data file. It must survive, which shows that the tool does
    // not fall back to that place when the output directory is missing.
    std::ofstream(dir_ / "A.tab") << "previous";
    const fs::path missing = dir_ / "missing";
    EXPECT_EQ(run({"--output-dir", q(missing.string()), q(a)}), 1);
    EXPECT_TRUE(out_.empty());
    ASSERT_EQ(err_.size(), 1u);
    EXPECT_THAT(err_[0], HasSubstr((missing / "A.tab").string()));
    EXPECT_EQ(contentOf(dir_ / "A.tab"), "previous");
    // The tool must not create the output directory by itself.
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(TableToolRun, UnwritableTableFileIsReportedAndTheOthersAreWritten) {
    const std::string a = copy("close_grid.dat", "A.dat");
    const std::string b = copy("close_grid.dat", "B.dat");
    const fs::path out = dir_ / "out";
    // A directory of that name blocks the write even for root, which permission bits would not do.
    fs::create_directories(out / "A.tab");  // a directory where the table file would go
    EXPECT_EQ(run({"--output-dir", q(out.string()), q(a), q(b)}), 1);
    EXPECT_THAT(out_, ElementsAre((out / "B.tab").string()));
    ASSERT_EQ(err_.size(), 1u);
    EXPECT_THAT(err_[0], HasSubstr((out / "A.tab").string()));
    EXPECT_TRUE(fs::is_directory(out / "A.tab"));
}

TEST_F(TableToolRun, SecondDataFileForTheSameTableFileIsRefused) {
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    // The two files named P1.dat come from different fixtures, so the content of P1.tab shows
    // which of them was written.
    const std::string first = copy("close_grid.dat", "a/P1.dat");
    const std::string second = copy("x_lines_apart.dat", "b/P1.dat");
    const std::string third = copy("x_lines_apart.dat", "b/P2.dat");
    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    EXPECT_EQ(run({"--output-dir", q(out.string()), q(first), q(second), q(third)}), 1);
    EXPECT_THAT(out_, ElementsAre((out / "P1.tab").string(), (out / "P2.tab").string()));
    ASSERT_EQ(err_.size(), 1u);
    // The message has to name both data files, the refused one and the one that already claimed
    // the table file.
    EXPECT_THAT(err_[0], HasSubstr(second));
    EXPECT_THAT(err_[0], HasSubstr(first));
    EXPECT_THAT(contentOf(out / "P1.tab"), HasSubstr(" 44.5 ; 0 ; 12.5 ; 0 "));  // the first's
}

TEST_F(TableToolRun, TableFileLinkedToTheDataFileIsRefused) {
    const std::string a = copy("close_grid.dat", "A.dat");
    const std::string before = contentOf(a);
    // The link target is relative and resolves against the link's own directory, so writing
    // through A.tab would overwrite the data file itself.
    fs::create_symlink("A.dat", dir_ / "A.tab");
    EXPECT_EQ(run({q(a)}), 1);
    ASSERT_EQ(err_.size(), 1u);
    EXPECT_THAT(err_[0], HasSubstr(a));
    EXPECT_EQ(contentOf(a), before);
}

TEST_F(TableToolRun, ReadOnlyOutputDirectoryKeepsThePreviousTable) {
    // Root may write regardless of the mode set below, so the expected failure would not occur.
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    const std::string a = copy("close_grid.dat", "A.dat");
    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    std::ofstream(out / "A.tab") << "previous";
    // This takes write permission from the directory, not from A.tab. Overwriting the old table in
    // place would still be possible, so the expected failure depends on the tool having to create
    // a new entry in the directory.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(run({"--output-dir", q(out.string()), q(a)}), 1);
    // Must be restored before the test ends, or TearDown could not delete the directory's content.
    // The check above is therefore an EXPECT, which carries on after a failure.
    fs::permissions(out, fs::perms::owner_all);
    EXPECT_EQ(contentOf(out / "A.tab"), "previous");
    EXPECT_EQ(err_.size(), 1u);
}

// close_grid.dat: grid distances step by 1.5 mm a month apart; x_lines_apart.dat: only the
// x-lines differ, by 5 mm. The options must reach the analysis although the load resets the
// time limit.
struct SettingsCase {
    const char* name;
    const char* fixture;
    QStringList options;
    const char* secondLine;  // the data line of radiograph 2
};

// Uses WithParamInterface because TestWithParam would bring in a second ::testing::Test base
// beside the one from TableToolRun.
class TableToolSettingsReachTheAnalysis : public TableToolRun,
                                          public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(TableToolSettingsReachTheAnalysis, InTheWrittenTable) {
    const std::string a = copy(GetParam().fixture, "A.dat");
    // The comma is passed as the separator, which is why the expected rows read 0,5 while the
    // option values are still written with a point.
    ASSERT_EQ(run(GetParam().options + QStringList{q(a)}, ','), 0);
    const auto lines = linesOf(contentOf(dir_ / "A.tab"));
    // Guards the index below; without it a short table would be read out of bounds.
    ASSERT_GE(lines.size(), 5u);
    // Table lines end in carriage return and line feed. linesOf removes only the line feed, so the
    // carriage return is added to the expected text.
    EXPECT_EQ(lines[4], GetParam().secondLine + std::string("\r"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableToolSettingsReachTheAnalysis,
    ::testing::Values(
        SettingsCase{"Defaults",
                     "close_grid.dat",
                     {},
                     " 1 ; 0,5 ; 0 ; 0,2000008 ; 0 ; 0,05 ; 0 ; 0,25 ; 0 ; 0,09999847 ; 0 ;"
                     " 0,05 ; 0 ; 44,5 ; 0 ; 12,5 ; 0 "},
        SettingsCase{"CompLimitBelowTheSteps",
                     "close_grid.dat",
                     {"--comp-limit", "1"},
                     " 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 "},
        SettingsCase{"TimeLimitBelowTheSteps",
                     "close_grid.dat",
                     {"--time-limit", "0.5"},
                     " 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 "},
        SettingsCase{"DualCompOff",
                     "x_lines_apart.dat",
                     {"--dual-comp", "OFF"},
                     " 1 ; 0,5 ; 1 ; 0 ; 1 ; 0 ; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 "},
        SettingsCase{"DualCompOn",
                     "x_lines_apart.dat",
                     {"--dual-comp", "ON"},
                     " 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 ;; 1 "}),
    [](const auto& info) { return std::string(info.param.name); });

// The built program: exit status, and the decimal separator of the locale the first set of
// LC_ALL, LC_NUMERIC and LANG names (whether the system has it installed or not).
struct ProgramCase {
    const char* name;
    // A null pointer removes the variable, while "" sets it to an empty value; the two are
    // separate cases.
    const char* lcAll;  // nullptr: unset
    const char* lcNumeric;
    const char* lang;
    QStringList arguments;  // %1 stands for the data file
    int exitCode;
    const char* inTable;  // expected in the written table, or nullptr
};

// Takes the directory and the copying from TableToolRun but not its run method, since the program
// has to be started as a process of its own.
class TableToolProgram : public TableToolRun, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(TableToolProgram, ExitsAndWritesAsTheUserExpects) {
    const std::string a = copy("close_grid.dat", "A.dat");
    QStringList arguments;
    // Puts the path of the copied data file in place of %1. Arguments without the placeholder,
    // such as --help, come back unchanged, though Qt prints a warning for them.
    for (const QString& argument : GetParam().arguments) arguments << argument.arg(q(a));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const std::pair<QString, const char*> variables[] = {
        {QStringLiteral("LC_ALL"), GetParam().lcAll},
        {QStringLiteral("LC_NUMERIC"), GetParam().lcNumeric},
        {QStringLiteral("LANG"), GetParam().lang}};
    for (const auto& [variable, value] : variables) {
        // Removed first so that a value inherited from the machine running the tests cannot decide
        // the separator when the row leaves the variable unset.
        environment.remove(variable);
        if (value) environment.insert(variable, QString::fromLatin1(value));
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(OSKAPLOT_TABLE_TOOL), arguments);
    // Also false if the program could not be started, so a wrong path fails here and not at the
    // exit code. The limit is 60 seconds.
    ASSERT_TRUE(process.waitForFinished(60000));
    // Checked apart from the exit code, which is not meaningful after a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), GetParam().exitCode)
        << process.readAllStandardError().toStdString();
    if (GetParam().inTable) {
        EXPECT_THAT(contentOf(dir_ / "A.tab"), HasSubstr(GetParam().inTable));
    }
}

// The end of the same table row with either separator. The surrounding fields make a chance match
// elsewhere in the table unlikely.
constexpr const char* kComma = " 44,5 ; 0 ; 12,5 ; 0 ";
constexpr const char* kPoint = " 44.5 ; 0 ; 12.5 ; 0 ";

// Exit code 2 stands for wrong usage and 1 for a data file that could not be processed. An empty
// LC_ALL is passed over, so in that row LC_NUMERIC gives the point although LANG is German. "C" in
// LC_ALL does count as set and hides a German LANG. The modifier in de_AT@euro does not get in the
// way of the comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableToolProgram,
    ::testing::Values(
        ProgramCase{"German", "de_DE.UTF-8", nullptr, nullptr, {"%1"}, 0, kComma},
        ProgramCase{"English", "en_US.UTF-8", nullptr, nullptr, {"%1"}, 0, kPoint},
        ProgramCase{"PlainC", "C", nullptr, nullptr, {"%1"}, 0, kPoint},
        ProgramCase{"SwissGermanWithoutCodeset", "de_CH", nullptr, nullptr, {"%1"}, 0, kPoint},
        ProgramCase{
            "LcAllBeforeTheOthers", "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", {"%1"}, 0, kComma},
        ProgramCase{
            "LcNumericBeforeLang", nullptr, "de_DE.UTF-8", "en_US.UTF-8", {"%1"}, 0, kComma},
        ProgramCase{"EmptyLcAllCountsAsUnset", "", "en_US.UTF-8", "de_DE.UTF-8", {"%1"}, 0, kPoint},
        ProgramCase{"LangAlone", nullptr, nullptr, "de_AT@euro", {"%1"}, 0, kComma},
        ProgramCase{"NoneSet", nullptr, nullptr, nullptr, {"%1"}, 0, kPoint},
        ProgramCase{"CBeforeLang", "C", nullptr, "de_DE.UTF-8", {"%1"}, 0, kPoint},
        ProgramCase{"Help", "C", nullptr, nullptr, {"--help"}, 0, nullptr},
        ProgramCase{"BadValue", "C", nullptr, nullptr, {"--dual-comp", "yes", "%1"}, 2, nullptr},
        ProgramCase{"NoFile", "C", nullptr, nullptr, {}, 2, nullptr},
        ProgramCase{"MissingFile", "C", nullptr, nullptr, {"%1.missing"}, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oskaplot
