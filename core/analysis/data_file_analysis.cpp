#include "core/analysis/data_file_analysis.h"

#include <filesystem>

#include "core/analysis/view_preparation.h"
#include "core/data/load.h"
#include "core/data/text_encoding.h"

namespace oskaplot {

namespace {

// The loader's message names the file by its bare name; a batch run names it by its argument.
std::string refusalReason(const LoadOutcome& outcome, const std::string& fileName) {
    std::string reason = outcome.message.empty() ? "the file cannot be loaded" : outcome.message;
    const std::string prefix = displayPath(fileName) + ": ";
    if (reason.rfind(prefix, 0) == 0) reason.erase(0, prefix.size());
    return reason;
}

}  // namespace

AnalysedFile loadedDataFile(const std::string& dataFile, const Settings& settings) {
    const std::filesystem::path path(dataFile);
    AnalysedFile file;
    setProgramStartState(file.set);
    const std::string fileName = path.filename().string();
    const LoadOutcome outcome = loadDataFile(file.set, path.parent_path().string(), fileName);
    if (!outcome.complete()) {
        file.refusal = refusalReason(outcome, fileName);
        return file;
    }
    // The load puts the time limit back; the given settings take effect after it.
    file.set.settings = settings;
    return file;
}

AnalysedFile analyseDataFile(const std::string& dataFile, const Settings& settings) {
    AnalysedFile file = loadedDataFile(dataFile, settings);
    if (!file.refusal) prepareTableView(file.set);
    return file;
}

}  // namespace oskaplot
