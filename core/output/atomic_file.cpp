#include "core/output/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <system_error>
#include <utility>

namespace oskaplot {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kScratchSuffix = ".oskaplot-scratch";
constexpr std::size_t kStemLength = 64;  // room for the rest within any file system's name limit

FileWriteResult failure(const fs::path& target, const std::string& reason) {
    return {false, "Cannot write " + target.string() + ": " + reason};
}

std::string errnoText(int error, const char* fallback) {
    return error != 0 ? std::strerror(error) : fallback;
}

// Eight hex digits of the host name: a pid means something only on the host that gave it.
const std::string& hostTag() {
    static const std::string tag = [] {
        char name[HOST_NAME_MAX + 1] = {};
        if (::gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const char* c = name; *c != '\0'; ++c)
            hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
        char text[9];
        std::snprintf(text, sizeof text, "%08x", hash);
        return std::string(text);
    }();
    return tag;
}

std::string uniqueText() {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(random() ^ counter++));
    return text;
}

std::string writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return errnoText(errno, "the file cannot be written");
        done += static_cast<std::size_t>(n);  // a short write is followed by one that tells why
    }
    return {};
}

// A network file system may report a failed write only at the close.
std::string closeChecked(int fd) {
    if (::close(fd) != 0 && errno != EINTR) return errnoText(errno, "the file cannot be closed");
    return {};
}

// The replacement keeps the read, write and execute permissions of the file it replaces, never
// its set-user-id, set-group-id or sticky bit: those would make new bytes a program run with
// another's rights.
void copyPermissions(const ReplaceTarget& target, int fd) {
    if (target.exists) ::fchmod(fd, target.status.st_mode & 0777);
}

// Whether the scratch file can be unnamed: the file system must allow O_TMPFILE, and /proc must
// be there to name the file once it is complete.
bool unnamedFilesUnsupported(int openError) {
    return openError == EOPNOTSUPP || openError == EISDIR || openError == EINVAL;
}

bool processFilesVisible() {
    static const bool visible = [] {
        std::error_code ec;
        return fs::exists("/proc/self/fd", ec);
    }();
    return visible;
}

// The parts of a scratch file name: ".<stem>.<host>-<pid>-<unique>.oskaplot-scratch".
struct ScratchName {
    std::string host;
    long pid = 0;
};

