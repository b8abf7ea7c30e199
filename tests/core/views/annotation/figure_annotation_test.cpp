// What the annotated figures say: no patient name, the axes with units and values, the legend of
// what is drawn, the side's directions.
#include "core/views/annotation/figure_annotation.h"

#include <gtest/gtest.h>

#include "core/views/graphics/graph_content.h"
#include "core/views/path/path_plot_geometry.h"
#include "tests/support/evaluated_file.h"

namespace oskaplot {
namespace {

// Keeps the order of the entries, so comparing the result checks the legend's order as well as its
// texts.
std::vector<std::string> legendTexts(const FigureAnnotation& a) {
    std::vector<std::string> texts;
    for (const AnnotationLegendEntry& entry : a.legend) texts.push_back(entry.text);
    return texts;
}

// GoogleTest builds a new fixture for each test, so a test may change the settings of p1 without
// affecting the others. The price is that both example files are evaluated again every time.
class FigureAnnotationTest : public ::testing::Test {
protected:
    Evaluation p1 = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P1.dat");  // right hip
    Evaluation p2 = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P2.dat");  // left hip
    // Takes the window from the same frame the graph uses for this data. The final true marks the
    // window as having coordinates; NoTicksWithoutCoordinates shows the result for a default
    // window.
    PlotWindow graphWindow(const Evaluation& data) {
        const TimePlotScale s = graphFrame(data).scale;
        return {s.left, s.top, s.width, s.height, true};
    }
    // Width and height are signed differences: the height is negative when the value at the top is
    // greater than the one at the bottom, which keeps the direction of the axis.
    PlotWindow pathWindow(const Evaluation& data) {
        const PathPlotRanges r = pathPlotContent(data).ranges;
        return {r.left, r.top, r.right - r.left, r.bottom - r.top, true};
    }
};

TEST_F(FigureAnnotationTest, TitleNamesFileViewAndPictureNotThePatient) {
    const FigureAnnotation a =
        graphAnnotation(p1, GraphPicture::XMigration, graphWindow(p1), "P1.dat", '.');
    EXPECT_EQ(a.title, "P1.dat \u2013 graphics: X migration");
    EXPECT_EQ(a.subtitle,
              "right hip, 12 radiographs; time limit 60 months, comp limit 3 mm, dual comp OFF");
    // An empty label would be found at position 0 of any text, so the search below needs an
    // example file that really has a patient name.
    ASSERT_FALSE(p1.file.patientLabel.empty());
    for (const std::string& text : {a.title, a.subtitle})
        EXPECT_EQ(text.find(p1.file.patientLabel), std::string::npos);
}

TEST_F(FigureAnnotationTest, GraphsHaveMonthsValuesWithUnitsAndTheirTwoSeries) {
    const struct {
        GraphPicture picture;
        const char* axis;
        std::vector<std::string> legend;
    } cases[] = {
        {GraphPicture::XMigration, "X migration (mm), + = lateral", {"head", "cup"}},
        {GraphPicture::YMigration, "Y migration (mm), + = cranial", {"head", "cup"}},
        {GraphPicture::CupAngles, "change of angle (\u00b0)", {"inclination", "anteversion"}},
        {GraphPicture::Wear, "wear (mm), + = medial / cranial", {"wear X", "wear Y"}},
    };
    // With two series, front and back are the first and the second entry: the first is thick and
    // solid, the second dotted. The graphs have labelled axes in months and in millimetres or
    // degrees, and a scale bar length of 0, unlike the path plot.
    for (const auto& c : cases) {
        const FigureAnnotation a = graphAnnotation(p1, c.picture, graphWindow(p1), "P1.dat", '.');
        EXPECT_EQ(a.vertical.title, c.axis);
        EXPECT_EQ(a.horizontal.title, "time since the first radiograph (months)");
        EXPECT_EQ(legendTexts(a), c.legend);
        EXPECT_EQ(a.legend.front().stroke, LegendStroke::ThickSolid);
        EXPECT_EQ(a.legend.back().stroke, LegendStroke::Dotted);
        EXPECT_FALSE(a.horizontal.ticks.empty());
        EXPECT_EQ(a.horizontal.ticks.front().label, "0");
        EXPECT_EQ(a.scaleBar, 0);
    }
}

TEST_F(FigureAnnotationTest, OverlapMapJoinsTheLegendWhenDrawn) {
    // The overlap map's entry is expected last, after head and cup. With the same switch still on,
    // the wear graph must stay at its two series.
    p1.settings.overlapMap = true;
    EXPECT_EQ(graphAnnotation(p1, GraphPicture::XMigration, graphWindow(p1), "P1.dat", '.')
                  .legend.back()
                  .stroke,
              LegendStroke::OverlapRed);
    // The wear graph has no overlap map.
    EXPECT_EQ(graphAnnotation(p1, GraphPicture::Wear, graphWindow(p1), "P1.dat", '.').legend.size(),
              2u);
}

TEST_F(FigureAnnotationTest, PathPlotHasTheSidesDirectionsAndAScale) {
    const FigureAnnotation right = pathAnnotation(p1, pathWindow(p1), "P1.dat", '.');
    EXPECT_EQ(right.leftCaption, "<- lateral");
    EXPECT_EQ(right.rightCaption, "medial ->");
    EXPECT_EQ(right.topCaption, "cranial");
    EXPECT_EQ(right.scaleBar, 1);
    EXPECT_EQ(right.scaleBarLabel, "1 mm");
    EXPECT_EQ(right.horizontal.title, "X (mm)");
    // The right hip's plot is mirrored: its left edge shows the measured X of +3.
    EXPECT_EQ(right.horizontal.ticks.front().label, "3");
    // The left hip is not mirrored: the captions change sides and the left edge is labelled -3
    // instead of 3.
    const FigureAnnotation left = pathAnnotation(p2, pathWindow(p2), "P2.dat", '.');
    EXPECT_EQ(left.leftCaption, "<- medial");
    EXPECT_EQ(left.rightCaption, "lateral ->");
    EXPECT_EQ(left.horizontal.ticks.front().label, "-3");
    EXPECT_EQ(legendTexts(left),
              (std::vector<std::string>{"head", "cup", "axes through the first radiograph"}));
}

// Switching off the head path removes its entry alone; the cup and the axes keep their order.
TEST_F(FigureAnnotationTest, PathLegendFollowsTheSwitches) {
    p1.settings.headPath = false;
    EXPECT_EQ(legendTexts(pathAnnotation(p1, pathWindow(p1), "P1.dat", '.')),
              (std::vector<std::string>{"cup", "axes through the first radiograph"}));
}

TEST_F(FigureAnnotationTest, ComparabilityDistancesApartByDash) {
    // The window is filled in the same order as in graphWindow, here from the scale of the
    // comparability plot.
    const TimePlotScale s = comparabilityPlot(p1, GridDistances::XLines).scale;
    const FigureAnnotation a = comparabilityAnnotation(
        p1, GridDistances::XLines, {s.left, s.top, s.width, s.height, true}, "P1.dat", ',');
    EXPECT_EQ(a.title,
              "P1.dat \u2013 comparability: distances of the x-parallel lines of the grid");
    EXPECT_EQ(legendTexts(a), (std::vector<std::string>{"distance 1", "distance 2", "distance 3"}));
    // All three pairs are compared, since the first and third could share a stroke even when both
    // differ from the second.
    EXPECT_NE(a.legend[0].stroke, a.legend[1].stroke);
    EXPECT_NE(a.legend[1].stroke, a.legend[2].stroke);
    EXPECT_NE(a.legend[0].stroke, a.legend[2].stroke);
    // The first tick lies on the lower edge of the 15 mm range. The steps are whole millimetres,
    // so the comma passed as separator does not show in the label.
    EXPECT_EQ(a.vertical.ticks.front().label, "-15");
}

// Without coordinates the ticks and the scale bar drop out, but the axis keeps its title.
TEST_F(FigureAnnotationTest, NoTicksWithoutCoordinates) {
    const FigureAnnotation a = pathAnnotation(p1, PlotWindow{}, "P1.dat", '.');
    EXPECT_TRUE(a.horizontal.ticks.empty());
    EXPECT_TRUE(a.vertical.ticks.empty());
    EXPECT_EQ(a.scaleBar, 0);
    EXPECT_EQ(a.horizontal.title, "X (mm)");
}

}  // namespace
}  // namespace oskaplot
