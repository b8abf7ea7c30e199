// oskaplot-table --figures as a user runs it: the tool writes every view's pictures of each data
// file as SVG into one directory, refuses targets it must not replace and names the path of a
// write that fails.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QXmlStreamReader>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "windows/figures/view_figures.h"

namespace oskaplot {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr uid_t kNobody = 65534;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

// The figure names of P1.dat, a file with every kind of data, in the order they are written.
const std::vector<std::string> kP1Figures = {
    "P1-graphics-x-migration.svg",  "P1-graphics-y-migration.svg", "P1-graphics-cup-angles.svg",
    "P1-graphics-wear.svg",         "P1-kineplot-path.svg",        "P1-table-table.svg",
    "P1-comparability-y-lines.svg", "P1-comparability-x-lines.svg"};

class FiguresTool : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/oskaplot-figures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
        fs::create_directories(root_ / "data");
        fs::create_directories(out());
        for (const char* name : {"P1.dat", "P2.dat", "P5.dat"})
            fs::copy_file(fs::path(OSKAPLOT_EXAMPLES_DIR) / name, root_ / "data" / name);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(out(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    fs::path out() const { return root_ / "out"; }
    std::string data(const char* name) const { return (root_ / "data" / name).string(); }

    // Runs `tool` with the arguments, as the caller or (switched by root) as nobody; `platform`
    // names the Qt platform, "" for none and no display, nullptr leaves the environment as it is.
    ToolRun run(const std::string& tool, std::vector<std::string> arguments, bool asNobody = false,
                const char* platform = nullptr) {
        const fs::path outFile = root_ / "stdout", errFile = root_ / "stderr";
        arguments.insert(arguments.begin(), tool);
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            const int o = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
            if (asNobody &&
                (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
                _exit(126);
            if (platform && *platform == '\0') {
                for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                    unsetenv(variable);
            } else if (platform) {
                setenv("QT_QPA_PLATFORM", platform, 1);
            }
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);  // a run that aborts leaves no core file behind
            alarm(120);  // a hang ends as SIGALRM instead of stopping the test suite
            execv(pointers[0], pointers.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                contentOf(outFile), contentOf(errFile)};
    }
    ToolRun runTool(const std::vector<std::string>& arguments) {
        return run(OSKAPLOT_TABLE_TOOL, arguments);
    }

    std::vector<std::string> writtenPaths(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (const std::string& name : names) paths.push_back((out() / name).string());
        return paths;
    }

    fs::path root_;
};

// Every shown picture of every view, in view order; a graph the window hides for missing data
// (P2 has no wear) is not written; a refused data file is reported and the rest go on.
TEST_F(FiguresTool, WritesEveryPictureOfEveryFileAndReportsItsPath) {
    const ToolRun result =
        runTool({"--figures", out().string(), data("P1.dat"), data("P5.dat"), data("P2.dat")});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    std::vector<std::string> expected = kP1Figures;
    for (const char* name :
         {"P2-graphics-x-migration.svg", "P2-graphics-y-migration.svg",
          "P2-graphics-cup-angles.svg", "P2-kineplot-path.svg", "P2-table-table.svg",
          "P2-comparability-y-lines.svg", "P2-comparability-x-lines.svg"})
        expected.push_back(name);
    EXPECT_THAT(linesOf(result.out), ElementsAreArray(writtenPaths(expected)));
    EXPECT_THAT(linesOf(result.err),
                ElementsAreArray({"oskaplot-table: " + data("P5.dat") +
                                  ": More than 30 x-rays. Only splitting of datafile will help."}));
    for (const std::string& path : writtenPaths(expected)) {
        const std::string svg = contentOf(path);
        EXPECT_THAT(svg, HasSubstr("<svg")) << path;
        EXPECT_THAT(svg, HasSubstr("</svg>")) << path;
    }
    EXPECT_FALSE(fs::exists(out() / "P2-graphics-wear.svg"));
}

// The width over the height of an SVG's view box; 0 without one.
double viewBoxAspect(const std::string& svg) {
    static const std::regex viewBox(R"re(viewBox="0 0 ([0-9.]+) ([0-9.]+)")re");
    std::smatch match;
    if (!std::regex_search(svg, match, viewBox)) return 0;
    return std::stod(match[1]) / std::stod(match[2]);
}

// Each figure keeps the proportions of its picture in the window's design: a figure drawn
// square or turned on its side is caught.
TEST_F(FiguresTool, EveryFigureHasItsPicturesDesignAspect) {
    const ToolRun result = runTool({"--figures", out().string(), data("P1.dat")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const ViewFigures& view : allViewFigures())
        for (const ViewFigure& figure : view.pictures) {
            const fs::path path =
                out() / (std::string("P1-") + view.viewName + "-" + figure.pictureName + ".svg");
            const double design = figure.designWidth / figure.designHeight;
            // Pixels of the picture (less its border) differ from the twips by a rounding.
            EXPECT_NEAR(viewBoxAspect(contentOf(path)), design, 0.02 * design) << path;
        }
}

// The analysis options act on the figures as on the table files.
TEST_F(FiguresTool, TakesTheAnalysisOptions) {
    const ToolRun result = runTool(
        {"--comp-limit", "1", "--dual-comp", "ON", "--figures", out().string(), data("P1.dat")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string table = contentOf(out() / "P1-table-table.svg");
    EXPECT_THAT(table, HasSubstr("COMP LIMIT:  1"));
    EXPECT_THAT(table, HasSubstr("DUAL-COMP: ON"));
}

// Nothing that is not a figure's own file is replaced: a directory, a link to a data file of the
// run or to any other .dat file; each refusal names the path and the reason, and the other
// figures are still written.
TEST_F(FiguresTool, RefusesTargetsItMustNotReplace) {
    std::ofstream(root_ / "data" / "other.dat") << "other data";
    fs::create_directory(out() / "P1-graphics-wear.svg");
    fs::create_symlink(data("P1.dat"), out() / "P1-kineplot-path.svg");
    fs::create_symlink(root_ / "data" / "other.dat", out() / "P1-table-table.svg");
    const std::string before = contentOf(data("P1.dat"));

    const ToolRun result = runTool({"--figures", out().string(), data("P1.dat")});
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> errors = linesOf(result.err);
    ASSERT_EQ(errors.size(), 3u) << result.err;
    const std::pair<const char*, const char*> refusals[] = {
        {"P1-graphics-wear.svg", "it is a directory"},
        {"P1-kineplot-path.svg", "it would replace the data file"},
        {"P1-table-table.svg", "it would replace the data file"}};
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_THAT(errors[i], HasSubstr((out() / refusals[i].first).string()));
        EXPECT_THAT(errors[i], HasSubstr(refusals[i].second));
    }
    EXPECT_EQ(linesOf(result.out).size(), kP1Figures.size() - 3);
    EXPECT_EQ(contentOf(data("P1.dat")), before);
    EXPECT_EQ(contentOf(root_ / "data" / "other.dat"), "other data");
}

// Two data files of one name from two directories: the first keeps the figure names.
TEST_F(FiguresTool, TwoFilesOfOneNameDoNotOverwriteEachOther) {
    fs::create_directories(root_ / "second");
    fs::copy_file(data("P2.dat"), root_ / "second" / "P1.dat");
    const ToolRun result =
        runTool({"--figures", out().string(), data("P1.dat"), (root_ / "second" / "P1.dat")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(linesOf(result.out), ElementsAreArray(writtenPaths(kP1Figures)));
    EXPECT_THAT(result.err, HasSubstr("would replace that of " + data("P1.dat")));
}

// A figures directory that cannot be used, or a write that fails, names the path and the reason
// and leaves no file behind; one the user may not write in is tried as nobody, since root may
// write anywhere.
TEST_F(FiguresTool, AFailedWriteNamesThePath) {
    const fs::path missing = root_ / "missing";
    // A missing directory is made, as for the report's figures; a file in its place is named.
    ToolRun result = runTool({"--figures", missing.string(), data("P1.dat")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::exists(missing / "P1-graphics-x-migration.svg"));
    const fs::path file = root_ / "a-file";
    std::ofstream(file) << "not a directory";
    result = runTool({"--figures", file.string(), data("P1.dat")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr(file.string() + " is not a directory"));
    EXPECT_TRUE(result.out.empty());

    if (geteuid() != 0) {
        fs::permissions(out(), fs::perms::owner_read | fs::perms::owner_exec);
        result = runTool({"--figures", out().string(), data("P1.dat")});
    } else {
        // Nobody runs a copy of the tool from the traversable run directory.
        fs::copy_file(OSKAPLOT_TABLE_TOOL, root_ / "oskaplot-table");
        fs::permissions(root_ / "data", fs::perms::all);
        result = run((root_ / "oskaplot-table").string(),
                     {"--figures", out().string(), data("P1.dat")}, true);
    }
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr((out() / "P1-graphics-x-migration.svg").string()));
    EXPECT_THAT(result.err, HasSubstr("Permission denied"));
    EXPECT_TRUE(fs::is_empty(out()));
}

// The drawing runs need no display: the tool draws on the offscreen platform unless the user
// names another, which it keeps. A table run starts no window system at all.
TEST_F(FiguresTool, DrawsWithoutADisplayOnThePlatformTheUserChose) {
    ToolRun result =
        run(OSKAPLOT_TABLE_TOOL, {"--figures", out().string(), data("P1.dat")}, false, "");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(linesOf(result.out), writtenPaths(kP1Figures));
    EXPECT_TRUE(result.err.empty()) << result.err;

    const fs::path elsewhere = root_ / "elsewhere";
    result = run(OSKAPLOT_TABLE_TOOL, {"--figures", elsewhere.string(), data("P1.dat")}, false,
                 "no-such-platform");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(result.err, HasSubstr("platform plugin"));
    EXPECT_FALSE(fs::exists(elsewhere));

    result = run(OSKAPLOT_TABLE_TOOL, {"--output-dir", out().string(), data("P2.dat")}, false,
                 "no-such-platform");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(linesOf(result.out), writtenPaths({"P2.tab"}));
}

TEST_F(FiguresTool, FiguresGoIntoTheirOwnDirectoryOnly) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--figures", out().string(), "--summary", "s.csv",
                                   data("P1.dat")},
          std::vector<std::string>{"--figures", out().string(), "--output-dir", out().string(),
                                   data("P1.dat")},
          std::vector<std::string>{"--figures=", data("P1.dat")}}) {
        const ToolRun result = runTool(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments[2];
        EXPECT_TRUE(fs::is_empty(out()));
    }
}

// --annotated writes the annotated form of every picture that has one, beside the plain names,
// larger than the plain picture and titled with the data file, not the patient.
TEST_F(FiguresTool, AnnotatedFiguresForPapers) {
    const ToolRun plain = runTool({"--figures", out().string(), data("P1.dat")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const ToolRun result = runTool({"--figures", out().string(), "--annotated", data("P1.dat")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> expected;
    for (const std::string& name : kP1Figures)
        if (name != "P1-table-table.svg")
            expected.push_back(name.substr(0, name.size() - 4) + "-annotated.svg");
    EXPECT_THAT(linesOf(result.out), ElementsAreArray(writtenPaths(expected)));
    static const std::regex viewBox(R"re(viewBox="0 0 ([0-9]+) ([0-9]+)")re");
    for (const std::string& name : expected) {
        const std::string svg = contentOf(out() / name);
        const std::string plainSvg = contentOf(out() / (name.substr(0, name.size() - 14) + ".svg"));
        std::smatch annotatedBox, plainBox;
        ASSERT_TRUE(std::regex_search(svg, annotatedBox, viewBox)) << name;
        ASSERT_TRUE(std::regex_search(plainSvg, plainBox, viewBox)) << name;
        EXPECT_GT(std::stoi(annotatedBox[1]), std::stoi(plainBox[1])) << name;
        EXPECT_GT(std::stoi(annotatedBox[2]), std::stoi(plainBox[2])) << name;
        EXPECT_THAT(svg, HasSubstr("P1.dat")) << name;
        EXPECT_THAT(svg, ::testing::Not(HasSubstr("Mustermann"))) << name;
    }
    // Only with the views' figures.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--annotated", data("P1.dat")},
          std::vector<std::string>{"--report", (out() / "r.pdf").string(), "--figures",
                                   out().string(), "--annotated", data("P1.dat")}})
        EXPECT_EQ(runTool(arguments).exitCode, 2) << arguments[1];
}

// --report is drawn by the sibling too: the PDF and, with --figures, the report's own figures
// (not the views' pictures); a refused file is reported and the report still written.
TEST_F(FiguresTool, AReportIsWrittenWithItsFigures) {
    const fs::path pdf = out() / "study.pdf", figures = out() / "figures";
    const ToolRun result =
        runTool({"--report", pdf.string(), "--figures", figures.string(), "--group-by", "none",
                 data("P1.dat"), data("P5.dat"), data("P2.dat")});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_THAT(linesOf(result.out), Contains(pdf.string()));
    EXPECT_THAT(result.err, HasSubstr(data("P5.dat") + ": More than 30 x-rays."));
    EXPECT_EQ(contentOf(pdf).rfind("%PDF", 0), 0u);
    EXPECT_TRUE(fs::exists(figures / "study-figure-1-head-x.svg"));
    EXPECT_FALSE(fs::exists(figures / kP1Figures.front()));
}

// A report never replaces a data file of the run; nothing is written then.
TEST_F(FiguresTool, AReportOverADataFileIsRefused) {
    const std::string before = contentOf(data("P2.dat"));
    const ToolRun result = runTool({"--report", data("P2.dat"), data("P1.dat"), data("P2.dat")});
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_THAT(result.err, HasSubstr(data("P2.dat")));
    EXPECT_EQ(contentOf(data("P2.dat")), before);
}

// Names from outside through the real tool: each written path is one line of standard output
// (controls and bidirectional formatting characters escaped, a name that is not UTF-8 read as
// Windows-1252), a refusal one line of standard error, and every figure, whose title is the
// name, well-formed XML.
struct HostileName {
    const char* test;
    std::string directory, stem;  // bytes
    std::string shownDirectory, shownStem;
};

class HostileNames : public FiguresTool, public ::testing::WithParamInterface<HostileName> {};

TEST_P(HostileNames, ShowLiterallyInEveryOutput) {
    const HostileName& c = GetParam();
    const fs::path directory = root_ / "data" / c.directory;
    fs::create_directories(directory);
    fs::copy_file(fs::path(OSKAPLOT_EXAMPLES_DIR) / "P1.dat", directory / (c.stem + ".dat"));
    fs::copy_file(fs::path(OSKAPLOT_EXAMPLES_DIR) / "P5.dat", directory / (c.stem + "-31.dat"));
    const std::string given = (directory / (c.stem + ".dat")).string();
    const std::string refused = (directory / (c.stem + "-31.dat")).string();
    const std::string shownDirectory = (root_ / "data" / c.shownDirectory).string() + "/";

    const ToolRun tables = runTool({given, refused});
    EXPECT_EQ(tables.exitCode, 1) << tables.err;
    EXPECT_THAT(linesOf(tables.out), ElementsAreArray({shownDirectory + c.shownStem + ".tab"}));
    EXPECT_THAT(linesOf(tables.err),
                ElementsAreArray({"oskaplot-table: " + shownDirectory + c.shownStem +
                                  "-31.dat: More than 30 x-rays. Only splitting of datafile "
                                  "will help."}));

    const ToolRun figures = runTool({"--figures", out().string(), given});
    EXPECT_EQ(figures.exitCode, 0) << figures.err;
    const std::vector<std::string> lines = linesOf(figures.out);
    ASSERT_EQ(lines.size(), kP1Figures.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], out().string() + "/" + c.shownStem + kP1Figures[i].substr(2));
        const std::string svg = contentOf(out() / (c.stem + kP1Figures[i].substr(2)));
        QXmlStreamReader xml(QByteArray::fromStdString(svg));
        QString title;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("title"))
                title = xml.readElementText();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " in " << lines[i];
        EXPECT_EQ(title.toStdString(),
                  c.shownStem + kP1Figures[i].substr(2, kP1Figures[i].size() - 6));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileNames,
    ::testing::Values(
        HostileName{"Ampersand", "study", "R&D", "study", "R&D"},
        HostileName{"Markup", "<b>", "<x>\"'", "<b>", "<x>\"'"},
        HostileName{"Placeholders", "%1 x %2", "%1%2", "%1 x %2", "%1%2"},
        HostileName{"RightToLeftOverride", "rtl", "a\u202Eb", "rtl", "a\\u202eb"},
        HostileName{"Escape", "\x1b[2J", "\x1b]0;x\x07", "\\x1b[2J", "\\x1b]0;x\\x07"},
        HostileName{"Newline", "two\nlines", "a\rb\nc", "two\\x0alines", "a\\x0db\\x0ac"},
        HostileName{"NotUtf8", "M\xfcller", "\xe9t\xe9", "M\u00fcller", "\u00e9t\u00e9"}),
    [](const ::testing::TestParamInfo<HostileName>& info) { return info.param.test; });

}  // namespace
}  // namespace oskaplot
