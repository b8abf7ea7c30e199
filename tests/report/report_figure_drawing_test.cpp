// The figures drawn on the recording canvas, measured with the report font's metrics: what each
// mark stands for, where it sits, and that no two texts overlap and none leaves the figure.
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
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

struct Drawn {
    RecordingCanvas canvas{measureFigureText};
    double height = 0;
};

std::unique_ptr<Drawn> drawn(const StudyReport& report, std::size_t figure,
                             const ReportRendering& rendering, bool withCaption = false) {
    auto result = std::make_unique<Drawn>();
    const ReportFigureContent content = figureContent(
        report, reportFigures(report, rendering).at(figure), rendering.decimalSeparator);
    drawReportFigure(result->canvas, content, withCaption);
    result->height =
        withCaption ? figureHeightWithCaption(content, measureFigureText) : kFigureChartHeight;
    return result;
}

std::vector<RecordedPrimitive> inColour(const std::vector<RecordedPrimitive>& primitives,
                                        Colour colour) {
    std::vector<RecordedPrimitive> result;
    for (const RecordedPrimitive& p : primitives)
        if (p.colour == colour) result.push_back(p);
    return result;
}

QStringList textsOf(const RecordingCanvas& canvas) {
    QStringList texts;
    for (const RecordedPrimitive& p : canvas.ofKind(Kind::PlacedText))
        texts << QString::fromStdString(p.text);
    return texts;
}

std::optional<RecordedPrimitive> textNamed(const RecordingCanvas& canvas, const std::string& text) {
    for (const RecordedPrimitive& p : canvas.ofKind(Kind::PlacedText))
        if (p.text == text) return p;
    return std::nullopt;
}

bool overlap(const CanvasRect& a, const CanvasRect& b) {
    constexpr double kTouch = 0.01;  // boxes that only touch do not overlap
    return a.left + kTouch < b.right() && b.left + kTouch < a.right() &&
           a.top + kTouch < b.bottom() && b.top + kTouch < a.bottom();
}

std::vector<ReportInput> namedGroups(const std::vector<std::string>& names) {
    const MeasureCurve curve = {{{0, 0}, {6, 0.1}, {12, 0.25}, {24, 0.3}, {60, 0.7}}};
    std::vector<ReportInput> inputs;
    float step = 0;
    for (const std::string& name : names)
        for (int hip = 0; hip < 2; ++hip, step += 0.05f)
            inputs.push_back(analysedReportInput(testing::handMadeHip(
                name + std::to_string(hip) + ".dat", name,
                {0.1f + step, 0.2f + step, 0.3f + step, 0.6f + step}, 0.05f + step, curve)));
    return inputs;
}

// The font-family in force at every <text> of an SVG, inherited from its groups.
QStringList svgTextFamilies(const QByteArray& svg) {
    QStringList families;
    std::vector<QString> inForce{QString()};
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) inForce.pop_back();
        if (token != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes own = xml.attributes();
        inForce.push_back(own.hasAttribute(QLatin1String("font-family"))
                              ? own.value(QLatin1String("font-family")).toString()
                              : inForce.back());
        if (xml.name() == QLatin1String("text")) families << inForce.back();
    }
    return families;
}

// Every <text> of an SVG with the x where its baseline starts.
std::multimap<std::string, double> svgTextStarts(const QByteArray& svg) {
    std::multimap<std::string, double> starts;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("text"))
            continue;
        const double x = xml.attributes().value(QLatin1String("x")).toDouble();
        starts.emplace(xml.readElementText().toStdString(), x);
    }
    return starts;
}

}  // namespace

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

private:
    const StudyReport report_ = testing::handMadeReport();
    const ReportRendering rendering_ = testing::testRendering();
    static constexpr std::size_t kHeadX = 0, kHeadTotal = 2, kCupX = 3, kWearRate = 7;
};

void ReportFigureDrawingTest::everyRunOfEveryHipIsOneThinGreyLine() {
    const auto figure = drawn(report_, kHeadTotal, rendering_);
    const auto polylines = figure->canvas.ofKind(Kind::Polyline);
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
        const double a = *report_.groups[0].at(ReportMeasure::CupX, f).mean;
        const double b = *report_.groups[1].at(ReportMeasure::CupX, f).mean;
        QCOMPARE(a<b, cemented[f].y1> uncemented[f].y1);
    }
}

