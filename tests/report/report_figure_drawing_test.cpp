// The figures drawn on the recording canvas, measured with the report font's metrics: what each
// mark stands for, where it sits, and that no two texts overlap and none leaves the figure.
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "report/report_figure_drawing.h"
#include "report/report_figures.h"
#include "tests/report/report_fixtures.h"
#include "tests/report/report_probe.h"
#include "tests/support/recording_canvas.h"

namespace oskaplot {

namespace {

using Kind = RecordedPrimitive::Kind;

// One figure as drawn, with the height that belongs to it. The canvas measures with
// measureFigureText, the same function the tests hand to placeFigure and figureChartHeight, so
// recorded boxes and computed placements can be compared directly.
struct Drawn {
    RecordingCanvas canvas{measureFigureText};
    double height = 0;
};

// Draws the figure at index `figure` of reportFigures() on a fresh recording canvas. An index past
// the last figure throws from at() instead of drawing nothing. The caller owns the result; a
// reference into its canvas lasts no longer than the pointer.
std::unique_ptr<Drawn> drawn(const StudyReport& report, std::size_t figure,
                             const ReportRendering& rendering, bool withCaption = false) {
    auto result = std::make_unique<Drawn>();
    const ReportFigureContent content = figureContent(
        report, reportFigures(report, rendering).at(figure), rendering.decimalSeparator);
    drawReportFigure(result->canvas, content, withCaption);
    // The height has to follow `withCaption`: the overlap test holds every text's bottom edge
    // against it, and a caption's lines would lie beyond the height of the chart alone.
    result->height = withCaption ? figureHeightWithCaption(content, measureFigureText)
                                 : figureChartHeight(content, measureFigureText);
    return result;
}

// The primitives of exactly this colour, copied in the order they came in. Tests index the result
// by follow-up or by run, so that order matters.
std::vector<RecordedPrimitive> inColour(const std::vector<RecordedPrimitive>& primitives,
                                        Colour colour) {
    std::vector<RecordedPrimitive> result;
    for (const RecordedPrimitive& p : primitives)
        if (p.colour == colour) result.push_back(p);
    return result;
}

// The placed texts in the order recorded, each as one whole entry: contains("0.4") on the result
// matches a text that reads 0.4, not one that merely includes it.
QStringList textsOf(const RecordingCanvas& canvas) {
    QStringList texts;
    for (const RecordedPrimitive& p : canvas.ofKind(Kind::PlacedText))
        texts << QString::fromStdString(p.text);
    return texts;
}

// The first placed text that equals `text` exactly, or nothing. Several texts may read the same,
// such as two counts of n, so this suits titles and legend entries that occur once.
std::optional<RecordedPrimitive> textNamed(const RecordingCanvas& canvas, const std::string& text) {
    for (const RecordedPrimitive& p : canvas.ofKind(Kind::PlacedText))
        if (p.text == text) return p;
    return std::nullopt;
}

// Two boxes overlap only if they do so both across and down. With a spanning 0 to 10 across, a box
// starting at 9.995 still counts as touching, since 9.995 + 0.01 is not below 10, while one
// starting at 9.98 overlaps in that direction.
bool overlap(const CanvasRect& a, const CanvasRect& b) {
    constexpr double kTouch = 0.01;  // boxes that only touch do not overlap
    return a.left + kTouch < b.right() && b.left + kTouch < a.right() &&
           a.top + kTouch < b.bottom() && b.top + kTouch < a.bottom();
}

// Two hips in each group of `names`, with values at every follow-up. `crowded` adds a third hip
// to the first group whose curve spans some 8 mm either way (so the means get their own panel),
// and a model's curve for every group.
StudyReport namedGroups(const std::vector<std::string>& names,
                        const std::vector<int>& followUps = defaultFollowUpMonths(),
                        bool crowded = false) {
    const MeasureCurve curve = {{{0, 0}, {6, 0.1}, {12, 0.25}, {24, 0.3}, {60, 0.7}}};
    const MeasureCurve wild = {{{0, 0}, {6, 8}, {24, -8}, {60, 7}}};
    std::vector<ReportInput> inputs;
    // Runs on over all hips of all groups and is never reset, so no two hips share their values
    // and the groups' means differ. Without `crowded`, the first group's hips start at 0.1 and
    // 0.15 (mean 0.125), the second's at 0.2 and 0.25.
    float step = 0;
    for (const std::string& name : names)
        for (int hip = 0; hip < (crowded && name == names.front() ? 3 : 2); ++hip, step += 0.05f) {
            // One value per follow-up, rising by 0.1 from each to the next: the first hip has 0.1,
            // 0.2, 0.3 and so on, whatever the months are. None is left empty, so every group has
            // its full count at every follow-up.
            std::vector<std::optional<float>> values;
            for (std::size_t f = 0; f < followUps.size(); ++f)
                values.push_back(0.1f * static_cast<float>(f + 1) + step);
            // The hip's number goes into the file name to tell the hips of a group apart. Hip 2
            // exists only in the first group and only when `crowded`, so the wild curve never
            // appears otherwise.
            inputs.push_back(analysedReportInput(
                testing::handMadeHip(name + std::to_string(hip) + ".dat", name, values,
                                     0.05f + step, hip == 2 ? wild : curve)));
        }
    ReportOptions options;
    options.followUpMonths = followUps;
    options.models = ModelChoice::None;  // the model's curves, where wanted, are made here
    StudyReport report = buildStudyReport(std::move(inputs), options);
    if (crowded)
        for (std::size_t g = 0; g < report.groups.size(); ++g) {
            // Twenty-one points from 0 to 120 months, with a band of 0.2 either side of the mean.
            // Each group's line lies 0.02 above the one before: at 60 months the second group has
            // a mean of 0.62 and a band from 0.42 to 0.82.
            GroupModelCurve model{g, {}};
            for (int months = 0; months <= 120; months += 6) {
                const double mean = 0.01 * months + 0.02 * static_cast<double>(g);
                model.points.push_back(
                    {double(months), mean, ConfidenceInterval{mean - 0.2, mean + 0.2}});
            }
            // The same model goes to every measure, so each measure's figure has to find room for
            // the curves and their legend entry.
            for (auto& curves : report.modelCurves) curves.push_back(model);
        }
    return report;
}

// Two groups whose means lie near zero beneath hips' curves of some 5 mm either way, with a
// model's curve and band for the first group in every measure.
StudyReport meansUnderWildCurves() {
    // Both curves are sampled at the same months and differ only in size. The third hip of each
    // group takes the wild one, which stretches the range of the curves while the follow-up
    // values, and so the means, stay small.
    const MeasureCurve tame = {{{0, 0}, {6, 0.1}, {12, 0.2}, {24, 0.2}, {60, 0.3}}};
    const MeasureCurve wild = {{{0, 0}, {6, 5}, {24, -5}, {60, 4}}};
    std::vector<ReportInput> inputs;
    // Six hips, 0.02 apart: the cemented values at the first follow-up are 0.05, 0.07 and 0.09
    // (mean 0.07), the uncemented 0.11, 0.13 and 0.15 (mean 0.13). The largest value anywhere is
    // 0.2 + 0.1 = 0.3.
    float step = 0;
    for (const char* group : {"cemented", "uncemented"})
        for (int hip = 0; hip < 3; ++hip, step += 0.02f)
            inputs.push_back(analysedReportInput(
                testing::handMadeHip(group + std::to_string(hip) + ".dat", group,
                                     {0.05f + step, 0.1f + step, 0.12f + step, 0.2f + step}, 0.05f,
                                     hip == 2 ? wild : tame)));
    ReportOptions options;
    options.followUpMonths = {6, 12, 24, 60};
    options.models = ModelChoice::None;  // the model's curve is made here
    StudyReport report = buildStudyReport(std::move(inputs), options);
    // The band widens with time: at 0 months it runs from -0.05 to 0.05 around 0, at 60 months
    // from 0.07 to 0.29 around 0.18. It has height from the first point on, which the test of the
    // band's edges needs.
    GroupModelCurve model{0, {}};
    for (int months = 0; months <= 72; months += 6)
        model.points.push_back({double(months), 0.003 * months,
                                ConfidenceInterval{0.002 * months - 0.05, 0.004 * months + 0.05}});
    // Replaces each measure's curves with this one model, so the second group has none; a test
    // relies on that.
    for (auto& curves : report.modelCurves) curves = {model};
    return report;
}

// The tolerance widens the rectangle, so a point on the edge counts as inside even after rounding.
// In overlap() the tolerance works the other way and makes a hit harder.
bool inside(const CanvasRect& rect, CanvasPoint point) {
    constexpr double kEdge = 0.01;
    return point.x >= rect.left - kEdge && point.x <= rect.right() + kEdge &&
           point.y >= rect.top - kEdge && point.y <= rect.bottom() + kEdge;
}

// A recorded marker holds its centre in x1 and y1 and its size in x2. One at (50, 20) of size 6
// gives a box from 47 to 53 across and from 17 to 23 down.
CanvasRect markerBox(const RecordedPrimitive& marker) {
    return {marker.x1 - marker.x2 / 2, marker.y1 - marker.x2 / 2, marker.x2, marker.x2};
}

// The font-family in force at every <text> of an SVG, inherited from its groups.
QStringList svgTextFamilies(const QByteArray& svg) {
    QStringList families;
    // A stack with one entry per open element, above a null family that stands for "none set".
    // That bottom entry keeps back() valid at the root element, and a text without any family in
    // force shows up as a null string in the result.
    std::vector<QString> inForce{QString()};
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Each end element undoes the push of its start element, so a family set on a group stops
        // applying where the group closes. The reader reports an end for self-closing elements
        // too, which keeps pushes and pops in balance.
        if (token == QXmlStreamReader::EndElement) inForce.pop_back();
        if (token != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes own = xml.attributes();
        // An element without a family of its own repeats the one in force, so every start element
        // pushes exactly once.
        inForce.push_back(own.hasAttribute(QLatin1String("font-family"))
                              ? own.value(QLatin1String("font-family")).toString()
                              : inForce.back());
        if (xml.name() == QLatin1String("text")) families << inForce.back();
    }
    return families;
}

// Every <text> of an SVG with the x where its baseline starts.
std::multimap<std::string, double> svgTextStarts(const QByteArray& svg) {
    // A multimap, because the same text may stand in several places, each with its own x.
    std::multimap<std::string, double> starts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("text"))
            continue;
        // The x is read first: readElementText() moves the reader on to the end tag, where the
        // start tag's attributes are no longer at hand. A text without an x counts as starting at
        // 0.
        const double x = xml.attributes().value(QLatin1String("x")).toDouble();
        starts.emplace(xml.readElementText().toStdString(), x);
    }
    return starts;
}

}  // namespace

