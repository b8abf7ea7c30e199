// Twips, user coordinates and the image canvas: pixels read back from the kept image.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include "ui/picture_box.h"
#include "ui/twips.h"
#include "ui/ui_font.h"
#include "ui/user_scale.h"

using namespace oskaplot;

// Needed so that a PrintLine can travel through QVariant from addColumn to QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(PrintLine)

namespace {

const QColor kInk = Qt::black;
const QColor kPaper = Qt::white;

// Scans a square of 2 * tolerance + 1 pixels a side around p; a tolerance of 0 looks at p alone.
// Pixels outside the image are skipped, so a point far off the image yields false. Whatever
// differs from pure paper counts as ink, including a pale blend at an edge.
bool inkNear(const QImage& image, QPoint p, int tolerance = 1) {
    for (int dy = -tolerance; dy <= tolerance; ++dy)
        for (int dx = -tolerance; dx <= tolerance; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && image.pixelColor(q) != kPaper) return true;
        }
    return false;
}

// An image with no pixels also counts as blank, because the loops never run.
bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kPaper) return false;
    return true;
}

void requireClassicDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && (screen->logicalDotsPerInchX() != 96 || screen->logicalDotsPerInchY() != 96))
        QSKIP("the expected pixels assume a 96 DPI screen");
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name without the suffix, which then runs once per row; renaming one means
// renaming both.
class DrawingTest : public QObject {
    Q_OBJECT
private slots:
    void twipsAtClassicDpi();
    void userScaleMapping_data();
    void userScaleMapping();
    void userScaleStretchesOverNewArea();
    void zeroExtentScaleIsInvalid_data();
    void zeroExtentScaleIsInvalid();
    void lineLandsOnExpectedPixels_data();
    void lineLandsOnExpectedPixels();
    void circleIsRoundInPixels();
    void areaFillsItsOutlineTranslucently();
    void printLinePlacesColumns_data();
    void printLinePlacesColumns();
    void clearErasesAndRestartsPrinting();
};

void DrawingTest::twipsAtClassicDpi() {
    requireClassicDpi();
    // At 96 DPI one pixel is 1440 / 96 = 15 twips. The rectangle below is therefore 240 / 15 = 16,
    // 480 / 15 = 32, 1215 / 15 = 81 and 315 / 15 = 21. The inputs are multiples of 15, so no
    // rounding rule is pinned here.
    QCOMPARE(twipsToPixelsX(1440), 96);
    QCOMPARE(twipsToPixelsY(1440), 96);
    QCOMPARE(twipsRect(240, 480, 1215, 315), QRect(16, 32, 81, 21));
    QCOMPARE(twipsSize(3135, 2115), QSize(209, 141));
    QCOMPARE(pixelsToTwipsX(96), 1440.0);
    QCOMPARE(pixelsToTwipsY(1), 15.0);
}

void DrawingTest::userScaleMapping_data() {
    QTest::addColumn<QPointF>("user");
    QTest::addColumn<QPointF>("pixels");
    // Scale (0, 10) 100 wide, -10 high over 200 x 100 pixels: y grows upwards.
    QTest::newRow("top left") << QPointF(0, 10) << QPointF(0, 0);
    QTest::newRow("bottom right") << QPointF(100, 0) << QPointF(200, 100);
    QTest::newRow("centre") << QPointF(50, 5) << QPointF(100, 50);
    // A point outside the area is extrapolated, not clamped: y has -10 pixels per unit, so (12 -
    // 10) * -10 = -20.
    QTest::newRow("above the top") << QPointF(25, 12) << QPointF(50, -20);
}

void DrawingTest::userScaleMapping() {
    QFETCH(QPointF, user);
    QFETCH(QPointF, pixels);
    UserScale scale(0, 10, 100, -10);
    scale.setArea(QSizeF(200, 100));
    QCOMPARE(scale.toPixels(user.x(), user.y()), pixels);
    // The way back must undo the mapping on each axis separately, also for the point above the
    // area.
    QCOMPARE(scale.fromPixelsX(pixels.x()), user.x());
    QCOMPARE(scale.fromPixelsY(pixels.y()), user.y());
}

// Sets the area both before and after a scale, and the mapping must follow the latest area. Over
// 400 x 50 pixels a unit is 4 pixels wide and 5 high, so y 5 lands at (10 - 5) * 5 = 25. Lengths
// stay positive although the scale's height is negative.
void DrawingTest::userScaleStretchesOverNewArea() {
    UserScale scale;
    scale.setArea(QSizeF(200, 100));
    scale.setScale(0, 10, 100, -10);
    scale.setArea(QSizeF(400, 50));
    scale.setScale(0, 10, 100, -10);
    QCOMPARE(scale.toPixels(50, 5), QPointF(200, 25));
    QCOMPARE(scale.lengthToPixelsX(10), 40.0);
    QCOMPARE(scale.lengthToPixelsY(2), 10.0);
}

void DrawingTest::zeroExtentScaleIsInvalid_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("zero width") << 0.0 << 10.0;
    QTest::newRow("zero height") << 10.0 << 0.0;
}

