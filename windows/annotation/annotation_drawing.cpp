/*
 * Lays out and draws the texts, frame, ticks, scale bar and legend around a picture.
 * layoutAnnotation measures the texts and fixes positions from the top down, leaving an inner
 * rectangle for the picture; drawAnnotation then draws from those positions with the same text
 * styles, so that the measured sizes still hold. Ticks and the scale bar also need the picture's
 * user coordinates, which plotWindowOf finds by running the drawing routine on a canvas that
 * records its scale. The canvas must measure text as the layout's measure function did, or labels
 * may collide.
 */
#include "windows/annotation/annotation_drawing.h"

#include <algorithm>
#include <cmath>

namespace oskaplot {

namespace {

constexpr double kPad = 8;         // around everything
constexpr double kGap = 4;         // between neighbouring texts
constexpr double kTickLength = 4;  // outwards from the frame
constexpr double kSampleLength = 28;
constexpr double kEntryGap = 14;  // between legend entries on a row
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kOverlapRed{0xFF, 0x00, 0x00};

TextStyle placed(TextAlign horizontal, TextAlign vertical, bool upright = false) {
    TextStyle style = annotationTextStyle();
    style.horizontal = horizontal;
    style.vertical = vertical;
    style.upright = upright;
    return style;
}

double widest(const std::vector<AxisTick>& ticks, const MeasureText& measure) {
    double width = 0;
    for (const AxisTick& tick : ticks)
        width = std::max(width, measure(tick.label, annotationTextStyle()).width);
    return width;
}

// The height of "0" stands for a line of text; rounding it up keeps the rows on whole pixels.
double lineHeight(const MeasureText& measure) {
    return std::ceil(measure("0", annotationTextStyle()).height);
}

double entryWidth(const AnnotationLegendEntry& entry, const MeasureText& measure) {
    return kSampleLength + kGap + measure(entry.text, annotationTextStyle()).width;
}

// A position along an axis in pixels of the figure.
double pixelX(const AnnotationLayout& layout, const PlotWindow& window, double x) {
    return layout.picture.left + (x - window.left) * layout.picture.width / window.width;
}
// A negative window height turns the axis: with top 10, height -10 and a picture 200 high at 50, y
// = 10 lands at 50 and y = 0 at 250. The caller rules out a height of 0.
double pixelY(const AnnotationLayout& layout, const PlotWindow& window, double y) {
    return layout.picture.top + (y - window.top) * layout.picture.height / window.height;
}

void setStroke(Canvas& canvas, LegendStroke stroke) {
    canvas.setPenWidth(stroke == LegendStroke::ThickSolid ? 2 : 1);
    switch (stroke) {
        case LegendStroke::Dotted:
            canvas.setPenStyle(PenStyle::Dotted);
            break;
        case LegendStroke::Dashed:
            canvas.setPenStyle(PenStyle::Dashed);
            break;
        case LegendStroke::DashDotDot:
            canvas.setPenStyle(PenStyle::DashDotDot);
            break;
        // ThickSolid differs in width alone, and OverlapRed in colour, which drawLegend chooses.
        default:
            canvas.setPenStyle(PenStyle::Solid);
    }
}

void drawFrameAndTicks(Canvas& canvas, const FigureAnnotation& a, const AnnotationLayout& layout,
                       const PlotWindow& window) {
    const CanvasRect& p = layout.picture;
    // Half a pixel outside the picture, a line one pixel wide covers the pixels next to it and
    // none of its own.
    const double left = p.left - 0.5, right = p.right() + 0.5;
    const double top = p.top - 0.5, bottom = p.bottom() + 0.5;
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.line(left, top, right, top, kBlack);
    canvas.line(right, top, right, bottom, kBlack);
    canvas.line(right, bottom, left, bottom, kBlack);
    canvas.line(left, bottom, left, top, kBlack);
    // The frame needs no user coordinates and is drawn by now; the ticks would divide by these
    // extents.
    if (!window.set || window.width == 0 || window.height == 0) return;
    // Labels that would touch the one before are left out; their ticks stay.
    double labelEnd = -1e300;
    for (const AxisTick& tick : a.horizontal.ticks) {
        const double x = pixelX(layout, window, tick.at);
        canvas.line(x, bottom, x, bottom + kTickLength, kBlack);
        const TextStyle style = placed(TextAlign::Centre, TextAlign::Start);
        const CanvasRect box =
            textBox({x, layout.tickLabelTop}, canvas.measureText(tick.label, style), style);
        // labelEnd stays at the last label drawn: if that ended at 120, a label starting at 123 is
        // skipped and the next one is again held against 124. This relies on the ticks running
        // from left to right.
        if (box.left < labelEnd + kGap) continue;
        canvas.text({x, layout.tickLabelTop}, tick.label, style);
        labelEnd = box.right();
    }
    double labelTop = 1e300;  // from the bottom up
    for (auto tick = a.vertical.ticks.begin(); tick != a.vertical.ticks.end(); ++tick) {
        const double y = pixelY(layout, window, tick->at);
        canvas.line(left - kTickLength, y, left, y, kBlack);
        const TextStyle style = placed(TextAlign::End, TextAlign::Centre);
        const CanvasPoint at{left - kTickLength - 2, y};
        const CanvasRect box = textBox(at, canvas.measureText(tick->label, style), style);
        // A label must end at least a pixel above the one drawn before it. With ticks running from
        // the top down, the second label would already fail this.
        if (box.bottom() > labelTop - 1) continue;
        canvas.text(at, tick->label, style);
        labelTop = box.top;
    }
}

void drawScaleBar(Canvas& canvas, const FigureAnnotation& a, const AnnotationLayout& layout,
                  const PlotWindow& window) {
    if (a.scaleBar <= 0 || !window.set || window.width == 0) return;
    // The bar ends at the picture's right edge: 2 units in a window 10 wide over 400 pixels give
    // 80. The absolute value covers a window whose width is negative.
    const double length = std::abs(a.scaleBar * layout.picture.width / window.width);
    const double right = layout.picture.right(), left = right - length;
    const double middle =
        layout.scaleBarTop + std::ceil(canvas.measureText("0", annotationTextStyle()).height) / 2;
    canvas.setPenWidth(2);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.line(left, middle, right, middle, kBlack);
    canvas.setPenWidth(1);
    canvas.line(left, middle - 3, left, middle + 3, kBlack);
    canvas.line(right, middle - 3, right, middle + 3, kBlack);
    canvas.text({left - kGap, middle}, a.scaleBarLabel, placed(TextAlign::End, TextAlign::Centre));
}

void drawLegend(Canvas& canvas, const FigureAnnotation& a, const AnnotationLayout& layout) {
    // Bounded by both lists, so a layout made from a shorter legend is not read past its end.
    for (std::size_t i = 0; i < a.legend.size() && i < layout.legendEntries.size(); ++i) {
        const AnnotationLegendEntry& entry = a.legend[i];
        const CanvasPoint at = layout.legendEntries[i];
        const double middle =
            at.y + canvas.measureText(entry.text, annotationTextStyle()).height / 2;
        setStroke(canvas, entry.stroke);
        canvas.line(at.x, middle, at.x + kSampleLength, middle,
                    entry.stroke == LegendStroke::OverlapRed ? kOverlapRed : kBlack);
        canvas.text({at.x + kSampleLength + kGap, middle}, entry.text,
                    placed(TextAlign::Start, TextAlign::Centre));
    }
    // Later drawing on this canvas would otherwise inherit the last entry's dashes or thickness.
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
}

// A canvas that keeps only the user coordinates set on it.
class ScaleProbe : public Canvas {
public:
    explicit ScaleProbe(CanvasSize area) : area_(area) {}
    PlotWindow window;

