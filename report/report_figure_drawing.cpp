/*
 * Paints a report figure onto a Canvas from computed content. Control enters at drawReportFigure,
 * which has placeFigure lay the figure out with the canvas's own text measure, sets the scale and
 * then calls the helpers back to front. The helpers map data values to pixels through a
 * PlotMapping, so the same routines serve the main panel and, where there is one, the means' panel
 * beneath it. Pen width and style are state on the canvas: drawGrid sets them to 1 and solid, and
 * a helper that changes either puts it back. A group's `style` picks its colour and marker in
 * plot, legend and sample-size rows alike.
 */
#include "report/report_figure_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace oskaplot {

namespace {

// Told apart also in grey print and by most colour-blind readers.
constexpr std::array<Colour, kGroupsPerFigure> kGroupColours = {
    Colour{0x00, 0x72, 0xB2}, Colour{0xD5, 0x5E, 0x00}, Colour{0x00, 0x9E, 0x73},
    Colour{0xCC, 0x79, 0xA7}, Colour{0xE6, 0x9F, 0x00}, Colour{0x56, 0xB4, 0xE9}};
// Paired with kGroupColours by index, so one style number gives both. If kGroupsPerFigure grew
// without new entries this would still compile, the extra places holding the enumerator of value
// zero.
constexpr std::array<MarkerShape, kGroupsPerFigure> kGroupMarkers = {
    MarkerShape::Circle,  MarkerShape::Square, MarkerShape::Triangle,
    MarkerShape::Diamond, MarkerShape::Star,   MarkerShape::Pentagon};

constexpr Colour kGridColour{225, 225, 225};
constexpr Colour kModelLegendColour{90, 90, 90};
// Shared by the bands in the plot and the legend's swatch, which would otherwise no longer look
// alike.
constexpr double kModelBandOpacity = 0.2;
constexpr double kMeanMarkerSize = 9, kWearDotSize = 7;
// The indent is taken off both sides when the caption is wrapped. Gap and bottom enter the height
// in heightWithCaption, and drawCaption starts at the same gap, so the two must use the same
// constants.
constexpr double kCaptionGap = 6, kCaptionIndent = 8, kCaptionBottom = 8;

// The returned function holds a reference to the canvas and must not outlive it. Measuring on the
// canvas that is drawn on keeps the placed widths equal to the drawn ones.
MeasureText measureOn(const Canvas& canvas) {
    return [&canvas](const std::string& text, const TextStyle& style) {
        return canvas.measureText(text, style);
    };
}

void drawGrid(Canvas& canvas, const ReportFigureContent& content, const PlotMapping& m,
              const FigureAxis& y) {
    // Everything drawn after the grid relies on this pen, down to the axes and the intervals.
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    for (const AxisLabel& tick : y.ticks)
        canvas.line(m.plot.left, m.y(tick.at), m.plot.right(), m.y(tick.at), kGridColour);
    // On a group axis the ticks are groups, not times, so no vertical lines are drawn through
    // them.
    if (!content.groupAxis)
        for (const AxisLabel& tick : content.x.ticks)
            canvas.line(m.x(tick.at), m.plot.top, m.x(tick.at), m.plot.bottom(), kGridColour);
}

// A panel's value axis at its left with its ticks, labels and upright title, and its time axis'
// line and ticks beneath.
void drawPanelAxes(Canvas& canvas, const FigureAxis& y, const PlotMapping& m) {
    canvas.line(m.plot.left, m.plot.bottom(), m.plot.right(), m.plot.bottom(), kFigureInk);
    canvas.line(m.plot.left, m.plot.top, m.plot.left, m.plot.bottom(), kFigureInk);
    // Labels end half a gap left of the tick marks and are centred on them, so the right edges
    // line up whatever their widths; placedAt reserves the widest one.
    const TextStyle right = alignedText(figureLabelStyle(), TextAlign::End, TextAlign::Centre);
    for (const AxisLabel& tick : y.ticks) {
        const double at = m.y(tick.at);
        canvas.line(m.plot.left - kTickLength, at, m.plot.left, at, kFigureInk);
        canvas.text({m.plot.left - kTickLength - kFigureGap / 2, at}, tick.text, right);
    }
    TextStyle upright = alignedText(figureTitleStyle(), TextAlign::Start, TextAlign::Centre);
    upright.upright = true;
    // An upright title runs along the panel's height, so that height is the length it is cut to.
    canvas.text({kFigureMargin, m.plot.top + m.plot.height / 2},
                elidedText(y.title, m.plot.height, upright, measureOn(canvas)), upright);
}

void drawAxes(Canvas& canvas, const ReportFigureContent& content,
              const FigurePlacement& placement) {
    drawPanelAxes(canvas, content.y, placement.mapping);
    if (placement.means) drawPanelAxes(canvas, *content.meansY, *placement.means);
    // Time labels and title hang under the lowest panel. Its x mapping holds for the upper panel
    // as well, since placedAt gives both the same left edge, width and time range.
    const PlotMapping& m = placement.lowest();
    const TextStyle below = alignedText(figureLabelStyle(), TextAlign::Centre, TextAlign::Start);
    // Must mirror the arithmetic for `plotBottom` in placedAt, which reserves the tick, half a gap
    // and the label lines; a change on one side alone makes labels run into the title.
    const double labelTop = m.plot.bottom() + kTickLength + kFigureGap / 2;
    const double labelHeight = canvas.measureText("n", below).height;
    for (std::size_t t = 0; t < content.x.ticks.size(); ++t) {
        const double x = m.x(content.x.ticks[t].at);
        // With two panels the upper one gets tick marks only, its labels standing beneath the
        // lower one.
        if (placement.means) {
            const double upper = placement.mapping.plot.bottom();
            canvas.line(x, upper, x, upper + kTickLength, kFigureInk);
        }
        canvas.line(x, m.plot.bottom(), x, m.plot.bottom() + kTickLength, kFigureInk);
        double y = labelTop;
        // `xLabelLines` holds one entry per tick, in the order of the ticks.
        for (const std::string& line : placement.xLabelLines[t]) {
            canvas.text({x, y}, line, below);
            y += labelHeight;
        }
    }
    const TextStyle title = alignedText(figureTitleStyle(), TextAlign::Centre, TextAlign::Start);
    canvas.text({m.plot.left + m.plot.width / 2, placement.xTitleTop},
                elidedText(content.x.title, m.plot.width, title, measureOn(canvas)), title);
}

// An interval as one line: cap, stem, cap.
void drawInterval(Canvas& canvas, const PlotMapping& m, const FigureInterval& bar, Colour colour) {
    const double left = m.x(bar.x - bar.capHalfWidth), right = m.x(bar.x + bar.capHalfWidth);
    const double x = m.x(bar.x), upper = m.y(bar.interval.upper), lower = m.y(bar.interval.lower);
    // A single stroke that retraces half of each cap: along the upper cap, back to the middle,
    // down the stem, out to the left end, then across the lower cap.
    canvas.polyline(
        {{left, upper}, {right, upper}, {x, upper}, {x, lower}, {left, lower}, {right, lower}},
        colour);
}

std::vector<CanvasPoint> mapped(const PlotMapping& m, const std::vector<FigurePoint>& points) {
    std::vector<CanvasPoint> result;
    result.reserve(points.size());
    for (const FigurePoint& p : points) result.push_back(m.at(p.x, p.y));
    return result;
}

void drawHipCurves(Canvas& canvas, const ReportFigureContent& content, const PlotMapping& m) {
    std::vector<CanvasPoint> points;
    // One polyline per run, so that a break between two runs of a hip stays open instead of being
    // bridged.
    for (const CurveRun& run : content.hipCurves) {
        points.clear();
        for (const CurvePoint& p : run) points.push_back(m.at(p.months, p.value));
        canvas.polyline(points, kHipCurveColour);
    }
}

// Each group's model: its band, translucent, then its mean dashed, both in the group's colour.
void drawModels(Canvas& canvas, const ReportFigureContent& content, const PlotMapping& m) {
    for (const FigureGroup& group : content.groups) {
        if (!group.model) continue;
        const Colour colour = groupColour(group.style);
        for (const std::vector<FigureBandPoint>& band : group.model->bands) {
            // The outline goes forward along the upper edge and back along the lower one, so the
            // polygon does not cross itself: for x = 0 and 12 the corners are (0, upper), (12,
            // upper), (12, lower), (0, lower).
            std::vector<CanvasPoint> outline;
            for (const FigureBandPoint& p : band) outline.push_back(m.at(p.x, p.upper));
            for (auto p = band.rbegin(); p != band.rend(); ++p)
                outline.push_back(m.at(p->x, p->lower));
            canvas.area(outline, colour, kModelBandOpacity);
        }
        canvas.setPenStyle(PenStyle::Dashed);
        for (const std::vector<FigurePoint>& mean : group.model->mean)
            canvas.polyline(mapped(m, mean), colour);
        // The next group's band and the intervals drawn afterwards expect a solid pen.
        canvas.setPenStyle(PenStyle::Solid);
    }
}

void drawGroups(Canvas& canvas, const ReportFigureContent& content, const PlotMapping& m) {
    for (const FigureGroup& group : content.groups) {
        const Colour colour = groupColour(group.style);
        // Within a group, dots come first, then intervals and joining lines, and the means last so
        // that they stay visible on top.
        for (const FigurePoint& dot : group.hipDots)
            canvas.marker(m.at(dot.x, dot.y), groupMarker(group.style), kWearDotSize, colour);
        for (const FigureInterval& bar : group.intervals) drawInterval(canvas, m, bar, colour);
        for (const std::vector<FigurePoint>& line : group.meanLines)
            canvas.polyline(mapped(m, line), colour);
        // The content chooses how a mean looks. A positive half-width, in units of the x axis,
        // gives a thick bar: a mean at x = 1 with half-width 0.2 spans 0.8 to 1.2. Otherwise the
        // group's marker is drawn.
        if (content.meanBarHalfWidth > 0) {
            canvas.setPenWidth(2);
            for (const FigurePoint& mean : group.means)
                canvas.polyline({m.at(mean.x - content.meanBarHalfWidth, mean.y),
                                 m.at(mean.x + content.meanBarHalfWidth, mean.y)},
                                colour);
            // The next group's intervals are drawn in this same loop and must be thin again.
            canvas.setPenWidth(1);
        } else {
            for (const FigurePoint& mean : group.means)
                canvas.marker(m.at(mean.x, mean.y), groupMarker(group.style), kMeanMarkerSize,
                              colour);
        }
    }
}

void drawThreshold(Canvas& canvas, const ReportFigureContent& content, const PlotMapping& m) {
    if (!content.threshold) return;
    canvas.setPenStyle(PenStyle::Dashed);
    // The line spans the plot from edge to edge at the threshold's value, in ink rather than a
    // group's colour, as it applies to all groups.
    const double y = m.y(*content.threshold);
    canvas.polyline({{m.plot.left, y}, {m.plot.right(), y}}, kFigureInk);
    canvas.setPenStyle(PenStyle::Solid);
}

// One row per group under the time axis, led by the group's marker and "n": the number of hips
// with a value at each follow-up, beneath the group's place there, in the group's colour.
void drawSampleSizes(Canvas& canvas, const ReportFigureContent& content,
                     const FigurePlacement& placement) {
    // placedAt leaves `sampleSizeCentres` empty for a group axis, so the indexing below depends on
    // this return.
    if (content.groupAxis) return;
    const PlotMapping& m = placement.mapping;
    for (std::size_t g = 0; g < content.groups.size(); ++g) {
        const FigureGroup& group = content.groups[g];
        const Colour colour = groupColour(group.style);
        // The row follows the group's style while the centres are looked up by its position `g`.
        // The reserved space has one row per group, so the rows fit it as long as styles stay
        // below the number of groups.
        const double y =
            placement.sampleSizesTop + static_cast<double>(group.style) * kSampleSizeRowHeight;
        const TextStyle style =
            alignedText(figureLabelStyle(colour), TextAlign::End, TextAlign::Start);
        const double nRight = m.plot.left - kFigureGap;
        canvas.text({nRight, y}, "n", style);
        const TextExtent n = canvas.measureText("n", style);
        // Built leftwards from the "n": its width, half a gap, then half the marker. The text
        // hangs from `y` but a marker is centred, hence the half height.
        canvas.marker({nRight - n.width - kFigureGap / 2 - kMeanMarkerSize / 2, y + n.height / 2},
                      groupMarker(group.style), kMeanMarkerSize, colour);
        const TextStyle centred = alignedText(style, TextAlign::Centre, TextAlign::Start);
        // The centres come from spreadCentres, so where counts crowd they may stand a little
        // beside their follow-up.
        for (std::size_t f = 0; f < group.sampleSizes.size(); ++f)
            canvas.text({placement.sampleSizeCentres[g][f], y}, group.sampleSizes[f].text, centred);
    }
}

void drawLegendMark(Canvas& canvas, const LegendEntry& entry, const LegendItem& item) {
    // `item.at` is the mark's left end at the middle of the entry's first line. The marks keep to
    // kLegendMarkWidth, beyond which drawLegend sets the text.
    const double left = item.at.x, right = left + kLegendMarkWidth, y = item.at.y;
    const CanvasPoint middle{left + kLegendMarkWidth / 2, y};
    switch (entry.mark) {
        case LegendMark::HipCurve:
            canvas.polyline({{left, y}, {right, y}}, kHipCurveColour);
            break;
        case LegendMark::GroupMean:
            canvas.polyline({{left, y}, {right, y}}, groupColour(entry.style));
            canvas.marker(middle, groupMarker(entry.style), kMeanMarkerSize,
                          groupColour(entry.style));
            break;
        case LegendMark::GroupDots:
            canvas.marker(middle, groupMarker(entry.style), kWearDotSize, groupColour(entry.style));
            break;
        case LegendMark::Threshold:
            canvas.setPenStyle(PenStyle::Dashed);
            canvas.polyline({{left, y}, {right, y}}, kFigureInk);
            canvas.setPenStyle(PenStyle::Solid);
            break;
        // One grey entry explains the models of all groups: a translucent strip as high as a mean
        // marker, 9 pixels, with the dashed line through its middle.
        case LegendMark::ModelCurve: {
            const double half = kMeanMarkerSize / 2;
            canvas.area({{left, y - half}, {right, y - half}, {right, y + half}, {left, y + half}},
                        kModelLegendColour, kModelBandOpacity);
            canvas.setPenStyle(PenStyle::Dashed);
            canvas.polyline({{left, y}, {right, y}}, kModelLegendColour);
            canvas.setPenStyle(PenStyle::Solid);
            break;
        }
    }
}

void drawLegend(Canvas& canvas, const ReportFigureContent& content,
                const FigurePlacement& placement) {
    const TextStyle style = alignedText(figureLabelStyle(), TextAlign::Start, TextAlign::Centre);
    for (const LegendItem& item : placement.legend) {
        // The item carries the place and the wrapped lines, the content's entry the kind of mark
        // and the style; `item.entry` links the two.
        drawLegendMark(canvas, content.legend[item.entry], item);
        // Lines are centred on `y`, so the first stands level with the mark and further ones
        // follow below.
        double y = item.at.y;
        for (const std::string& line : item.lines) {
            canvas.text({item.at.x + kLegendMarkWidth + kFigureGap, y}, line, style);
            y += item.lineHeight;
        }
    }
}

std::vector<std::string> captionLines(const ReportFigureContent& content,
                                      const MeasureText& measure) {
    // Both the height calculation and the drawing wrap through here, so the space reserved matches
    // the lines drawn when the measures agree.
    return wrappedLines(content.caption, kFigureChartWidth - 2 * kCaptionIndent,
                        figureCaptionStyle(), measure);
}

void drawCaption(Canvas& canvas, const ReportFigureContent& content, double chartHeight) {
    const TextStyle style = figureCaptionStyle();
    const double height = canvas.measureText(content.caption, style).height;
    double y = chartHeight + kCaptionGap;
    for (const std::string& line : captionLines(content, measureOn(canvas))) {
        canvas.text({kCaptionIndent, y}, line, style);
        y += height;
    }
}

// The height of a chart `chartHeight` high with the caption beneath.
double heightWithCaption(const ReportFigureContent& content, const MeasureText& measure,
                         double chartHeight) {
    // For example, a chart 420 high with three caption lines of 14.5 gives 420 + 6 + 43.5 + 8 =
    // 477.5, rounded up to 478. An empty caption wraps to no lines and leaves just the gap and the
    // bottom.
    const double lineHeight = measure(content.caption, figureCaptionStyle()).height;
    // Whole pixels, as an SVG's size is.
    return std::ceil(chartHeight + kCaptionGap +
                     static_cast<double>(captionLines(content, measure).size()) * lineHeight +
                     kCaptionBottom);
}

}  // namespace

