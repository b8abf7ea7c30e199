/*
 * Builds the report's figures, each a graphics scene with one chart: a measure over time, or the
 * wear rate by group. Both builders first gather the values to show into an Extent, make the axes
 * from it and add them to the chart; only then do the series follow, since a series can attach
 * only to axes the chart already has. Layout comes after the series and margins. The measure chart
 * then writes its sample sizes as separate scene texts, placed by the finished plot area.
 */
#include "report/report_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/data/print_form.h"

namespace oskaplot {

namespace {

// Told apart also in grey print and by most colour-blind readers.
constexpr std::array<QRgb, 6> kGroupColours = {0x0072B2, 0xD55E00, 0x009E73,
                                               0xCC79A7, 0xE69F00, 0x56B4E9};
// As long as the colour table, so both repeat together: the group at index 6 looks like the one at
// index 0.
constexpr std::array<QScatterSeries::MarkerShape, 6> kGroupMarkers = {
    QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
    QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
    QScatterSeries::MarkerShapeStar,     QScatterSeries::MarkerShapePentagon};

const QColor kHipCurveColour(150, 150, 150);
constexpr double kHipCurveWidth = 0.6;
constexpr double kIntervalWidth = 1.3;
constexpr double kMeanMarkerSize = 9;
constexpr double kWearDotSize = 7;
constexpr double kLabelPixels = 10, kTitlePixels = 11;
constexpr double kSampleSizeLineHeight = 13;
constexpr double kGroupOffsetShare = 0.018;  // of the time axis, between neighbouring groups

// The range a chart shows: everything drawn, with the zero line.
class Extent {
public:
    void include(double value) {
        // The stored bound stands first in both calls, so a NaN, which compares false, leaves the
        // range as it was.
        low_ = std::min(low_, value);
        high_ = std::max(high_, value);
    }
    double low() const { return empty() ? 0 : low_; }
    double high() const { return empty() ? 1 : high_; }
    bool empty() const { return low_ > high_; }

private:
    // The range starts inside out, so the first value sets both ends, and low_ > high_ marks an
    // extent that was given none. Such an extent reads as 0 to 1.
    double low_ = std::numeric_limits<double>::infinity();
    double high_ = -std::numeric_limits<double>::infinity();
};

// A locale whose decimal separator is the report's, for the axis numbers.
QLocale numberLocale(char decimalSeparator) {
    QLocale locale =
        decimalSeparator == ',' ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
    // Without this, German rules would write 1500 as 1.500.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// A value axis over `extent` with round ticks and as many decimals as the ticks need.
QValueAxis* valueAxis(const QString& title, const Extent& extent) {
    auto* axis = new QValueAxis;
    double low = extent.low(), high = extent.high();
    // The headroom is 4 % of the range. A flat extent gets 1.0 instead, so that the axis still has
    // a length: 0 to 0 becomes 0 to 1.
    const double pad = high > low ? (high - low) * 0.04 : 1.0;
    // The lower end is padded only below zero, so values that start at 0 keep the axis starting
    // there.
    axis->setRange(low - (low < 0 ? pad : 0), high + pad);
    axis->applyNiceNumbers();
    const double interval = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    // Nice intervals are 1, 2 or 5 times a power of ten, so the first significant decimal is
    // enough: 0.05 gives 1.3 and thus two decimals. The 1e-9 keeps 0.01 at two when the logarithm
    // comes out a hair above 2.
    const int decimals =
        interval >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(interval) - 1e-9));
    // Only %1 is replaced here: two decimals give the printf format %.2f.
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    axis->setTitleText(title);
    return axis;
}

void styleAxis(QAbstractAxis* axis) {
    axis->setLabelsFont(reportFont(kLabelPixels));
    axis->setTitleFont(reportFont(kTitlePixels));
    axis->setLabelsColor(Qt::black);
    axis->setTitleBrush(Qt::black);
    axis->setLinePenColor(Qt::black);
    axis->setGridLineColor(QColor(225, 225, 225));
    axis->setMinorGridLineVisible(false);
}

QChart* newChart(const ReportRendering& rendering) {
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    // With animation, a chart rendered right after it was built could show an unfinished state.
    chart->setAnimationOptions(QChart::NoAnimation);
    // The axis numbers follow the locale set below only while this is on.
    chart->setLocalizeNumbers(true);
    chart->setLocale(numberLocale(rendering.decimalSeparator));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(reportFont(kLabelPixels));
    chart->legend()->setLabelColor(Qt::black);
    return chart;
}

// Adds a series on both axes; `inLegend` false keeps it out of the legend.
void addSeries(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y,
               bool inLegend) {
    // The order matters: axes attach only to a series that is in the chart, and its legend markers
    // exist only once it was added. The chart takes ownership of the series.
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    if (!inLegend)
        for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

QLineSeries* lineSeries(const char* objectName, const QPen& pen) {
    auto* series = new QLineSeries;
    series->setObjectName(QLatin1String(objectName));
    series->setPen(pen);
    return series;
}

QPen groupPen(std::size_t g, double width) {
    QPen pen(groupColour(g), width);
    // Qt's default square cap would lengthen each stroke by half the pen width at both ends, which
    // shows on short mean strokes and interval caps.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// An interval as one bar with caps, drawn as a single line: cap, stem, cap.
QLineSeries* intervalBar(std::size_t g, double x, const ConfidenceInterval& interval,
                         double capHalfWidth) {
    QLineSeries* bar = lineSeries(kMeanIntervalSeries, groupPen(g, kIntervalWidth));
    bar->append(x - capHalfWidth, interval.upper);
    bar->append(x + capHalfWidth, interval.upper);
    // Steps back from the cap's right end to its middle, so that the stem runs down at x. The line
    // joins its points in the order appended, so these calls must keep theirs.
    bar->append(x, interval.upper);
    bar->append(x, interval.lower);
    bar->append(x - capHalfWidth, interval.lower);
    bar->append(x + capHalfWidth, interval.lower);
    return bar;
}

QScatterSeries* markerSeries(const char* objectName, std::size_t g, double size) {
    auto* series = new QScatterSeries;
    series->setObjectName(QLatin1String(objectName));
    series->setMarkerShape(groupMarker(g));
    series->setMarkerSize(size);
    series->setColor(groupColour(g));
    series->setBorderColor(groupColour(g).darker(140));
    return series;
}

QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

// Legends and axis labels read their texts as rich text; a group's name (a directory's) is shown
// as it stands.
QString shownName(const std::string& name) {
    return shown(name).toHtmlEscaped();
}

// The chart has laid out its axes and plot area for kFigureChartSize.
void layOut(QChart* chart) {
    // Layout normally waits for the event loop. Sending the posted requests and activating the
    // layout at once makes plotArea() and mapToPosition() usable right after this call.
    chart->setGeometry(QRectF(QPointF(0, 0), kFigureChartSize));
    QCoreApplication::sendPostedEvents(chart, QEvent::LayoutRequest);
    if (QGraphicsLayout* layout = chart->layout()) layout->activate();
}

// One row per group under the time axis: the number of hips with a value at each follow-up,
// beneath the group's place there, in the group's colour.
void addSampleSizes(QGraphicsScene& scene, QChart* chart, const StudyReport& report,
                    ReportMeasure measure, double span, double rowsTop) {
    const QFont font = reportFont(kLabelPixels);
    const QRectF plot = chart->plotArea();
    for (std::size_t g = 0; g < report.groups.size(); ++g) {
        const double y = rowsTop + static_cast<double>(g) * kSampleSizeLineHeight;
        auto* caption = scene.addSimpleText(QStringLiteral("n"), font);
        caption->setBrush(groupColour(g));
        // Ends 8 units left of the plot area, whatever the width of the text.
        caption->setPos(plot.left() - caption->boundingRect().width() - 8, y);
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            // The same offset as for the group's means in measureChart, so a count stands beneath
            // its marker.
            const double months =
                report.followUpMonths[f] + groupTimeOffset(g, report.groups.size(), span);
            // Without a named series the chart maps through its first one. That is enough, since
            // all series share the two axes and each group has added at least its means. Only x is
            // used, and the chart sits at the scene's origin, so its positions are scene
            // positions.
            const double x = chart->mapToPosition(QPointF(months, 0)).x();
            auto* label =
                scene.addSimpleText(QString::number(report.groups[g].at(measure, f).n), font);
            // Marks the item, so that the counts can be told from the other texts in the scene.
            label->setData(0, QLatin1String(kSampleSizeLabel));
            label->setBrush(groupColour(g));
            label->setPos(x - label->boundingRect().width() / 2, y);
        }
    }
}

FigureChart measureChart(const StudyReport& report, ReportMeasure measure,
                         const ReportRendering& rendering) {
    FigureChart figure{std::make_unique<QGraphicsScene>(), newChart(rendering)};
    QChart* chart = figure.chart;
    // The scene owns the chart from here on, so figure.chart is valid only as long as the scene
    // lives.
    figure.scene->addItem(chart);

    Extent time, value;
    time.include(0);
    value.include(0);
    // Each follow-up widens the time axis even when no curve reaches it, because a sample size is
    // written for it.
    for (const int months : report.followUpMonths) time.include(months);
    for (const ReportHip& hip : report.hips)
        for (const CurveRun& run : hip.curve(measure))
            for (const CurvePoint& point : run) {
                time.include(point.months);
                value.include(point.value);
            }
    for (const GroupReport& group : report.groups)
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            const SampleStatistics& s = group.at(measure, f);
            // An interval can reach beyond all the single curves, so means and limits count
            // towards the range too.
            if (s.mean) value.include(*s.mean);
            if (s.meanInterval95) {
                value.include(s.meanInterval95->lower);
                value.include(s.meanInterval95->upper);
            }
        }

    QValueAxis* x = valueAxis(QStringLiteral("time since the first radiograph [months]"), time);
    QValueAxis* y = valueAxis(
        shown(measureName(measure)) + QStringLiteral(" [%1]").arg(QLatin1String(kMeasureUnit)),
        value);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(x), static_cast<QAbstractAxis*>(y)})
        styleAxis(axis);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Read after the axis was widened to round ticks, so group offsets and cap widths are shares
    // of the time really shown: a span of 60 months gives caps of 0.24 months to each side.
    const double span = x->max() - x->min();

    // One legend entry stands for all the hips, so only the first curve gets one.
    bool firstCurve = true;
    for (const ReportHip& hip : report.hips)
        for (const CurveRun& run : hip.curve(measure)) {
            QPen pen(kHipCurveColour, kHipCurveWidth);
            // Each run is a series of its own, so no line bridges the gap between two runs of a
            // hip. These series come before the group lines and so lie beneath them.
            QLineSeries* series = lineSeries(kHipCurveSeries, pen);
            series->setName(QStringLiteral("each hip"));
            for (const CurvePoint& point : run) series->append(point.months, point.value);
            addSeries(chart, series, x, y, firstCurve);
            firstCurve = false;
        }

    const std::size_t groups = report.groups.size();
    for (std::size_t g = 0; g < groups; ++g) {
        const GroupReport& group = report.groups[g];
        const double offset = groupTimeOffset(g, groups, span);
        // The line now being extended, null when the next mean must start a new one. With means at
        // follow-ups 0, 1 and 3, the first line joins 0 and 1, and a second holds only the point
        // at 3.
        QLineSeries* joined = nullptr;
        QScatterSeries* means = markerSeries(kGroupMeanSeries, g, kMeanMarkerSize);
        means->setName(shownName(group.name) + QStringLiteral(": mean, 95 % CI"));
        for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
            const SampleStatistics& s = group.at(measure, f);
            const double months = report.followUpMonths[f] + offset;
            if (!s.mean) {
                joined = nullptr;  // no mean here: the joining line breaks
                continue;
            }
            // A mean can come without an interval; its marker is then drawn without a bar.
            if (s.meanInterval95)
                addSeries(chart, intervalBar(g, months, *s.meanInterval95, span * 0.004), x, y,
                          false);
            if (!joined) {
                joined = lineSeries(kGroupMeanLineSeries, groupPen(g, 0.9));
                addSeries(chart, joined, x, y, false);
            }
            joined->append(months, *s.mean);
            means->append(months, *s.mean);
        }
        // The markers are one series across all gaps, so the group has exactly one legend entry,
        // even when it has no mean at all.
        addSeries(chart, means, x, y, true);
    }

    // Room beneath the axis title for one row of sample sizes per group.
    const double rows = static_cast<double>(std::max<std::size_t>(groups, 1));
    // Must be set before the layout, which shrinks the plot area by it. Three groups reserve 3 *
    // 13 + 8 = 47 units at the bottom; their rows start 39 + 6 = 45 units above the lower edge,
    // just inside that strip.
    chart->setMargins(QMargins(8, 6, 14, static_cast<int>(rows * kSampleSizeLineHeight) + 8));
    layOut(chart);
    const double rowsTop = kFigureChartSize.height() - rows * kSampleSizeLineHeight - 6;
    addSampleSizes(*figure.scene, chart, report, measure, span, rowsTop);
    return figure;
}

