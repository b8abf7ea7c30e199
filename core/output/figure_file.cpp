/*
 * Puts one figure in place after judging its target, and readies the directory that figures go
 * into. What the judgement found at the target is handed on to the writer, so the replacement does
 * not look the name up a second time.
 */
#include "core/output/figure_file.h"

#include "core/data/text_encoding.h"
#include "core/output/output_place.h"

namespace oskaplot {

FileWriteResult writeFigureFile(const std::string& dataFile, const std::filesystem::path& target,
                                std::string_view bytes) {
    if (target.empty()) return {false, "Cannot write the figure: it has no path"};
    OutputPlaces places({dataFile});
    const OutputVerdict verdict = places.claim(target, places.dataFileOwner(0));
    if (!verdict.allowed())
        return {false, "Cannot write " + target.string() + ": " + verdict.reason};
    // A program that died between naming and renaming its copy left it here.
    removeAbandonedScratchFiles(target.parent_path());
    return writeFileAtomically(target, verdict.target, bytes);
}

std::optional<std::string> figuresDirectoryProblem(const std::filesystem::path& directory) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(directory, error)) return std::nullopt;
    if (fs::exists(directory, error))
        return "the figures directory " + displayPath(directory.string()) + " is not a directory";
    // Missing parent directories are made as well. A path that the two tests above could not
    // examine also ends up here, and the reason reported is this call's own error, which replaces
    // theirs.
    fs::create_directories(directory, error);
    if (error)
        return "the figures directory " + displayPath(directory.string()) +
               " cannot be made: " + error.message();
    return std::nullopt;
}

}  // namespace oskaplot
