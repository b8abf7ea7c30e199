/*
 * Decides for each output whether it may be written, and remembers who holds which place. A claim
 * is tested against the data files' identities, then by name, then by file type, and last against
 * earlier claims; it is recorded once every test has passed, so a refusal records no claim. Files
 * are compared by device and inode. The identities of data files and directories are looked up
 * when first needed and then kept, so later answers rest on the file system as it was at that
 * moment.
 */
#include "core/output/output_place.h"

#include <sys/stat.h>

#include <cctype>
#include <system_error>

namespace oskaplot {

namespace fs = std::filesystem;

namespace {

FileIdentity identityFrom(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::string keyOf(const FileIdentity& identity) {
    return std::to_string(identity.device) + ":" + std::to_string(identity.inode);
}

OutputVerdict refused(OutputVerdict::Kind kind, std::string reason, std::string other = {}) {
    return {kind, std::move(reason), std::move(other), {}};
}

}  // namespace

std::optional<FileIdentity> identityOf(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return identityFrom(status);
}

bool hasDataFileExtension(const fs::path& path) {
    const std::string name = path.filename().string();
    // The last four bytes are compared rather than the path's extension, so a file named just
    // ".dat" counts too, although std::filesystem finds no extension in it.
    if (name.size() < 4) return false;
    std::string extension = name.substr(name.size() - 4);
    // tolower is undefined for a negative char, hence the step through unsigned char for bytes
    // above 127.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".dat";
}

OutputPlaces::OutputPlaces(const std::vector<std::string>& dataFiles)
    : dataFiles_(dataFiles), dataIdentities_(dataFiles.size()) {}

OutputOwner OutputPlaces::dataFileOwner(std::size_t index) const {
    return {dataFiles_.at(index), index};
}

const std::optional<FileIdentity>& OutputPlaces::dataIdentity(std::size_t index) {
    std::optional<std::optional<FileIdentity>>& identity = dataIdentities_.at(index);
    // An empty outer value means not examined yet, an empty inner one that the examination failed.
    // The failure is kept as well, so a missing data file is not looked up again.
    if (!identity) identity = identityOf(dataFiles_[index]);
    return *identity;
}

const std::map<FileIdentity, std::size_t>& OutputPlaces::dataFileByIdentity() {
    if (!dataFileByIdentity_) {
        dataFileByIdentity_.emplace();
        // Data files without an identity are left out. When two entries lead to one file, emplace
        // keeps the first, so a refusal names the one earlier in the list.
        for (std::size_t i = 0; i < dataFiles_.size(); ++i)
            if (const auto& identity = dataIdentity(i)) dataFileByIdentity_->emplace(*identity, i);
    }
    return *dataFileByIdentity_;
}

// The same data file under two spellings is one owner.
bool OutputPlaces::sameOwner(const OutputOwner& a, const OutputOwner& b) {
    if (a.dataFile && b.dataFile) {
        if (*a.dataFile == *b.dataFile) return true;
        const auto &first = dataIdentity(*a.dataFile), &second = dataIdentity(*b.dataFile);
        if (first && second) return *first == *second;
    }
    return a.name == b.name;
}

std::optional<FileIdentity> OutputPlaces::directoryIdentity(const fs::path& directory) {
    // A bare file name has an empty parent path, which stat would reject; it stands for the
    // current directory.
    const std::string key = directory.empty() ? std::string(".") : directory.string();
    const auto known = directories_.find(key);
    if (known != directories_.end()) return known->second;
    return directories_.emplace(key, identityOf(key)).first->second;
}

OutputVerdict OutputPlaces::claim(const fs::path& output, const OutputOwner& owner) {
    return claim(owner, examineReplaceTarget(output));
}

OutputVerdict OutputPlaces::claim(const OutputOwner& owner, ReplaceTarget target) {
    using Kind = OutputVerdict::Kind;
    if (target.exists) {
        const auto& dataFiles = dataFileByIdentity();
        const auto data = dataFiles.find(identityFrom(target.status));
        if (data != dataFiles.end()) {
            const std::string& dataFile = dataFiles_[data->second];
            return refused(Kind::DataFile, "it would replace the data file " + dataFile, dataFile);
        }
    }
    if (hasDataFileExtension(target.path)) {
        if (!target.exists)
            return refused(Kind::DataFile, "it would take the name of a data file (.dat)");
        return refused(Kind::DataFile, "it would replace the data file " + target.path.string(),
                       target.path.string());
    }
    if (target.exists) {
        if (S_ISDIR(target.status.st_mode))
            return refused(Kind::NotRegularFile, "it is a directory");
        if (!S_ISREG(target.status.st_mode))
            return refused(Kind::NotRegularFile, "it is not a regular file");
    }
    // The same file reached by two spellings has one identity; a file still to be made has the
    // identity of its directory and its name there.
    std::vector<std::string> keys;
    if (target.exists) keys.push_back("file " + keyOf(identityFrom(target.status)));
    const std::optional<FileIdentity> directory = directoryIdentity(target.path.parent_path());
    std::error_code ec;
    // An output that was missing when claimed and has since been written is still found by its
    // directory and name, while the file key catches hard links under other names. Where the
    // directory cannot be examined, the normalised absolute path has to do.
    keys.push_back(directory ? "entry " + keyOf(*directory) + "/" + target.path.filename().string()
                             : "path " + fs::absolute(target.path, ec).lexically_normal().string());
    for (const std::string& key : keys) {
        const auto claimed = claims_.find(key);
        if (claimed != claims_.end() && !sameOwner(claimed->second, owner))
            return refused(Kind::Taken, "it is the output of " + claimed->second.name,
                           claimed->second.name);
    }
    for (const std::string& key : keys) claims_.emplace(key, owner);
    OutputVerdict allowed;
    allowed.target = std::move(target);
    return allowed;
}

}  // namespace oskaplot
