// The installed batch tool against hostile files and paths, run as a child process with the
// arguments as raw bytes, both as root and as user nobody: it never hangs or aborts, it refuses
// with a message naming the file, and nothing is replaced that is not its own output.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/output/atomic_file.h"

namespace oskaplot {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr uid_t kNobody = 65534;
// The tool runs as the test runs (root here) or, switched by root, as nobody.
enum class Identity { Caller, Nobody };

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string example(const char* name) {
    return contentOf(fs::path(OSKAPLOT_EXAMPLES_DIR) / name);
}

// The pid of a process that has ended.
long deadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

struct ToolRun {
    int status = 0;  // as waitpid gives it
    std::string out, err;
};

// A run directory of its own, owned by the identity the tool runs as.
class HostileRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/oskaplot-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        dir_ = root_ / "run";
        fs::create_directories(dir_);
        fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
    }
    void TearDown() override { fs::remove_all(root_); }

    void prepareFor(Identity identity) {
        if (identity != Identity::Nobody) return;
        if (geteuid() != 0) GTEST_SKIP() << "only root can run the tool as nobody";
        ASSERT_EQ(::lchown(dir_.c_str(), kNobody, kNobody), 0);
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            ::lchown(entry.path().c_str(), kNobody, kNobody);
        // The build tree may lie where nobody cannot enter (a clone in a private directory):
        // nobody runs a copy of the tool from the run's own, traversable directory.
        fs::copy_file(OSKAPLOT_TABLE_TOOL, toolCopy(), fs::copy_options::overwrite_existing);
        fs::permissions(toolCopy(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    }

    fs::path toolCopy() const { return root_ / "oskaplot-table"; }

    // Runs the tool in the run directory; `whileRunning` gets the child's pid.
    ToolRun run(const std::vector<std::string>& arguments, Identity identity,
                const char* standardOutput = nullptr,
                const std::function<void(pid_t, const fs::path&)>& whileRunning = {}) {
        const fs::path outFile = root_ / "stdout", errFile = root_ / "stderr";
        std::vector<std::string> argv = {
            identity == Identity::Nobody ? toolCopy().string() : std::string(OSKAPLOT_TABLE_TOOL)};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> pointers;
        for (std::string& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            const int out = ::open(standardOutput ? standardOutput : outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
            if (chdir(dir_.c_str()) != 0) _exit(126);
            if (identity == Identity::Nobody &&
                (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
                _exit(126);
            // As started from a terminal, whatever the test runner ignores or blocks.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            signal(SIGXFSZ, SIG_DFL);
            for (const auto& [name, value] : environment_) setenv(name.c_str(), value.c_str(), 1);
            const rlimit fileSize{fileSizeLimit_, fileSizeLimit_};
            if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(126);
            alarm(120);  // a hang ends as SIGALRM instead of stopping the test suite
            execv(pointers[0], pointers.data());
            _exit(127);
        }
        if (whileRunning) whileRunning(child, outFile);
        ToolRun result;
        waitpid(child, &result.status, 0);
        result.out = standardOutput ? std::string() : contentOf(outFile);
        result.err = contentOf(errFile);
        return result;
    }

    fs::path root_, dir_;
    rlim_t fileSizeLimit_ = RLIM_INFINITY;  // as `ulimit -f` sets it, in bytes
    std::vector<std::pair<std::string, std::string>> environment_;  // set for the tool alone
};

struct HostileCase {
    const char* name;
    std::function<void(const fs::path& dir)> arrange;
    std::vector<std::string> arguments;  // "$PWD" stands for the run directory
    int exitCode;
    std::vector<std::string> errors;  // each expected on standard error
    std::vector<std::string> report;  // the lines on standard output
    std::function<void(const fs::path& dir)> check;
    const char* standardOutput = nullptr;
};

void PrintTo(const HostileCase& hostile, std::ostream* out) {
    *out << hostile.name;
}

const std::string kP1 = example("P1.dat");
const std::string kP2 = example("P2.dat");

void withP1(const fs::path& dir) {
    putFile(dir / "P1.dat", kP1);
}

void withP1AndP2(const fs::path& dir) {
    putFile(dir / "P1.dat", kP1);
    putFile(dir / "P2.dat", kP2);
}

void expectUnchanged(const fs::path& path, const std::string& bytes) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path;
    EXPECT_TRUE(contentOf(path) == bytes) << path << " was changed";
}

// A character device where one may be made, else a FIFO: either is no regular file.
void makeSpecialFile(const fs::path& path) {
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
    }
}

const std::string kFormulaPatient = "\"=1+2\"";

const HostileCase kCases[] = {
    {"FifoAmongGoodFiles",
     [](const fs::path& dir) {
         withP1(dir);
         ASSERT_EQ(::mkfifo((dir / "x.dat").c_str(), 0666), 0);
     },
     {"x.dat", "P1.dat"},
     1,
     {"x.dat: ", "not a regular file"},
     {"P1.tab"},
     [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / "x.tab")); }},
    {"DevicesAndAHugeSparseFileAmongGoodFiles",
     [](const fs::path& dir) {
         withP1(dir);
         fs::create_symlink("/dev/zero", dir / "z.dat");
         fs::create_symlink("/dev/urandom", dir / "u.dat");
         std::ofstream(dir / "sparse.dat").close();
         fs::resize_file(dir / "sparse.dat", std::uintmax_t{2} << 30);
     },
     {"z.dat", "u.dat", "sparse.dat", "P1.dat"},
     1,
     {"z.dat: ", "u.dat: ", "sparse.dat: ", "too large"},
     {"P1.tab"},
     [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / "sparse.tab")); }},
    {"SameTableFileSpelledAbsolute",
     [](const fs::path& dir) {
         withP1(dir);
         putFile(dir / "P1.DAT", kP2);
     },
     {"P1.dat", "$PWD/P1.DAT"},
     1,
     {"P1.DAT: its table file would replace that of P1.dat"},
     {"P1.tab"},
     [](const fs::path& dir) { EXPECT_THAT(contentOf(dir / "P1.tab"), HasSubstr("Mustermann")); }},
    {"SameTableFileThroughALinkToTheDirectory",
     [](const fs::path& dir) {
         withP1(dir);
         putFile(dir / "P1.DAT", kP2);
         fs::create_directory_symlink(".", dir / "here");
     },
     {"P1.dat", "here/P1.DAT"},
     1,
     {"here/P1.DAT: its table file would replace that of P1.dat"},
     {"P1.tab"},
     [](const fs::path& dir) { EXPECT_THAT(contentOf(dir / "P1.tab"), HasSubstr("Mustermann")); }},
    {"SummaryNamedByAPatternOfDataFiles",  // --summary P*.dat
     withP1AndP2,
     {"--summary", "P1.dat", "P2.dat"},
     2,
     {"P1.dat"},
     {},
     [](const fs::path& dir) { expectUnchanged(dir / "P1.dat", kP1); }},
    {"SummaryIsADataFileOfTheRunThroughALink",
     [](const fs::path& dir) {
         withP1AndP2(dir);
         fs::create_symlink("P2.dat", dir / "s.csv");
     },
     {"--summary", "s.csv", "P1.dat", "P2.dat"},
     2,
     {"the data file P2.dat"},
     {},
     [](const fs::path& dir) { expectUnchanged(dir / "P2.dat", kP2); }},
    {"SummaryOnADevice",
     [](const fs::path& dir) {
         withP1(dir);
         makeSpecialFile(dir / "mynull");
     },
     {"--summary", "mynull", "P1.dat"},
     1,
     {"mynull", "not a regular file"},
     {},
     [](const fs::path& dir) {
         const fs::file_status status = fs::symlink_status(dir / "mynull");
         EXPECT_TRUE(fs::is_character_file(status) || fs::is_fifo(status));
     }},
    {"TableFileLinkedToAnotherDataFile",
     [](const fs::path& dir) {
         putFile(dir / "a.dat", kP1);
         putFile(dir / "b.dat", kP2);
         fs::create_symlink("b.dat", dir / "a.tab");
     },
     {"a.dat"},
     1,
     {"a.dat: ", "data file"},
     {},
     [](const fs::path& dir) { expectUnchanged(dir / "b.dat", kP2); }},
    {"TableFileIsADevice",
     [](const fs::path& dir) {
         withP1AndP2(dir);
         makeSpecialFile(dir / "P1.tab");
     },
     {"P1.dat", "P2.dat"},
     1,
     {"P1.dat: ", "not a regular file"},
     {"P2.tab"},
     [](const fs::path& dir) { EXPECT_FALSE(fs::is_regular_file(dir / "P1.tab")); }},
    {"WindowsFileName",
     [](const fs::path& dir) { putFile(dir / "M\xFCller.dat", kP1); },
     {"M\xFCller.dat"},
     0,
     {},
     {"M\xC3\xBCller.tab"},  // shown decoded, written under its own bytes
     [](const fs::path& dir) { EXPECT_TRUE(fs::is_regular_file(dir / "M\xFCller.tab")); }},
    {"WindowsFileNameRefused",
     [](const fs::path& dir) { putFile(dir / "M\xFCller.dat", "garbage"); },
     {"M\xFCller.dat", "--summary", "s\xE4.csv"},
     1,
     {"M\xC3\xBCller.dat: "},
     {"s\xC3\xA4.csv"},
     [](const fs::path& dir) {
         // The summary is UTF-8: the name as it is shown.
         EXPECT_THAT(contentOf(dir / "s\xE4.csv"), HasSubstr("\r\nM\xC3\xBCller.dat;"));
     }},
    {"ReportCannotBeWritten",
     withP1,
     {"P1.dat"},
     1,
     {"standard output"},
     {},
     [](const fs::path& dir) { EXPECT_TRUE(fs::exists(dir / "P1.tab")); },
     "/dev/full"},
    {"FormulaInThePatientText",
     [](const fs::path& dir) {
         std::string bytes = kP1;
         for (std::size_t at; (at = bytes.find("\"Mustermann\"")) != std::string::npos;)
             bytes.replace(at, 12, kFormulaPatient);
         putFile(dir / "F.dat", bytes);
     },
     {"--summary", "s.csv", "F.dat"},
     0,
     {},
     {"s.csv"},
     [](const fs::path& dir) {
         EXPECT_THAT(contentOf(dir / "s.csv"), HasSubstr("\r\nF.dat;\"'=1+2 Erika 03.07.1938\";"));
     }},
    {"AbandonedScratchFileOfADeadRun",
     [](const fs::path& dir) {
         withP1(dir);
         putFile(dir / scratchFileName(dir / "P1.tab", deadPid()), "left by a killed run");
         putFile(dir / scratchFileName(dir / "P2.tab", getppid()), "a running writer's");
         putFile(dir / ".P1.tab.4242-1.tmp", "the user's own");
     },
     {"P1.dat"},
     0,
     {},
     {"P1.tab"},
     [](const fs::path& dir) {
         std::set<std::string> names;
         for (const auto& entry : fs::directory_iterator(dir))
             names.insert(entry.path().filename().string());
         EXPECT_EQ(names.size(), 4u) << "P1.dat, P1.tab, a live writer's and the user's file";
         EXPECT_EQ(names.count(".P1.tab.4242-1.tmp"), 1u);
     }},
    {"AbandonedScratchFilesOfADeadReportRun",  // beside the PDF and among its figures
     [](const fs::path& dir) {
         withP1(dir);
         fs::create_directory(dir / "f");
         putFile(dir / scratchFileName(dir / "s.pdf", deadPid()), "left by a killed run");
         putFile(dir / "f" / scratchFileName(dir / "f" / "s-figure-1-head-x.svg", deadPid()),
                 "left by a killed run");
         putFile(dir / "f" / scratchFileName(dir / "f" / "s-figure-2-head-y.svg", getppid()),
                 "a running writer's");
     },
     {"--report", "s.pdf", "--figures", "f", "P1.dat"},
     0,
     {},
     {"s.pdf", "f/s-figure-1-head-x.svg", "f/s-figure-2-head-y.svg", "f/s-figure-3-head-total.svg",
      "f/s-figure-4-cup-x.svg", "f/s-figure-5-cup-y.svg", "f/s-figure-6-cup-total.svg",
      "f/s-figure-7-wear-magnitude.svg", "f/s-figure-8-inclination-change.svg",
      "f/s-figure-9-anteversion-change.svg", "f/s-figure-10-wear-rate.svg"},
     [](const fs::path& dir) {
         std::vector<std::string> hidden;
         for (const auto& entry : fs::recursive_directory_iterator(dir))
             if (entry.path().filename().string().front() == '.')
                 hidden.push_back(entry.path().lexically_relative(dir).string());
         ASSERT_EQ(hidden.size(), 1u) << "only the running writer's is kept";
         EXPECT_THAT(hidden.front(), HasSubstr("f/.s-figure-2-head-y.svg."));
     }},
};

