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

// An entry's text on at most kLegendLinesPerEntry lines of `width`, the last one elided when
// more would be needed.
std::vector<std::string> legendLines(const std::string& text, double width, const TextStyle& style,
                                     const MeasureText& measure) {
    std::vector<std::string> lines = wrappedLines(text, width, style, measure);
    if (lines.size() <= kLegendLinesPerEntry) return lines;
    std::string rest = lines[kLegendLinesPerEntry - 1];
    for (std::size_t l = kLegendLinesPerEntry; l < lines.size(); ++l) rest += " " + lines[l];
    lines.resize(kLegendLinesPerEntry);
    lines.back() = elidedText(rest, width, style, measure);
    return lines;
}

// The legend's entries in centred rows from `top`; returns the rows' bottom.
double placeLegend(const MeasureText& measure, const ReportFigureContent& content, double top,
                   std::vector<LegendItem>& items) {
    const TextStyle style = figureLabelStyle();
    const double width = kFigureChartWidth - kFigureMargin - kFigureMargin;
    const double lineStep = lineHeight(measure, style);
    struct Placed {
        LegendItem item;
        double width = 0;
    };
    std::vector<std::vector<Placed>> rows(1);
    double rowWidth = 0;
    for (std::size_t index = 0; index < content.legend.size(); ++index) {
        LegendItem item{index,
                        legendLines(content.legend[index].text,
                                    width - kLegendMarkWidth - kFigureGap, style, measure),
                        {},
                        lineStep};
        double textWidth = 0;
        for (const std::string& line : item.lines)
            textWidth = std::max(textWidth, measure(line, style).width);
        const double itemWidth = kLegendMarkWidth + kFigureGap + textWidth;
        if (rowWidth > 0 && rowWidth + kLegendEntryGap + itemWidth > width) {
            rows.emplace_back();
            rowWidth = 0;
        }
        rowWidth += (rowWidth > 0 ? kLegendEntryGap : 0) + itemWidth;
        rows.back().push_back({std::move(item), itemWidth});
    }
    double y = top;
    for (auto& row : rows) {
        if (row.empty()) continue;
        double total = -kLegendEntryGap;
        std::size_t lines = 1;
        for (const Placed& placed : row) {
            total += kLegendEntryGap + placed.width;
            lines = std::max(lines, placed.item.lines.size());
        }
        const double rowHeight = lineStep + kLegendRowGap;
        double x = kFigureMargin + (width - total) / 2;
        for (Placed& placed : row) {
            placed.item.at = {x, y + rowHeight / 2};
            x += placed.width + kLegendEntryGap;
            items.push_back(std::move(placed.item));
        }
        y += rowHeight + static_cast<double>(lines - 1) * lineStep;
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

// `word` cut into pieces no wider than `width`, between two characters (at least one a piece).
std::vector<std::string> brokenWord(const std::string& word, double width, const TextStyle& style,
                                    const MeasureText& measure) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t next = i + 1;
        while (next < word.size() && continuationByte(word[next])) ++next;
        const std::string character = word.substr(i, next - i);
        if (!piece.empty() && measure(piece + character, style).width > width) {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += character;
        i = next;
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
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
        start = end + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (measure(longer, style).width <= width) {
            line = longer;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line = word;
        if (measure(word, style).width <= width) continue;
        std::vector<std::string> pieces = brokenWord(word, width, style, measure);
        line = pieces.back();
        pieces.pop_back();
        lines.insert(lines.end(), pieces.begin(), pieces.end());
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace oskaplot
