#include "core/table/figure_file.h"

#include "core/table/output_place.h"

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

}  // namespace oskaplot