class ToolAgainstHostileFiles
    : public HostileRun,
      public ::testing::WithParamInterface<std::tuple<HostileCase, Identity>> {};

TEST_P(ToolAgainstHostileFiles, RefusesWithoutHangingOrReplacingAnything) {
    const auto& [hostile, identity] = GetParam();
    hostile.arrange(dir_);
    prepareFor(identity);
    if (IsSkipped()) return;
    std::vector<std::string> arguments;
    for (std::string argument : hostile.arguments) {
        if (argument.rfind("$PWD", 0) == 0) argument.replace(0, 4, dir_.string());
        arguments.push_back(argument);
    }
    const ToolRun result = run(arguments, identity, hostile.standardOutput);
    ASSERT_TRUE(WIFEXITED(result.status)) << "ended by signal " << WTERMSIG(result.status);
    EXPECT_EQ(WEXITSTATUS(result.status), hostile.exitCode) << result.err;
    for (const std::string& error : hostile.errors) EXPECT_THAT(result.err, HasSubstr(error));
    if (!hostile.standardOutput) {
        EXPECT_EQ(linesOf(result.out), hostile.report) << result.err;
    }
    hostile.check(dir_);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolAgainstHostileFiles,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Identity::Caller, Identity::Nobody)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Identity::Caller ? "AsCaller"
                                                                                 : "AsNobody");
                         });