// Dots of one group side by side in a narrow band, in input order.
double dotPosition(std::size_t group, std::size_t index) {
    constexpr int kColumns = 5;
    // The columns run from -2 to 2 and repeat after five dots. In the first group, index 0 lies at
    // 1 - 0.15 - 0.09 = 0.76, index 4 at 0.94, and index 5 at 0.76 again. The whole band stays
    // left of the group's label position.
    const int column = static_cast<int>(index % kColumns) - kColumns / 2;
    return static_cast<double>(group + 1) - 0.15 + column * 0.045;
}

FigureChart wearRateChart(const StudyReport& report, const ReportRendering& rendering) {
    FigureChart figure{std::make_unique<QGraphicsScene>(), newChart(rendering)};
    QChart* chart = figure.chart;
    figure.scene->addItem(chart);

    Extent value;
    value.include(0);
    // Keeps the threshold line in sight even when every rate lies far below it.
    value.include(report.thresholds.wearRate);
    for (const ReportHip& hip : report.hips)
        if (hip.summary.wearRate) value.include(*hip.summary.wearRate);
    for (const GroupReport& group : report.groups)
        if (group.wearRate.meanInterval95) {
            value.include(group.wearRate.meanInterval95->lower);
            value.include(group.wearRate.meanInterval95->upper);
        }

    const std::size_t groups = report.groups.size();
    auto* x = new QCategoryAxis;
    x->setTitleText(QStringLiteral("group"));
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setStartValue(0.5);
    // QCategoryAxis accepts a category only when its end value lies above the one before, which g
    // + 1 ensures. The label stands on that value, where dots and mean are placed around it.
    for (std::size_t g = 0; g < groups; ++g)
        x->append(shownName(report.groups[g].name) +
                      QStringLiteral(" (n = %1)").arg(report.groups[g].wearRate.n),
                  static_cast<double>(g + 1));
    // Half a unit is left free on either side: two groups give 0.5 to 2.5. Without groups the axis
    // still runs from 0.5 to 1.5.
    x->setRange(0.5, static_cast<double>(std::max<std::size_t>(groups, 1)) + 0.5);
    x->setGridLineVisible(false);
    QValueAxis* y = valueAxis(QStringLiteral("wear rate [mm/year]"), value);
    styleAxis(x);
    styleAxis(y);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    for (std::size_t g = 0; g < groups; ++g) {
        const GroupReport& group = report.groups[g];
        QScatterSeries* dots = markerSeries(kWearRateSeries, g, kWearDotSize);
        dots->setName(shownName(group.name) + QStringLiteral(": hips, mean, 95 % CI"));
        // Counts the dots drawn, not the hips, so a hip without a rate leaves no hole in the band.
        std::size_t index = 0;
        for (const std::size_t h : group.hips)
            if (const auto rate = report.hips[h].summary.wearRate)
                dots->append(dotPosition(g, index++), *rate);
        addSeries(chart, dots, x, y, true);
        // The group's dots and legend entry are already in the chart; only the mean and its
        // interval are left out.
        if (!group.wearRate.mean) continue;
        // Right of the label position, clear of the dots: in the first group the mean's stroke
        // runs from 1.13 to 1.31, while the dots end at 0.94.
        const double centre = static_cast<double>(g + 1) + 0.22;
        QLineSeries* mean = lineSeries(kGroupMeanLineSeries, groupPen(g, 2.2));
        mean->append(centre - 0.09, *group.wearRate.mean);
        mean->append(centre + 0.09, *group.wearRate.mean);
        addSeries(chart, mean, x, y, false);
        if (group.wearRate.meanInterval95)
            addSeries(chart, intervalBar(g, centre, *group.wearRate.meanInterval95, 0.04), x, y,
                      false);
    }

    QPen dashed(Qt::black, 0.8, Qt::DashLine);
    QLineSeries* threshold = lineSeries(kThresholdSeries, dashed);
    threshold->setName(
        QStringLiteral("flag threshold %1 mm/year")
            .arg(shown(singleText(report.thresholds.wearRate, rendering.decimalSeparator))));
    // The ends come from the axis, whose range is set by now, so the line crosses the full width
    // for any number of groups.
    threshold->append(x->min(), report.thresholds.wearRate);
    threshold->append(x->max(), report.thresholds.wearRate);
    addSeries(chart, threshold, x, y, true);

    // The sample sizes stand in the group labels here, so no strip is kept free at the bottom.
    chart->setMargins(QMargins(8, 6, 14, 8));
    layOut(chart);
    return figure;
}

}  // namespace