void DrawingTest::zeroExtentScaleIsInvalid() {
    QFETCH(double, width);
    QFETCH(double, height);
    UserScale scale(0, 0, width, height);
    scale.setArea(QSizeF(100, 100));
    QVERIFY(!scale.isValid());
    // Even an invalid scale must return finite numbers, so a division by the zero extent may not
    // leak out as infinity or NaN.
    QVERIFY(qIsFinite(scale.toPixelsX(5)) && qIsFinite(scale.toPixelsY(5)));

    ImageCanvas canvas;
    canvas.resize(QSize(50, 50));
    canvas.setScale(0, 0, width, height);
    // With an invalid scale, drawing must leave the paper untouched.
    canvas.line(0, 0, 10, 10);
    canvas.circle(5, 5, 3);
    QVERIFY(blank(canvas.image()));
}

void DrawingTest::lineLandsOnExpectedPixels_data() {
    QTest::addColumn<QRectF>("scale");  // left, top, width, height
    QTest::addColumn<QLineF>("line");   // user coordinates
    QTest::addColumn<QPoint>("inked");
    QTest::addColumn<QPoint>("clean");
    QTest::newRow("pixel units") << QRectF(0, 0, 100, 100) << QLineF(10, 50, 90, 50)
                                 << QPoint(50, 50) << QPoint(50, 45);
    // User y 25 on the upward scale is pixel row 100 - 25 = 75. The clean point is row 25, where
    // the line would fall if the direction were ignored.
    QTest::newRow("upward y") << QRectF(0, 100, 100, -100) << QLineF(10, 25, 90, 25)
                              << QPoint(50, 75) << QPoint(50, 25);
    // The ends lie beyond the range of a 32-bit int, yet the part crossing the image must still be
    // drawn in place.
    QTest::newRow("far-off ends") << QRectF(0, 0, 100, 100) << QLineF(-1e12, 30, 1e12, 30)
                                  << QPoint(70, 30) << QPoint(70, 35);
    QTest::newRow("steep through the area")
        << QRectF(0, 0, 100, 100) << QLineF(50, -1e9, 50, 1e9) << QPoint(50, 99) << QPoint(45, 99);
    // Ten units span 100 pixels, so x 5 is pixel 50; the clean point at pixel 5 catches units
    // taken as pixels.
    QTest::newRow("stretched x") << QRectF(0, 0, 10, 100) << QLineF(5, 0, 5, 100) << QPoint(50, 60)
                                 << QPoint(5, 60);
}

void DrawingTest::lineLandsOnExpectedPixels() {
    QFETCH(QRectF, scale);
    QFETCH(QLineF, line);
    QFETCH(QPoint, inked);
    QFETCH(QPoint, clean);
    ImageCanvas canvas;
    canvas.resize(QSize(100, 100));
    canvas.setScale(scale.x(), scale.y(), scale.width(), scale.height());
    canvas.line(line.x1(), line.y1(), line.x2(), line.y2());
    // An exact match: the default colour is black and the pixel must be fully covered, not blended
    // with the paper.
    QCOMPARE(canvas.image().pixelColor(inked), kInk);
    QCOMPARE(canvas.image().pixelColor(clean), kPaper);

    // The scale is not set again, so this also requires clear() to keep it.
    canvas.clear();
    canvas.line(line.x1(), line.y1(), line.x2(), line.y2(), Colour{255, 0, 0});
    QCOMPARE(canvas.image().pixelColor(inked), QColor(Qt::red));
}

void DrawingTest::circleIsRoundInPixels() {
    // Two horizontal units per pixel, one vertical: a radius of 20 units is 10 pixels both ways.
    ImageCanvas canvas;
    canvas.resize(QSize(100, 100));
    canvas.setScale(0, 0, 200, 100);
    canvas.circle(100, 50, 20);
    const QImage& image = canvas.image();
    for (QPoint edge : {QPoint(60, 50), QPoint(40, 50), QPoint(50, 60), QPoint(50, 40)})
        QVERIFY2(inkNear(image, edge),
                 qPrintable(QStringLiteral("edge %1,%2 not drawn").arg(edge.x()).arg(edge.y())));
    // Checks the 7 x 7 pixels around the centre.
    QVERIFY(!inkNear(image, QPoint(50, 50), 3));  // unfilled
    QVERIFY(!inkNear(image, QPoint(50, 70)));     // not stretched to 20 pixels vertically
}