// Qt Test runs each private slot as a test, and the slot ending in _data supplies the rows for its
// namesake. The tests share only the constant report and rendering below, so they can run in any
// order or alone.
class ReportFigureDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void everyRunOfEveryHipIsOneThinGreyLine();
    void meansSitAtTheFollowUpsSideBySidePerGroup();
    void anIntervalNeedsTwoHipsAndBarsDoNotOverlap();
    void sampleSizesStandUnderEachFollowUp();
    void axesCarryTheirUnits();
    void theWearRatePlotShowsEveryHipAndTheThreshold();
    void numbersUseTheReportsSeparator();
    void groupNamesAreShownAsTyped();
    void theSvgPlacesTextsWhereTheyWereMeasured();
    void theSvgNamesTheReportFontWithFallbacks();
    void noTextOverlapsAnotherOrLeavesTheFigure_data();
    void noTextOverlapsAnotherOrLeavesTheFigure();
    void legendNamesWrapInsteadOfBeingCut();
    void eachRowOfNIsLedByItsGroupsMarker();
    void aChartGrowsOnlyWhereItsTextsNeedTheRoom();
    void theMeansGetAPanelOfTheirOwnBeneathTheCurves();
    void modelCurvesLieOverTheHipsAndUnderTheMeans();

private:
    // The hand-made report has three cemented and two uncemented hips, the last of them with a gap
    // in its curve and the group down to one hip at 60 months. The expected counts in the tests
    // come from this.
    const StudyReport report_ = testing::handMadeReport();
    const ReportRendering rendering_ = testing::testRendering();
    // Indexes into reportFigures(): the measures come first, in the order of kReportMeasures, and
    // the wear-rate plot follows them, so its index is the number of measures.
    static constexpr std::size_t kHeadX = 0, kHeadTotal = 2, kCupX = 3,
                                 kWearRate = kReportMeasures.size();
};

