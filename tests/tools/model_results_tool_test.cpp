// --model-results through the built tool, alone and beside --report: the file read back as CSV,
// the choice of models, and the places and options it does not go with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/csv_records.h"

namespace {

namespace fs = std::filesystem;
using oskaplot::test::parseCsv;
using oskaplot::test::Row;

// Reads the file as raw bytes, so line ends and quoting are compared exactly as written. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Filled by run() in member order: exit status, standard output, standard error.
struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

// Each test gets a fresh directory tree, which is also the tool's working directory. Arguments are
// therefore relative names, while the tests look at the same files through dir_.
class ModelResultsRun : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the name, so what is left under it is removed first.
        dir_ = fs::temp_directory_path() / ("model-results-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // The comma and the quotes in this directory name force the group's CSV field to be quoted
        // and escaped.
        fs::create_directories(dir_ / "group, \"one\"");
        fs::create_directories(dir_ / "two");
        const fs::path examples(OSKAPLOT_EXAMPLES_DIR);
        for (const char* name : {"P1.dat", "P2.dat"})
            fs::copy_file(examples / name, dir_ / "group, \"one\"" / name);
        for (const char* name : {"P3.dat", "P4.dat", "truncated.dat"})
            fs::copy_file(examples / name, dir_ / "two" / name);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Arguments go to the process as a list without a shell, so the quotes and spaces in the
    // group's name arrive unchanged. A run longer than 60 seconds fails the test.
    ToolRun run(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(dir_.string()));
        process.start(QStringLiteral(OSKAPLOT_TABLE_TOOL), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // Two files from each of the two groups. truncated.dat is left out, so a run that should exit
    // with 0 can use this list as it is.
    static QStringList dataFiles() {
        return {"group, \"one\"/P1.dat", "group, \"one\"/P2.dat", "two/P3.dat", "two/P4.dat"};
    }

    fs::path dir_;
};

// The models (column 0) and groups (column 3) the rows name.
std::set<std::string> column(const std::vector<Row>& rows, std::size_t c) {
    // Starts at 1 to skip the header; no rows at all give an empty set. The index c is not
    // checked, so every row must have more than c fields.
    std::set<std::string> values;
    for (std::size_t i = 1; i < rows.size(); ++i) values.insert(rows[i][c]);
    return values;
}

TEST_F(ModelResultsRun, AloneAndBesideTheReportTheSameRows) {
    // The refused file comes first, so the rows that follow also show that the run goes on after a
    // refusal.
    const ToolRun alone =
        run(QStringList{"--model-results", "m.csv", "two/truncated.dat"} + dataFiles());
    EXPECT_EQ(alone.exitCode, 1) << alone.err;  // truncated.dat is refused, the rest is written
    EXPECT_EQ(alone.out, "m.csv\n");
    EXPECT_NE(alone.err.find("two/truncated.dat: "), std::string::npos) << alone.err;
    const std::string text = contentOf(dir_ / "m.csv");
    // Looks at the raw text because parsing would undo the escaping: the field is enclosed in
    // quotes and each inner quote is doubled.
    EXPECT_NE(text.find(",\"group, \"\"one\"\"\","), std::string::npos);
    const std::vector<Row> rows = parseCsv(text);
    ASSERT_GT(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 21u);
    EXPECT_EQ(rows[0][0], "model");
    // Fatal on a mismatch, because column() below indexes the rows unchecked.
    for (const Row& row : rows) ASSERT_EQ(row.size(), rows[0].size());
    EXPECT_EQ(column(rows, 0), (std::set<std::string>{"mmrm", "growth"}));
    EXPECT_TRUE(column(rows, 3).count("group, \"one\"") && column(rows, 3).count("two"));

    const ToolRun beside =
        run(QStringList{"--report", "r.pdf", "--model-results", "m2.csv"} + dataFiles());
    EXPECT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_EQ(beside.out, "r.pdf\nm2.csv\n");
    // Byte for byte the same, so neither the report nor the refused file of the first run changes
    // the model results.
    EXPECT_EQ(contentOf(dir_ / "m2.csv"), text);
}

TEST_F(ModelResultsRun, TheChoiceOfModelsAndTheGrouping) {
    // Fatal, since without a successful run there is no file worth parsing.
    ASSERT_EQ(run(QStringList{"--model-results", "m.csv", "--model", "mmrm", "--group-by", "none"} +
                  dataFiles())
                  .exitCode,
              0);
    const std::vector<Row> rows = parseCsv(contentOf(dir_ / "m.csv"));
    EXPECT_EQ(column(rows, 0), (std::set<std::string>{"mmrm"}));
    // With grouping off the directory names must be gone; the set holds the common name and the
    // empty field some rows carry.
    EXPECT_EQ(column(rows, 3), (std::set<std::string>{"all hips", ""}));
}

// Options it does not go with and places it must not go; nothing is written there.
struct RefusalCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* says;  // in the message on standard error
};

// Inherits the fixture, so each case starts with its own untouched copies of the data files.
class ModelResultsRefusal : public ModelResultsRun,
                            public testing::WithParamInterface<RefusalCase> {};

TEST_P(ModelResultsRefusal, WritesNothing) {
    // Taken before the run because some cases name this data file as the output.
    const std::string before = contentOf(dir_ / "two" / "P4.dat");
    const ToolRun result = run(GetParam().arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_EQ(contentOf(dir_ / "two" / "P4.dat"), before);
    // The output files the cases ask for. A new case with another file name is covered only once
    // that name is added here.
    for (const char* output : {"m.csv", "r.pdf", "s.csv", "l.csv"})
        EXPECT_FALSE(fs::exists(dir_ / output)) << output;
}

// Status 2 stands for arguments refused as such, including an output that is one of the run's data
// files. Status 1 stands for an output that cannot be written: the report's own file, or a
// directory.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelResultsRefusal,
    testing::Values(
        RefusalCase{"UnknownModel",
                    {"--report", "r.pdf", "--model", "lme", "two/P4.dat"},
                    2,
                    "The model must be none, mmrm or all."},
        RefusalCase{"NoModel",
                    {"--model-results", "m.csv", "--model", "none", "two/P4.dat"},
                    2,
                    "--model-results needs a model"},
        RefusalCase{
            "ModelWithoutItsOutputs", {"--model", "mmrm", "two/P4.dat"}, 2, "--model is for"},
        RefusalCase{"WithLong",
                    {"--long", "l.csv", "--model-results", "m.csv", "two/P4.dat"},
                    2,
                    "--model-results names its own file"},
        RefusalCase{"WithSummary",
                    {"--summary", "s.csv", "--model-results", "m.csv", "two/P4.dat"},
                    2,
                    "--model-results names its own file"},
        RefusalCase{"WithViewFigures",
                    {"--figures", "figures", "--model-results", "m.csv", "two/P4.dat"},
                    2,
                    "--model-results names its own file"},
        RefusalCase{"EmptyName", {"--model-results", "", "two/P4.dat"}, 2, "is empty"},
        RefusalCase{"DataFileOfTheRun",
                    {"--model-results", "two/P4.dat", "two/P4.dat"},
                    2,
                    "would replace the data file"},
        RefusalCase{"DataFileBesideTheReport",
                    {"--report", "r.pdf", "--model-results", "two/P4.dat", "two/P4.dat"},
                    2,
                    "would replace the data file"},
        RefusalCase{"TheReportsOwnFile",
                    {"--report", "r.pdf", "--model-results", "r.pdf", "two/P4.dat"},
                    1,
                    "Cannot write the model results to r.pdf"},
        RefusalCase{"Directory", {"--model-results", "two", "two/P4.dat"}, 1, "Cannot write"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
