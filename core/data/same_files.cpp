/*
 * Finds repeated files in one pass, with a map from each file identity to the index of the path
 * that first gave it.
 */
#include "core/data/same_files.h"

#include <map>

#include "core/data/text_encoding.h"
#include "core/output/output_place.h"

namespace oskaplot {

std::vector<std::optional<std::size_t>> earlierNamingsOfSameFile(
    const std::vector<std::string>& paths) {
    std::vector<std::optional<std::size_t>> earlier(paths.size());
    std::map<FileIdentity, std::size_t> first;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::optional<FileIdentity> identity = identityOf(paths[i]);
        if (!identity) continue;
        const auto [at, isNew] = first.emplace(*identity, i);
        // emplace leaves an existing entry alone, so namings at 0, 1 and 2 give 0 for both later
        // ones.
        if (!isNew) earlier[i] = at->second;
    }
    return earlier;
}

std::string sameFileReason(const std::string& earlierPath) {
    return "the same file as " + displayPath(earlierPath) + ", given before it";
}

}  // namespace oskaplot