void ReportFigureDrawingTest::everyRunOfEveryHipIsOneThinGreyLine() {
    const auto figure = drawn(report_, kHeadTotal, rendering_);
    const auto polylines = figure->canvas.ofKind(Kind::Polyline);
    // Recorded in drawing order: 0 to 3 are the unbroken hips, 4 and 5 the two runs of the broken
    // one, and 6 the legend's mark. The index checks below depend on this order.
    auto curves = inColour(polylines, kHipCurveColour);
    // Four hips of one run, the second uncemented hip broken into two, and the legend's mark.
    QCOMPARE(curves.size(), std::size_t{7});
    for (const RecordedPrimitive& curve : curves) QCOMPARE(curve.penWidth, 1);
    QCOMPARE(curves[0].points.size(), std::size_t{5});
    QCOMPARE(curves[5].points.size(), std::size_t{2});  // the run after the break
    QVERIFY(textNamed(figure->canvas, "each hip"));
}

void ReportFigureDrawingTest::meansSitAtTheFollowUpsSideBySidePerGroup() {
    const auto figure = drawn(report_, kCupX, rendering_);
    // The groups' means are drawn before the markers beneath and in the legend, so indexes 0 to 3
    // of each colour are the follow-ups in order.
    const auto markers = figure->canvas.ofKind(Kind::Marker);
    const auto cemented = inColour(markers, groupColour(0));
    const auto uncemented = inColour(markers, groupColour(1));
    // The means, then the one leading the group's row of n, and the legend's.
    QCOMPARE(cemented.size(), std::size_t{4 + 1 + 1});
    QCOMPARE(uncemented.size(), std::size_t{4 + 1 + 1});  // a mean also of the single hip at 60
    QVERIFY(cemented[0].shape != uncemented[0].shape);
    QVERIFY(!(groupColour(0) == groupColour(1)));
    QVERIFY(textNamed(figure->canvas, "cemented: mean, 95 % CI"));
    QVERIFY(textNamed(figure->canvas, "uncemented: mean, 95 % CI"));
    // Left to right, the pairs around the follow-ups; higher means higher on the figure.
    for (std::size_t f = 0; f < 4; ++f) {
        QVERIFY(cemented[f].x1 < uncemented[f].x1);
        if (f > 0) QVERIFY(uncemented[f - 1].x1 < cemented[f].x1);
        // The mean exists at all four follow-ups for both groups, even at 60 months where the
        // uncemented group has one hip; only its interval is missing there.
        const double a = *report_.groups[0].at(ReportMeasure::CupX, f).mean;
        const double b = *report_.groups[1].at(ReportMeasure::CupX, f).mean;
        // y grows downwards, so the smaller mean must have the larger y1. Both sides are compared
        // as truth values, and the test holds whichever group is ahead at a follow-up.
        QCOMPARE(a<b, cemented[f].y1> uncemented[f].y1);
    }
}