// Under a file-size limit (ulimit -f) every output that does not fit fails as on a full disk:
// named with its path and "File too large", nothing torn or left behind, the others written.
struct SizeLimitCase {
    const char* name;
    std::vector<std::string> arguments;
    rlim_t bytes;                       // between the outputs that fit and those that do not
    std::vector<std::string> tooLarge;  // the outputs that do not fit
    std::size_t written;
};

void PrintTo(const SizeLimitCase& limit, std::ostream* out) {
    *out << limit.name;
}

std::vector<std::string> hiddenFilesIn(const fs::path& dir) {
    std::vector<std::string> hidden;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename().string().front() == '.') hidden.push_back(entry.path());
    return hidden;
}

class ToolUnderFileSizeLimit : public HostileRun,
                               public ::testing::WithParamInterface<SizeLimitCase> {};

TEST_P(ToolUnderFileSizeLimit, FailsAsOnAFullDisk) {
    const SizeLimitCase& limit = GetParam();
    withP1AndP2(dir_);
    fileSizeLimit_ = limit.bytes;
    const ToolRun result = run(limit.arguments, Identity::Caller);
    ASSERT_TRUE(WIFEXITED(result.status)) << "ended by signal " << WTERMSIG(result.status);
    EXPECT_EQ(WEXITSTATUS(result.status), 1) << result.err;
    for (const std::string& output : limit.tooLarge) {
        EXPECT_THAT(result.err, HasSubstr("Cannot write " + output + ": File too large"));
        EXPECT_FALSE(fs::exists(dir_ / output)) << output;
    }
    const std::vector<std::string> report = linesOf(result.out);
    EXPECT_EQ(report.size(), limit.written) << result.out;
    for (const std::string& written : report) EXPECT_TRUE(fs::exists(dir_ / written)) << written;
    EXPECT_THAT(hiddenFilesIn(dir_), ::testing::IsEmpty());
    expectUnchanged(dir_ / "P1.dat", kP1);
}