void ReportFigureDrawingTest::anIntervalNeedsTwoHipsAndBarsDoNotOverlap() {
    const auto figure = drawn(report_, kHeadX, rendering_);
    std::vector<RecordedPrimitive> bars;
    for (const RecordedPrimitive& p : figure->canvas.ofKind(Kind::Polyline))
        if (p.points.size() == 6) bars.push_back(p);  // cap, stem, cap
    // Cemented at four follow-ups, uncemented at three: at 60 months it has one hip.
    QCOMPARE(bars.size(), std::size_t{7});
    const auto cemented = inColour(bars, groupColour(0));
    const auto uncemented = inColour(bars, groupColour(1));
    QCOMPARE(uncemented.size(), std::size_t{3});
    const auto markers = inColour(figure->canvas.ofKind(Kind::Marker), groupColour(0));
    for (std::size_t f = 0; f < 3; ++f) {
        QVERIFY(cemented[f].points[1].x < uncemented[f].points[0].x);  // right cap before left
        QCOMPARE(cemented[f].points[2].x, markers[f].x1);              // the stem at the mean
        QVERIFY(cemented[f].points[0].y < markers[f].y1);  // upper above the mean, lower below
        QVERIFY(cemented[f].points[4].y > markers[f].y1);
    }
}

void ReportFigureDrawingTest::sampleSizesStandUnderEachFollowUp() {
    const auto figure = drawn(report_, kHeadX, rendering_);
    double axisBottom = 0;
    if (const auto title = textNamed(figure->canvas, "time since the first radiograph [months]"))
        axisBottom = title->box.bottom();
    std::map<double, QStringList> byRow;  // row (top) -> sizes from left to right
    auto texts = figure->canvas.ofKind(Kind::PlacedText);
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
    QVERIFY(title && title->style.upright);
    const auto wear = drawn(report_, kWearRate, rendering_);
    QVERIFY(textNamed(wear->canvas, "wear rate [mm/year]"));
}

void ReportFigureDrawingTest::theWearRatePlotShowsEveryHipAndTheThreshold() {
    const auto figure = drawn(report_, kWearRate, rendering_);
    const auto markers = figure->canvas.ofKind(Kind::Marker);
    QCOMPARE(inColour(markers, groupColour(0)).size(), std::size_t{3 + 1});  // and the legend's
    QCOMPARE(inColour(markers, groupColour(1)).size(), std::size_t{2 + 1});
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
    const QStringList comma =
        textsOf(drawn(report_, kWearRate, testing::testRendering(','))->canvas);
    const QStringList point = textsOf(drawn(report_, kWearRate, rendering_)->canvas);
    QVERIFY2(comma.contains(QStringLiteral("0,4")), qPrintable(comma.join(QLatin1Char('|'))));
    QVERIFY(!comma.contains(QStringLiteral("0.4")));
    QVERIFY(point.contains(QStringLiteral("0.4")));
}

// A group is named after a directory, which may hold markup: it reaches the figure as typed.
void ReportFigureDrawingTest::groupNamesAreShownAsTyped() {
    const std::string name = "<b>cemented</b> & <i>x</i>";
    const StudyReport report = buildStudyReport(namedGroups({name}), ReportOptions{});
    const std::vector<ReportFigure> figures = reportFigures(report, rendering_);
    const QString shown = QString::fromStdString(name);
    const QStringList measureTexts =
        testing::readSvg(figureSvg(report, figures.front(), rendering_)).texts;
    QVERIFY2(measureTexts.contains(shown + QStringLiteral(": mean, 95 % CI")),
             qPrintable(measureTexts.join(QLatin1Char('|'))));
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
            if (text.style.upright || text.style.horizontal == TextAlign::Start) continue;
            const auto [from, to] = svg.equal_range(text.text);
            const bool found = std::any_of(from, to, [&](const auto& start) {
                return std::abs(start.second - text.box.left) < 0.05;
            });
            QVERIFY2(found, text.text.c_str());
            ++compared;
        }
        QVERIFY(compared > 5);
    }
}