void ReportFigureDrawingTest::anIntervalNeedsTwoHipsAndBarsDoNotOverlap() {
    const auto figure = drawn(report_, kHeadX, rendering_);
    // A bar is one line of six points: 0 and 1 the upper cap from left to right, 2 and 3 the stem
    // downwards, 4 and 5 the lower cap. Bars are told from the hips' curves by this count alone,
    // so changing the curves of the report to six points would upset the total.
    std::vector<RecordedPrimitive> bars;
    for (const RecordedPrimitive& p : figure->canvas.ofKind(Kind::Polyline))
        if (p.points.size() == 6) bars.push_back(p);  // cap, stem, cap
    // Cemented at four follow-ups, uncemented at three: at 60 months it has one hip.
    QCOMPARE(bars.size(), std::size_t{7});
    const auto cemented = inColour(bars, groupColour(0));
    const auto uncemented = inColour(bars, groupColour(1));
    QCOMPARE(uncemented.size(), std::size_t{3});
    const auto markers = inColour(figure->canvas.ofKind(Kind::Marker), groupColour(0));
    // Only the first three follow-ups have a bar in both groups. The fourth uncemented interval
    // does not exist, and indexing it would run past the end.
    for (std::size_t f = 0; f < 3; ++f) {
        QVERIFY(cemented[f].points[1].x < uncemented[f].points[0].x);  // right cap before left
        QCOMPARE(cemented[f].points[2].x, markers[f].x1);              // the stem at the mean
        QVERIFY(cemented[f].points[0].y < markers[f].y1);  // upper above the mean, lower below
        QVERIFY(cemented[f].points[4].y > markers[f].y1);
    }
}

void ReportFigureDrawingTest::sampleSizesStandUnderEachFollowUp() {
    const auto figure = drawn(report_, kHeadX, rendering_);
    // The counts stand beneath the title of the time axis, so its bottom edge parts them from
    // every other text. The figure is drawn without its caption, whose texts would otherwise need
    // telling apart from the counts.
    double axisBottom = 0;
    if (const auto title = textNamed(figure->canvas, "time since the first radiograph [months]"))
        axisBottom = title->box.bottom();
    // Keyed by the exact top edge, which works because all counts of a row are placed at the same
    // height. The map sorts the rows downwards: begin() is the upper one, the first group's.
    std::map<double, QStringList> byRow;  // row (top) -> sizes from left to right
    auto texts = figure->canvas.ofKind(Kind::PlacedText);
    // Sorted by left edge before they are shared out, so each row's list reads from left to right
    // whatever order the counts were drawn in.
    std::sort(texts.begin(), texts.end(), [](auto& a, auto& b) { return a.box.left < b.box.left; });
    for (const RecordedPrimitive& text : texts)
        if (text.box.top > axisBottom && text.text != "n")
            byRow[text.box.top] << QString::fromStdString(text.text);
    QCOMPARE(byRow.size(), std::size_t{2});
    QCOMPARE(byRow.begin()->second, (QStringList{"3", "3", "3", "3"}));
    QCOMPARE(byRow.rbegin()->second, (QStringList{"2", "2", "2", "1"}));
}

void ReportFigureDrawingTest::axesCarryTheirUnits() {
    const auto measure = drawn(report_, 6, rendering_);
    QVERIFY(textNamed(measure->canvas, "time since the first radiograph [months]"));
    const auto title = textNamed(measure->canvas, "wear magnitude [mm]");
    // The check of `title` comes first, so a missing title fails the test and is not dereferenced.
    QVERIFY(title && title->style.upright);
    const auto wear = drawn(report_, kWearRate, rendering_);
    QVERIFY(textNamed(wear->canvas, "wear rate [mm/year]"));
}

void ReportFigureDrawingTest::theWearRatePlotShowsEveryHipAndTheThreshold() {
    const auto figure = drawn(report_, kWearRate, rendering_);
    const auto markers = figure->canvas.ofKind(Kind::Marker);
    QCOMPARE(inColour(markers, groupColour(0)).size(), std::size_t{3 + 1});  // and the legend's
    QCOMPARE(inColour(markers, groupColour(1)).size(), std::size_t{2 + 1});
    // In this figure the pen tells the lines apart: dashed is the threshold, and a width of 2
    // marks a group's mean. The mean bars have no such mark in the legend, hence two for two
    // groups.
    std::vector<RecordedPrimitive> dashed, meanBars;
    for (const RecordedPrimitive& p : figure->canvas.ofKind(Kind::Polyline)) {
        if (p.penStyle == PenStyle::Dashed) dashed.push_back(p);
        if (p.penWidth == 2) meanBars.push_back(p);
    }
    QCOMPARE(dashed.size(), std::size_t{2});  // across the plot, and in the legend
    QCOMPARE(meanBars.size(), std::size_t{2});
    QVERIFY(textNamed(figure->canvas, "flag threshold 0.2 mm/year"));
    QVERIFY(textNamed(figure->canvas, "cemented (n = 3)"));
    QVERIFY(textNamed(figure->canvas, "uncemented (n = 2)"));
}

void ReportFigureDrawingTest::numbersUseTheReportsSeparator() {
    // The texts are copied out before the temporary figure is destroyed at the end of the
    // statement. The comma is checked both ways: 0,4 has to be there and 0.4 must not be.
    const QStringList comma =
        textsOf(drawn(report_, kWearRate, testing::testRendering(','))->canvas);
    const QStringList point = textsOf(drawn(report_, kWearRate, rendering_)->canvas);
    QVERIFY2(comma.contains(QStringLiteral("0,4")), qPrintable(comma.join(QLatin1Char('|'))));
    QVERIFY(!comma.contains(QStringLiteral("0.4")));
    QVERIFY(point.contains(QStringLiteral("0.4")));
}

