// Where the outputs of one run (table files, a summary, a report, figures, the settings file)
// may go: never over something that is not a regular file, never over a data file of the run
// (however it is reached), and never two outputs into one file, however their paths are spelled.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/output/atomic_file.h"

namespace oskaplot {

// A file as the file system knows it, whatever path leads to it.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file `path` names, following links; empty when it cannot be examined.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

// Who writes an output: a data file of the run (by its place in the run's list) or another part
// of the run.
struct OutputOwner {
    std::string name;
    std::optional<std::size_t> dataFile;
};

struct OutputVerdict {
    enum class Kind {
        Allowed,
        NotRegularFile,  // a directory, a device, a FIFO, a socket
        DataFile,        // the file is a data file of the run, or is named as data files are
        Taken,           // another output of the run goes to the same file
    };
    Kind kind = Kind::Allowed;
    std::string reason;  // for a refusal, e.g. "it would replace the data file P1.dat"
    std::string other;   // the data file or the owner of the output it would replace
    // What the output path was found to be, for the writer, so that it need not look again.
    ReplaceTarget target;

    bool allowed() const { return kind == Kind::Allowed; }
};

class OutputPlaces {
public:
    // The data files of the run. Each is examined once, and only when an output that exists
    // could be it, or when two of them claim one output: a run into new files needs no look-up.
    explicit OutputPlaces(const std::vector<std::string>& dataFiles);

    OutputOwner dataFileOwner(std::size_t index) const;

    // Whether `owner` may write `output`. When it may, the place is the owner's for the rest of
    // the run: a later claim of the same file by another owner is refused. An owner that is the
    // same data file under another spelling counts as the same owner.
    OutputVerdict claim(const std::filesystem::path& output, const OutputOwner& owner);
    // The same for an output examined before (examineReplaceTarget), so that many outputs can be
    // examined at once and then claimed in order.
    OutputVerdict claim(const OutputOwner& owner, ReplaceTarget examined);

private:
    std::optional<FileIdentity> directoryIdentity(const std::filesystem::path& directory);
    const std::optional<FileIdentity>& dataIdentity(std::size_t index);
    const std::map<FileIdentity, std::size_t>& dataFileByIdentity();
    bool sameOwner(const OutputOwner& a, const OutputOwner& b);

    std::vector<std::string> dataFiles_;
    std::vector<std::optional<std::optional<FileIdentity>>> dataIdentities_;  // outer: examined
    std::optional<std::map<FileIdentity, std::size_t>> dataFileByIdentity_;
    std::map<std::string, std::optional<FileIdentity>> directories_;
    std::map<std::string, OutputOwner> claims_;  // by the file's and by its directory entry's key
};

// True for a name with the data files' extension ".dat" in any letter case.
bool hasDataFileExtension(const std::filesystem::path& path);

}  // namespace oskaplot