// P1.tab has 1552 bytes, P2.tab 912, the summary 1509; of P1's figures the path and the table
// have more than 40 KB, the others 9 KB; the report's PDF has 42 KB, its figures 15-27 KB.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ToolUnderFileSizeLimit,
    ::testing::Values(
        SizeLimitCase{"TableFiles", {"P1.dat", "P2.dat"}, 1200, {"P1.tab"}, 1},
        SizeLimitCase{"Summary", {"--summary", "s.csv", "P1.dat", "P2.dat"}, 1000, {"s.csv"}, 0},
        SizeLimitCase{"Figures",
                      {"--figures", "f", "P1.dat"},
                      20000,
                      {"f/P1-kineplot-path.svg", "f/P1-table-table.svg"},
                      6},
        SizeLimitCase{"Report", {"--report", "r.pdf", "P1.dat", "P2.dat"}, 32768, {"r.pdf"}, 0},
        SizeLimitCase{"ReportWithFigures",
                      {"--report", "r.pdf", "--figures", "rf", "P1.dat", "P2.dat"},
                      65536,  // the figures fit, the report does not
                      {"r.pdf"},
                      10}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop signal in the middle of a long batch: the files in flight are finished, every written
// file is reported, no scratch file is left, and the exit status tells the signal.
struct StopCase {
    int signal;
    int exitCode;
    Identity identity;
};

void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << "signal " << stop.signal;
}