// A group is named after a directory, which may hold markup: it reaches the figure as typed.
void ReportFigureDrawingTest::groupNamesAreShownAsTyped() {
    // The name holds tags and an ampersand, which would vanish or break the SVG if it were written
    // unescaped or taken as rich text.
    const std::string name = "<b>cemented</b> & <i>x</i>";
    const StudyReport report = namedGroups({name});
    const std::vector<ReportFigure> figures = reportFigures(report, rendering_);
    const QString shown = QString::fromStdString(name);
    const QStringList measureTexts =
        testing::readSvg(figureSvg(report, figures.front(), rendering_)).texts;
    QVERIFY2(measureTexts.contains(shown + QStringLiteral(": mean, 95 % CI")),
             qPrintable(measureTexts.join(QLatin1Char('|'))));
    // The last figure is the wear-rate plot, whose legend is worded differently from a measure's,
    // so it is checked by itself. The count is 2 because namedGroups() makes two hips per group
    // here.
    const QStringList wearTexts =
        testing::readSvg(figureSvg(report, figures.back(), rendering_)).texts;
    QVERIFY2(wearTexts.contains(shown + QStringLiteral(" (n = 2)")),
             qPrintable(wearTexts.join(QLatin1Char('|'))));
}

// The recording canvas measures with the font the SVG is drawn in: a text set by its right edge
// or centre starts in the SVG where the measured box begins.
void ReportFigureDrawingTest::theSvgPlacesTextsWhereTheyWereMeasured() {
    const std::vector<ReportFigure> figures = reportFigures(report_, rendering_);
    for (const std::size_t f : {kHeadX, kWearRate}) {
        const auto svg = svgTextStarts(figureSvg(report_, figures[f], rendering_));
        const auto figure = drawn(report_, f, rendering_, true);
        int compared = 0;
        for (const RecordedPrimitive& text : figure->canvas.ofKind(Kind::PlacedText)) {
            // A text set by its left edge starts at the same x in any font and would prove
            // nothing. An upright one runs along the other axis, so its box's left edge is not
            // where its baseline starts.
            if (text.style.upright || text.style.horizontal == TextAlign::Start) continue;
            // All places in the SVG with this text are candidates, and one that starts within 0.05
            // of the measured box is enough.
            const auto [from, to] = svg.equal_range(text.text);
            const bool found = std::any_of(from, to, [&](const auto& start) {
                return std::abs(start.second - text.box.left) < 0.05;
            });
            QVERIFY2(found, text.text.c_str());
            ++compared;
        }
        // Guards against passing with nothing compared, should the filter above come to skip every
        // text.
        QVERIFY(compared > 5);
    }
}

// A viewer without the report's font sets the texts in one of its metrics, or at least a sans.
void ReportFigureDrawingTest::theSvgNamesTheReportFontWithFallbacks() {
    QCOMPARE(reportFont(10).family(), QStringLiteral("Liberation Sans"));
    for (const ReportFigure& figure : reportFigures(report_, rendering_)) {
        const QStringList families = svgTextFamilies(figureSvg(report_, figure, rendering_));
        // An SVG whose texts were not found would give an empty list and pass the loop below
        // without a single comparison.
        QVERIFY(families.size() > 10);
        for (const QString& family : families)
            QCOMPARE(family, QStringLiteral("\"Liberation Sans\", Arial, sans-serif"));
    }
}

void ReportFigureDrawingTest::noTextOverlapsAnotherOrLeavesTheFigure_data() {
    // Every row below must stream its values in the order and with the types of these columns; the
    // test fetches them by name.
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QList<int>>("followUps");
    QTest::addColumn<char>("separator");
    QTest::addColumn<bool>("whole");    // every text shown whole, none elided
    QTest::addColumn<bool>("crowded");  // with the means' panel and a model's curves
    const QList<int> usual = {6, 12, 24, 60};
    const QStringList six = {"cemented", "uncemented",    "hybrid",
                             "revision", "dual mobility", "other"};
    QTest::newRow("two groups") << QStringList{"cemented", "uncemented"} << usual << '.' << true
                                << false;
    QTest::newRow("one group, comma") << QStringList{"all hips"} << usual << ',' << true << false;
    QTest::newRow("six groups") << six << usual << '.' << true << false;
    QTest::newRow("six groups at 1, 2, 3 and 6 months")
        << six << QList<int>{1, 2, 3, 6} << '.' << true << false;
    QTest::newRow("six groups early and late")
        << six << QList<int>{1, 2, 3, 6, 12, 24, 60, 120} << ',' << true << false;
    // One name can break at a space after 70 letters; the other, 90 letters without a space, can
    // only break between characters.
    QTest::newRow("long names") << QStringList{QString(70, QLatin1Char('a')) +
                                                   QStringLiteral(" cemented"),
                                               QString(90, QLatin1Char('b'))}
                                << usual << ',' << true << false;
    QStringList described;
    for (const char* implant :
         {"cemented", "uncemented", "hybrid", "reverse hybrid", "resurfacing", "dual mobility"})
        described << QStringLiteral(
                         "groupA %1 stem with a highly cross-linked polyethylene liner, "
                         "posterior approach, operated 2015 to 2019")
                         .arg(QLatin1String(implant));
    QTest::newRow("six long described names, early follow-ups")
        << described << QList<int>{1, 2, 3, 6, 12, 24} << '.' << true << false;
    QTest::newRow("six long described names, the means' panel and models")
        << described << QList<int>{1, 2, 3, 6, 12, 24, 60} << ',' << true << true;
    QTest::newRow("two groups, the means' panel and models")
        << QStringList{"cemented", "uncemented"} << usual << '.' << true << true;
    QStringList unbroken;
    // Eight names of one repeated letter each, from m to t, so they stay distinct though none has
    // a space to break at.
    for (int g = 0; g < 8; ++g) unbroken << QString(150, QLatin1Char('m' + g));
    QTest::newRow("eight long unbroken names") << unbroken << usual << '.' << true << false;
    QStringList longest;  // as long as a directory's name can be
    for (const char* implant :
         {"cemented", "uncemented", "hybrid", "reverse hybrid", "resurfacing", "dual mobility"})
        longest << QString(255 - std::strlen(implant), QLatin1Char('W')) + QLatin1String(implant);
    QTest::newRow("six names of 255 wide letters, the means' panel and models")
        << longest << usual << '.' << true << true;
}

