/*
 * Works out where the parts of a report figure go, in pixels, without drawing anything.
 * placeFigure is the way in: it has placedAt lay the figure out at the usual height and repeats
 * this with a taller chart while the plots are too low. placedAt works from the edges inwards, the
 * legend from the top, sample-size rows, title and labels from the bottom, the tick labels from
 * the left, and the plots get what remains. Text sizes come from the caller's MeasureText, and no
 * state is kept between calls, so the same content and measure give the same placement for sizing
 * and for drawing.
 */
#include "report/report_figure_layout.h"

#include <algorithm>
#include <cmath>

namespace oskaplot {

namespace {

const std::string kEllipsis = "\u2026";

// UTF-8 bytes after a character's first have the form 10xxxxxx. In "é", C3 A9, the mask turns A9
// into 80, a continuation, and C3 into C0, a first byte.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// One letter stands for the whole style: the layout takes a line's height to depend on the style
// and not on the text.
double lineHeight(const MeasureText& measure, const TextStyle& style) {
    return measure("n", style).height;
}

// The legend's entries in centred rows from `top`, each wrapped onto the lines it needs; returns
// the rows' bottom.
double placeLegend(const MeasureText& measure, const ReportFigureContent& content, double top,
                   std::vector<LegendItem>& items) {
    const TextStyle style = figureLabelStyle();
    const double width = kFigureChartWidth - kFigureMargin - kFigureMargin;
    const double lineStep = lineHeight(measure, style);
    struct Placed {
        LegendItem item;
        double width = 0;
    };
    // Two passes: entries are first dealt into rows, then each row is centred, which needs its
    // full width. Starting with one row keeps `rows.back()` valid for the first entry.
    std::vector<std::vector<Placed>> rows(1);
    double rowWidth = 0;
    for (std::size_t index = 0; index < content.legend.size(); ++index) {
        // Wrapping leaves room for the mark and its gap, so that an entry of several lines still
        // fits within one row.
        LegendItem item{index,
                        wrappedLines(content.legend[index].text,
                                     width - kLegendMarkWidth - kFigureGap, style, measure),
                        {},
                        lineStep};
        double textWidth = 0;
        for (const std::string& line : item.lines)
            textWidth = std::max(textWidth, measure(line, style).width);
        const double itemWidth = kLegendMarkWidth + kFigureGap + textWidth;
        // The first test keeps an over-wide entry from leaving an empty row before it. With a
        // width of 600, a row at 400, a gap of 20 and an entry of 190, the sum is 610 and a new
        // row begins.
        if (rowWidth > 0 && rowWidth + kLegendEntryGap + itemWidth > width) {
            rows.emplace_back();
            rowWidth = 0;
        }
        rowWidth += (rowWidth > 0 ? kLegendEntryGap : 0) + itemWidth;
        rows.back().push_back({std::move(item), itemWidth});
    }
    double y = top;
    for (auto& row : rows) {
        // Without legend entries the initial row is empty, and `top` comes back unchanged.
        if (row.empty()) continue;
        // Starting one gap below zero cancels the gap added for the first entry: widths 100 and 50
        // with a gap of 20 give -20 + 120 + 70 = 170.
        double total = -kLegendEntryGap;
        std::size_t lines = 1;
        for (const Placed& placed : row) {
            total += kLegendEntryGap + placed.width;
            lines = std::max(lines, placed.item.lines.size());
        }
        const double rowHeight = lineStep + kLegendRowGap;
        double x = kFigureMargin + (width - total) / 2;
        for (Placed& placed : row) {
            // The place is the centre of the first line. Entries with more lines grow downwards,
            // so the marks of a row stay level.
            placed.item.at = {x, y + rowHeight / 2};
            x += placed.width + kLegendEntryGap;
            items.push_back(std::move(placed.item));
        }
        // The row's longest entry sets the step: with lines of 14 and a row gap of 6, three lines
        // take 20 + 28 = 48.
        y += rowHeight + static_cast<double>(lines - 1) * lineStep;
    }
    return y;
}

// The length of an upright axis title with a little room at its ends.
double uprightTitleLength(const std::string& title, const MeasureText& measure) {
    return measure(title, figureTitleStyle()).width + 2 * kFigureGap;
}

// Zero for an axis without ticks.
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

// Titles and captions start from the label style and differ from it in size alone.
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
    // Text that fits comes back unchanged. Otherwise the ellipsis counts towards the width at each
    // try, and if nothing else fits it is returned alone, even when wider than `width`.
    if (measure(text, style).width <= width) return text;
    while (!text.empty()) {
        do text.pop_back();
        while (!text.empty() && continuationByte(text.back()));
        if (measure(text + kEllipsis, style).width <= width) break;
    }
    return text + kEllipsis;
}

namespace {

// The counts of each group's row of n, spread where they crowd.
std::vector<std::vector<double>> sampleSizeCentres(const ReportFigureContent& content,
                                                   const PlotMapping& m,
                                                   const MeasureText& measure) {
    // One list per group in the content's order and one centre per sample size, as drawSampleSizes
    // indexes them.
    std::vector<std::vector<double>> centres;
    for (const FigureGroup& group : content.groups) {
        std::vector<double> wanted, widths;
        for (const AxisLabel& size : group.sampleSizes) {
            wanted.push_back(m.x(size.at));
            widths.push_back(measure(size.text, figureLabelStyle()).width);
        }
        // The low limit keeps the first count half a gap clear of the "n" that leads the row; the
        // high one lets the last count reach halfway into the right margin.
        centres.push_back(spreadCentres(wanted, widths, kSampleSizeGap,
                                        m.plot.left - kFigureGap / 2,
                                        kFigureChartWidth - kFigureMargin / 2));
    }
    return centres;
}

}  // namespace

std::vector<std::string> groupLabelLines(const std::string& label, double width,
                                         const TextStyle& style, const MeasureText& measure) {
    // The last match counts, so a group name that itself contains such text stays whole.
    const std::size_t count = label.rfind(" (n = ");
    if (count == std::string::npos) return wrappedLines(label, width, style, measure);
    // Skips the space: "Cup A (n = 12)" splits into "Cup A" and "(n = 12)".
    const std::string suffix = label.substr(count + 1);
    std::vector<std::string> lines = wrappedLines(label.substr(0, count), width, style, measure);
    // The count joins the last line if it fits there and otherwise gets its own. It is not
    // wrapped, so it does not break at the spaces inside its brackets.
    if (!lines.empty() && measure(lines.back() + " " + suffix, style).width <= width)
        lines.back() += " " + suffix;
    else
        lines.push_back(suffix);
    return lines;
}

std::vector<double> spreadCentres(const std::vector<double>& wanted,
                                  const std::vector<double>& widths, double gap, double low,
                                  double high) {
    // Runs of texts set edge to edge: where two runs would come nearer than `gap`, they become
    // one, placed where its texts are on average nearest their wanted places.
    struct Run {
        // Texts keep their input order from left to right, and a run covers `count` neighbours
        // starting at `first`. `widths` needs an entry for each in `wanted`.
        std::size_t first = 0, count = 0;
        double width = 0;
        double sumOfWantedLefts = 0;  // each text's wanted left minus its offset in the run
        double left = 0;
    };
    const auto place = [&](Run& run) {
        run.left = run.sumOfWantedLefts / static_cast<double>(run.count);
        // The low limit is applied last and therefore wins when a run is wider than the room
        // between the limits.
        run.left = std::max(std::min(run.left, high - run.width), low);
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        Run run{i, 1, widths[i], wanted[i] - widths[i] / 2, 0};
        place(run);
        runs.push_back(run);
        // A merged run is placed anew and may now touch the one before it, so merging goes on
        // until the last two stand apart. Earlier runs were already settled among themselves.
        while (runs.size() >= 2) {
            Run& before = runs[runs.size() - 2];
            const Run& after = runs.back();
            if (before.left + before.width + gap <= after.left) break;
            // In the merged run the texts of `after` begin this much further right, so each one's
            // wanted left is reduced by it. Example: two texts 20 wide, wanted at 50 and 60, gap
            // 4. The lefts 40 and 50 collide, the sum becomes 40 + 50 - 24 = 66, the run's left
            // 33, and the centres 43 and 67, still 55 on average.
            const double shift = before.width + gap;
            before.sumOfWantedLefts +=
                after.sumOfWantedLefts - shift * static_cast<double>(after.count);
            before.count += after.count;
            before.width += gap + after.width;
            // `after` refers to the element removed here, so its values have to be added before
            // this.
            runs.pop_back();
            place(runs.back());
        }
    }
    std::vector<double> centres(wanted.size());
    for (const Run& run : runs) {
        double left = run.left;
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            centres[i] = left + widths[i] / 2;
            left += widths[i] + gap;
        }
    }
    return centres;
}

