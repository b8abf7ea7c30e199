// Every window and its pictures in the program's own colours, whatever the desktop's palette:
// under a dark application palette each text contrasts with what it stands on, the windows look
// exactly as on a light desktop, and saved figures are the same files.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>

#include "tests/support/evaluated_file.h"
#include "tests/windows/main/main_window_fixture.h"
#include "ui/figure_menu.h"
#include "ui/picture_box.h"
#include "ui/system_colours.h"
#include "windows/comparability/comparability_window.h"
#include "windows/graphics/graphics_window.h"
#include "windows/path/path_window.h"
#include "windows/table/table_window.h"

using namespace oskaplot;

namespace {

const QString kExamples = QStringLiteral(OSKAPLOT_EXAMPLES_DIR);

// A dark desktop: light text on dark grounds in every role.
QPalette darkPalette() {
    QPalette dark;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x35, 0x35, 0x35)},
        {QPalette::WindowText, Qt::white},
        {QPalette::Base, QColor(0x19, 0x19, 0x19)},
        {QPalette::AlternateBase, Qt::black},
        {QPalette::Text, Qt::white},
        {QPalette::Button, QColor(0x35, 0x35, 0x35)},
        {QPalette::ButtonText, Qt::white},
        {QPalette::BrightText, Qt::red},
        {QPalette::Highlight, QColor(0x2a, 0x82, 0xda)},
        {QPalette::HighlightedText, Qt::black},
        {QPalette::Light, QColor(0x50, 0x50, 0x50)},
        {QPalette::Midlight, QColor(0x42, 0x42, 0x42)},
        {QPalette::Mid, QColor(0x2a, 0x2a, 0x2a)},
        {QPalette::Dark, QColor(0x20, 0x20, 0x20)},
        {QPalette::Shadow, Qt::black},
        {QPalette::PlaceholderText, Qt::gray}};
    for (const auto& [role, colour] : roles) dark.setColor(QPalette::All, role, colour);
    return dark;
}

double luminance(QRgb rgb) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// The contrast ratio of two colours, 1 (same) to 21 (black on white).
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Within `area` of the window's image: the colour most of it has (what the text stands on) and
// the greatest contrast any pixel has with it (the text's ink).
double inkContrast(const QImage& window, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[window.pixel(x, y)];
    const auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first;
    double best = 1;
    for (const auto& [colour, count] : counts) best = std::max(best, contrast(colour, ground));
    return best;
}

// The controls that show a text or a drawing, and that text (a name for a picture or list).
QString shownText(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
    if (auto* list = qobject_cast<QAbstractItemView*>(control))
        return list->model() && list->model()->rowCount() > 0 ? QStringLiteral("list") : QString();
    if (qobject_cast<PictureBox*>(control)) return QStringLiteral("picture");
    return QString();
}

Evaluation p1() {
    return test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P1.dat");
}

using CreateView = QWidget* (*)(const ViewContext&);

std::unique_ptr<QWidget> openView(CreateView create) {
    ViewContext context;
    context.data = p1();
    context.today = "01-02-2027";
    std::unique_ptr<QWidget> window(create(context));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    // The path window's table shows too.
    if (auto* head = window->findChild<QAbstractButton*>(QStringLiteral("headButton")))
        head->click();
    return window;
}

QImage drawn(QWidget* window) {
    QCoreApplication::processEvents();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Each figure a picture's menu would save, by picture.
std::map<QString, QByteArray> figures(QWidget* window) {
    std::map<QString, QByteArray> files;
    for (FigureMenu* menu : window->findChildren<FigureMenu*>())
        files[menu->parent()->objectName()] = menu->figure(FigureFormat::Svg);
    return files;
}

const CreateView kCreators[] = {createGraphicsWindow, createPathWindow, createTableWindow,
                                createComparabilityWindow};

// The main window with a file that shows every notice, or a view on P1.
struct OpenWindow {
    testing::TemporaryPlaces places;
    std::unique_ptr<testing::WindowUnderTest> main;
    std::unique_ptr<QWidget> view;
    QWidget* window = nullptr;

    explicit OpenWindow(int which) {
        if (which < 0) {
            main = std::make_unique<testing::WindowUnderTest>(places.places);
            if (main->load(kExamples, QStringLiteral("P3.dat"))) window = main->window.get();
        } else {
            view = openView(kCreators[which]);
            window = view.get();
        }
    }
};

}  // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void programPaletteIsALightDesktops();
    void windows_data();
    void textsContrastWithTheirGround_data() { windows_data(); }
    void textsContrastWithTheirGround();
    void windowsAndFiguresAsOnALightDesktop_data() { windows_data(); }
    void windowsAndFiguresAsOnALightDesktop();

private:
    // Each window as drawn, and its figures, on a light desktop.
    std::map<int, QImage> lightImages_;
    std::map<int, std::map<QString, QByteArray>> lightFigures_;
};

// The windows on a light desktop first; then the program starts on a dark one.
void DarkPaletteTest::initTestCase() {
    for (int which = -1; which < 4; ++which) {
        const OpenWindow open(which);
        QVERIFY(open.window);
        lightImages_[which] = drawn(open.window);
        lightFigures_[which] = figures(open.window);
    }
    QApplication::setPalette(darkPalette());
    keepProgramPalette();
}

// The palette the windows were designed in: the plain style's own.
void DarkPaletteTest::programPaletteIsALightDesktops() {
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette standard = plain->standardPalette();
    for (int group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            QCOMPARE(programPalette().color(g, r).rgba(), standard.color(g, r).rgba());
        }
}

void DarkPaletteTest::windows_data() {
    QTest::addColumn<int>("which");  // -1: the main window, else the view
    QTest::newRow("main") << -1;
    QTest::newRow("graphics") << 0;
    QTest::newRow("path") << 1;
    QTest::newRow("table") << 2;
    QTest::newRow("comparability") << 3;
}

// Every label, box, button, list and picture shown, at a contrast ratio text needs (4.5), also
// when the desktop turns dark while the program runs.
void DarkPaletteTest::textsContrastWithTheirGround() {
    QFETCH(int, which);
    QApplication::setPalette(darkPalette());
    const OpenWindow open(which);
    QVERIFY(open.window);
    const QImage image = drawn(open.window);
    int checked = 0;
    for (QWidget* control : open.window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(open.window) || shownText(control).isEmpty()) continue;
        const QRect area = QRect(control->mapTo(open.window, QPoint(0, 0)), control->size())
                               .intersected(image.rect());
        if (area.isEmpty()) continue;
        const double ratio = inkContrast(image, area);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 \"%2\": contrast %3")
                                              .arg(control->objectName(), shownText(control))
                                              .arg(ratio)));
        ++checked;
    }
    QVERIFY(checked > 0);
}

// The window as drawn and every figure it saves, byte for byte as on a light desktop.
void DarkPaletteTest::windowsAndFiguresAsOnALightDesktop() {
    QFETCH(int, which);
    QApplication::setPalette(darkPalette());
    const OpenWindow open(which);
    QVERIFY(open.window);
    const QImage image = drawn(open.window);
    const QImage& light = lightImages_[which];
    QCOMPARE(image.size(), light.size());
    QRect differing;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != light.pixel(x, y)) differing |= QRect(x, y, 1, 1);
    QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("differs in %1,%2 %3x%4")
                                                 .arg(differing.x())
                                                 .arg(differing.y())
                                                 .arg(differing.width())
                                                 .arg(differing.height())));
    QVERIFY(figures(open.window) == lightFigures_[which]);
}

QTEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
