#include "report/report_figure_layout.h"

#include <algorithm>

namespace oskaplot {

namespace {

const std::string kEllipsis = "\u2026";

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

double lineHeight(const MeasureText& measure, const TextStyle& style) {
    return measure("n", style).height;
}

// The legend's entries in centred rows from `top`; returns the rows' bottom.
double placeLegend(const MeasureText& measure, const ReportFigureContent& content, double top,
                   std::vector<LegendItem>& items) {
    const TextStyle style = figureLabelStyle();
    const double width = kFigureChartWidth - kFigureMargin - kFigureMargin;
    const double rowHeight = lineHeight(measure, style) + kLegendRowGap;
    std::vector<std::vector<std::pair<LegendItem, double>>> rows(1);
    double rowWidth = 0;
    for (std::size_t index = 0; index < content.legend.size(); ++index) {
        const std::string& text = content.legend[index].text;
        LegendItem item{
            index, elidedText(text, width - kLegendMarkWidth - kFigureGap, style, measure), {}};
        const double itemWidth = kLegendMarkWidth + kFigureGap + measure(item.text, style).width;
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
        double x = kFigureMargin + (width - total) / 2;
        for (auto& [item, w] : row) {
            item.at = {x, y + rowHeight / 2};
            x += w + kLegendEntryGap;
            items.push_back(std::move(item));
        }
        y += rowHeight;
    }
    return y;
}

double widestTick(const MeasureText& measure, const FigureAxis& axis) {
    double widest = 0;
    for (const AxisLabel& tick : axis.ticks)
        widest = std::max(widest, measure(tick.text, figureLabelStyle()).width);
    return widest;
}

}  // namespace

TextStyle figureLabelStyle(Colour colour) {
    TextStyle style;
    style.pixels = kFigureLabelPixels;
    style.colour = colour;
    return style;
}

TextStyle figureTitleStyle() {
    TextStyle style = figureLabelStyle();
    style.pixels = kFigureTitlePixels;
    return style;
}

TextStyle figureCaptionStyle() {
    TextStyle style = figureLabelStyle();
    style.pixels = kFigureCaptionPixels;
    return style;
}

TextStyle alignedText(TextStyle style, TextAlign horizontal, TextAlign vertical) {
    style.horizontal = horizontal;
    style.vertical = vertical;
    return style;
}

std::string elidedText(std::string text, double width, const TextStyle& style,
                       const MeasureText& measure) {
    if (measure(text, style).width <= width) return text;
    while (!text.empty()) {
        do text.pop_back();
        while (!text.empty() && continuationByte(text.back()));
        if (measure(text + kEllipsis, style).width <= width) break;
    }
    return text + kEllipsis;
}

FigurePlacement placeFigure(const ReportFigureContent& content, const MeasureText& measure) {
    FigurePlacement placement;
    const double labelHeight = lineHeight(measure, figureLabelStyle());
    const double titleHeight = lineHeight(measure, figureTitleStyle());
    const double legendBottom = placeLegend(measure, content, kFigureTopMargin, placement.legend);

    const double sampleRows = content.groupAxis ? 0 : static_cast<double>(content.groups.size());
    const double bottom = kFigureChartHeight - kFigureMargin;
    placement.sampleSizesTop = bottom - sampleRows * kSampleSizeRowHeight;
    placement.xTitleTop = placement.sampleSizesTop - kFigureGap / 2 - titleHeight;
    CanvasRect plot;
    plot.top = legendBottom + labelHeight;
    const double plotBottom =
        placement.xTitleTop - kFigureGap - labelHeight - kTickLength - kFigureGap / 2;
    plot.left = kFigureMargin + titleHeight + kFigureGap + widestTick(measure, content.y) +
                kFigureGap + kTickLength;
    // Room for half the last time label right of the plot.
    const double lastHalf =
        content.groupAxis || content.x.ticks.empty()
            ? 0
            : measure(content.x.ticks.back().text, figureLabelStyle()).width / 2;
    plot.width =
        std::max(1.0, kFigureChartWidth - kFigureMargin - std::max(lastHalf, 6.0) - plot.left);
    plot.height = std::max(1.0, plotBottom - plot.top);
    placement.mapping = {plot, content.x.low, content.x.high, content.y.low, content.y.high};
    return placement;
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

}  // namespace oskaplot
