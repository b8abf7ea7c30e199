// A data file loaded and evaluated for a test; the test fails at once when it does not load.
#pragma once

#include <stdexcept>
#include <string>
#include <variant>

#include "core/analysis/evaluation.h"
#include "core/data/load.h"

namespace oskaplot::test {

inline LoadedFile loadedFile(const std::string& directory, const std::string& name,
                             const ReadFile& read = readFileFromDisk) {
    LoadResult result = loadDataFile(directory, name, read);
    if (const auto* refusal = std::get_if<LoadRefusal>(&result))
        throw std::runtime_error(name + " did not load: " + refusal->message);
    return std::get<LoadedFile>(std::move(result));
}

inline Evaluation evaluatedFile(const std::string& directory, const std::string& name,
                                const Settings& settings = {}) {
    return evaluate(loadedFile(directory, name), settings);
}

// The analysis again, after a test changed the file or the settings.
inline void analyse(Evaluation& data) {
    data.analysis = analyseFile(data.file, data.settings);
}

}  // namespace oskaplot::test