void ReportFigureDrawingTest::noTextOverlapsAnotherOrLeavesTheFigure() {
    QFETCH(QStringList, groups);
    QFETCH(QList<int>, followUps);
    QFETCH(char, separator);
    QFETCH(bool, whole);
    QFETCH(bool, crowded);
    std::vector<std::string> names;
    for (const QString& group : groups) names.push_back(group.toStdString());
    const StudyReport report =
        namedGroups(names, std::vector<int>(followUps.begin(), followUps.end()), crowded);
    const std::vector<ReportFigure> figures = reportFigures(report, rendering_);
    for (std::size_t f = 0; f < figures.size(); ++f) {
        // Makes sure the crowded data really bring about the means' panel, without which these
        // rows would test an ordinary figure. The wear-rate plot has no measure and is left out.
        if (crowded && figures[f].measure) QVERIFY(figures[f].meansY);
        // Drawn with the caption, so its lines take part in the checks and the height includes
        // them.
        const auto figure = drawn(report, f, testing::testRendering(separator), true);
        const auto texts = figure->canvas.ofKind(Kind::PlacedText);
        QVERIFY(texts.size() > 10);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const CanvasRect& box = texts[i].box;
            // The ellipsis character is the sign of a shortened text; none of the names contains
            // one itself.
            if (whole)
                QVERIFY2(texts[i].text.find("\u2026") == std::string::npos,
                         qPrintable(QStringLiteral("figure %1: %2 elided")
                                        .arg(f + 1)
                                        .arg(QString::fromStdString(texts[i].text))));
            // The messages are made only on a failure: these loops are long.
            for (const RecordedPrimitive& marker : figure->canvas.ofKind(Kind::Marker))
                if (overlap(box, markerBox(marker)))
                    QFAIL(qPrintable(QStringLiteral("figure %1: a marker on \"%2\"")
                                         .arg(f + 1)
                                         .arg(QString::fromStdString(texts[i].text))));
            // The edges of the figure are checked without any tolerance, unlike the overlaps: a
            // box may end exactly on the edge but not beyond it.
            QVERIFY2(box.left >= 0 && box.top >= 0 && box.right() <= kFigureChartWidth &&
                         box.bottom() <= figure->height,
                     qPrintable(QStringLiteral("figure %1: %2 cut")
                                    .arg(f + 1)
                                    .arg(QString::fromStdString(texts[i].text))));
            // Starting at i + 1 takes each pair once and never holds a text against itself.
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (overlap(box, texts[j].box))
                    QFAIL(qPrintable(QStringLiteral("figure %1: \"%2\" over \"%3\"")
                                         .arg(f + 1)
                                         .arg(QString::fromStdString(texts[i].text),
                                              QString::fromStdString(texts[j].text))));
        }
    }
}

// A legend entry longer than the figure is wide goes on over a second line, broken between
// characters where it has no space; what the lines show is the entry whole.
void ReportFigureDrawingTest::legendNamesWrapInsteadOfBeingCut() {
    // The first name has no space at all; the second has spaces around a run of 60 letters, so
    // both ways of breaking a line come up.
    const std::vector<std::string> names = {
        std::string(130, 'w'),
        "a cohort of hips " + std::string(60, 'x') + " operated on in the years of the study"};
    const StudyReport report = namedGroups(names);
    const ReportFigureContent content =
        figureContent(report, reportFigures(report, rendering_).front(), '.');
    const FigurePlacement placement = placeFigure(content, measureFigureText);
    int wrapped = 0;
    for (const LegendItem& item : placement.legend) {
        std::string shown;
        for (const std::string& line : item.lines) shown += line;
        std::string whole = content.legend[item.entry].text;
        // Spaces are removed from both sides, because the space at which a line is broken belongs
        // to neither line. What is left must match character for character, so a lost or doubled
        // letter still fails.
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
        QCOMPARE(shown, whole);
        for (const std::string& line : item.lines)
            QVERIFY(item.at.x + kLegendMarkWidth + kFigureGap +
                        measureFigureText(line, figureLabelStyle()).width <=
                    kFigureChartWidth - kFigureMargin + 0.01);
        wrapped += item.lines.size() > 1 ? 1 : 0;
    }
    // Exactly the two groups' entries wrap; the short entry for the hips' curves stays on one
    // line.
    QCOMPARE(wrapped, 2);
}

