// One loaded file evaluated: the file, the settings in force, their analysis and the user's
// no-cup-symbol marks. A value, taken whole by each view, the table file, the summary and the
// study report, so none of them can change what another reads.
#pragma once

#include <cstdint>

#include "core/analysis/file_analysis.h"
#include "core/data/loaded_file.h"
#include "core/data/settings.h"

namespace oskaplot {

// 1 for a radiograph whose cup symbol the path plot leaves out, as the user marked it.
using NoCupSymbolMarks = RadiographArray<int16_t>;

struct Evaluation {
    LoadedFile file;
    Settings settings;
    FileAnalysis analysis;  // of file with settings
    NoCupSymbolMarks noCupSymbol;
};

// The file analysed with the settings.
Evaluation evaluate(LoadedFile file, const Settings& settings, const NoCupSymbolMarks& marks = {});

}  // namespace oskaplot
