// The annotated form of every picture that has one, from its recorded drawing calls: the title,
// the axes' values and titles with units, the legend with a sample line as the picture draws
// it, the side's directions and the scale bar of the path plot; no text over another, over the
// picture or beyond the figure's edge.
#include "windows/annotation/annotation_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/evaluated_file.h"
#include "tests/support/recording_canvas.h"
#include "windows/comparability/comparability_drawing.h"
#include "windows/figures/view_figures.h"

namespace oskaplot {
namespace {

using Kind = RecordedPrimitive::Kind;

// Draws annotated figures onto a recording canvas and checks the recorded texts and lines against
// the annotation and layout they came from. annotate() does the work for most tests: it finds the
// picture's plot window, builds the annotation from it, lays that out and draws it, leaving all
// four results in a Drawn. The parameterised tests run for each example file and each picture that
// can be annotated. Two single tests then check the place of a tick and the dashes of the
// comparability plot.
bool overlap(const CanvasRect& a, const CanvasRect& b) {
    // The comparisons are strict, so boxes that share just an edge do not overlap: one ending at
    // 10 and one starting at 10 are apart.
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

bool inside(const CanvasRect& inner, double width, double height) {
    return inner.left >= 0 && inner.top >= 0 && inner.right() <= width && inner.bottom() <= height;
}

PenStyle penOf(LegendStroke stroke) {
    switch (stroke) {
        case LegendStroke::Dotted:
            return PenStyle::Dotted;
        case LegendStroke::Dashed:
            return PenStyle::Dashed;
        case LegendStroke::DashDotDot:
            return PenStyle::DashDotDot;
        // The solid strokes, thick or not, share this pen style; the thickness is checked
        // separately through the pen width.
        default:
            return PenStyle::Solid;
    }
}

// The canvas receives the annotation's drawing calls alone; the picture's own calls go to the
// canvas that plotWindowOf supplies.
struct Drawn {
    FigureAnnotation annotation;
    AnnotationLayout layout;
    PlotWindow window;
    RecordingCanvas canvas;
};

// The picture at its design size (15 twips a pixel), annotated as the figure menu does.
void annotate(const ViewFigure& figure, const Evaluation& data, Drawn& drawn) {
    FigureInputs inputs;
    inputs.annotated = true;
    const CanvasSize area{std::round(figure.designWidth / 15),
                          std::round(figure.designHeight / 15)};
    // The steps depend on each other: the annotation needs the plot window, the layout needs the
    // annotation, and drawing needs all three.
    drawn.window = plotWindowOf([&](Canvas& canvas) { figure.draw(canvas, data, inputs); }, area);
    drawn.annotation = figure.annotate(data, inputs, drawn.window);
    drawn.layout = layoutAnnotation(drawn.annotation, area.width, area.height, fixedPitchExtent);
    drawAnnotation(drawn.canvas, drawn.annotation, drawn.layout, drawn.window);
}

// The two pointers are kept after the loops that collect them, so what allViewFigures() returns
// must live until the tests have run.
struct FigureCase {
    std::string file;
    const ViewFigures* view;
    const ViewFigure* figure;
};

std::vector<FigureCase> annotatedFigures() {
    std::vector<FigureCase> cases;
    for (const char* file : {"P1.dat", "P2.dat"})
        for (const ViewFigures& view : allViewFigures())
            for (const ViewFigure& figure : view.pictures)
                if (figure.annotate) cases.push_back({file, &view, &figure});
    // Whether a picture is shown for a file depends on its evaluated data, so that is decided in
    // the test and not here.
    return cases;
}

class AnnotatedFigure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(AnnotatedFigure, SaysWhatItShowsWithoutOverlapOrCut) {
    const FigureCase& c = GetParam();
    const Evaluation data = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, c.file);
    if (!c.figure->shown(data)) GTEST_SKIP() << "the window hides this picture for the file";
    Drawn drawn;
    annotate(*c.figure, data, drawn);
    const FigureAnnotation& a = drawn.annotation;
    const AnnotationLayout& layout = drawn.layout;
    // Without a scale set by the picture there is nothing to place the ticks by, so the rest would
    // be meaningless.
    ASSERT_TRUE(drawn.window.set);

    const std::vector<RecordedPrimitive> texts = drawn.canvas.ofKind(Kind::PlacedText);
    std::vector<std::string> shown;
    for (const RecordedPrimitive& t : texts) shown.push_back(t.text);
    // The whole text must match, so a shortened or joined text does not count as shown.
    const auto has = [&](const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    };
    EXPECT_TRUE(has(a.title));
    EXPECT_NE(a.title.find(c.file), std::string::npos);
    EXPECT_NE(a.title.find(c.view->viewName), std::string::npos);
    // The patient's label must not appear in the title. An empty label would be found at position
    // 0 and fail here, so the example files need one.
    EXPECT_EQ(a.title.find(data.file.patientLabel), std::string::npos);
    EXPECT_TRUE(has(a.subtitle));
    for (const AnnotatedAxis* axis : {&a.horizontal, &a.vertical}) {
        EXPECT_TRUE(has(axis->title));
        EXPECT_NE(axis->title.find('('), std::string::npos) << axis->title << ": no unit";
        // Three labels are enough for an axis to be read; ticks beyond that may go without one.
        int labels = 0;
        for (const AxisTick& tick : axis->ticks) labels += has(tick.label);
        EXPECT_GE(labels, 3) << axis->title;
    }
    for (const AnnotationLegendEntry& entry : a.legend) EXPECT_TRUE(has(entry.text)) << entry.text;
    for (const std::string* caption : {&a.leftCaption, &a.rightCaption, &a.topCaption}) {
        // An empty caption means the picture has no direction to name on that side.
        if (!caption->empty()) {
            EXPECT_TRUE(has(*caption));
        }
    }
    if (a.scaleBar > 0) {
        EXPECT_TRUE(has(a.scaleBarLabel));
    }

    // Every text on its own, outside the picture and inside the figure.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(inside(texts[i].box, layout.width, layout.height)) << texts[i].text;
        EXPECT_FALSE(overlap(texts[i].box, layout.picture)) << texts[i].text;
        // Starting at i + 1 compares each pair once and keeps a text from being compared with
        // itself.
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(texts[i].box, texts[j].box))
                << texts[i].text << " / " << texts[j].text;
    }
    EXPECT_TRUE(inside(layout.picture, layout.width, layout.height));
}

