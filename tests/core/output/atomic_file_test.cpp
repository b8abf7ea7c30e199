/*
 * Checks that writeFileAtomically either replaces a file completely or reports a reason and leaves
 * the old content alone. The fixture gives each test a directory of its own, and the tests fill it
 * with plain files, links, FIFOs or devices, write to a target and then look at the result, the
 * content and the names left behind. Further tests cover the naming and clearing of scratch files,
 * and writeTableFile, which builds on the same writing and refuses to replace data files.
 */
#include "core/output/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/table/table_file.h"
#include "tests/core/output/file_contents.h"
#include "tests/core/table/table_fixtures.h"

namespace oskaplot {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::contentOf;
using test::writePlain;

// Hidden files are listed too, so a leftover scratch file shows up. The iterator gives names in no
// fixed order, hence the sorting.
std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes an empty directory before each test and removes it afterwards. The derived fixtures add
// only their parameter.
class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep test programs that run at the same time out of each
        // other's directory.
        dir_ = fs::temp_directory_path() /
               ("oskaplot-atomic-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        // The name of a parameterized test contains a slash, so dir_ can lie two levels deep and
        // needs create_directories.
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have taken the write permission from dir_, and without it the files inside
        // could not be removed. The error code versions keep a failed clean-up from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(AtomicFile, ReplacesThePreviousFileAndLeavesNoTemporary) {
    const fs::path target = dir_ / "P1.tab";
    // The old content is the longer one, so overwriting it in place without truncation would leave
    // a visible tail.
    writePlain(target, "old content that is longer than the new one");
    const FileWriteResult result = writeFileAtomically(target, "new\r\n");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(contentOf(target), "new\r\n");
    EXPECT_THAT(namesIn(dir_), ::testing::ElementsAre("P1.tab"));
}

TEST_F(AtomicFile, ReplacesTheFileALinkPointsToAndKeepsTheLink) {
    writePlain(dir_ / "real.tab", "old");
    // The relative link text counts from the directory of the link, not from the working directory
    // of the test.
    fs::create_symlink("real.tab", dir_ / "P1.tab");
    ASSERT_TRUE(writeFileAtomically(dir_ / "P1.tab", "new").ok);
    // Renaming the new file onto the link's own name would put a regular file in its place and
    // leave real.tab old.
    EXPECT_TRUE(fs::is_symlink(dir_ / "P1.tab"));
    EXPECT_EQ(contentOf(dir_ / "real.tab"), "new");
}

TEST_F(AtomicFile, WritesTheLongestFileName) {
    // 251 letters and ".tab" make 255 bytes, the usual limit for a file name on Linux. A scratch
    // name made by adding to the whole target name would be too long.
    const fs::path target = dir_ / (std::string(251, 'p') + ".tab");
    const FileWriteResult result = writeFileAtomically(target, "new");
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(contentOf(target), "new");
}

// The replacement keeps the permission bits of the file it replaces, never a set-user-id,
// set-group-id or sticky bit.
struct ModeCase {
    const char* name;
    mode_t before, after;
};

// GoogleTest finds this function by the argument's type and prints the case name in failure
// messages instead of the raw bytes.
void PrintTo(const ModeCase& mode, std::ostream* out) {
    *out << mode.name;
}

class AtomicFileMode : public AtomicFile, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AtomicFileMode, KeepsOnlyThePermissionBits) {
    const fs::path target = dir_ / "P1.tab";
    writePlain(target, "old");
    // chmod is not subject to the umask, so the file has exactly the bits of the case before the
    // write.
    ASSERT_EQ(::chmod(target.c_str(), GetParam().before), 0);
    ASSERT_TRUE(writeFileAtomically(target, "new").ok);
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // The mask 07777 drops the file type but keeps the three special bits, so one that survived
    // would show: 04755 must become 0755.
    EXPECT_EQ(status.st_mode & 07777, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Modes, AtomicFileMode,
                         ::testing::Values(ModeCase{"Plain", 0640, 0640},
                                           ModeCase{"SetUserId", 04755, 0755},
                                           ModeCase{"SetGroupId", 02775, 0775},
                                           ModeCase{"Sticky", 01644, 0644},
                                           ModeCase{"AllBits", 07777, 0777}),
                         [](const auto& info) { return std::string(info.param.name); });

// A link in a directory that is sticky and writable by all (as /tmp) is followed only when it
// belongs to the writer or to the directory's owner; otherwise the write is refused, naming the
// link, and the file it leads to stays as it was. Needs root to give files to user nobody.
constexpr uid_t kNobody = 65534;

// One link arrangement: who owns the directory and the link in it, which mode the directory has,
// and whether the write goes through.
struct SharedLinkCase {
    const char* name;
    mode_t directoryMode;
    uid_t directoryOwner, linkOwner;
    bool throughADirectoryLink;  // the output's own link is the writer's; one on its way is not
    bool followed;
};

void PrintTo(const SharedLinkCase& link, std::ostream* out) {
    *out << link.name;
}

class AtomicFileSharedLink : public AtomicFile,
                             public ::testing::WithParamInterface<SharedLinkCase> {};

TEST_P(AtomicFileSharedLink, IsFollowedOnlyByTheKernelsRule) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make links of another user";
    const SharedLinkCase& link = GetParam();
    const fs::path shared = dir_ / "shared", elsewhere = dir_ / "elsewhere";
    fs::create_directories(shared);
    fs::create_directories(elsewhere);
    ASSERT_EQ(::chown(shared.c_str(), link.directoryOwner, link.directoryOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), link.directoryMode), 0);
    const fs::path victim = elsewhere / "victim.tab";
    writePlain(victim, "precious");
    // planted is the link whose owner the case sets. In the direct case it is the output path
    // itself.
    fs::path target = shared / "out.tab", planted = target;
    if (link.throughADirectoryLink) {
        planted = shared / "to-elsewhere";
        fs::create_directory_symlink(elsewhere, planted);
        target = dir_ / "out.tab";
        // The path now leads from dir_/out.tab through shared/to-elsewhere to the victim. The link
        // in question is met in the middle of the way, so looking at the output's own link alone
        // would not find it.
        fs::create_symlink(planted / "victim.tab", target);
    } else {
        fs::create_symlink(victim, target);
    }
    // lchown changes the link itself, where chown would follow it and give away the file it leads
    // to.
    ASSERT_EQ(::lchown(planted.c_str(), link.linkOwner, link.linkOwner), 0);

    const FileWriteResult result = writeFileAtomically(target, "new");
    EXPECT_EQ(result.ok, link.followed) << result.message;
    // Followed or refused, the output's own link must stay a link.
    EXPECT_TRUE(fs::is_symlink(target));
    if (link.followed) {
        EXPECT_EQ(contentOf(victim), "new");
        return;
    }
    EXPECT_EQ(contentOf(victim), "precious");
    // The message must name both the requested output and the link that stopped the write. In the
    // direct case these are the same path.
    EXPECT_THAT(result.message, HasSubstr(target.string()));
    EXPECT_THAT(result.message, HasSubstr(planted.string()));
    EXPECT_THAT(result.message, HasSubstr("not followed"));
}