Colour groupColour(std::size_t index) {
    // The index wraps round: with six entries, 7 gives the same colour as 1.
    return kGroupColours[index % kGroupColours.size()];
}

MarkerShape groupMarker(std::size_t index) {
    return kGroupMarkers[index % kGroupMarkers.size()];
}

double figureHeightWithCaption(const ReportFigureContent& content, const MeasureText& measure) {
    // Sizes the surface before drawing. `measure` has to agree with the canvas used later, because
    // drawReportFigure places the figure anew and sets its scale from its own result.
    return heightWithCaption(content, measure, figureChartHeight(content, measure));
}

void drawReportFigure(Canvas& canvas, const ReportFigureContent& content, bool withCaption) {
    // Placement comes first because the scale needs its height, which can exceed the usual one.
    const FigurePlacement placement = placeFigure(content, measureOn(canvas));
    const double height = withCaption
                              ? heightWithCaption(content, measureOn(canvas), placement.height)
                              : placement.height;
    // From here one unit is one figure pixel, with the origin at the top left, which is what the
    // placement's coordinates assume.
    canvas.setScale(0, 0, kFigureChartWidth, height);
    canvas.clear();
    // Frame and grid, then the hips' curves, the models over them, the groups' marks over
    // those, and the texts on top; the means' panel likewise without the hips.
    drawGrid(canvas, content, placement.mapping, content.y);
    drawHipCurves(canvas, content, placement.mapping);
    drawModels(canvas, content, placement.mapping);
    drawGroups(canvas, content, placement.mapping);
    drawThreshold(canvas, content, placement.mapping);
    // placedAt sets `means` exactly when the content has a `meansY`, so that may be dereferenced
    // here. The groups are drawn a second time through the other mapping, without hip curves or
    // threshold.
    if (placement.means) {
        drawGrid(canvas, content, *placement.means, *content.meansY);
        drawModels(canvas, content, *placement.means);
        drawGroups(canvas, content, *placement.means);
    }
    drawAxes(canvas, content, placement);
    drawSampleSizes(canvas, content, placement);
    drawLegend(canvas, content, placement);
    if (withCaption) drawCaption(canvas, content, placement.height);
}

}  // namespace oskaplot
