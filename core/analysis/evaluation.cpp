/*
 * Analyses the file first, because the returned Evaluation then takes the file over by move.
 */
#include "core/analysis/evaluation.h"

#include <utility>

namespace oskaplot {

Evaluation evaluate(LoadedFile file, const Settings& settings, const NoCupSymbolMarks& marks) {
    FileAnalysis analysis = analyseFile(file, settings);
    return {std::move(file), settings, std::move(analysis), marks};
}

}  // namespace oskaplot
