// One absurd scale factor across every view: the grid caps hold for each picture as a whole, so
// no view shows part of a grid.
#include <gtest/gtest.h>

#include "core/data/settings_rules.h"
#include "core/views/comparability/comparability_content.h"
#include "core/views/graphics/graph_content.h"
#include "core/views/path/path_plot_geometry.h"
#include "tests/support/evaluated_file.h"

namespace oskaplot {
namespace {

class GridCapTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Settings settings;
        settings.inverseScale = inverseScaleFromText(GetParam()).value();
        data_ = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P1.dat", settings);
    }
    Evaluation data_;
};

TEST_P(GridCapTest, NoViewDrawsPartOfAGrid) {
    EXPECT_TRUE(graphFrame(data_).gridLines.empty());

    const GridLines path = pathPlotContent(data_).grid;
    EXPECT_TRUE(path.vertical.empty());
    EXPECT_TRUE(path.horizontal.empty());

    EXPECT_TRUE(comparabilityPlot(data_, GridDistances::YLines).gridLines.empty());
    EXPECT_TRUE(comparabilityPlot(data_, GridDistances::XLines).gridLines.empty());
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, GridCapTest, testing::Values("0.0001", "1E-30"));

}  // namespace
}  // namespace oskaplot