// A figure keeps its usual height unless its legend and labels would leave the plots less than
// their least height; then it grows by what they lack.
void ReportFigureDrawingTest::aChartGrowsOnlyWhereItsTextsNeedTheRoom() {
    // The hand-made report has short names, so each of its figures must keep the usual height
    // exactly.
    for (const ReportFigure& figure : reportFigures(report_, rendering_))
        QCOMPARE(figureChartHeight(figureContent(report_, figure, '.'), measureFigureText),
                 kFigureChartHeight);
    std::vector<std::string> names;
    // Six names of 200 equal letters, from a to f, which make the legend tall enough to push every
    // figure beyond its usual height.
    for (char letter = 'a'; letter < 'a' + 6; ++letter) names.emplace_back(200, letter);
    const StudyReport report = namedGroups(names);
    for (const ReportFigure& figure : reportFigures(report, rendering_)) {
        const ReportFigureContent content = figureContent(report, figure, '.');
        const FigurePlacement placement = placeFigure(content, measureFigureText);
        QVERIFY(placement.height > kFigureChartHeight);
        // A grown height is a whole number. Rounding up can leave the plots just under 1 more than
        // their least height, which is why the upper bound below allows 1.
        QCOMPARE(placement.height, std::ceil(placement.height));
        // Measured from the top of the upper plot to the bottom of the lowest one, so where there
        // is a means' panel the space between the two counts as well.
        const double plots = placement.lowest().plot.bottom() - placement.mapping.plot.top;
        QVERIFY(plots >= kLeastPlotShare * kFigureChartHeight - 0.01);
        QVERIFY(plots < kLeastPlotShare * kFigureChartHeight + 1);  // no more than it lacked
    }
}

// Each row of n begins with its group's marker, in the group's colour, left of "n" and of the
// plot; the counts follow from left to right in the order of the follow-ups.
void ReportFigureDrawingTest::eachRowOfNIsLedByItsGroupsMarker() {
    const StudyReport report = namedGroups({"cemented", "uncemented", "hybrid"}, {1, 2, 3, 6, 60});
    const ReportFigureContent content =
        figureContent(report, reportFigures(report, rendering_).front(), '.');
    const FigurePlacement placement = placeFigure(content, measureFigureText);
    const auto figure = drawn(report, 0, rendering_);
    const auto texts = figure->canvas.ofKind(Kind::PlacedText);
    const auto markers = figure->canvas.ofKind(Kind::Marker);
    for (std::size_t g = 0; g < content.groups.size(); ++g) {
        // The rows are evenly spaced: the third group's row (g = 2) starts two row heights beneath
        // the first.
        const double top = placement.sampleSizesTop + static_cast<double>(g) * kSampleSizeRowHeight;
        std::vector<RecordedPrimitive> row;
        for (const RecordedPrimitive& text : texts)
            if (std::abs(text.box.top - top) < 0.01) row.push_back(text);
        // One text for each follow-up and the "n" before them: with five follow-ups, six texts.
        // The "n" is drawn first, so it is the front of the row.
        QCOMPARE(row.size(), content.groups[g].sampleSizes.size() + 1);
        const RecordedPrimitive& n = row.front();
        QCOMPARE(n.text, std::string("n"));
        QVERIFY(n.box.right() < placement.mapping.plot.left);
        // Starts at 1 to pass over the "n". Each count must end at least the gap before the next
        // begins, which proves both the order and the spacing.
        for (std::size_t f = 1; f + 1 < row.size(); ++f)
            QVERIFY(row[f].box.right() + kSampleSizeGap <= row[f + 1].box.left + 0.01);
        // The marker whose centre lies at the height of the "n". It is dereferenced only after the
        // check against end() below.
        const auto leading = std::find_if(
            markers.begin(), markers.end(),
            [&](const RecordedPrimitive& m) { return m.y1 > n.box.top && m.y1 < n.box.bottom(); });
        QVERIFY(leading != markers.end());
        QVERIFY(leading->colour == groupColour(g));
        QVERIFY(leading->shape == groupMarker(g));
        QVERIFY(markerBox(*leading).right() <= n.box.left);
        QVERIFY(markerBox(*leading).left >= 0);
    }
}

// Beneath the hips' curves a panel of the means on the same time axis: every mean once in each
// panel, the curves only in the upper one and inside it, the time labels once, under the lower.
void ReportFigureDrawingTest::theMeansGetAPanelOfTheirOwnBeneathTheCurves() {
    const StudyReport report = meansUnderWildCurves();
    const ReportFigureContent content =
        figureContent(report, reportFigures(report, rendering_).at(kCupX), '.');
    QVERIFY(content.meansY);
    const FigurePlacement placement = placeFigure(content, measureFigureText);
    QVERIFY(placement.means);
    // The mapping holds the upper plot, with the hips' curves, and `means` the one beneath. Both
    // are references into `placement`, which has to outlive them.
    const CanvasRect &upper = placement.mapping.plot, &lower = placement.means->plot;
    QVERIFY(lower.top > upper.bottom());
    QCOMPARE(lower.left, upper.left);
    QCOMPARE(lower.width, upper.width);

    const auto figure = drawn(report, kCupX, rendering_);
    for (std::size_t g = 0; g < 2; ++g) {
        // Each marker is held against both panels. The one in the legend and the one leading the
        // row of n lie in neither, so four follow-ups give four in each.
        int inUpper = 0, inLower = 0;
        for (const RecordedPrimitive& m :
             inColour(figure->canvas.ofKind(Kind::Marker), groupColour(g))) {
            inUpper += inside(upper, {m.x1, m.y1}) ? 1 : 0;
            inLower += inside(lower, {m.x1, m.y1}) ? 1 : 0;
        }
        QCOMPARE(inUpper, 4);
        QCOMPARE(inLower, 4);
    }
    int curves = 0;
    for (const RecordedPrimitive& p :
         inColour(figure->canvas.ofKind(Kind::Polyline), kHipCurveColour)) {
        // The legend stands above the plots, so a grey line starting higher than the upper plot is
        // its mark. The rest must be six curves, one for each of the three hips in two groups.
        if (p.points.front().y < upper.top) continue;  // the legend's mark
        ++curves;
        for (const CanvasPoint& point : p.points) QVERIFY(inside(upper, point));
    }
    QCOMPARE(curves, 6);
    const auto meanTitle = textNamed(figure->canvas, "mean [mm]");
    QVERIFY(meanTitle && meanTitle->style.upright);
    // Only the height of the title's middle is tested here: the x is set to the panel's own left
    // edge, since the title itself stands outside the plot.
    QVERIFY(inside(lower, {lower.left, meanTitle->box.top + meanTitle->box.height / 2}));
    QVERIFY(textNamed(figure->canvas, "cup X [mm]"));
    for (const AxisLabel& tick : content.x.ticks) {
        int shown = 0;
        // The counts of n stand beneath the lower panel too. This works because every count here
        // is 3, which none of the follow-ups reads; a count equal to a tick's label would be taken
        // for a second one.
        for (const RecordedPrimitive& text : figure->canvas.ofKind(Kind::PlacedText))
            if (text.text == tick.text && !text.style.upright && text.box.top > lower.bottom())
                ++shown;
        QCOMPARE(shown, 1);
    }
}

