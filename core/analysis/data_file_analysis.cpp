#include "core/analysis/data_file_analysis.h"

#include <filesystem>

#include "core/data/load.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

// The loader's message names the file by its bare name; a batch run names it by its argument.
std::string refusalReason(const LoadRefusal& refusal, const std::string& fileName) {
    std::string reason = refusal.message.empty() ? "the file cannot be loaded" : refusal.message;
    const std::string prefix = displayPath(fileName) + ": ";
    if (reason.rfind(prefix, 0) == 0) reason.erase(0, prefix.size());
    return reason;
}

}  // namespace

AnalysedFile analyseDataFile(const std::string& dataFile, const Settings& settings) {
    const std::filesystem::path path(dataFile);
    const std::string fileName = path.filename().string();
    LoadResult loaded = loadDataFile(path.parent_path().string(), fileName);
    AnalysedFile file;
    if (auto* refusal = std::get_if<LoadRefusal>(&loaded))
        file.refusal = refusalReason(*refusal, fileName);
    else
        file.data = evaluate(std::move(std::get<LoadedFile>(loaded)), settings);
    return file;
}

}  // namespace oskaplot