// A viewer without the report's font sets the texts in one of its metrics, or at least a sans.
void ReportFigureDrawingTest::theSvgNamesTheReportFontWithFallbacks() {
    QCOMPARE(reportFont(10).family(), QStringLiteral("Liberation Sans"));
    for (const ReportFigure& figure : reportFigures(report_, rendering_)) {
        const QStringList families = svgTextFamilies(figureSvg(report_, figure, rendering_));
        QVERIFY(families.size() > 10);
        for (const QString& family : families)
            QCOMPARE(family, QStringLiteral("\"Liberation Sans\", Arial, sans-serif"));
    }
}

void ReportFigureDrawingTest::noTextOverlapsAnotherOrLeavesTheFigure_data() {
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<char>("separator");
    QTest::newRow("two groups") << QStringList{"cemented", "uncemented"} << '.';
    QTest::newRow("one group, comma") << QStringList{"all hips"} << ',';
    QTest::newRow("six groups") << QStringList{"cemented", "uncemented",    "hybrid",
                                               "revision", "dual mobility", "other"}
                                << '.';
    QTest::newRow("long names") << QStringList{QString(70, QLatin1Char('a')) +
                                                   QStringLiteral(" cemented"),
                                               QString(90, QLatin1Char('b'))}
                                << ',';
    QStringList unbroken;
    for (int g = 0; g < 8; ++g) unbroken << QString(150, QLatin1Char('m' + g));
    QTest::newRow("eight long unbroken names") << unbroken << '.';
}

void ReportFigureDrawingTest::noTextOverlapsAnotherOrLeavesTheFigure() {
    QFETCH(QStringList, groups);
    QFETCH(char, separator);
    std::vector<std::string> names;
    for (const QString& group : groups) names.push_back(group.toStdString());
    const StudyReport report = buildStudyReport(namedGroups(names), ReportOptions{});
    for (std::size_t f = 0; f <= kWearRate; ++f) {
        const auto figure = drawn(report, f, testing::testRendering(separator), true);
        const auto texts = figure->canvas.ofKind(Kind::PlacedText);
        QVERIFY(texts.size() > 10);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const CanvasRect& box = texts[i].box;
            QVERIFY2(box.left >= 0 && box.top >= 0 && box.right() <= kFigureChartWidth &&
                         box.bottom() <= figure->height,
                     qPrintable(QStringLiteral("figure %1: %2 cut")
                                    .arg(f + 1)
                                    .arg(QString::fromStdString(texts[i].text))));
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!overlap(box, texts[j].box),
                         qPrintable(QStringLiteral("figure %1: \"%2\" over \"%3\"")
                                        .arg(f + 1)
                                        .arg(QString::fromStdString(texts[i].text),
                                             QString::fromStdString(texts[j].text))));
        }
    }
}

// A legend entry longer than the figure is wide goes on over a second line, broken between
// characters where it has no space; what the lines show is the entry whole.
void ReportFigureDrawingTest::legendNamesWrapInsteadOfBeingCut() {
    const std::vector<std::string> names = {
        std::string(130, 'w'),
        "a cohort of hips " + std::string(60, 'x') + " operated on in the years of the study"};
    const StudyReport report = buildStudyReport(namedGroups(names), ReportOptions{});
    const ReportFigureContent content =
        figureContent(report, reportFigures(report, rendering_).front(), '.');
    const FigurePlacement placement = placeFigure(content, measureFigureText);
    int wrapped = 0;
    for (const LegendItem& item : placement.legend) {
        std::string shown;
        for (const std::string& line : item.lines) shown += line;
        std::string whole = content.legend[item.entry].text;
        whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
        shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
        QCOMPARE(shown, whole);
        for (const std::string& line : item.lines)
            QVERIFY(item.at.x + kLegendMarkWidth + kFigureGap +
                        measureFigureText(line, figureLabelStyle()).width <=
                    kFigureChartWidth - kFigureMargin + 0.01);
        wrapped += item.lines.size() > 1 ? 1 : 0;
    }
    QCOMPARE(wrapped, 2);
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::ReportFigureDrawingTest)
#include "report_figure_drawing_test.moc"
