// The table files of three example data files, compared byte for byte with references that were
// checked by hand against an independent computation. After a deliberate change of the output,
// regenerate them from the project root with
//   LC_ALL=C build/tools/table/oskaplot-table --output-dir tests/data/table/golden
//       examples/P1.dat examples/P3.dat examples/P4.dat
// (one command line) and review the difference before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/table/table_file.h"
#include "tests/support/evaluated_file.h"

namespace oskaplot {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TableFileGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(TableFileGolden, MatchesTheReference) {
    const std::string name = GetParam();
    const Evaluation data = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, name + ".dat");
    const fs::path reference = fs::path(OSKAPLOT_TEST_DATA) / "table" / "golden" / (name + ".tab");
    EXPECT_EQ(tableFileText(data, '.'), contentOf(reference));
}

// P1: an ordinary series; P3: missing head and angle data; P4: a Windows-1252 patient name.
INSTANTIATE_TEST_SUITE_P(Examples, TableFileGolden, ::testing::Values("P1", "P3", "P4"));

}  // namespace
}  // namespace oskaplot