QColor groupColour(std::size_t index) {
    // The table's values carry no alpha; this fromRgb ignores it and gives an opaque colour.
    return QColor::fromRgb(kGroupColours[index % kGroupColours.size()]);
}

QScatterSeries::MarkerShape groupMarker(std::size_t index) {
    return kGroupMarkers[index % kGroupMarkers.size()];
}

double groupTimeOffset(std::size_t index, std::size_t groups, double span) {
    // Centres the groups on the follow-up: three get -1, 0 and 1, two get -0.5 and 0.5. At a span
    // of 60, neighbours stand 1.08 months apart. The conversion to double comes first because an
    // unsigned difference could not go below zero.
    const double centred = static_cast<double>(index) - (static_cast<double>(groups) - 1) / 2;
    return centred * span * kGroupOffsetShare;
}

FigureChart figureChart(const StudyReport& report, std::optional<ReportMeasure> measure,
                        const ReportRendering& rendering) {
    // No measure selects the wear rate chart.
    return measure ? measureChart(report, *measure, rendering) : wearRateChart(report, rendering);
}

QFont reportFont(double pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Sizes are in pixels, so the text keeps its proportion to the chart whatever the device's
    // resolution; the font takes whole pixels only, hence the rounding.
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setBold(bold);
    return font;
}

}  // namespace oskaplot
