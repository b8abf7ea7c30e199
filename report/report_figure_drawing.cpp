#include "report/report_figure_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace oskaplot {

namespace {

// Told apart also in grey print and by most colour-blind readers.
constexpr std::array<Colour, 6> kGroupColours = {
    Colour{0x00, 0x72, 0xB2}, Colour{0xD5, 0x5E, 0x00}, Colour{0x00, 0x9E, 0x73},
    Colour{0xCC, 0x79, 0xA7}, Colour{0xE6, 0x9F, 0x00}, Colour{0x56, 0xB4, 0xE9}};
constexpr std::array<MarkerShape, 6> kGroupMarkers = {MarkerShape::Circle,   MarkerShape::Square,
                                                      MarkerShape::Triangle, MarkerShape::Diamond,
                                                      MarkerShape::Star,     MarkerShape::Pentagon};

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kGridColour{225, 225, 225};
constexpr double kLeft = 8, kTop = 6, kRight = 8, kBottom = 8;  // margins
constexpr double kTickLength = 4, kGap = 4;
constexpr double kLegendMarkWidth = 18, kLegendEntryGap = 14, kLegendRowGap = 3;
constexpr double kSampleSizeRowHeight = 13;
constexpr double kMeanMarkerSize = 9, kWearDotSize = 7;
constexpr double kCaptionGap = 6, kCaptionIndent = 8;
const std::string kEllipsis = "\u2026";

TextStyle labelStyle(Colour colour = kBlack) {
    TextStyle style;
    style.pixels = kFigureLabelPixels;
    style.colour = colour;
    return style;
}

TextStyle titleStyle() {
    TextStyle style = labelStyle();
    style.pixels = kFigureTitlePixels;
    return style;
}

TextStyle captionStyle() {
    TextStyle style = labelStyle();
    style.pixels = kFigureCaptionPixels;
    return style;
}

TextStyle aligned(TextStyle style, TextAlign horizontal, TextAlign vertical) {
    style.horizontal = horizontal;
    style.vertical = vertical;
    return style;
}

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `text` shortened at its end (with an ellipsis) until it fits `width`.
std::string elided(const Canvas& canvas, std::string text, double width, const TextStyle& style) {
    if (canvas.measureText(text, style).width <= width) return text;
    while (!text.empty()) {
        do text.pop_back();
        while (!text.empty() && continuationByte(text.back()));
        if (canvas.measureText(text + kEllipsis, style).width <= width) break;
    }
    return text + kEllipsis;
}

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
    const LegendEntry* entry = nullptr;
    std::string text;  // elided to the figure's width
    CanvasPoint at;    // the mark's left edge, the row's middle
};

struct Placement {
    std::vector<LegendItem> legend;
    PlotMapping mapping;
    double sampleSizesTop = 0;  // the first row of n
    double xTitleTop = 0;
};

double lineHeight(const Canvas& canvas, const TextStyle& style) {
    return canvas.measureText("n", style).height;
}

// The legend's entries in centred rows from `top`; returns the rows' bottom.
double placeLegend(const Canvas& canvas, const ReportFigureContent& content, double top,
                   std::vector<LegendItem>& items) {
    const TextStyle style = labelStyle();
    const double width = kFigureChartWidth - kLeft - kRight;
    const double rowHeight = lineHeight(canvas, style) + kLegendRowGap;
    std::vector<std::vector<std::pair<LegendItem, double>>> rows(1);
    double rowWidth = 0;
    for (const LegendEntry& entry : content.legend) {
        LegendItem item{
            &entry, elided(canvas, entry.text, width - kLegendMarkWidth - kGap, style), {}};
        const double itemWidth =
            kLegendMarkWidth + kGap + canvas.measureText(item.text, style).width;
        if (rowWidth > 0 && rowWidth + kLegendEntryGap + itemWidth > width) {
            rows.emplace_back();
            rowWidth = 0;
        }
        rowWidth += (rowWidth > 0 ? kLegendEntryGap : 0) + itemWidth;
        rows.back().emplace_back(std::move(item), itemWidth);
    }
    double y = top;
    for (auto& row : rows) {
        if (row.empty()) continue;
        double total = -kLegendEntryGap;
        for (const auto& [item, w] : row) total += kLegendEntryGap + w;
        double x = kLeft + (width - total) / 2;
        for (auto& [item, w] : row) {
            item.at = {x, y + rowHeight / 2};
            x += w + kLegendEntryGap;
            items.push_back(std::move(item));
        }
        y += rowHeight;
    }
    return y;
}

double widestTick(const Canvas& canvas, const FigureAxis& axis) {
    double widest = 0;
    for (const AxisLabel& tick : axis.ticks)
        widest = std::max(widest, canvas.measureText(tick.text, labelStyle()).width);
    return widest;
}

