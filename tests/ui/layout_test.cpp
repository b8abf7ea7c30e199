// Proportional layout and the window font.
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "ui/proportional_layout.h"
#include "ui/ui_font.h"

using namespace oskaplot;

// Checks that controls recorded at a design size are moved and resized in proportion when their
// window changes size, and that the window font is really available. Each layout case records a
// control while it still has its design geometry, then calls restore with a new client size and
// compares pixels. The recorded geometry is the base for later restores, so recording has to come
// before the first one. The font case stands apart and uses no layout.
class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void restoresRecordedValues_data();
    void restoresRecordedValues();
    void windowUnitsOtherThanTwips();
    void deletedControlIsSkipped();
    void classicFontResolves();
};

void LayoutTest::initTestCase() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A skip in initTestCase skips the whole class, so on a screen with another DPI no case runs
    // at all.
    if (screen && (screen->logicalDotsPerInchX() != 96 || screen->logicalDotsPerInchY() != 96))
        QSKIP("the expected pixels assume a 96 DPI screen (15 twips per pixel)");
}

void LayoutTest::restoresRecordedValues_data() {
    QTest::addColumn<int>("restore");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("expected");
    // Design area 1500 x 1200 twips = 100 x 80 pixels; the control sits at 10, 20; 30 x 40.
    using L = ProportionalLayout;
    QTest::newRow("all at twice the size")
        << int(L::All) << QSize(200, 160) << QRect(20, 40, 60, 80);
    QTest::newRow("position only") << int(L::Position) << QSize(200, 160) << QRect(20, 40, 30, 40);
    QTest::newRow("size only") << int(L::Width | L::Height) << QSize(200, 160)
                               << QRect(10, 20, 60, 80);
    // Width grows by 150 / 100 = 1.5, so left goes from 10 to 15 and width from 30 to 45. Height
    // halves, but top and height were not asked for and stay 20 and 40.
    QTest::newRow("left and width")
        << int(L::Left | L::Width) << QSize(150, 40) << QRect(15, 20, 45, 40);
    QTest::newRow("all, smaller") << int(L::All) << QSize(50, 40) << QRect(5, 10, 15, 20);
}

void LayoutTest::restoresRecordedValues() {
    QFETCH(int, restore);
    QFETCH(QSize, client);
    QFETCH(QRect, expected);
    QWidget window;
    window.resize(100, 80);
    auto* control = new QWidget(&window);
    control->setGeometry(10, 20, 30, 40);
    ProportionalLayout layout(QSizeF(1500, 1200));
    layout.record(control, restore);
    QCOMPARE(layout.rectFor(control, client), expected);
    window.resize(client);
    layout.restore(window.size());
    QCOMPARE(control->geometry(), expected);
    // Back at the design size everything is where it started.
    layout.restore(QSize(100, 80));
    // Scaling starts from the recorded values, not the current ones, so rounding cannot build up
    // over repeated resizes.
    QCOMPARE(control->geometry(), QRect(10, 20, 30, 40));
}

void LayoutTest::windowUnitsOtherThanTwips() {
    QWidget window;
    auto* control = new QWidget(&window);
    control->setGeometry(10, 20, 30, 40);
    // The second argument gives the design size in pixels, for a design area that is not in twips.
    // The factor is 200 / 100 = 2 whatever the units are.
    ProportionalLayout layout(QSizeF(567.1165, 566.684), QSize(100, 80));
    layout.record(control, ProportionalLayout::All);
    layout.restore(QSize(200, 160));
    QCOMPARE(control->geometry(), QRect(20, 40, 60, 80));
}

void LayoutTest::deletedControlIsSkipped() {
    QWidget window;
    auto* gone = new QWidget(&window);
    auto* kept = new QWidget(&window);
    kept->setGeometry(10, 10, 10, 10);
    ProportionalLayout layout(QSizeF(1500, 1500));
    layout.record(gone, ProportionalLayout::All);
    layout.record(kept, ProportionalLayout::All);
    // The layout still has a record of this control, entered ahead of the kept one. Restoring must
    // pass over it and still scale the other.
    delete gone;
    layout.restore(QSize(200, 200));
    QCOMPARE(kept->geometry(), QRect(20, 20, 20, 20));
}

void LayoutTest::classicFontResolves() {
    const QFont font = classicUiFont();
    // QFontInfo tells which font was actually matched, while QFont holds just the request, so this
    // fails where Liberation Sans is not installed.
    const QFontInfo info(font);
    QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
    QVERIFY(info.bold());
    QCOMPARE(font.pointSizeF(), 7.8);
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