class ToolStopped : public HostileRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ToolStopped, FinishesTheFilesInFlightAndReportsThem) {
    constexpr int kFiles = 20000;
    putFile(dir_ / "P1.dat", kP1);
    std::vector<std::string> arguments;
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = std::string("F").append(std::to_string(i)).append(".dat");
        fs::create_hard_link(dir_ / "P1.dat", dir_ / name);  // one inode: quick to make
        arguments.push_back(name);
    }
    prepareFor(GetParam().identity);
    if (IsSkipped()) return;
    const ToolRun result =
        run(arguments, GetParam().identity, nullptr, [&](pid_t child, const fs::path& out) {
            // Once the first table files are reported, the batch is under way.
            const auto reported = [&out] {
                std::error_code ec;
                const auto size = fs::file_size(out, ec);
                return !ec && size >= 200;
            };
            while (!reported() && waitpid(child, nullptr, WNOHANG) == 0) std::this_thread::yield();
            kill(child, GetParam().signal);
        });
    ASSERT_TRUE(WIFEXITED(result.status)) << "ended by signal " << WTERMSIG(result.status);
    EXPECT_EQ(WEXITSTATUS(result.status), GetParam().exitCode) << result.err;
    EXPECT_THAT(result.err, HasSubstr("stopped by"));

    const std::vector<std::string> report = linesOf(result.out);
    EXPECT_LT(report.size(), static_cast<std::size_t>(kFiles)) << "the batch was not stopped";
    const std::set<std::string> reported(report.begin(), report.end());
    const std::string table = contentOf(dir_ / "F0.tab");
    std::size_t tables = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.front(), '.') << "left behind: " << name;
        if (entry.path().extension() != ".tab") continue;
        ++tables;
        EXPECT_EQ(reported.count(name), 1u) << name << " written but not reported";
        EXPECT_TRUE(contentOf(entry.path()) == table) << name << " is not complete";
    }
    EXPECT_EQ(tables, report.size()) << "a reported table file is missing";
}

INSTANTIATE_TEST_SUITE_P(Signals, ToolStopped,
                         ::testing::Values(StopCase{SIGTERM, 143, Identity::Caller},
                                           StopCase{SIGINT, 130, Identity::Caller},
                                           StopCase{SIGTERM, 143, Identity::Nobody}),
                         [](const auto& info) {
                             return std::string(info.param.signal == SIGTERM ? "Term" : "Int") +
                                    (info.param.identity == Identity::Caller ? "AsCaller"
                                                                             : "AsNobody");
                         });

// As root, a report whose path is a link in a directory that is sticky and writable by all:
// another user's link is refused with the link named, the writer's own is followed; the file
// replaced keeps its permission bits, never its set-user-id bit.
struct SharedLinkRun {
    const char* name;
    uid_t linkOwner;
    bool followed;
};

void PrintTo(const SharedLinkRun& link, std::ostream* out) {
    *out << link.name;
}

class ToolWritingThroughASharedLink : public HostileRun,
                                      public ::testing::WithParamInterface<SharedLinkRun> {};

