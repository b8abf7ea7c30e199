/*
 * Checks how the path of an output file is derived from the data file's path and the view. Both
 * functions follow the same rule: keep the directory, drop the last extension from the name and
 * append the view name, to which the figure function adds a picture name and a chosen extension.
 * The tests compare only the returned text, case by case.
 */
#include <gtest/gtest.h>

#include "core/data/data_paths.h"

namespace oskaplot {
namespace {

struct PdfCase {
    const char* dataFile;
    const char* viewName;
    const char* pdf;
};

class HardcopyPdf : public testing::TestWithParam<PdfCase> {};

// For "/data/P1.dat.bak" the last dot ends the stem, so ".bak" goes, "P1.dat" stays and
// "-table.pdf" follows.
TEST_P(HardcopyPdf, BesideTheDataFileNamedAfterItsStem) {
    const PdfCase& c = GetParam();
    EXPECT_EQ(hardcopyPdfPath(c.dataFile, c.viewName), c.pdf);
}

// A path without a directory gets "./" in front, and repeated slashes shrink to one. If nothing is
// left before the last dot, the directory and the hyphen are dropped as well, so "/data/.dat"
// gives just "graphics.pdf". Bytes outside ASCII pass through unchanged. Cases are named by index
// because paths contain characters that GoogleTest does not allow in names, so a case inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Names, HardcopyPdf,
    testing::Values(PdfCase{"/data/P1.dat", "graphics", "/data/P1-graphics.pdf"},
                    PdfCase{"/data/P1.DAT", "table", "/data/P1-table.pdf"},
                    PdfCase{"/data/P1", "kineplot", "/data/P1-kineplot.pdf"},
                    // Only the last extension goes, whatever it is.
                    PdfCase{"/data/P1.dat.bak", "table", "/data/P1.dat-table.pdf"},
                    PdfCase{"/data/P1.", "comparability", "/data/P1-comparability.pdf"},
                    PdfCase{"/data/.hidden.dat", "table", "/data/.hidden-table.pdf"},
                    PdfCase{"/data/..dat", "graphics", "/data/.-graphics.pdf"},
                    PdfCase{"/data/a b.dat", "graphics", "/data/a b-graphics.pdf"},
                    PdfCase{"/data/J\xC3\xBCrgen.dat", "table", "/data/J\xC3\xBCrgen-table.pdf"},
                    // A dot in a directory is not an extension.
                    PdfCase{"/old.dat/P", "table", "/old.dat/P-table.pdf"},
                    // A name starting with a colon stays beside its data file.
                    PdfCase{"/data/:p.dat", "table", "/data/:p-table.pdf"},
                    // The root and a doubled slash give no second slash.
                    PdfCase{"/P1.dat", "graphics", "/P1-graphics.pdf"},
                    PdfCase{"//P1.dat", "table", "/P1-table.pdf"},
                    PdfCase{"/a//P1.dat", "graphics", "/a/P1-graphics.pdf"},
                    PdfCase{"dir/P1.dat", "table", "dir/P1-table.pdf"},
                    PdfCase{"./P1.dat", "table", "./P1-table.pdf"},
                    PdfCase{"P1.dat", "graphics", "./P1-graphics.pdf"},
                    // Nothing before the last dot: the view's bare name, in no directory.
                    PdfCase{"/data/.dat", "graphics", "graphics.pdf"},
                    PdfCase{"/data/.", "table", "table.pdf"},
                    PdfCase{"/data/", "kineplot", "kineplot.pdf"},
                    PdfCase{".dat", "comparability", "comparability.pdf"},
                    PdfCase{"", "table", "table.pdf"}),
    [](const testing::TestParamInfo<PdfCase>& info) { return std::to_string(info.index); });

struct FigureCase {
    const char* dataFile;
    const char* viewName;
    const char* pictureName;
    // Given without its dot, which the function adds.
    const char* extension;
    const char* figure;
};

class FigureFile : public testing::TestWithParam<FigureCase> {};

// Placed and named as the hardcopy, with the picture's name and the format's extension.
TEST_P(FigureFile, BesideTheDataFileNamedAfterViewAndPicture) {
    // View and picture are both strings, so swapping these arguments would still compile; the
    // expected names fix their order, the view first.
    const FigureCase& c = GetParam();
    EXPECT_EQ(figureFilePath(c.dataFile, c.viewName, c.pictureName, c.extension), c.figure);
}

// View and picture both appear even when they are equal, as in "-table-table". With an empty stem
// the name starts at the view and loses its directory: "graphics-y-migration.svg".
INSTANTIATE_TEST_SUITE_P(
    Names, FigureFile,
    testing::Values(
        FigureCase{"/data/P1.dat", "graphics", "x-migration", "svg",
                   "/data/P1-graphics-x-migration.svg"},
        FigureCase{"/data/P1.DAT", "kineplot", "path", "pdf", "/data/P1-kineplot-path.pdf"},
        FigureCase{"/data/P1.dat.bak", "table", "table", "svg", "/data/P1.dat-table-table.svg"},
        FigureCase{"/old.dat/P", "comparability", "y-lines", "svg",
                   "/old.dat/P-comparability-y-lines.svg"},
        FigureCase{"P1.dat", "graphics", "wear", "pdf", "./P1-graphics-wear.pdf"},
        FigureCase{"/P1.dat", "comparability", "x-lines", "svg", "/P1-comparability-x-lines.svg"},
        FigureCase{"/data/J\xC3\xBCrgen.dat", "graphics", "cup-angles", "svg",
                   "/data/J\xC3\xBCrgen-graphics-cup-angles.svg"},
        FigureCase{"/data/.dat", "graphics", "y-migration", "svg", "graphics-y-migration.svg"}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace oskaplot
