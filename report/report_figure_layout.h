// Where a study report's figure puts its parts, in the chart's pixels: the legend's rows, the
// plot's rectangle with its mapping from data units, the rows of n and the axis titles; every
// text measured by the font the canvas draws with, so that none overlaps another.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/report/report_figure_content.h"
#include "ui/canvas.h"

namespace oskaplot {

// The chart's size in pixels; a page or an SVG scales it. A chart grows taller where its texts
// need it (figureChartHeight).
inline constexpr double kFigureChartWidth = 640, kFigureChartHeight = 420;

inline constexpr double kFigureLabelPixels = 10, kFigureTitlePixels = 11;
inline constexpr double kFigureCaptionPixels = 11;
inline constexpr Colour kFigureInk{0, 0, 0};
inline constexpr double kFigureMargin = 8, kFigureTopMargin = 6;
inline constexpr double kFigureGap = 4, kTickLength = 4;
inline constexpr double kLegendMarkWidth = 18, kLegendEntryGap = 14, kLegendRowGap = 3;
inline constexpr double kSampleSizeRowHeight = 13;
// Counts of one row of n stay this far apart, shifted off their follow-ups where they crowd.
inline constexpr double kSampleSizeGap = 3;
// The plots (with the means' panel) keep at least this share of kFigureChartHeight: where the
// legend's entries and the group labels, wrapped onto the lines they need, leave less, the chart
// grows, so that no name is cut.
inline constexpr double kLeastPlotShare = 0.4;
// The means' panel takes this share of the plots' height, beneath the hips' curves.
inline constexpr double kMeansPanelHeightShare = 0.45;
inline constexpr double kMeansPanelMarkPixels = 9;

using MeasureText = std::function<TextExtent(const std::string& text, const TextStyle& style)>;

TextStyle figureLabelStyle(Colour colour = kFigureInk);
TextStyle figureTitleStyle();
TextStyle figureCaptionStyle();
TextStyle alignedText(TextStyle style, TextAlign horizontal, TextAlign vertical);

// `text` shortened at its end, with an ellipsis, until it fits `width`.
std::string elidedText(std::string text, double width, const TextStyle& style,
                       const MeasureText& measure);

// `text` broken at spaces into lines no wider than `width`; a word wider than that is broken
// between two characters.
std::vector<std::string> wrappedLines(const std::string& text, double width, const TextStyle& style,
                                      const MeasureText& measure);

// Data units to the chart's pixels over the plot's rectangle.
struct PlotMapping {
    CanvasRect plot;
    double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;

    double x(double value) const {
        return plot.left + (value - xLow) / (xHigh - xLow) * plot.width;
    }
    double y(double value) const {
        return plot.bottom() - (value - yLow) / (yHigh - yLow) * plot.height;
    }
    CanvasPoint at(double vx, double vy) const { return {x(vx), y(vy)}; }
};

struct LegendItem {
    std::size_t entry = 0;           // index into the content's legend
    std::vector<std::string> lines;  // the text wrapped to the figure's width
    CanvasPoint at;                  // the mark's left edge, the first line's middle
    double lineHeight = 0;
};

struct FigurePlacement {
    double height = kFigureChartHeight;  // the chart's
    std::vector<LegendItem> legend;      // in centred rows from the top
    PlotMapping mapping;
    // The means' own panel beneath, on the same time axis, when the content has one; the time
    // axis' labels then stand beneath it.
    std::optional<PlotMapping> means;
    double sampleSizesTop = 0;  // the first row of n, one row per group
    // Per group, the centre of each of its counts: under its place where there is room, else
    // moved apart just enough to leave kSampleSizeGap between neighbours.
    std::vector<std::vector<double>> sampleSizeCentres;
    // Per tick of the x axis, its label's lines: a group's name wraps within its share of the
    // plot's width, its count of hips kept whole on the last line.
    std::vector<std::vector<std::string>> xLabelLines;
    double xTitleTop = 0;

    // The panel whose bottom carries the time axis' labels.
    const PlotMapping& lowest() const { return means ? *means : mapping; }
};

// A group's label "name (n = 12)" on lines no wider than `width`, the count whole on the last.
std::vector<std::string> groupLabelLines(const std::string& label, double width,
                                         const TextStyle& style, const MeasureText& measure);

// Centres for texts `widths` wide wanted at `wanted` (in increasing order), each as near its
// wanted place as it can be with at least `gap` between neighbours, within `low` to `high` where
// they fit there: crowded texts move apart around their common centre.
std::vector<double> spreadCentres(const std::vector<double>& wanted,
                                  const std::vector<double>& widths, double gap, double low,
                                  double high);

// The chart's height in whole pixels: kFigureChartHeight, or more where the legend, the group
// labels and the rows of n would leave the plots less than their least height.
double figureChartHeight(const ReportFigureContent& content, const MeasureText& measure);

FigurePlacement placeFigure(const ReportFigureContent& content, const MeasureText& measure);

}  // namespace oskaplot