Placement place(const Canvas& canvas, const ReportFigureContent& content) {
    Placement placement;
    const double labelHeight = lineHeight(canvas, labelStyle());
    const double titleHeight = lineHeight(canvas, titleStyle());
    const double legendBottom = placeLegend(canvas, content, kTop, placement.legend);

    const double sampleRows = content.groupAxis ? 0 : static_cast<double>(content.groups.size());
    const double bottom = kFigureChartHeight - kBottom;
    placement.sampleSizesTop = bottom - sampleRows * kSampleSizeRowHeight;
    placement.xTitleTop = placement.sampleSizesTop - kGap / 2 - titleHeight;
    CanvasRect plot;
    plot.top = legendBottom + labelHeight;
    const double plotBottom = placement.xTitleTop - kGap - labelHeight - kTickLength - kGap / 2;
    plot.left = kLeft + titleHeight + kGap + widestTick(canvas, content.y) + kGap + kTickLength;
    // Room for half the last time label right of the plot.
    const double lastHalf =
        content.groupAxis || content.x.ticks.empty()
            ? 0
            : canvas.measureText(content.x.ticks.back().text, labelStyle()).width / 2;
    plot.width = std::max(1.0, kFigureChartWidth - kRight - std::max(lastHalf, 6.0) - plot.left);
    plot.height = std::max(1.0, plotBottom - plot.top);
    placement.mapping = {plot, content.x.low, content.x.high, content.y.low, content.y.high};
    return placement;
}

void drawGrid(Canvas& canvas, const ReportFigureContent& content, const PlotMapping& m) {
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    for (const AxisLabel& tick : content.y.ticks)
        canvas.line(m.plot.left, m.y(tick.at), m.plot.right(), m.y(tick.at), kGridColour);
    if (!content.groupAxis)
        for (const AxisLabel& tick : content.x.ticks)
            canvas.line(m.x(tick.at), m.plot.top, m.x(tick.at), m.plot.bottom(), kGridColour);
}

void drawAxes(Canvas& canvas, const ReportFigureContent& content, const Placement& placement) {
    const PlotMapping& m = placement.mapping;
    canvas.line(m.plot.left, m.plot.bottom(), m.plot.right(), m.plot.bottom(), kBlack);
    canvas.line(m.plot.left, m.plot.top, m.plot.left, m.plot.bottom(), kBlack);
    const TextStyle right = aligned(labelStyle(), TextAlign::End, TextAlign::Centre);
    for (const AxisLabel& tick : content.y.ticks) {
        const double y = m.y(tick.at);
        canvas.line(m.plot.left - kTickLength, y, m.plot.left, y, kBlack);
        canvas.text({m.plot.left - kTickLength - kGap / 2, y}, tick.text, right);
    }
    const TextStyle below = aligned(labelStyle(), TextAlign::Centre, TextAlign::Start);
    const double labelTop = m.plot.bottom() + kTickLength + kGap / 2;
    // Group labels share the plot's width.
    const double room = content.groupAxis
                            ? m.plot.width / std::max<std::size_t>(content.x.ticks.size(), 1) - kGap
                            : kFigureChartWidth;
    for (const AxisLabel& tick : content.x.ticks) {
        const double x = m.x(tick.at);
        canvas.line(x, m.plot.bottom(), x, m.plot.bottom() + kTickLength, kBlack);
        canvas.text({x, labelTop}, elided(canvas, tick.text, room, below), below);
    }
    const TextStyle title = aligned(titleStyle(), TextAlign::Centre, TextAlign::Start);
    canvas.text({m.plot.left + m.plot.width / 2, placement.xTitleTop},
                elided(canvas, content.x.title, m.plot.width, title), title);
    TextStyle upright = aligned(titleStyle(), TextAlign::Start, TextAlign::Centre);
    upright.upright = true;
    canvas.text({kLeft, m.plot.top + m.plot.height / 2},
                elided(canvas, content.y.title, m.plot.height, upright), upright);
}

// An interval as one line: cap, stem, cap.
void drawInterval(Canvas& canvas, const PlotMapping& m, const FigureInterval& bar,
                  double capHalfWidth, Colour colour) {
    const double left = m.x(bar.x - capHalfWidth), right = m.x(bar.x + capHalfWidth);
    const double x = m.x(bar.x), upper = m.y(bar.interval.upper), lower = m.y(bar.interval.lower);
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
    for (const CurveRun& run : content.hipCurves) {
        points.clear();
        for (const CurvePoint& p : run) points.push_back(m.at(p.months, p.value));
        canvas.polyline(points, kHipCurveColour);
    }
}

