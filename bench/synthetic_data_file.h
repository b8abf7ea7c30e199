// A data file of follow-up records with plausible, slowly migrating values, for benchmarks.
#pragma once

#include <string>

namespace oskaplot::bench {

// `records` radiographs about two months apart; the grid distances scatter by up to 2 mm, so
// some pairs are comparable and some are not. The same seed gives the same file.
std::string syntheticDataFile(int records, unsigned seed = 1);

}  // namespace oskaplot::bench