// A model's band, translucent in its group's colour, then its mean dashed, over the hips' curves
// and beneath the groups' means, in both panels; the legend says what they are.
void ReportFigureDrawingTest::modelCurvesLieOverTheHipsAndUnderTheMeans() {
    const StudyReport report = meansUnderWildCurves();
    const ReportFigureContent content =
        figureContent(report, reportFigures(report, rendering_).at(kHeadX), '.');
    const FigurePlacement placement = placeFigure(content, measureFigureText);
    QVERIFY(placement.means);
    const auto figure = drawn(report, kHeadX, rendering_);
    const auto& drawnPrimitives = figure->canvas.primitives();
    // Indexes into the primitives in drawing order. A later primitive covers an earlier one, so
    // comparing indexes tells what lies on top.
    std::vector<std::size_t> bands, dashedMeans, hipCurves, means;
    for (std::size_t i = 0; i < drawnPrimitives.size(); ++i) {
        const RecordedPrimitive& p = drawnPrimitives[i];
        // Primitives without points are passed over, so the eight means expected below also depend
        // on recorded markers carrying a point.
        const bool inPlot = !p.points.empty() && p.points.front().y >= placement.mapping.plot.top;
        if (!inPlot) continue;  // the legend's marks
        if (p.kind == Kind::Area && p.colour == groupColour(0)) bands.push_back(i);
        if (p.kind == Kind::Polyline && p.colour == groupColour(0) &&
            p.penStyle == PenStyle::Dashed)
            dashedMeans.push_back(i);
        if (p.kind == Kind::Polyline && p.colour == kHipCurveColour) hipCurves.push_back(i);
        // The upper bound on y1 leaves out the marker that leads the group's row of n, beneath the
        // lower panel.
        if (p.kind == Kind::Marker && p.colour == groupColour(0) &&
            p.y1 < placement.means->plot.bottom())
            means.push_back(i);
    }
    QCOMPARE(bands.size(), std::size_t{2});  // one band, in each panel
    QCOMPARE(dashedMeans.size(), std::size_t{2});
    QVERIFY(!hipCurves.empty());
    // Four follow-ups, each shown once in both panels.
    QCOMPARE(means.size(), std::size_t{8});
    // The last curve against the first band: every hip's curve is drawn before any band. The next
    // two checks compare the first of each kind, so they fix the order within the panel drawn
    // first.
    QVERIFY(hipCurves.back() < bands.front());
    QVERIFY(bands.front() < dashedMeans.front());
    QVERIFY(dashedMeans.front() < means.front());
    for (const std::size_t b : bands) {
        const RecordedPrimitive& band = drawnPrimitives[b];
        QVERIFY(band.opacity > 0 && band.opacity < 0.5);
        // The upper edge out, the lower edge back, over the time axis to its end.
        QCOMPARE(band.points.size(), 2 * content.groups[0].model->bands[0].size());
        // The outline begins on the upper edge and ends on the lower one at the same month, and y
        // grows downwards, so the first point must have the smaller y.
        QVERIFY(band.points.front().y < band.points.back().y);
    }
    QVERIFY(!content.groups[1].model);
    QVERIFY(textNamed(figure->canvas, "model mean (95 % band)"));
    const QByteArray bytes =
        figureSvg(report, reportFigures(report, rendering_).at(kHeadX), rendering_);
    const testing::SvgContent svg = testing::readSvg(bytes);
    QVERIFY(svg.wellFormed);
    QVERIFY(svg.texts.contains(QStringLiteral("model mean (95 % band)")));
    // The bands in both panels and the legend's, translucent in the SVG too.
    int translucent = 0;
    static const QRegularExpression opacity(QStringLiteral("fill-opacity=\"([0-9.]+)\""));
    // The iterator moves on in next(), so the loop has no step of its own. Only values strictly
    // between 0 and 1 count, which leaves out fully opaque fills.
    for (auto it = opacity.globalMatch(QString::fromUtf8(bytes)); it.hasNext();) {
        const double value = it.next().captured(1).toDouble();
        translucent += value > 0 && value < 1 ? 1 : 0;
    }
    QCOMPARE(translucent, 3);
}

}  // namespace oskaplot

// Stands outside the namespace, so the class is named in full. The generated moc file has to be
// included after it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(oskaplot::ReportFigureDrawingTest)
#include "report_figure_drawing_test.moc"
