// One absurd scale factor across every view: the grid caps hold for each picture as a whole, so
// no view shows part of a grid.
#include <gtest/gtest.h>

#include "core/analysis/view_preparation.h"
#include "core/data/load.h"
#include "core/data/settings_rules.h"
#include "core/views/comparability/comparability_content.h"
#include "core/views/graphics/graph_content.h"
#include "core/views/path/path_plot_geometry.h"

namespace oskaplot {
namespace {

class GridCapTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        setProgramStartState(set_);
        ASSERT_TRUE(loadDataFile(set_, OSKAPLOT_EXAMPLES_DIR, "P1.dat").complete());
        set_.settings.inverseScale = inverseScaleFromText(GetParam()).value();
    }
    MeasurementSet set_;
};

TEST_P(GridCapTest, NoViewDrawsPartOfAGrid) {
    prepareGraphicsView(set_);
    EXPECT_TRUE(graphFrame(set_).gridLines.empty());

    preparePathView(set_);
    const GridLines path = pathPlotContent(set_).grid;
    EXPECT_TRUE(path.vertical.empty());
    EXPECT_TRUE(path.horizontal.empty());

    prepareComparabilityView(set_);
    EXPECT_TRUE(comparabilityPlot(set_, comparabilityRanges(set_), GridDistances::YLines)
                    .gridLines.empty());
    EXPECT_TRUE(comparabilityPlot(set_, comparabilityRanges(set_), GridDistances::XLines)
                    .gridLines.empty());
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, GridCapTest, testing::Values("0.0001", "1E-30"));

}  // namespace
}  // namespace oskaplot