bool isHex(std::string_view text, std::size_t minLength, std::size_t maxLength) {
    if (text.size() < minLength || text.size() > maxLength) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<ScratchName> parseScratchName(std::string_view name) {
    if (name.size() <= kScratchSuffix.size() || name.front() != '.' ||
        name.substr(name.size() - kScratchSuffix.size()) != kScratchSuffix)
        return std::nullopt;
    name.remove_suffix(kScratchSuffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view tail = name.substr(dot + 1);
    const std::size_t first = tail.find('-'), second = tail.find('-', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos ||
        tail.find('-', second + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view host = tail.substr(0, first);
    const std::string_view pid = tail.substr(first + 1, second - first - 1);
    if (!isHex(host, 8, 8) || !isHex(tail.substr(second + 1), 16, 16) || pid.empty() ||
        pid.size() > 9 || pid.front() == '0' || pid.find_first_not_of("0123456789") != pid.npos)
        return std::nullopt;
    return ScratchName{std::string(host), std::stol(std::string(pid))};
}

// The process never forks a writer, so its id is looked up once rather than for every file.
long ownProcessId() {
    static const long pid = ::getpid();
    return pid;
}

bool isDeadProcess(long pid) {
    return pid > 0 && pid != ownProcessId() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
}

// Why the link `link` is not followed: in a directory that is sticky and writable by all (as
// /tmp), a link is followed only when it belongs to the follower or to the directory's owner,
// the rule the kernel applies with protected_symlinks; otherwise any user could lead the output
// of another (root's above all) to a file of their choosing.
std::optional<std::string> linkNotToFollow(const fs::path& link, const struct stat& linkStatus) {
    const fs::path directory = link.parent_path();
    struct stat shared {};
    if (::stat(directory.c_str(), &shared) != 0)
        return errnoText(errno, "the directory cannot be examined");
    const bool sharedByAll = (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0;
    if (!sharedByAll || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == shared.st_uid)
        return std::nullopt;
    return "it leads through the link " + link.string() + " of another user in the directory " +
           directory.string() +
           ", which is sticky and writable by all: such a link is not followed";
}

struct FollowedPath {
    fs::path path;
    std::optional<std::string> problem;
};

// Where `path` leads, found as a path walk finds it: one name at a time, each link checked by
// the rule above before it is followed. A name that does not exist ends the walk; the rest of
// the path is where a new file would be made.
FollowedPath followLinks(const fs::path& path) {
    constexpr int kMostLinks = 40;  // as the kernel allows
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return {path, ec.message()};
    const fs::path names = absolute.relative_path();
    std::deque<fs::path> pending(names.begin(), names.end());
    fs::path resolved = absolute.root_path();
    for (int links = 0; !pending.empty();) {
        const fs::path name = pending.front();
        pending.pop_front();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            resolved = resolved.parent_path();
            continue;
        }
        const fs::path next = resolved / name;
        struct stat status {};
        if (::lstat(next.c_str(), &status) != 0) {
            if (errno != ENOENT) return {path, errnoText(errno, "the file cannot be examined")};
            resolved = next;
            for (const fs::path& rest : pending) resolved /= rest;
            return {resolved.lexically_normal(), std::nullopt};
        }
        if (!S_ISLNK(status.st_mode)) {
            resolved = next;
            continue;
        }
        if (std::optional<std::string> refusal = linkNotToFollow(next, status))
            return {path, std::move(refusal)};
        if (++links > kMostLinks) return {path, std::strerror(ELOOP)};
        const fs::path target = fs::read_symlink(next, ec);
        if (ec) return {path, ec.message()};
        const fs::path targetNames = target.relative_path();
        pending.insert(pending.begin(), targetNames.begin(), targetNames.end());
        if (target.is_absolute()) resolved = target.root_path();
    }
    return {resolved, std::nullopt};
}

// Every directory an output goes into is cleared of dead writers' scratch files before the
// process first writes there, so that no kind of output is forgotten; once is enough, since a
// scratch file of a writer that still runs is never removed.
void removeAbandonedScratchFilesOnce(const fs::path& directory) {
    static std::mutex mutex;
    static std::set<fs::path> cleared;
    std::error_code ec;
    const fs::path key = fs::absolute(directory, ec).lexically_normal();
    {
        const std::lock_guard lock(mutex);
        if (!cleared.insert(ec ? directory : key).second) return;
    }
    removeAbandonedScratchFiles(directory);
}

}  // namespace

std::string scratchFileName(const fs::path& target, long pid) {
    const std::string stem = target.filename().string().substr(0, kStemLength);
    return "." + stem + "." + hostTag() + "-" + std::to_string(pid) + "-" + uniqueText() +
           std::string(kScratchSuffix);
}

ReplaceTarget examineReplaceTarget(const fs::path& target) {
    ReplaceTarget state;
    state.path = target;
    if (::lstat(target.c_str(), &state.status) != 0) {
        if (errno != ENOENT) state.problem = errnoText(errno, "the file cannot be examined");
        return state;
    }
    if (S_ISLNK(state.status.st_mode)) {
        FollowedPath followed = followLinks(target);
        if (followed.problem)
            state.problem = std::move(followed.problem);  // still examined below, for what it names
        else
            state.path = std::move(followed.path);
        if (::stat(state.path.c_str(), &state.status) != 0) {
            // A dangling link: its file is created. A link refused above keeps its reason (the
            // kernel may refuse the same link, with protected_symlinks set).
            if (errno != ENOENT && !state.problem)
                state.problem = errnoText(errno, "the file cannot be examined");
            return state;
        }
    }
    state.exists = true;
    if (state.problem) return state;
    if (S_ISDIR(state.status.st_mode))
        state.problem = "it is a directory";
    else if (!S_ISREG(state.status.st_mode))
        state.problem = "it is not a regular file";
    return state;
}

StagedFile::StagedFile(const fs::path& requested, const ReplaceTarget& examined,
                       std::string_view bytes)
    : requested_(requested), target_(examined.path) {
    if (examined.problem) {
        result_ = failure(requested, *examined.problem);
        return;
    }
    const fs::path directory =
        target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
    removeAbandonedScratchFilesOnce(directory);
    scratch_ = directory / scratchFileName(target_, ownProcessId());
    // Unnamed until it is complete and placed: a writer killed before leaves nothing behind.
    int openError = EOPNOTSUPP;
    if (processFilesVisible()) {
        fd_ = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        openError = errno;
    }
    if (fd_ < 0 && unnamedFilesUnsupported(openError)) {
        fd_ = ::open(scratch_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        openError = errno;
        named_ = fd_ >= 0;
    }
    std::string error =
        fd_ < 0 ? errnoText(openError, "the file cannot be created") : writeAll(fd_, bytes);
    if (error.empty()) {
        copyPermissions(examined, fd_);
        result_ = {true, {}};
        return;
    }
    drop();
    result_ = failure(requested, error);
}

StagedFile::~StagedFile() {
    drop();
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : requested_(std::move(other.requested_)),
      target_(std::move(other.target_)),
      scratch_(std::move(other.scratch_)),
      fd_(std::exchange(other.fd_, -1)),
      named_(std::exchange(other.named_, false)),
      result_(std::move(other.result_)) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        drop();
        requested_ = std::move(other.requested_);
        target_ = std::move(other.target_);
        scratch_ = std::move(other.scratch_);
        fd_ = std::exchange(other.fd_, -1);
        named_ = std::exchange(other.named_, false);
        result_ = std::move(other.result_);
    }
    return *this;
}

void StagedFile::drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (named_) ::unlink(scratch_.c_str());
    named_ = false;
}

// The file gets its scratch name, is closed (a network file system may report a failed write
// only then) and renamed over the target; the stop is checked last, right before the rename.
// Only a kill in the instant between naming and renaming leaves the scratch file, which a later
// run removes.
FileWriteResult StagedFile::place(const StopCheck& stopped) {
    if (!result_.ok || fd_ < 0) return result_;
    std::string error;
    if (!named_) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, scratch_.c_str(), AT_SYMLINK_FOLLOW) == 0)
            named_ = true;
        else
            error = errnoText(errno, "the file cannot be named");
    }
    if (error.empty()) error = closeChecked(std::exchange(fd_, -1));
    if (error.empty() && stopRequested(stopped)) error = kStoppedReason;
    if (error.empty() && ::rename(scratch_.c_str(), target_.c_str()) != 0)
        error = errnoText(errno, "the file cannot be replaced");
    if (error.empty()) {
        named_ = false;  // it is the target now
        return result_;
    }
    drop();
    result_ = failure(requested_, error);
    return result_;
}

FileWriteResult writeFileAtomically(const fs::path& requested, std::string_view bytes) {
    return writeFileAtomically(requested, examineReplaceTarget(requested), bytes);
}

FileWriteResult writeFileAtomically(const fs::path& requested, const ReplaceTarget& state,
                                    std::string_view bytes, const StopCheck& stopped) {
    return StagedFile(requested, state, bytes).place(stopped);
}

void failWritesPastTheFileSizeLimit() {
    // A handler rather than SIG_IGN: an ignored signal would stay ignored in a program started
    // from here (a PDF viewer), a handler does not.
    struct sigaction action {};
    action.sa_handler = [](int) {};
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

std::size_t removeAbandonedScratchFiles(const fs::path& directory) {
    std::size_t removed = 0;
    std::error_code ec;
    const fs::path listed = directory.empty() ? fs::path(".") : directory;
    for (fs::directory_iterator it(listed, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<ScratchName> scratch = parseScratchName(name);
        if (!scratch || scratch->host != hostTag() || !isDeadProcess(scratch->pid)) continue;
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace oskaplot