TEST_P(ToolWritingThroughASharedLink, FollowsOnlyTheLinksTheKernelWould) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
    withP1(dir_);
    fs::create_directories(dir_ / "shared");
    ASSERT_EQ(::chmod((dir_ / "shared").c_str(), 01777), 0);
    const fs::path victim = root_ / "victim";
    putFile(victim, "precious");
    ASSERT_EQ(::chmod(victim.c_str(), 04755), 0);
    fs::create_symlink(victim, dir_ / "shared" / "s.pdf");
    ASSERT_EQ(::lchown((dir_ / "shared" / "s.pdf").c_str(), GetParam().linkOwner, 0), 0);

    const ToolRun result = run({"--report", "shared/s.pdf", "P1.dat"}, Identity::Caller);
    ASSERT_TRUE(WIFEXITED(result.status)) << "ended by signal " << WTERMSIG(result.status);
    struct stat status {};
    ASSERT_EQ(::stat(victim.c_str(), &status), 0);
    if (GetParam().followed) {
        EXPECT_EQ(WEXITSTATUS(result.status), 0) << result.err;
        EXPECT_EQ(contentOf(victim).rfind("%PDF-", 0), 0u);
        EXPECT_EQ(status.st_mode & 07777, 0755u);
        return;
    }
    EXPECT_EQ(WEXITSTATUS(result.status), 1);
    EXPECT_THAT(result.err, HasSubstr("Cannot write shared/s.pdf: "));
    EXPECT_THAT(result.err, HasSubstr("/shared/s.pdf of another user"));
    EXPECT_THAT(result.err, HasSubstr("not followed"));
    EXPECT_EQ(contentOf(victim), "precious");
    EXPECT_EQ(status.st_mode & 07777, 04755u);
}