    // The given area is reported, so a routine that fits its scale to the area sets the same one
    // as in the final drawing.
    CanvasSize areaSize() const override { return area_; }

    // A later call replaces an earlier one, so the window ends as the last scale set.
    void setScale(double left, double top, double width, double height) override {
        window = {left, top, width, height, true};
    }
    void clear() override {}
    void line(double, double, double, double) override {}
    void line(double, double, double, double, Colour) override {}
    void circle(double, double, double) override {}
    void setPenWidth(int) override {}
    void setPenStyle(PenStyle) override {}
    void printLine(const PrintLine&) override {}
    void polyline(const std::vector<CanvasPoint>&, Colour) override {}
    void area(const std::vector<CanvasPoint>&, Colour, double) override {}
    void marker(CanvasPoint, MarkerShape, double, Colour) override {}
    void text(CanvasPoint, const std::string&, const TextStyle&) override {}
    TextExtent measureText(const std::string&, const TextStyle&) const override { return {}; }

private:
    CanvasSize area_;
};

}  // namespace

TextStyle annotationTitleStyle() {
    TextStyle style;
    style.pixels = 13;
    style.bold = true;
    return style;
}

TextStyle annotationTextStyle() {
    TextStyle style;
    style.pixels = 11;
    return style;
}

AnnotationLayout layoutAnnotation(const FigureAnnotation& a, double pictureWidth,
                                  double pictureHeight, const MeasureText& measure) {
    AnnotationLayout layout;
    const double line = lineHeight(measure);
    const TextExtent title = measure(a.title, annotationTitleStyle());
    const TextExtent subtitle = measure(a.subtitle, annotationTextStyle());
    layout.titleTop = kPad;
    layout.subtitleTop = layout.titleTop + std::ceil(title.height);
    double top = layout.subtitleTop + line + kGap;
    layout.topCaptionTop = top;
    if (!a.topCaption.empty()) top += line + kGap;
    top += std::ceil(line / 2);  // the top value's label reaches above the frame by half a line
    // The upright title of the vertical axis, centred beside the picture, stays below the
    // subtitle and above what follows the picture.
    const double verticalTitle = std::ceil(measure(a.vertical.title, annotationTextStyle()).width);
    // An upright title 300 long beside a picture 200 high sticks out (300 - 200) / 2 = 50 at both
    // ends; a shorter one gives 0.
    const double overhang = std::max(0.0, std::ceil((verticalTitle - pictureHeight) / 2));
    top = std::max(top, layout.subtitleTop + line + kGap + overhang);
    layout.verticalTitleLeft = kPad;
    // From the left edge: padding, the upright title's line, a gap, the widest label, the tick, 2
    // pixels between tick and label and 1 for the frame. With a line of 13 and a label of 30 that
    // is 62.
    const double left =
        std::ceil(kPad + line + kGap + widest(a.vertical.ticks, measure) + kTickLength + 2 + 1);
    layout.picture = {left, std::ceil(top), pictureWidth, pictureHeight};
    const double halfLabel = std::ceil(widest(a.horizontal.ticks, measure) / 2);
    // A label centred on a tick at the right edge reaches out by half its width.
    double width = left + pictureWidth + 1 + std::max(halfLabel, kPad) + kPad;
    width = std::max(
        {width, kPad + std::ceil(title.width) + kPad, kPad + std::ceil(subtitle.width) + kPad});
    const double axisTitle = std::ceil(measure(a.horizontal.title, annotationTextStyle()).width);
    // The axis title is centred on the picture, not on the figure, so a long one can reach past
    // the right margin.
    width = std::max(width, left + pictureWidth / 2 + axisTitle / 2 + kPad);
    double y = layout.picture.bottom() + 1 + kTickLength + 3;
    layout.tickLabelTop = y;
    y += line + kGap;
    layout.captionsTop = y;
    if (!a.leftCaption.empty() || !a.rightCaption.empty()) y += line + kGap;
    layout.axisTitleTop = y;
    y += line + kGap;
    layout.scaleBarTop = y;
    if (a.scaleBar > 0) y += line + kGap;
    // The legend has to start below the lower end of the upright title as well.
    y = std::max(y, layout.picture.bottom() + overhang + kGap);
    // The legend flows in rows across the figure's width.
    double x = kPad;
    bool rowUsed = false;
    for (const AnnotationLegendEntry& entry : a.legend) {
        const double entryW = std::ceil(entryWidth(entry, measure));
        // The first entry of a row is placed even when too wide, and the figure is then widened
        // for it. With a width of 300, entries of 130 start at 8 and 152; a third at 296 would end
        // at 426, beyond 292, and starts a new row.
        if (rowUsed && x + entryW > width - kPad) {
            x = kPad;
            y += line + kGap;
        }
        width = std::max(width, x + entryW + kPad);
        layout.legendEntries.push_back({x, y});
        x += entryW + kEntryGap;
        rowUsed = true;
    }
    if (rowUsed) y += line;
    layout.width = std::ceil(width);
    layout.height = std::ceil(y + kPad);
    return layout;
}

void drawAnnotation(Canvas& canvas, const FigureAnnotation& a, const AnnotationLayout& layout,
                    const PlotWindow& window) {
    // One unit per pixel, so that measured text sizes can be added to layout positions. The clear
    // that follows would wipe a picture painted on this canvas before.
    canvas.setScale(0, 0, layout.width, layout.height);
    canvas.clear();
    canvas.text({kPad, layout.titleTop}, a.title, annotationTitleStyle());
    canvas.text({kPad, layout.subtitleTop}, a.subtitle, annotationTextStyle());
    const CanvasRect& p = layout.picture;
    const double centre = p.left + p.width / 2;
    if (!a.topCaption.empty())
        canvas.text({centre, layout.topCaptionTop}, a.topCaption,
                    placed(TextAlign::Centre, TextAlign::Start));
    drawFrameAndTicks(canvas, a, layout, window);
    if (!a.leftCaption.empty())
        canvas.text({p.left, layout.captionsTop}, a.leftCaption,
                    placed(TextAlign::Start, TextAlign::Start));
    if (!a.rightCaption.empty())
        canvas.text({p.right(), layout.captionsTop}, a.rightCaption,
                    placed(TextAlign::End, TextAlign::Start));
    canvas.text({centre, layout.axisTitleTop}, a.horizontal.title,
                placed(TextAlign::Centre, TextAlign::Start));
    canvas.text({layout.verticalTitleLeft, p.top + p.height / 2}, a.vertical.title,
                placed(TextAlign::Start, TextAlign::Centre, true));
    drawScaleBar(canvas, a, layout, window);
    drawLegend(canvas, a, layout);
}

// If draw sets no scale, the window comes back as it was constructed.
PlotWindow plotWindowOf(const std::function<void(Canvas&)>& draw, CanvasSize area) {
    ScaleProbe probe(area);
    draw(probe);
    return probe.window;
}

}  // namespace oskaplot
