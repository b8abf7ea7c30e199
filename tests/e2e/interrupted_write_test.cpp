// Writes of the table file and the settings file that are cut short: by a full disk, by a
// directory that cannot be written, and by the writing process being killed. The previous file
// must survive whole, and the target never holds a mix of old and new bytes. Each write runs in
// a forked child, so limits, identities and the kill hit only that child.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "core/data/settings_file.h"
#include "core/output/atomic_file.h"
#include "windows/main/start_places.h"

namespace oskaplot {
namespace {

namespace fs = std::filesystem;

enum class Writer { Table, Settings };
enum class Interruption { DiskFull, DiskFullShortLine, ReadOnlyDirectory, Killed, NoRoomForALine };

constexpr int kWriterFailed = 0;
constexpr int kWriterSucceeded = 1;
constexpr int kCannotDropRoot = 77;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void putFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> namesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// A content of `size` bytes that shows where a partial write stopped.
std::string patternOf(std::size_t size) {
    std::string text(size, 'x');
    for (std::size_t i = 0; i < size; i += 64) text[i] = static_cast<char>('a' + (i / 64) % 26);
    return text;
}

// Runs `body` in a forked child and returns its wait status.
int inChild(const std::function<int()>& body, const std::function<void(pid_t)>& whileRunning = {}) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    if (whileRunning) whileRunning(child);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// One file written through the program's own writer for it.
class WriterCase {
public:
    WriterCase(Writer writer, const fs::path& directory, std::size_t newSize)
        : writer_(writer), directory_(directory) {
        if (writer == Writer::Table) {
            target_ = directory / "P1.tab";
            oldBytes_ = "an earlier table\r\n";
            newBytes_ = patternOf(newSize);
        } else {
            target_ = directory / kSettingsFileName;
            oldBytes_ = settingsFileContent("/data/earlier");
            newDirectory_ = "/" + patternOf(newSize);
            newBytes_ = settingsFileContent(newDirectory_);
        }
    }

    // True when the writer reports success.
    bool write() const {
        if (writer_ == Writer::Table) return writeFileAtomically(target_, newBytes_).ok;
        return writeSettingsFile(QString::fromStdString(target_.string()),
                                 QByteArray::fromStdString(newDirectory_))
            .isEmpty();
    }

    const fs::path& target() const { return target_; }
    const std::string& oldBytes() const { return oldBytes_; }
    const std::string& newBytes() const { return newBytes_; }

private:
    Writer writer_;
    fs::path directory_;
    fs::path target_;
    std::string oldBytes_, newBytes_, newDirectory_;
};

struct Params {
    Writer writer;
    Interruption interruption;
    bool asNobody = false;  // the writing child drops root first
};

const char* nameOf(Writer writer) {
    return writer == Writer::Table ? "TableFile" : "SettingsFile";
}

const char* nameOf(Interruption interruption) {
    switch (interruption) {
        case Interruption::DiskFull:
            return "DiskFull";
        case Interruption::DiskFullShortLine:
            return "DiskFullShortLine";
        case Interruption::ReadOnlyDirectory:
            return "ReadOnly";
        case Interruption::Killed:
            return "Killed";
        case Interruption::NoRoomForALine:
            return "NoRoomForALine";
    }
    return "";
}

void PrintTo(const Params& params, std::ostream* out) {
    *out << nameOf(params.writer) << " " << nameOf(params.interruption)
         << (params.asNobody ? " as nobody" : "");
}

class InterruptedWriteTest : public ::testing::TestWithParam<Params> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/oskaplot-interrupted-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Traversable by the unprivileged identity the read-only case may switch to.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    void expectOldFileAlone(const WriterCase& file) {
        EXPECT_TRUE(fileBytes(file.target()) == file.oldBytes());
        EXPECT_EQ(namesIn(root_), std::set<std::string>{file.target().filename().string()});
    }