// A legend's sample is drawn in the pen of the line it names.
TEST_P(AnnotatedFigure, LegendSamplesInTheirLinesPens) {
    const FigureCase& c = GetParam();
    const Evaluation data = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, c.file);
    Drawn drawn;
    annotate(*c.figure, data, drawn);
    const std::vector<RecordedPrimitive> lines = drawn.canvas.lines();
    for (std::size_t i = 0; i < drawn.annotation.legend.size(); ++i) {
        const AnnotationLegendEntry& entry = drawn.annotation.legend[i];
        // Legend entries and their places in the layout are matched by index, so both lists must
        // keep the same order.
        const CanvasPoint at = drawn.layout.legendEntries[i];
        // The sample is a level line starting at the entry's left edge, below its top. Samples of
        // later entries in the same column fit too, so the first match is the right one just as
        // long as samples are drawn in legend order.
        const auto sample = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.x1 == at.x && l.y1 == l.y2 && l.y1 > at.y;
        });
        ASSERT_NE(sample, lines.end()) << entry.text;
        EXPECT_EQ(sample->penStyle, penOf(entry.stroke)) << entry.text;
        EXPECT_EQ(sample->penWidth, entry.stroke == LegendStroke::ThickSolid ? 2 : 1);
    }
}

std::string caseName(const ::testing::TestParamInfo<FigureCase>& info) {
    // The first two characters of the file name are enough to tell P1 from P2, and they leave out
    // the dot, which a test name may not contain.
    std::string name = info.param.file.substr(0, 2) + "_" + info.param.view->viewName + "_" +
                       info.param.figure->pictureName;
    // GoogleTest accepts letters, digits and underscores in these names, and each name must be
    // unique.
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, AnnotatedFigure, ::testing::ValuesIn(annotatedFigures()),
                         caseName);

// The ticks stand where the picture draws their values: the graph's 0 at its middle height.
TEST(AnnotationTicks, ZeroOfAGraphAtTheMiddleOfThePicture) {
    const Evaluation data = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P1.dat");
    Drawn drawn;
    annotate(allViewFigures().front().pictures.front(), data, drawn);
    const auto zero =
        std::find_if(drawn.annotation.vertical.ticks.begin(), drawn.annotation.vertical.ticks.end(),
                     [](const AxisTick& tick) { return tick.label == "0"; });
    ASSERT_NE(zero, drawn.annotation.vertical.ticks.end());
    const CanvasRect& p = drawn.layout.picture;
    const std::vector<RecordedPrimitive> lines = drawn.canvas.lines();
    // A tick is a level line that ends left of the picture. With a top of 40 and a height of 200,
    // it would have to be at 140; the tolerance allows for rounding in the sum.
    const bool tickAtMiddle = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
        return l.y1 == l.y2 && std::abs(l.y1 - (p.top + p.height / 2)) < 1e-9 && l.x2 < p.left;
    });
    EXPECT_TRUE(tickAtMiddle);
}

// The annotated comparability plot draws the three distances in the dash patterns its legend
// names; the screen's form draws them alike.
TEST(AnnotatedComparability, DistancesInTheirLegendsDashes) {
    const Evaluation data = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P1.dat");
    const ComparabilityPlot plot = comparabilityPlot(data, GridDistances::YLines);
    for (const DistanceLines form : {DistanceLines::AsOnScreen, DistanceLines::ApartByDash}) {
        RecordingCanvas canvas;
        drawComparabilityPlot(canvas, plot, form);
        std::vector<RecordedPrimitive> distances;
        for (const RecordedPrimitive& l : canvas.lines())
            if (l.penWidth == 2) distances.push_back(l);
        ASSERT_EQ(distances.size(), plot.distanceLines.size());
        for (std::size_t i = 0; i < distances.size(); ++i)
            EXPECT_EQ(distances[i].penStyle, form == DistanceLines::AsOnScreen
                                                 ? PenStyle::Solid
                                                 : penOf(distanceStroke(int(i % 3))));
        // The last dash pattern must not stay set for whatever is drawn next.
        EXPECT_EQ(canvas.penStyle(), PenStyle::Solid);
    }
}

}  // namespace
}  // namespace oskaplot
