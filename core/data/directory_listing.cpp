#include "core/data/directory_listing.h"

#include <algorithm>
#include <system_error>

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

}  // namespace

bool nameLess(std::string_view a, std::string_view b) {
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) == lower(y); });
    if (differ.first == a.end() || differ.second == b.end()) {
        if (a.size() != b.size()) return a.size() < b.size();
        return a < b;
    }
    return static_cast<unsigned char>(lower(*differ.first)) <
           static_cast<unsigned char>(lower(*differ.second));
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
    std::error_code ec;
    fs::directory_iterator entries(directory, ec);
    if (ec) return listing;
    listing.readable = true;
    for (; entries != fs::directory_iterator(); entries.increment(ec)) {
        if (ec) break;
        std::string name = entries->path().filename().native();
        if (name.empty() || name.front() == '.') continue;
        // The entry's type comes with the listing; only links (and file systems that give no
        // type) cost a look at the target.
        std::error_code typeError;
        const bool isDirectory = entries->is_directory(typeError);
        (isDirectory ? listing.directories : listing.others).push_back(std::move(name));
    }
    const auto byName = [](const std::string& a, const std::string& b) { return nameLess(a, b); };
    std::sort(listing.directories.begin(), listing.directories.end(), byName);
    std::sort(listing.others.begin(), listing.others.end(), byName);
    return listing;
}

}  // namespace oskaplot