void drawGroups(Canvas& canvas, const ReportFigureContent& content, const PlotMapping& m) {
    for (const FigureGroup& group : content.groups) {
        const Colour colour = groupColour(group.style);
        for (const FigurePoint& dot : group.hipDots)
            canvas.marker(m.at(dot.x, dot.y), groupMarker(group.style), kWearDotSize, colour);
        for (const FigureInterval& bar : group.intervals)
            drawInterval(canvas, m, bar, content.capHalfWidth, colour);
        for (const std::vector<FigurePoint>& line : group.meanLines)
            canvas.polyline(mapped(m, line), colour);
        if (content.meanBarHalfWidth > 0) {
            canvas.setPenWidth(2);
            for (const FigurePoint& mean : group.means)
                canvas.polyline({m.at(mean.x - content.meanBarHalfWidth, mean.y),
                                 m.at(mean.x + content.meanBarHalfWidth, mean.y)},
                                colour);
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
    const double y = m.y(*content.threshold);
    canvas.polyline({{m.plot.left, y}, {m.plot.right(), y}}, kBlack);
    canvas.setPenStyle(PenStyle::Solid);
}

// One row per group under the time axis: the number of hips with a value at each follow-up,
// beneath the group's place there, in the group's colour.
void drawSampleSizes(Canvas& canvas, const ReportFigureContent& content,
                     const Placement& placement) {
    if (content.groupAxis) return;
    const PlotMapping& m = placement.mapping;
    for (const FigureGroup& group : content.groups) {
        const double y =
            placement.sampleSizesTop + static_cast<double>(group.style) * kSampleSizeRowHeight;
        const TextStyle style =
            aligned(labelStyle(groupColour(group.style)), TextAlign::End, TextAlign::Start);
        canvas.text({m.plot.left - 2 * kGap, y}, "n", style);
        const TextStyle centred = aligned(style, TextAlign::Centre, TextAlign::Start);
        for (const AxisLabel& size : group.sampleSizes)
            canvas.text({m.x(size.at), y}, size.text, centred);
    }
}

void drawLegendMark(Canvas& canvas, const LegendItem& item) {
    const LegendEntry& entry = *item.entry;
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
            canvas.polyline({{left, y}, {right, y}}, kBlack);
            canvas.setPenStyle(PenStyle::Solid);
            break;
    }
}

void drawLegend(Canvas& canvas, const Placement& placement) {
    const TextStyle style = aligned(labelStyle(), TextAlign::Start, TextAlign::Centre);
    for (const LegendItem& item : placement.legend) {
        drawLegendMark(canvas, item);
        canvas.text({item.at.x + kLegendMarkWidth + kGap, item.at.y}, item.text, style);
    }
}

MeasureText measureOn(const Canvas& canvas) {
    return [&canvas](const std::string& text, const TextStyle& style) {
        return canvas.measureText(text, style);
    };
}

std::vector<std::string> captionLines(const ReportFigureContent& content,
                                      const MeasureText& measure) {
    return wrappedLines(content.caption, kFigureChartWidth - 2 * kCaptionIndent, captionStyle(),
                        measure);
}

void drawCaption(Canvas& canvas, const ReportFigureContent& content) {
    const TextStyle style = captionStyle();
    const double height = canvas.measureText(content.caption, style).height;
    double y = kFigureChartHeight + kCaptionGap;
    for (const std::string& line : captionLines(content, measureOn(canvas))) {
        canvas.text({kCaptionIndent, y}, line, style);
        y += height;
    }
}

}  // namespace

Colour groupColour(std::size_t index) {
    return kGroupColours[index % kGroupColours.size()];
}

MarkerShape groupMarker(std::size_t index) {
    return kGroupMarkers[index % kGroupMarkers.size()];
}

std::vector<std::string> wrappedLines(const std::string& text, double width, const TextStyle& style,
                                      const MeasureText& measure) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && measure(longer, style).width > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

double figureHeightWithCaption(const ReportFigureContent& content, const MeasureText& measure) {
    const double lineHeight = measure(content.caption, captionStyle()).height;
    // Whole pixels, as an SVG's size is.
    return std::ceil(kFigureChartHeight + kCaptionGap +
                     static_cast<double>(captionLines(content, measure).size()) * lineHeight +
                     kBottom);
}

void drawReportFigure(Canvas& canvas, const ReportFigureContent& content, bool withCaption) {
    const double height =
        withCaption ? figureHeightWithCaption(content, measureOn(canvas)) : kFigureChartHeight;
    canvas.setScale(0, 0, kFigureChartWidth, height);
    canvas.clear();
    const Placement placement = place(canvas, content);
    // Frame and grid, then the curves, then the groups' marks, and the texts on top.
    drawGrid(canvas, content, placement.mapping);
    drawHipCurves(canvas, content, placement.mapping);
    drawGroups(canvas, content, placement.mapping);
    drawThreshold(canvas, content, placement.mapping);
    drawAxes(canvas, content, placement);
    drawSampleSizes(canvas, content, placement);
    drawLegend(canvas, placement);
    if (withCaption) drawCaption(canvas, content);
}

}  // namespace oskaplot