namespace {

// The figure placed on a chart `height` pixels high.
FigurePlacement placedAt(const ReportFigureContent& content, const MeasureText& measure,
                         double height) {
    FigurePlacement placement;
    placement.height = height;
    const TextStyle labelStyle = figureLabelStyle();
    const double labelHeight = lineHeight(measure, labelStyle);
    const double titleHeight = lineHeight(measure, figureTitleStyle());

    CanvasRect plot;
    // Both panels share this left edge, so the wider tick labels of the two decide. The upright
    // title takes up its line height here, not its length.
    plot.left = kFigureMargin + titleHeight + kFigureGap +
                std::max(widestTick(measure, content.y),
                         content.meansY ? widestTick(measure, *content.meansY) : 0.0) +
                kFigureGap + kTickLength;
    // Room for half the last time label right of the plot.
    const double lastHalf = content.groupAxis || content.x.ticks.empty()
                                ? 0
                                : measure(content.x.ticks.back().text, labelStyle).width / 2;
    // At least 6 pixels stay free on the right beside the margin, and the plot stays at least 1
    // wide so that the mapping has a range to work with.
    plot.width =
        std::max(1.0, kFigureChartWidth - kFigureMargin - std::max(lastHalf, 6.0) - plot.left);

    // Group labels share the plot's width, on as many lines as the longest needs.
    const double slot =
        plot.width / static_cast<double>(std::max<std::size_t>(content.x.ticks.size(), 1)) -
        kFigureGap;
    std::size_t labelLines = 1;
    for (const AxisLabel& tick : content.x.ticks) {
        // Follow-up labels stay on one line; only group labels are wrapped.
        placement.xLabelLines.push_back(content.groupAxis
                                            ? groupLabelLines(tick.text, slot, labelStyle, measure)
                                            : std::vector<std::string>{tick.text});
        labelLines = std::max(labelLines, placement.xLabelLines.back().size());
    }

    const double sampleRows = content.groupAxis ? 0 : static_cast<double>(content.groups.size());
    // From here the layout goes upwards from the chart's bottom: sample-size rows, axis title,
    // label lines, tick marks, then the plots' lower edge. drawAxes and drawSampleSizes step down
    // through the same distances.
    placement.sampleSizesTop = height - kFigureMargin - sampleRows * kSampleSizeRowHeight;
    placement.xTitleTop = placement.sampleSizesTop - kFigureGap / 2 - titleHeight;
    const double plotBottom = placement.xTitleTop - kFigureGap -
                              static_cast<double>(labelLines) * labelHeight - kTickLength -
                              kFigureGap / 2;
    // The extra label height leaves room for a tick label at the plot's top edge, which reaches
    // half its height above it.
    plot.top = placeLegend(measure, content, kFigureTopMargin, placement.legend) + labelHeight;
    // Where legend and bottom rows leave nothing, the height is held at 1. Without a means' panel
    // the real shortfall is then hidden from plotsHeight, which is why placeFigure looks more than
    // once.
    plot.height = std::max(1.0, plotBottom - plot.top);
    if (content.meansY) {
        // Apart by a label's height, so the tick labels at the panels' edges keep apart; each
        // panel at least as high as its upright title is long, where the two leave room for it.
        const double panelGap = labelHeight + kFigureGap;
        const double both = std::max(2.0, plot.height - panelGap);
        const double mainTitle = uprightTitleLength(content.y.title, measure);
        const double meansTitle = uprightTitleLength(content.meansY->title, measure);
        // Copying `plot` takes over its left edge and width, which keeps the two time axes
        // aligned.
        CanvasRect means = plot;
        means.height = both * kMeansPanelHeightShare;
        // The condition also keeps std::clamp's bounds in order, as it requires. With 300 pixels
        // for both and titles of 180 and 100, the means' panel may be 100 to 120 high.
        if (both >= mainTitle + meansTitle)
            means.height = std::clamp(means.height, meansTitle, both - mainTitle);
        means.top = plotBottom - means.height;
        plot.height = both - means.height;
        placement.means = PlotMapping{means, content.x.low, content.x.high, content.meansY->low,
                                      content.meansY->high};
    }
    placement.mapping = {plot, content.x.low, content.x.high, content.y.low, content.y.high};
    // Needs the finished mapping, but uses just its horizontal part, which is the same in both
    // panels.
    if (!content.groupAxis)
        placement.sampleSizeCentres = sampleSizeCentres(content, placement.mapping, measure);
    return placement;
}

// The plots' least height: a share of the chart, and room for the upright titles whole.
double leastPlotHeight(const ReportFigureContent& content, const MeasureText& measure) {
    double titles = uprightTitleLength(content.y.title, measure);
    // Adds the same gap between the panels that placedAt takes off, so at this height both titles
    // fit.
    if (content.meansY)
        titles += lineHeight(measure, figureLabelStyle()) + kFigureGap +
                  uprightTitleLength(content.meansY->title, measure);
    return std::max(kLeastPlotShare * kFigureChartHeight, titles);
}

double plotsHeight(const FigurePlacement& placement) {
    // Measured across both panels and the gap between them, as leastPlotHeight counts it.
    return placement.lowest().plot.bottom() - placement.mapping.plot.top;
}

}  // namespace