// A band's area in user units: filled inside its outline, blended with what lies under it by its
// opacity, nothing outside and no border.
void DrawingTest::areaFillsItsOutlineTranslucently() {
    ImageCanvas canvas;
    canvas.resize(QSize(100, 100));
    canvas.setScale(0, 100, 10, -100);  // y grows upwards
    // One unit is 10 pixels across and 1 pixel down, so the rectangle covers pixels 10 to 90
    // across and 50 to 90 down.
    canvas.area({{1, 10}, {9, 10}, {9, 50}, {1, 50}}, Colour{0, 0, 255}, 0.25);
    const QImage& image = canvas.image();
    const QColor inside = image.pixelColor(50, 70);  // x 5, y 30
    QVERIFY(std::abs(inside.blue() - 255) <= 1);
    // A quarter of blue over white leaves 255 * 0.75 = 191 in red and green, while blue stays at
    // 255. The tolerance allows for rounding in the blend.
    QVERIFY2(std::abs(inside.red() - 191) <= 2 && std::abs(inside.green() - 191) <= 2,
             qPrintable(inside.name()));
    for (const QPoint outside : {QPoint(50, 20), QPoint(50, 95), QPoint(2, 70), QPoint(97, 70)})
        QCOMPARE(image.pixelColor(outside), kPaper);
    QCOMPARE(image.pixelColor(50, 51), inside);  // just inside the top edge: no border line

    canvas.clear();
    canvas.area({{1, 10}, {9, 10}}, Colour{0, 0, 255}, 1);  // no area in two points
    QVERIFY(blank(canvas.image()));
}

namespace {

// One text of the expected output, placed by the reference drawing in printLinePlacesColumns().
struct Placed {
    int column;  // 1-based; 0 follows the previous text
    int line;    // 0-based line of the expected output
    QString text;
};

}  // namespace

// Has to follow the definition of Placed and stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<Placed>)

void DrawingTest::printLinePlacesColumns_data() {
    QTest::addColumn<PrintLine>("printed");
    QTest::addColumn<std::vector<Placed>>("expected");
    QTest::newRow("columns") << PrintLine{{1, "AB"}, {10, "X"}}
                             << std::vector<Placed>{{1, 0, "AB"}, {10, 0, "X"}};
    QTest::newRow("follows previous")
        << PrintLine{{4, "AB"}, {0, "CD"}} << std::vector<Placed>{{4, 0, "AB"}, {0, 0, "CD"}};
    // Ten letters from column 1 already reach past column 3, so X moves to column 3 of the next
    // line.
    QTest::newRow("passed column wraps") << PrintLine{{1, "ABCDEFGHIJ"}, {3, "X"}}
                                         << std::vector<Placed>{{1, 0, "ABCDEFGHIJ"}, {3, 1, "X"}};
    QTest::newRow("utf-8") << PrintLine{{2, "\xc3\x84rger \xc2\xb0"}}
                           << std::vector<Placed>{{2, 0, QStringLiteral("Ärger °")}};
}

// Each printed line, then one more, must look exactly like the texts drawn where the column
// rule puts them.
void DrawingTest::printLinePlacesColumns() {
    QFETCH(PrintLine, printed);
    QFETCH(std::vector<Placed>, expected);
    const QFont font = classicUiFont();
    ImageCanvas canvas;
    canvas.setFont(font);
    canvas.resize(QSize(300, 80));
    canvas.printLine(printed);
    // Shows where the canvas goes on after the line: one line down, or two after a wrap.
    canvas.printLine({{1, "next"}});

    // The same size and format as the canvas image, so that the final comparison is pixel for
    // pixel.
    QImage reference(canvas.image().size(), canvas.image().format());
    reference.fill(kPaper);
    QPainter painter(&reference);
    painter.setFont(font);
    painter.setPen(kInk);
    const QFontMetrics metrics(font, &reference);
    int x = 0, lastLine = 0;
    for (const Placed& p : expected) {
        // Columns are steps of the average character width, counted from 1; column 0 keeps the x
        // where the previous text ended.
        if (p.column > 0) x = (p.column - 1) * metrics.averageCharWidth();
        // drawText takes the baseline, hence the ascent added to the top of the line.
        painter.drawText(QPoint(x, p.line * metrics.height() + metrics.ascent()), p.text);
        x += metrics.horizontalAdvance(p.text);
        lastLine = p.line;
    }
    painter.drawText(QPoint(0, (lastLine + 1) * metrics.height() + metrics.ascent()), "next");
    // Painting must be finished before the image is compared.
    painter.end();
    QCOMPARE(canvas.image(), reference);
}

void DrawingTest::clearErasesAndRestartsPrinting() {
    ImageCanvas canvas;
    canvas.resize(QSize(120, 60));
    canvas.setScale(0, 0, 120, 60);
    canvas.printLine({{1, "first"}});
    canvas.printLine({{1, "second"}});
    canvas.line(0, 50, 100, 50);
    canvas.clear();
    QVERIFY(blank(canvas.image()));
    canvas.printLine({{1, "top"}});
    const QFontMetrics metrics(canvas.font(), &canvas.image());
    bool inkOnFirstLine = false;
    // Looks along a single pixel row just above the first line's baseline, which the letters of
    // "top" cross. Had clear() kept the print position, the text would sit on the third line and
    // this row would stay empty.
    for (int x = 0; x < 40 && !inkOnFirstLine; ++x)
        inkOnFirstLine = inkNear(canvas.image(), QPoint(x, metrics.ascent() - 2), 0);
    QVERIFY(inkOnFirstLine);
}

// Creates the application object that fonts and screens need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
