// Replacing a file without ever leaving it half written: the new content goes to a scratch
// file in the same directory, which is then renamed over the target. One writer for every
// output: table files, the summary, figures, the report and the settings file.
//
// What it needs from the platform (POSIX, Linux): rename(2) replacing a directory entry in one
// step within a file system; O_TMPFILE with linkat(2) for a scratch file that has no name until
// it is complete (where the file system lacks it, a hidden O_EXCL file instead); kill(2) with
// signal 0 to tell whether the writer of a left scratch file still runs. It does not fsync: a
// power cut can lose the newest content, never tear it.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/jobs/stop_check.h"

namespace oskaplot {

struct FileWriteResult {
    bool ok = false;
    std::string message;  // on failure: the path and the reason
};

// What a path to be replaced leads to: a symbolic link is followed, so that the file it names is
// replaced rather than the link; but not a link of another user in a directory that is sticky
// and writable by all, unless that user owns the directory (the kernel's protected_symlinks
// rule): that is a problem.
struct ReplaceTarget {
    std::filesystem::path path;  // after following a link
    bool exists = false;
    struct stat status {};
    std::optional<std::string> problem;  // why it cannot be replaced, e.g. "it is a directory"
};

// Examines `target` once: an lstat, and for a link its resolution and a stat.
ReplaceTarget examineReplaceTarget(const std::filesystem::path& target);

// Writes `bytes` to `target`. Every write and the close are checked; on failure the previous
// file (if any) is untouched and no scratch file is left behind. Before the process first writes
// into a directory, the scratch files dead writers left there are removed. A link is followed; what
// it names, or the target itself, is replaced only when it is a regular file or does not exist.
FileWriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The reason a write gives when `stopped` came true before its file was put in place.
inline constexpr const char* kStoppedReason = "the run was stopped";

// The same for a target examined before (by examineReplaceTarget), so that a run that has already
// decided its places does not look the name up again. The replacement is a rename, which swaps
// only the directory entry: whatever came to that name meanwhile is never written into. Once
// `stopped` (when given) is true, no file is renamed into place: the write fails and leaves
// nothing behind.
FileWriteResult writeFileAtomically(const std::filesystem::path& requested,
                                    const ReplaceTarget& examined, std::string_view bytes,
                                    const StopCheck& stopped = {});

// A replacement written in full but not yet in place, so that a run writing several files can
// draw and write all of them before it puts any in place: its bytes are in a scratch file of the
// target's directory (unnamed where the file system allows). Dropped without being placed, it
// leaves nothing behind.
class StagedFile {
public:
    // Writes `bytes` for `requested`, a target examined before.
    StagedFile(const std::filesystem::path& requested, const ReplaceTarget& examined,
               std::string_view bytes);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Whether the bytes were written; on failure the message names the path and the reason.
    const FileWriteResult& staged() const { return result_; }
    // Renames the file over the target, unless `stopped` is true by then (checked right before
    // the rename). The result of a file that was not staged is its staging's.
    FileWriteResult place(const StopCheck& stopped = {});

private:
    void drop();

    std::filesystem::path requested_, target_, scratch_;
    int fd_ = -1;
    bool named_ = false;  // the scratch file has its name
    FileWriteResult result_;
};

// The name the writer with process id `pid` gives its scratch file for `target`: hidden, with
// the pid and a tag of the host, so that a later run can tell the file of a dead writer.
std::string scratchFileName(const std::filesystem::path& target, long pid);

// Removes from `directory` the scratch files of writers on this host that no longer run (a
// writer killed in the instant between naming and renaming its file). Nothing else is touched.
// Returns how many were removed.
std::size_t removeAbandonedScratchFiles(const std::filesystem::path& directory);

// A write past the file-size limit (ulimit -f) then fails with "File too large", reported with
// the path as on a full disk, instead of killing the process with SIGXFSZ. For the start of a
// program; the programs it starts get the default back.
void failWritesPastTheFileSizeLimit();

}  // namespace oskaplot