    fs::path root_;
};

TEST_P(InterruptedWriteTest, PreviousFileSurvives) {
    const Params params = GetParam();
    switch (params.interruption) {
        case Interruption::DiskFull:
        case Interruption::DiskFullShortLine: {
            // The file-size limit makes every write past it fail as on a full disk: past 64 KiB
            // of a long content, or within a short line, whose one write then comes back short.
            const bool shortLine = params.interruption == Interruption::DiskFullShortLine;
            const WriterCase file(params.writer, root_, shortLine ? 60 : 1 << 20);
            const rlim_t bytes = shortLine ? 20 : 64 << 10;
            putFile(file.target(), file.oldBytes());
            if (params.asNobody) {
                if (geteuid() != 0) GTEST_SKIP() << "only root can write as nobody";
                ASSERT_EQ(chown(root_.c_str(), 65534, 65534), 0);
                ASSERT_EQ(chown(file.target().c_str(), 65534, 65534), 0);
            }
            const bool asNobody = params.asNobody;
            const int status = inChild([&file, bytes, asNobody] {
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{bytes, bytes};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return kCannotDropRoot;
                if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) return kCannotDropRoot;
                return file.write() ? kWriterSucceeded : kWriterFailed;
            });
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), kWriterFailed)
                << "the failed write was reported as done";
            expectOldFileAlone(file);
            break;
        }
        case Interruption::ReadOnlyDirectory: {
            const WriterCase file(params.writer, root_, 100);
            putFile(file.target(), file.oldBytes());
            fs::permissions(
                root_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
            // Permission bits do not stop root: the child writes as an unprivileged user.
            const bool root = geteuid() == 0;
            const int status = inChild([&file, root] {
                if (root && (setgid(65534) != 0 || setuid(65534) != 0)) return kCannotDropRoot;
                return file.write() ? kWriterSucceeded : kWriterFailed;
            });
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == kCannotDropRoot)
                GTEST_SKIP() << "running as root and cannot switch to an unprivileged user, so "
                                "no directory is read-only here";
            EXPECT_EQ(WEXITSTATUS(status), kWriterFailed)
                << "the failed write was reported as done";
            expectOldFileAlone(file);
            break;
        }
        case Interruption::NoRoomForALine: {
            // Not one byte fits: a short line stays in a buffer until the flush or the close,
            // so only a writer that checks those too sees the failure.
            const WriterCase file(params.writer, root_, 20);
            putFile(file.target(), file.oldBytes());
            if (params.asNobody) fs::permissions(root_, fs::perms::all);
            const bool dropRoot = params.asNobody && geteuid() == 0;
            const int status = inChild([&file, dropRoot] {
                if (dropRoot && (setgid(65534) != 0 || setuid(65534) != 0)) return kCannotDropRoot;
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{0, 0};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return kCannotDropRoot;
                return file.write() ? kWriterSucceeded : kWriterFailed;
            });
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == kCannotDropRoot)
                GTEST_SKIP() << "cannot switch to an unprivileged user or limit the file size";
            EXPECT_EQ(WEXITSTATUS(status), kWriterFailed)
                << "the failed write was reported as done";
            expectOldFileAlone(file);
            break;
        }
        case Interruption::Killed: {
            const WriterCase file(params.writer, root_, std::size_t{8} << 20);
            // How long an uninterrupted write takes, so the kills fall across the whole write
            // and a little after it.
            putFile(file.target(), file.oldBytes());
            const auto start = std::chrono::steady_clock::now();
            const int full = inChild([&file] { return file.write() ? 0 : 1; });
            const auto duration = std::chrono::steady_clock::now() - start;
            ASSERT_TRUE(WIFEXITED(full) && WEXITSTATUS(full) == 0);
            ASSERT_TRUE(fileBytes(file.target()) == file.newBytes());

            constexpr int kTries = 8;
            for (int k = 0; k < kTries; ++k) {
                putFile(file.target(), file.oldBytes());
                inChild([&file] { return file.write() ? 0 : 1; },
                        [&](pid_t child) {
                            std::this_thread::sleep_for(duration * 3 * k / (2 * kTries));
                            kill(child, SIGKILL);
                        });
                const std::string now = fileBytes(file.target());
                EXPECT_TRUE(now == file.oldBytes() || now == file.newBytes())
                    << "kill " << k << ": the file holds " << now.size() << " bytes, a mix";
            }
            // The table writer names its scratch file only once it is complete, so a kill in
            // the instant between naming and renaming can leave a hidden, complete copy, never a
            // partial one. Neither kind of leftover stops the next write.
            for (const std::string& name : namesIn(root_)) {
                if (name == file.target().filename()) continue;
                EXPECT_EQ(name.front(), '.') << name;
                if (params.writer == Writer::Table) {
                    EXPECT_TRUE(fileBytes(root_ / name) == file.newBytes())
                        << "a partial scratch file was left: " << name;
                }
            }
            putFile(file.target(), file.oldBytes());
            EXPECT_TRUE(file.write());
            EXPECT_TRUE(fileBytes(file.target()) == file.newBytes());
            break;
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<Params>& info) {
    return std::string(nameOf(info.param.writer)) + nameOf(info.param.interruption) +
           (info.param.asNobody ? "AsNobody" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Writers, InterruptedWriteTest,
    ::testing::Values(Params{Writer::Table, Interruption::DiskFull},
                      Params{Writer::Table, Interruption::DiskFullShortLine},
                      Params{Writer::Table, Interruption::DiskFull, true},
                      Params{Writer::Table, Interruption::DiskFullShortLine, true},
                      Params{Writer::Table, Interruption::ReadOnlyDirectory},
                      Params{Writer::Table, Interruption::Killed},
                      Params{Writer::Settings, Interruption::DiskFull},
                      Params{Writer::Settings, Interruption::DiskFullShortLine},
                      Params{Writer::Settings, Interruption::DiskFullShortLine, true},
                      Params{Writer::Settings, Interruption::ReadOnlyDirectory},
                      Params{Writer::Settings, Interruption::Killed}),
    caseName);

// A full disk met by the settings file's one short line, as root and as an ordinary user.
INSTANTIATE_TEST_SUITE_P(
    ShortLine, InterruptedWriteTest,
    ::testing::Values(Params{Writer::Settings, Interruption::NoRoomForALine, false},
                      Params{Writer::Settings, Interruption::NoRoomForALine, true}),
    caseName);

}  // namespace
}  // namespace oskaplot