INSTANTIATE_TEST_SUITE_P(Links, ToolWritingThroughASharedLink,
                         ::testing::Values(SharedLinkRun{"AnotherUsers", kNobody, false},
                                           SharedLinkRun{"TheWritersOwn", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tool held at one point of its run by the preloaded pause (stage_pause.cpp) until a stop
// signal sent there has been taken from the process's pending signals.
class PausedRun : public HostileRun {
protected:
    ToolRun runPausedAt(const std::string& pause, const std::vector<std::string>& arguments,
                        int signal) {
        const fs::path notice = root_ / "paused";
        environment_ = {{"LD_PRELOAD", OSKAPLOT_STAGE_PAUSE},
                        {"OSKAPLOT_TEST_PAUSE", pause},
                        {"OSKAPLOT_TEST_PAUSE_FILE", notice.string()},
                        {"ASAN_OPTIONS", asanOptions()}};
        return run(arguments, Identity::Caller, nullptr, [&](pid_t child, const fs::path&) {
            while (!fs::exists(notice) && running(child))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            paused_ = fs::exists(notice);
            kill(child, signal);
            for (int i = 0; i < 10000 && pending(child, signal); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The watcher has read the signal but may not have recorded it yet: on a loaded
            // machine its thread can wait that long for a CPU between the two.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            fs::create_directory(notice.string() + ".go");
        });
    }

    // A sanitized tool accepts the pause loaded before its runtime.
    static std::string asanOptions() {
        const char* given = std::getenv("ASAN_OPTIONS");
        return (given && *given ? std::string(given) + ":" : std::string()) +
               "verify_asan_link_order=0";
    }

    // Whether the child runs yet, without reaping it.
    static bool running(pid_t child) {
        siginfo_t info{};
        return waitid(P_PID, child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }

    // Whether `signal` still waits in the process's pending set for the tool's watcher to take it.
    static bool pending(pid_t child, int signal) {
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("ShdPnd:", 0) == 0)
                return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
        return false;
    }

    bool paused_ = false;
};

// Copies of P1 and P2 as `count` data files in `group`: a cohort whose report has many pages.
std::vector<std::string> cohortIn(const fs::path& dir, const std::string& group, int count) {
    fs::create_directories(dir / group);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(group + "/H" + std::to_string(i) + ".dat");
        putFile(dir / names.back(), i % 2 ? kP1 : kP2);
    }
    return names;
}

// A stop signal at any stage of a study report, a summary or a long export: the analysis, the PDF's
// pages, the SVG figures, or the instant before a finished file is renamed into place. The run ends
// with the signal's status and replaces nothing: the older report, figure or summary stays, and no
// scratch file is left.
struct WholeRunStop {
    const char* name;
    const char* pause;
    std::vector<std::string> options;
    int signal, exitCode;
};

void PrintTo(const WholeRunStop& stop, std::ostream* out) {
    *out << stop.name;
}

class ToolStoppedBeforeItsOutput : public PausedRun,
                                   public ::testing::WithParamInterface<WholeRunStop> {};

TEST_P(ToolStoppedBeforeItsOutput, WritesNothing) {
    const WholeRunStop& stop = GetParam();
    std::vector<std::string> arguments = stop.options;
    for (const char* group : {"a", "b"})
        for (const std::string& file : cohortIn(dir_, group, 200)) arguments.push_back(file);
    const std::string older = "an older output";
    for (const char* output : {"s.pdf", "s.csv", "f/s-figure-1-head-x.svg"}) {
        fs::create_directories((dir_ / output).parent_path());
        putFile(dir_ / output, older);
    }

    const ToolRun result = runPausedAt(stop.pause, arguments, stop.signal);
    EXPECT_TRUE(paused_) << "the run never reached " << stop.pause << "\n" << result.err;
    ASSERT_TRUE(WIFEXITED(result.status)) << "ended by signal " << WTERMSIG(result.status);
    EXPECT_EQ(WEXITSTATUS(result.status), stop.exitCode) << result.err;
    EXPECT_THAT(result.err,
                HasSubstr(stop.signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"));
    EXPECT_THAT(result.err, HasSubstr("not written"));
    EXPECT_EQ(result.out, "");
    for (const char* output : {"s.pdf", "s.csv", "f/s-figure-1-head-x.svg"})
        EXPECT_EQ(contentOf(dir_ / output), older) << output << " was replaced";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "f"), fs::directory_iterator()), 1)
        << "a figure was written";
    EXPECT_THAT(hiddenFilesIn(dir_), ::testing::IsEmpty());
}

const std::vector<std::string> kReportWithFigures = {"--report", "s.pdf", "--figures", "f"};

INSTANTIATE_TEST_SUITE_P(
    Stages, ToolStoppedBeforeItsOutput,
    ::testing::Values(
        WholeRunStop{"Analysis", "data-file-open:100", kReportWithFigures, SIGTERM, 143},
        WholeRunStop{"PdfPages", "pdf-text:1200", kReportWithFigures, SIGTERM, 143},
        WholeRunStop{"PdfPagesByInterrupt", "pdf-text:1200", {"--report", "s.pdf"}, SIGINT, 130},
        WholeRunStop{"SvgFigures", "svg:3", kReportWithFigures, SIGTERM, 143},
        WholeRunStop{"RenameOfTheReport", "naming:1", kReportWithFigures, SIGTERM, 143},
        WholeRunStop{"RenameOfTheSummary", "naming:1", {"--summary", "s.csv"}, SIGTERM, 143},
        WholeRunStop{"LongExportAnalysis", "data-file-open:100", {"--long", "s.csv"}, SIGTERM, 143},
        WholeRunStop{"RenameOfTheLongExport", "naming:1", {"--long", "s.csv"}, SIGINT, 130}),
    [](const auto& info) { return std::string(info.param.name); });

// The figures of the data files: like table files, each data file's figures are its output. A
// stop while one file's figures are drawn lets that file's set be finished and reported; no
// later file is begun.
TEST_F(PausedRun, FiguresRunFinishesTheDataFileInFlight) {
    std::vector<std::string> arguments = {"--figures", "f"};
    for (int i = 0; i < 10; ++i) {
        arguments.push_back("F" + std::to_string(i) + ".dat");
        putFile(dir_ / arguments.back(), kP1);
    }
    const ToolRun result = runPausedAt("svg:20", arguments, SIGTERM);  // the third file's
    EXPECT_TRUE(paused_);
    ASSERT_TRUE(WIFEXITED(result.status)) << "ended by signal " << WTERMSIG(result.status);
    EXPECT_EQ(WEXITSTATUS(result.status), 143) << result.err;
    EXPECT_THAT(result.err, HasSubstr("stopped by SIGTERM; 7 data files not begun"));
    const std::vector<std::string> reported = linesOf(result.out);
    EXPECT_EQ(reported.size(), 3u * 8u) << result.out;
    std::size_t figures = 0;
    for (const auto& entry : fs::directory_iterator(dir_ / "f")) {
        ++figures;
        const std::string name = "f/" + entry.path().filename().string();
        EXPECT_EQ(std::count(reported.begin(), reported.end(), name), 1) << name;
        EXPECT_THAT(contentOf(entry.path()), HasSubstr("</svg>")) << name;
    }
    EXPECT_EQ(figures, reported.size());
}

}  // namespace
}  // namespace oskaplot
