// How the main window looks as drawn: captions on the line of the value beside them, and the
// buttons whose layout names a back colour in that one flat colour.
#include <QTest>

#include "main_window_fixture.h"
#include "tests/support/image_checks.h"

using namespace oskaplot;
using namespace oskaplot::testing;

namespace {

// OSKAPLOT_EXAMPLES_DIR must expand to a string literal, since QStringLiteral accepts nothing
// else.
const QString kExamples = QStringLiteral(OSKAPLOT_EXAMPLES_DIR);

// The first row inside the control's rectangle that holds anything but its top-left colour.
int inkTop(const QImage& window, const QRect& control) {
    // The rectangle is used directly as image coordinates, so it must be relative to the grabbed
    // window, with one image pixel to one logical pixel.
    const QRgb background = window.pixel(control.topLeft());
    for (int y = control.top(); y <= control.bottom(); ++y)
        for (int x = control.left(); x <= control.right(); ++x)
            if (window.pixel(x, y) != background) return y;
    // No ink at all. The caller has to check for this, because two blank controls would both give
    // -1 and look perfectly aligned.
    return -1;
}

}  // namespace

// Qt Test runs init() and cleanup() around each data row. The window is a local of the test
// function, so it is gone before cleanup() removes the places it was made on.
class MainWindowLookTest : public QObject {
    Q_OBJECT
private slots:
    void init() { temporary_ = std::make_unique<TemporaryPlaces>(); }
    void cleanup() { temporary_.reset(); }
    void captionsShareTheLineOfTheirValues_data();
    void captionsShareTheLineOfTheirValues();
    void namedButtonColoursAreFlat_data();
    void namedButtonColoursAreFlat();

private:
    std::unique_ptr<TemporaryPlaces> temporary_;
};

// Pairs with the same top in the layout: settings captions and their text boxes, information
// captions and the values of a loaded file.
void MainWindowLookTest::captionsShareTheLineOfTheirValues_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    const char* pairs[][2] = {{"scaleFactorCaption", "scaleFactorBox"},
                              {"timeLimitCaption", "timeLimitBox"},
                              {"dualCompCaption", "dualCompBox"},
                              {"overlapMapCaption", "overlapMapBox"},
                              {"cupSymbolCaption", "cupSymbolBox"},
                              {"cupGraphCaption", "cupGraphBox"},
                              {"headGraphCaption", "headGraphBox"},
                              {"newOriginXCaption", "newOriginXBox"},
                              {"newOriginYCaption", "newOriginYBox"},
                              {"patientCaption", "patientValue"},
                              {"sideCaption", "sideValue"},
                              {"radiographCountCaption", "radiographCountValue"},
                              {"observationPeriodCaption", "observationMonthsValue"},
                              {"monthsCaption", "observationMonthsValue"}};
    // The row name joins both object names, as in "scaleFactorCaption and scaleFactorBox", so a
    // failure names its pair.
    for (const auto& pair : pairs)
        QTest::addRow("%s and %s", pair[0], pair[1]) << pair[0] << pair[1];
}

void MainWindowLookTest::captionsShareTheLineOfTheirValues() {
    QFETCH(QString, caption);
    QFETCH(QString, value);
    WindowUnderTest main(temporary_->places);
    QVERIFY(main.load(kExamples, QStringLiteral("P2.dat")));
    // One picture serves both measurements, so the two rows are counted from the same origin.
    const QImage drawn = main.window->grab().toImage();
    auto* captionControl = main.control<QWidget>(caption.toLatin1().constData());
    auto* valueControl = main.control<QWidget>(value.toLatin1().constData());
    // Equal tops are checked first: a difference found below then comes from how the text sits
    // inside its control, not from the layout.
    QCOMPARE(captionControl->geometry().top(), valueControl->geometry().top());
    // Ink at rows 103 and 104 differs by 1 and passes; 103 and 105 fails.
    const int captionTop = inkTop(drawn, captionControl->geometry());
    const int valueTop = inkTop(drawn, valueControl->geometry());
    QVERIFY(captionTop >= 0 && valueTop >= 0);
    // A text box keeps one pixel above its text.
    QVERIFY2(
        std::abs(captionTop - valueTop) <= 1,
        qPrintable(
            QStringLiteral("caption text at %1, value text at %2").arg(captionTop).arg(valueTop)));
}

void MainWindowLookTest::namedButtonColoursAreFlat_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("face");
    QTest::newRow("END") << "endButton" << QColor(0x80, 0x80, 0x80);
    // The column holds a QColor, so the global colour is converted explicitly; a bare Qt::white
    // would have another type than the column.
    QTest::newRow("GRAPHICS") << "graphicsButton" << QColor(Qt::white);
}

void MainWindowLookTest::namedButtonColoursAreFlat() {
    QFETCH(QString, button);
    QFETCH(QColor, face);
    WindowUnderTest main(temporary_->places);
    QVERIFY(main.load(kExamples, QStringLiteral("P1.dat")));
    QPushButton* control = main.button(button.toLatin1().constData());
    // Visibility depends on the parents too, so this also confirms that the window is showing the
    // button.
    QVERIFY(control->isVisible());
    QVERIFY(test::flatFace(control->grab().toImage(), face));
    // setDown() draws the pressed state without emitting pressed() or clicked(), so the button's
    // action does not run. The face must keep its colour when pressed as well.
    control->setDown(true);
    QVERIFY(test::flatFace(control->grab().toImage(), face));
}

QTEST_MAIN(MainWindowLookTest)
#include "main_window_look_test.moc"