// Refusal takes all conditions together: a sticky directory writable by all, and a link of neither
// the writer nor the directory's owner. Mode 0777 lacks the sticky bit and 01755 the write
// permission for all, so both are followed although the link belongs to another user.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileSharedLink,
    ::testing::Values(
        SharedLinkCase{"AnotherUsersLinkInASharedDirectory", 01777, 0, kNobody, false, false},
        SharedLinkCase{"AnotherUsersLinkToADirectoryOnTheWay", 01777, 0, kNobody, true, false},
        SharedLinkCase{"TheWritersOwnLink", 01777, 0, 0, false, true},
        SharedLinkCase{"TheDirectoryOwnersLink", 01777, kNobody, kNobody, false, true},
        SharedLinkCase{"AnotherUsersLinkInADirectoryNotSticky", 0777, 0, kNobody, false, true},
        SharedLinkCase{"AnotherUsersLinkInAStickyDirectoryOfOneWriter", 01755, 0, kNobody, false,
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case makes the write fail in its own way; the previous content must survive.
struct FailureCase {
    const char* name;
    // Receives the empty test directory, builds the obstacle in it and returns the path to write
    // to.
    std::function<fs::path(const fs::path& dir)> arrange;  // returns the target
    bool needsPermissionChecks;
};

class AtomicFileFailure : public AtomicFile, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicFileFailure, ReportsThePathAndLosesNothing) {
    if (GetParam().needsPermissionChecks && geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root; the other cases cover the failure";
    const fs::path target = GetParam().arrange(dir_);
    // Taken after arrange and before the write, so any scratch file left by the failed write makes
    // the lists differ.
    const auto before = namesIn(dir_);
    const FileWriteResult result = writeFileAtomically(target, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message, HasSubstr(target.string()));
    // The path alone would satisfy the check above, so the message must be more than 15 characters
    // longer to hold a reason as well.
    EXPECT_GT(result.message.size(), target.string().size() + 15) << "no reason given";
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(namesIn(dir_), before);
    // Only a case with a regular file at the target has old content to compare. For a missing path
    // or a directory this is false and the list of names has to suffice.
    if (fs::is_regular_file(target)) {
        EXPECT_EQ(contentOf(target), "previous");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFailure,
    ::testing::Values(FailureCase{"MissingDirectory",
                                  [](const fs::path& dir) { return dir / "missing" / "P1.tab"; },
                                  false},
                      FailureCase{"DirectoryInPlaceOfTheFile",
                                  [](const fs::path& dir) {
                                      fs::create_directory(dir / "P1.tab");
                                      // With a file inside, the directory could not be cleared
                                      // away by a plain rmdir either.
                                      writePlain(dir / "P1.tab" / "inside", "previous");
                                      return dir / "P1.tab";
                                  },
                                  false},
                      FailureCase{"ReadOnlyDirectory",
                                  [](const fs::path& dir) {
                                      // The file has to be written first, as the next step takes
                                      // the write permission from the directory. Read and search
                                      // permission remain, so its names can still be listed.
                                      writePlain(dir / "P1.tab", "previous");
                                      fs::permissions(
                                          dir, fs::perms::owner_read | fs::perms::owner_exec);
                                      return dir / "P1.tab";
                                  },
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing that is not a regular file is ever replaced, whether named directly or through a link.
struct NonRegularCase {
    const char* name;
    bool throughLink;
    bool device;  // a character device (made where allowed), else a FIFO
};

class AtomicFileNonRegular : public AtomicFile,
                             public ::testing::WithParamInterface<NonRegularCase> {};

TEST_P(AtomicFileNonRegular, IsRefusedAndStaysWhatItIs) {
    const fs::path special = dir_ / "special";
    if (GetParam().device) {
        // Making a device node needs a privilege, so the device cases are skipped where mknod is
        // refused.
        if (::mknod(special.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            GTEST_SKIP() << "no device can be made here";
    } else {
        ASSERT_EQ(::mkfifo(special.c_str(), 0600), 0);
    }
    fs::path target = special;
    if (GetParam().throughLink) {
        target = dir_ / "P1.tab";
        fs::create_symlink("special", target);
    }
    const FileWriteResult result = writeFileAtomically(target, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message, HasSubstr("not a regular file"));
    // The type is looked up instead of the content, because opening a FIFO to read would wait for
    // a writer.
    const fs::file_status status = fs::status(special);
    EXPECT_TRUE(GetParam().device ? fs::is_character_file(status) : fs::is_fifo(status));
    // The names are the special file and, in the link cases, the link to it.
    EXPECT_EQ(namesIn(dir_).size(), GetParam().throughLink ? 2u : 1u) << "a scratch file was left";
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileNonRegular,
                         ::testing::Values(NonRegularCase{"Fifo", false, false},
                                           NonRegularCase{"LinkToFifo", true, false},
                                           NonRegularCase{"Device", false, true},
                                           NonRegularCase{"LinkToDevice", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pid of a process that has ended.
long deadPid() {
    const pid_t child = fork();
    // _exit leaves out the exit handlers and the flushing of buffers that the child copied from
    // the test program.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child remains as a zombie and its pid still counts as in
    // use.
    waitpid(child, nullptr, 0);
    return child;
}

// Only a regular file with the full scratch name form and the pid of an ended process may go. One
// such file stands among near misses, and the returned count and the remaining names are both
// compared.
TEST_F(AtomicFile, LaterRunRemovesOnlyTheScratchFilesOfDeadWriters) {
    const std::string dead = scratchFileName(dir_ / "P1.tab", deadPid());
    // The test program is itself the living writer, so its scratch file must stay.
    const std::string alive = scratchFileName(dir_ / "P2.tab", getpid());
    std::string otherHost = scratchFileName(dir_ / "P3.tab", deadPid());
    // ".P3.tab." is eight characters long, so this replaces the eight that follow it. The pid in
    // the name is still a dead one, which shows that a dead pid alone is not enough for removal.
    otherHost.replace(otherHost.find(".P3.tab.") + 8, 8, "zzzzzzzz");
    // Hidden files of the user that only resemble scratch files.
    const std::vector<std::string> kept = {alive,
                                           otherHost,
                                           ".P4.tab.12345-6789.tmp",
                                           dead + ".bak",
                                           dead.substr(0, dead.size() - 8),
                                           "P1.tab"};
    for (const std::string& name : kept) writePlain(dir_ / name, "keep");
    writePlain(dir_ / dead, "complete copy");
    const std::string deadDirectory = scratchFileName(dir_ / "P5.tab", deadPid());
    fs::create_directory(dir_ / deadDirectory);  // only files are removed

    // The count covers the one file removed and not the directory, although its name has the right
    // form and a dead pid.
    EXPECT_EQ(removeAbandonedScratchFiles(dir_), 1u);
    std::vector<std::string> expected = kept;
    expected.push_back(deadDirectory);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir_), expected);
}

TEST_F(AtomicFile, ScratchFileNameIsHiddenAndCarriesThePid) {
    // The target's name already has 255 bytes, so the scratch name must shorten it to have room
    // for the leading dot, the pid and the rest.
    const std::string name = scratchFileName(dir_ / (std::string(251, 'p') + ".tab"), 4242);
    EXPECT_EQ(name.front(), '.');
    EXPECT_THAT(name, HasSubstr("-4242-"));
    EXPECT_LE(name.size(), 255u);
}

TEST_F(AtomicFile, TableFileGoesToItsPathWithTheStoredReferences) {
    Evaluation data = testing::tableSet(3);
    data.file.tableFilePath = (dir_ / "P1.tab").string();
    // Left in the directory of the table file to show that writeTableFile also clears away the
    // scratch files of ended writers there.
    const std::string abandoned = scratchFileName(dir_ / "P1.tab", deadPid());
    writePlain(dir_ / abandoned, "complete copy of a dead writer");
    data.analysis.headX.value[2] = 1.0f;
    data.analysis.headX.value[3] = 3.0f;
    data.analysis.headX.segmentStart[3] = 2;
    const FileWriteResult result = writeTableFile(data, ',');
    ASSERT_TRUE(result.ok) << result.message;
    // The file must hold the text that tableFileText gives for the same data and separator, byte
    // for byte.
    EXPECT_EQ(contentOf(dir_ / "P1.tab"), tableFileText(data, ','));
    EXPECT_FALSE(fs::exists(dir_ / abandoned));
    // The comparison above would still hold if both sides lost the references, so the start of one
    // row is spelled out.
    EXPECT_THAT(contentOf(dir_ / "P1.tab"), HasSubstr("\r\n 24 ; 2 ; 1 ;"));
}

// The window's table file never replaces a data file, whatever its name leads to.
TEST_F(AtomicFile, TableFileNeverReplacesADataFile) {
    writePlain(dir_ / "P1.dat", "loaded data");
    writePlain(dir_ / "other.dat", "other data");
    fs::create_symlink("P1.dat", dir_ / "P1.tab");
    // P2.tab leads to a data file that is not the loaded one, so comparing the target with
    // dataFilePath alone would not refuse it.
    fs::create_symlink("other.dat", dir_ / "P2.tab");
    const struct {
        const char* tableFile;
        const char* reason;
    } cases[] = {{"P1.tab", "would replace the data file"},
                 {"P2.tab", "would replace the data file"}};
    for (const auto& c : cases) {
        Evaluation data = testing::tableSet(2);
        // P1.dat is the loaded file in both cases, and only the table file's name changes.
        data.file.dataFilePath = (dir_ / "P1.dat").string();
        data.file.tableFilePath = (dir_ / c.tableFile).string();
        const FileWriteResult result = writeTableFile(data, ',');
        EXPECT_FALSE(result.ok) << c.tableFile;
        EXPECT_THAT(result.message, HasSubstr(c.reason)) << c.tableFile;
    }
    // A refusal that came after the writing would show here, as both data files must still have
    // their first content.
    EXPECT_EQ(contentOf(dir_ / "P1.dat"), "loaded data");
    EXPECT_EQ(contentOf(dir_ / "other.dat"), "other data");
}

TEST_F(AtomicFile, TableFileWithoutPathIsRefused) {
    Evaluation data = testing::tableSet(1);
    EXPECT_FALSE(writeTableFile(data, '.').ok);
}

}  // namespace
}  // namespace oskaplot
