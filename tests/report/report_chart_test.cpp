// The figures' charts of a hand-made two-group report: what each series holds is what the
// report says, where it sits, and which series the legend shows.
#include <QAbstractAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTest>
#include <algorithm>

#include "report/report_chart.h"
#include "report/report_figures.h"
#include "tests/report/report_fixtures.h"
#include "tests/report/report_probe.h"

namespace oskaplot {

namespace {

// Both line and scatter series derive from QXYSeries, so the default finds either kind; naming a
// class narrows the search. Results keep the chart's own order, and the tests rely on it when they
// use an index as the group number.
template <class Series = QXYSeries>
QList<Series*> seriesNamed(QChart* chart, const char* objectName) {
    QList<Series*> found;
    // Matches the object name, not name(), which holds the legend's text.
    for (QAbstractSeries* series : chart->series())
        if (series->objectName() == QLatin1String(objectName))
            if (auto* typed = qobject_cast<Series*>(series)) found << typed;
    return found;
}

// A hidden marker still belongs to the legend's list, so its presence proves nothing; a series
// counts as shown when one of its markers is visible.
bool inLegend(QChart* chart, QAbstractSeries* series) {
    const auto markers = chart->legend()->markers(series);
    return std::any_of(markers.begin(), markers.end(),
                       [](QLegendMarker* marker) { return marker->isVisible(); });
}

// Starts from the first point, so the series must not be empty; the same holds for maxX().
double minX(const QXYSeries* series) {
    double x = series->at(0).x();
    for (const QPointF& p : series->points()) x = std::min(x, p.x());
    return x;
}
double maxX(const QXYSeries* series) {
    double x = series->at(0).x();
    for (const QPointF& p : series->points()) x = std::max(x, p.x());
    return x;
}

// The bars of one group's intervals, by follow-up (their stems' time).
QList<QXYSeries*> barsNear(QChart* chart, double months, double tolerance) {
    QList<QXYSeries*> bars;
    // Point 2 lies on the stem, so its x is the bar's position, while points 0 and 3 carry the
    // upper and lower limits.
    for (QXYSeries* bar : seriesNamed(chart, kMeanIntervalSeries))
        if (std::abs(bar->at(2).x() - months) < tolerance) bars << bar;
    return bars;
}

QString axisTitle(QChart* chart, Qt::Orientation orientation) {
    const auto axes = chart->axes(orientation);
    // A missing axis gives an empty title, so the comparison fails with a message instead of
    // reading from an empty list.
    return axes.isEmpty() ? QString() : axes.front()->titleText();
}

}  // namespace

class ReportChartTest : public QObject {
    Q_OBJECT
private slots:
    void everyRunOfEveryHipIsAThinGreyLine();
    void meansSitAtTheFollowUpsSideBySidePerGroup();
    void anIntervalNeedsTwoHipsAndBarsDoNotOverlap();
    void sampleSizesStandUnderEachFollowUp();
    void axesCarryTheirUnits();
    void theWearRatePlotShowsEveryHipAndTheThreshold();
    void numbersUseTheReportsSeparator();
    void groupNamesAreShownAsTyped();

private:
    // Built once with the test object and constant, so the tests can share it in any order; each
    // test makes its own chart from it.
    const StudyReport report_ = testing::handMadeReport();
    const ReportRendering rendering_ = testing::testRendering();
};

void ReportChartTest::everyRunOfEveryHipIsAThinGreyLine() {
    const FigureChart figure = figureChart(report_, ReportMeasure::HeadTotal, rendering_);
    const auto curves = seriesNamed(figure.chart, kHipCurveSeries);
    // Four hips of one run, and the second uncemented hip broken into two.
    QCOMPARE(curves.size(), 6);
    int inLegendCount = 0;
    for (QXYSeries* curve : curves) {
        QCOMPARE(curve->pen().color(), QColor(150, 150, 150));
        QVERIFY(curve->pen().widthF() < 1);
        // Adds 1 for a curve shown in the legend and 0 for a hidden one.
        inLegendCount += inLegend(figure.chart, curve);
    }
    QCOMPARE(inLegendCount, 1);  // one entry for all hips
    // The last series is the part after the break: it starts again at 24 months with its own first
    // point, so no line bridges the gap.
    const QXYSeries* afterBreak = curves.back();
    QCOMPARE(afterBreak->count(), 2);
    QCOMPARE(afterBreak->at(0), QPointF(24, 0.9));
}

void ReportChartTest::meansSitAtTheFollowUpsSideBySidePerGroup() {
    const FigureChart figure = figureChart(report_, ReportMeasure::CupX, rendering_);
    const auto means = seriesNamed<QScatterSeries>(figure.chart, kGroupMeanSeries);
    QCOMPARE(means.size(), 2);
    QVERIFY(means[0]->name().startsWith(QLatin1String("cemented")));
    QVERIFY(means[1]->name().startsWith(QLatin1String("uncemented")));
    // The groups must differ in shape as well as colour, so they can be told apart in a print
    // without colours.
    QVERIFY(means[0]->markerShape() != means[1]->markerShape());
    QVERIFY(means[0]->color() != means[1]->color());
    QVERIFY(inLegend(figure.chart, means[0]) && inLegend(figure.chart, means[1]));
    QCOMPARE(means[0]->count(), 4);
    QCOMPARE(means[1]->count(), 4);  // a mean also of the single hip at 60 months
    for (int f = 0; f < 4; ++f) {
        const double months = report_.followUpMonths[static_cast<std::size_t>(f)];
        const double cemented = means[0]->at(f).x(), uncemented = means[1]->at(f).x();
        QVERIFY(cemented < months && months < uncemented);
        // Both groups are moved by the same distance, the first to the left and the second to the
        // right, so the follow-up stays midway between them.
        QCOMPARE(months - cemented, uncemented - months);
        // The shift concerns x alone; y must be the report's mean. The mean is dereferenced, so it
        // must be present at all four follow-ups.
        QCOMPARE(means[0]->at(f).y(),
                 *report_.groups[0].at(ReportMeasure::CupX, static_cast<std::size_t>(f)).mean);
    }
}

void ReportChartTest::anIntervalNeedsTwoHipsAndBarsDoNotOverlap() {
    const FigureChart figure = figureChart(report_, ReportMeasure::HeadX, rendering_);
    // Cemented at four follow-ups, uncemented at three: at 60 months it has one hip.
    QCOMPARE(seriesNamed(figure.chart, kMeanIntervalSeries).size(), 7);
    // A bar shares the x of its group's mean, so the means' positions serve to find the bars; 1e-9
    // leaves room for rounding only.
    const auto means = seriesNamed<QScatterSeries>(figure.chart, kGroupMeanSeries);
    // Index 3 is the follow-up at 60 months, where the second group has a mean but no interval.
    QVERIFY(barsNear(figure.chart, means[1]->at(3).x(), 1e-9).isEmpty());
    for (int f = 0; f < 3; ++f) {
        const auto cemented = barsNear(figure.chart, means[0]->at(f).x(), 1e-9);
        const auto uncemented = barsNear(figure.chart, means[1]->at(f).x(), 1e-9);
        QCOMPARE(cemented.size(), 1);
        QCOMPARE(uncemented.size(), 1);
        // Compares the full width of both bars: the rightmost point of the first must lie left of
        // the leftmost point of the second.
        QVERIFY(maxX(cemented[0]) < minX(uncemented[0]));
        QVERIFY(!inLegend(figure.chart, cemented[0]));
        const ConfidenceInterval& interval =
            *report_.groups[0].at(ReportMeasure::HeadX, static_cast<std::size_t>(f)).meanInterval95;
        // Ties the drawn ends to the report's 95 % limits, the upper one at the first point and
        // the lower one at the fourth.
        QCOMPARE(cemented[0]->at(0).y(), interval.upper);
        QCOMPARE(cemented[0]->at(3).y(), interval.lower);
    }
}

void ReportChartTest::sampleSizesStandUnderEachFollowUp() {
    const FigureChart figure = figureChart(report_, ReportMeasure::HeadX, rendering_);
    QMap<double, QStringList> byRow;  // row (y) -> sizes from left to right
    QList<QGraphicsSimpleTextItem*> labels;
    // The scene holds other items too, so labels are recognised by the tag under data key 0. The
    // cast is unchecked and relies on that tag being set on text items alone.
    for (QGraphicsItem* item : figure.scene->items())
        if (item->data(0).toString() == QLatin1String(kSampleSizeLabel))
            labels << static_cast<QGraphicsSimpleTextItem*>(item);
    // The scene lists its items by stacking order, so they are sorted by x before the rows are
    // filled; otherwise the sizes would not read from left to right.
    std::sort(labels.begin(), labels.end(),
              [](auto* a, auto* b) { return a->pos().x() < b->pos().x(); });
    for (auto* label : labels) {
        // Labels of one row must have exactly the same y, as it is the map's key. The map sorts by
        // y, which grows downwards, so first() is the upper row and belongs to the first group.
        byRow[label->pos().y()] << label->text();
        QVERIFY(label->pos().y() > figure.chart->plotArea().bottom());
    }
    QCOMPARE(byRow.size(), 2);
    QCOMPARE(byRow.first(), (QStringList{"3", "3", "3", "3"}));
    QCOMPARE(byRow.last(), (QStringList{"2", "2", "2", "1"}));
}

void ReportChartTest::axesCarryTheirUnits() {
    const FigureChart measure = figureChart(report_, ReportMeasure::WearMagnitude, rendering_);
    QCOMPARE(axisTitle(measure.chart, Qt::Horizontal),
             QStringLiteral("time since the first radiograph [months]"));
    QCOMPARE(axisTitle(measure.chart, Qt::Vertical), QStringLiteral("wear magnitude [mm]"));
    // Passing no measure selects the wear rate figure.
    const FigureChart wear = figureChart(report_, std::nullopt, rendering_);
    QCOMPARE(axisTitle(wear.chart, Qt::Vertical), QStringLiteral("wear rate [mm/year]"));
}

void ReportChartTest::theWearRatePlotShowsEveryHipAndTheThreshold() {
    const FigureChart figure = figureChart(report_, std::nullopt, rendering_);
    const auto dots = seriesNamed<QScatterSeries>(figure.chart, kWearRateSeries);
    QCOMPARE(dots.size(), 2);
    QCOMPARE(dots[0]->count(), 3);
    QCOMPARE(dots[1]->count(), 2);
    // The second group's hips are spread around x = 2 by less than half a unit, so they stay
    // within their own column.
    for (int i = 0; i < dots[1]->count(); ++i) QVERIFY(std::abs(dots[1]->at(i).x() - 2) < 0.5);
    const auto threshold = seriesNamed(figure.chart, kThresholdSeries);
    QCOMPARE(threshold.size(), 1);
    // QCOMPARE needs both sides to have the same type, hence the cast to double.
    QCOMPARE(threshold[0]->at(0).y(), static_cast<double>(report_.thresholds.wearRate));
    QVERIFY(inLegend(figure.chart, threshold[0]));
    // One mean bar per group, an interval for both (each has two hips or more).
    QCOMPARE(seriesNamed(figure.chart, kGroupMeanLineSeries).size(), 2);
    QCOMPARE(seriesNamed(figure.chart, kMeanIntervalSeries).size(), 2);
    // The cast gives null for any other kind of axis, so it is checked before the labels are read.
    auto* groups = qobject_cast<QCategoryAxis*>(figure.chart->axes(Qt::Horizontal).front());
    QVERIFY(groups);
    QCOMPARE(groups->categoriesLabels(), (QStringList{"cemented (n = 3)", "uncemented (n = 2)"}));
}

void ReportChartTest::numbersUseTheReportsSeparator() {
    const FigureChart comma =
        figureChart(report_, ReportMeasure::CupY, testing::testRendering(','));
    // The locale affects the axis numbers only while this switch is on, so checking the separator
    // alone would not be enough.
    QVERIFY(comma.chart->localizeNumbers());
    QCOMPARE(comma.chart->locale().decimalPoint(), QStringLiteral(","));
    const FigureChart point = figureChart(report_, ReportMeasure::CupY, rendering_);
    QCOMPARE(point.chart->locale().decimalPoint(), QStringLiteral("."));
}

// A group is named after a directory, which may hold markup; legends and labels read rich text,
// so the name must still reach the figure as typed.
void ReportChartTest::groupNamesAreShownAsTyped() {
    const QString name = QStringLiteral("<b>cemented</b> & <i>x</i>");
    const MeasureCurve curve = {{{0, 0}, {6, 0.1}, {12, 0.2}, {24, 0.3}, {60, 0.6}}};
    std::vector<ReportInput> inputs;
    // Two hips under one name form one group, the least that has an interval. With a single hip
    // neither the interval in the first label nor the count of 2 in the second would appear.
    for (const char* file : {"a.dat", "b.dat"})
        inputs.push_back(analysedReportInput(testing::handMadeHip(
            file, name.toStdString(), {0.1f, 0.2f, 0.3f, 0.6f}, 0.05f, curve)));
    const StudyReport report = buildStudyReport(std::move(inputs), ReportOptions{});
    // The first figure shows a measure and the last one the wear rates; between them they cover
    // the legend and the axis labels.
    const std::vector<ReportFigure> figures = reportFigures(report, rendering_);
    const QStringList measureTexts =
        testing::readSvg(figureSvg(report, figures.front(), rendering_)).texts;
    // The list is searched for a whole entry, so a name that lost its tags or shows escaped
    // characters does not match.
    QVERIFY2(measureTexts.contains(name + QStringLiteral(": mean, 95 % CI")),
             qPrintable(measureTexts.join(QLatin1Char('|'))));
    const QStringList wearTexts =
        testing::readSvg(figureSvg(report, figures.back(), rendering_)).texts;
    QVERIFY2(wearTexts.contains(name + QStringLiteral(" (n = 2)")),
             qPrintable(wearTexts.join(QLatin1Char('|'))));
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::ReportChartTest)
#include "report_chart_test.moc"
