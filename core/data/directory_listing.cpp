#include "core/data/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace oskaplot {

namespace fs = std::filesystem;

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matchesOne(std::string_view name, std::string_view pattern) {
    // Greedy with one backtrack point, the last '*': linear for the patterns the lists use.
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// The first 16 bytes of a name folded to lower case, as two numbers that compare as the bytes
// do; zeros past its end, so a name comes before the longer names it begins.
struct SortKey {
    std::uint64_t high = 0, low = 0;
    std::uint32_t index = 0;
};

SortKey sortKeyOf(const std::string& name, std::uint32_t index) {
    SortKey key;
    key.index = index;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint64_t byte =
            i < name.size() ? static_cast<unsigned char>(lower(name[i])) : std::uint64_t{0};
        std::uint64_t& half = i < 8 ? key.high : key.low;
        half = (half << 8) | byte;
    }
    return key;
}

// nameLess order. Comparing numbers instead of strings makes sorting a hundred thousand names a
// few times faster; only names whose first 16 bytes fold alike are compared as strings.
void sortByName(std::vector<std::string>& names) {
    std::vector<SortKey> keys;
    keys.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        keys.push_back(sortKeyOf(names[i], static_cast<std::uint32_t>(i)));
    std::sort(keys.begin(), keys.end(), [&names](const SortKey& a, const SortKey& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        return nameLess(names[a.index], names[b.index]);
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const SortKey& key : keys) sorted.push_back(std::move(names[key.index]));
    names = std::move(sorted);
}

}  // namespace

bool nameLess(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(lower(a[i]));
        const auto y = static_cast<unsigned char>(lower(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

bool matchesPattern(std::string_view name, std::string_view patterns) {
    for (std::size_t start = 0; start <= patterns.size();) {
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        const std::string_view pattern = patterns.substr(start, end - start);
        if (!pattern.empty() && matchesOne(name, pattern)) return true;
        start = end + 1;
    }
    return false;
}

DirectoryListing listDirectory(const fs::path& directory) {
    DirectoryListing listing;
    // readdir rather than a directory iterator: the iterator builds a full path for every
    // entry, which doubles the time for a directory of many thousand files.
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(directory.c_str()), ::closedir);
    if (!stream) return listing;
    listing.readable = true;
    while (const dirent* entry = ::readdir(stream.get())) {
        const std::string_view name(entry->d_name);
        if (name.empty() || name.front() == '.') continue;
        // The entry's type comes with the listing; only links (and file systems that give no
        // type) cost a look at the target.
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat target {};
            isDirectory = ::fstatat(::dirfd(stream.get()), entry->d_name, &target, 0) == 0 &&
                          S_ISDIR(target.st_mode);
        }
        (isDirectory ? listing.directories : listing.others).emplace_back(name);
    }
    sortByName(listing.directories);
    sortByName(listing.others);
    return listing;
}

}  // namespace oskaplot