FigurePlacement placeFigure(const ReportFigureContent& content, const MeasureText& measure) {
    // The legend sits at the top and all beneath the plots at the bottom: a taller chart gives
    // the plots what it adds (once they have any height at all, hence a second look).
    const double least = leastPlotHeight(content, measure);
    FigurePlacement placement = placedAt(content, measure, kFigureChartHeight);
    // Added height goes to the plots, as legend and labels do not depend on it. Say 180 is needed
    // and at height 420 the plot would come out at -50, held at 1: the first look adds 179 and
    // yields 129, the second adds the missing 51 and yields 180, the third stops.
    for (int look = 0; look < 3; ++look) {
        const double missing = least - plotsHeight(placement);
        if (missing <= 0) break;
        placement = placedAt(content, measure, std::ceil(placement.height + missing));
    }
    return placement;
}

// Runs the whole placement, so it returns the height drawReportFigure will use for the same
// content and measure.
double figureChartHeight(const ReportFigureContent& content, const MeasureText& measure) {
    return placeFigure(content, measure).height;
}

// `word` cut into pieces no wider than `width`, between two characters (at least one a piece).
std::vector<std::string> brokenWord(const std::string& word, double width, const TextStyle& style,
                                    const MeasureText& measure) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        // Takes a first byte together with its continuation bytes, so a cut falls between
        // characters.
        std::size_t next = i + 1;
        while (next < word.size() && continuationByte(word[next])) ++next;
        const std::string character = word.substr(i, next - i);
        // An empty piece accepts its character however wide it is; without that test a narrow
        // width would produce empty pieces.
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
    // The bound includes the text's size: the last word moves `start` one past it, which ends the
    // loop. Empty text passes once with an empty word and yields no lines.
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
        // The word does not fit behind the open line, so that line is closed and the word begins
        // the next one.
        if (!line.empty()) lines.push_back(line);
        line = word;
        if (measure(word, style).width <= width) continue;
        std::vector<std::string> pieces = brokenWord(word, width, style, measure);
        // The last piece stays open so that following words can join it. With room for ten equal
        // letters, "abcdefghijkl mn" becomes "abcdefghij" and "kl mn".
        line = pieces.back();
        pieces.pop_back();
        lines.insert(lines.end(), pieces.begin(), pieces.end());
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace oskaplot
