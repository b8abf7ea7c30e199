/*
 * Drives a real TableWindow through its widgets with clicks, resizes and wheel events, then
 * compares geometry, stored marks, written files and painted pixels. Before each test a fresh
 * evaluation is filled and tied to a temporary directory; a test may alter it and then opens the
 * window, which receives a context built from it. Changes to that evaluation must therefore come
 * before opening. Marks travel back through a callback on return, and a counter notes each return.
 */
#include "windows/table/table_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "core/data/load.h"
#include "core/table/table_file.h"
#include "core/views/table/table_content.h"
#include "tests/support/evaluated_file.h"
#include "tests/support/window_checks.h"
#include "ui/picture_box.h"
#include "ui/twips.h"
#include "windows/table/table_drawing.h"

namespace oskaplot {

namespace {

// Radiographs (five unless told) half a year apart on one comparability grid, analysed as
// "SHOW TABLE" does.
void fillAnalysedFile(Evaluation& data, const QString& directory, int count = 5) {
    // Starts from an empty evaluation, because the long table test calls this a second time on
    // data that init() has already filled with five radiographs.
    data = Evaluation{};
    data.file.radiographCount = static_cast<int16_t>(count);
    // The first radiograph is at month 0, so five of them span 6 * 4 = 24 months.
    data.file.observationMonths = static_cast<int16_t>(6 * (count - 1));
    data.file.patientLabel = "Mustermann, Erika";
    data.file.sideOfProsthesis = "right";
    data.file.dataFilePath = QDir(directory).filePath("P1.dat").toStdString();
    data.file.tableFilePath = QDir(directory).filePath("P1.tab").toStdString();
    for (int i = 1; i <= count; ++i) {
        const float f = static_cast<float>(i - 1);
        // The arrays are used from index 1, while f counts from 0: radiograph 1 is at day 0 and
        // radiograph 5 at 182.5 * 4 = 730 days.
        data.file.timeDays[i] = 182.5f * f;
        for (auto* lines : {&data.file.xLineDistances, &data.file.yLineDistances})
            for (RadiographArray<float>& d : *lines) d[i] = 20.0f + 0.1f * f;
        // Each series climbs by 0.37 per radiograph: 40.0, 40.37, 40.74 and so on. The test of the
        // written file looks for "0,37", so a change of this step has to be made there too.
        for (Parameter p : kAllParameters) data.file.series(p).raw[i] = 40.0f + 0.37f * f;
    }
    test::analyse(data);
}

// The lowest pixel row that differs from the background, or -1 for a blank image.
int inkBottom(const QImage& image) {
    // The bottom right pixel stands for the background, so the image must have no text in that
    // corner.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    // Going upwards from the last row, the first pixel that differs already lies on the lowest
    // inked row.
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) return y;
    return -1;
}

QString fileBytes(const QString& path) {
    QFile file(path);
    // An unreadable file gives a marker instead of an empty text. Two unreadable files would still
    // compare equal, so the caller first looks for a known number in the text.
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<unreadable>");
    return QString::fromLatin1(file.readAll());
}

}  // namespace

class TableWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so no window or mark passes from one row to the next.
    void init();
    void cleanup();

    void windowFrame();
    void controlsAtTheirRectangles_data();
    void controlsAtTheirRectangles();
    void listItemsAndStoredMarks();
    void marksSurviveReturnAndReopen();
    void clearThenReturnStoresZeros();
    void resizing_data();
    void resizing();
    void writtenFileMatchesTheWriter();
    void writeFailureWarnsAndStaysOpen_data();
    void writeFailureWarnsAndStaysOpen();
    void printsTheExampleTable();
    void longTableScrollsAboveTheList_data();
    void longTableScrollsAboveTheList();

private:
    TableWindow* open();
    // Looks up a child by object name and type. It gives null if either does not match, and most
    // callers use the result at once, so names here must agree with those the window sets.
    template <typename T>
    T* control(const char* name) {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    void clickItem(int row);

    // The directory and its files are removed when init() puts a new one in its place or the
    // fixture ends.
    std::unique_ptr<QTemporaryDir> dir_;
    Evaluation data_;
    char decimalSeparator_ = '.';
    int returns_ = 0;
    // Turns null by itself when the window is destroyed, whether by a test, by cleanup() or by the
    // window's own return.
    QPointer<TableWindow> window_;
};

void TableWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    fillAnalysedFile(data_, dir_->path());
    returns_ = 0;
    decimalSeparator_ = '.';
}

void TableWindowTest::cleanup() {
    // After a return the window may already be gone; the pointer is then null and the delete does
    // nothing.
    delete window_.data();
}

TableWindow* TableWindowTest::open() {
    // A test may open the window twice; the earlier one has to go first, or nothing would own it
    // once window_ points to the new one.
    delete window_.data();
    // The window's copy of data_; the marks it hands back go into data_, as into the main
    // window's session.
    ViewContext context{data_,
                        decimalSeparator_,
                        "03-07-2001",
                        [this] { ++returns_; },
                        [this](const NoCupSymbolMarks& marks) { data_.noCupSymbol = marks; },
                        {}};
    window_ = new TableWindow(context);
    window_->show();
    // A null result makes the caller's QVERIFY(open()) end the test, since geometry and pixels
    // mean little before the window is on the screen.
    if (!QTest::qWaitForWindowExposed(window_)) return nullptr;
    return window_;
}

void TableWindowTest::clickItem(int row) {
    auto* list = control<QListWidget>("noCupSymbolList");
    // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates, so the click must go there and not to the list itself. Rows count from 0.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void TableWindowTest::windowFrame() {
    QVERIFY(open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("OSKAPLOT 2001 - TABLE"));
    QCOMPARE(window_->size(), twipsSize(8868, 6552));
    QVERIFY(testing::asksForTitleBarOnly(*window_));
    auto* surface = window_->findChild<PictureBox*>();
    QVERIFY(surface);
    // The picture box fills the whole client area, so the controls lie on top of the table's
    // drawing surface. That is why the long table test has to check that the text ends above them.
    QCOMPARE(surface->geometry(), window_->rect());
}

void TableWindowTest::controlsAtTheirRectangles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("noCupSymbolLabel") << "noCupSymbolLabel"
                                      << "NO CUPSYMBOL" << QRect(120, 5280, 1425, 195);
    QTest::newRow("noCupSymbolList") << "noCupSymbolList"
                                     << "" << QRect(120, 5520, 1455, 984);
    QTest::newRow("clearButton") << "clearButton"
                                 << "clear" << QRect(1560, 5520, 612, 372);
    QTest::newRow("returnButton") << "returnButton"
                                  << "<<  FILE MENUE" << QRect(1680, 6120, 2292, 372);
    QTest::newRow("printButton") << "printButton"
                                 << "PRINT TABLE" << QRect(4080, 6120, 2292, 372);
    QTest::newRow("writeFileButton") << "writeFileButton"
                                     << "WRITE FILE ( *.TAB)" << QRect(6480, 6120, 2292, 372);
}

void TableWindowTest::controlsAtTheirRectangles() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QVERIFY(open());
    // The data rows name labels, buttons and a list, so the search is for any QWidget and the
    // casts below pick the caption check.
    auto* widget = window_->findChild<QWidget*>(name);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // The list is neither a label nor a button, so the empty caption in its data row is not
    // compared with anything.
    if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), caption);
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), caption);
}

void TableWindowTest::listItemsAndStoredMarks() {
    // Stored marks count from 1 and list rows from 0: marks 2 and 5 must show as rows 1 and 4, "at
    // 6 months" and "at 24 months".
    data_.noCupSymbol[2] = 1;
    data_.noCupSymbol[5] = 1;
    QVERIFY(open());
    auto* list = control<QListWidget>("noCupSymbolList");
    QCOMPARE(list->selectionMode(), QAbstractItemView::MultiSelection);
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    QCOMPARE(items, (QStringList{"at 0 months", "at 6 months", "at 12 months", "at 18 months",
                                 "at 24 months"}));
    QCOMPARE(window_->listMarks(), (std::vector<bool>{false, true, false, false, true}));
}

void TableWindowTest::marksSurviveReturnAndReopen() {
    QVERIFY(open());
    // Rows 1 and 2 stay marked while row 3 is switched on and off again, so radiographs 2 and 3
    // must come back as 1 and the others as 0.
    clickItem(1);
    clickItem(2);
    clickItem(3);
    clickItem(3);                                // a second click takes the mark away again
    QCOMPARE(data_.noCupSymbol[2], int16_t{0});  // nothing stored before the return
    control<QPushButton>("returnButton")->click();
    QCOMPARE(returns_, 1);
    QVERIFY(window_->isHidden());
    // The window is hidden at once but may be deleted only when events are processed; QTRY_VERIFY
    // keeps processing them until the pointer is null.
    QTRY_VERIFY(window_.isNull());
    const std::vector<int16_t> expected = {0, 1, 1, 0, 0};
    for (int i = 1; i <= 5; ++i) QCOMPARE(data_.noCupSymbol[i], expected[i - 1]);

    QVERIFY(open());
    // The new window knows the marks only from data_, where the return callback put them, so this
    // checks the whole way out and back.
    QCOMPARE(window_->listMarks(), (std::vector<bool>{false, true, true, false, false}));
}

void TableWindowTest::clearThenReturnStoresZeros() {
    data_.noCupSymbol[2] = 1;
    data_.noCupSymbol[3] = 1;
    QVERIFY(open());
    control<QPushButton>("clearButton")->click();
    QCOMPARE(window_->listMarks(), std::vector<bool>(5, false));
    QCOMPARE(data_.noCupSymbol[2], int16_t{1});  // the main window keeps its marks until the return
    control<QPushButton>("returnButton")->click();
    for (int i = 1; i <= 5; ++i) QCOMPARE(data_.noCupSymbol[i], int16_t{0});
}

void TableWindowTest::resizing_data() {
    QTest::addColumn<int>("widthFactor");
    QTest::addColumn<int>("heightFactor");
    QTest::newRow("twice as wide") << 2 << 1;
    QTest::newRow("twice as high") << 1 << 2;
    QTest::newRow("twice as wide and high") << 2 << 2;
}

void TableWindowTest::resizing() {
    QFETCH(int, widthFactor);
    QFETCH(int, heightFactor);
    QVERIFY(open());
    // 7.8 points is the font size at the design width; the expected sizes after a resize are
    // multiples of it.
    QCOMPARE(window_->tableFont().pointSizeF(), 7.8);
    const QSize design = window_->size();
    const QStringList names = {"noCupSymbolLabel", "noCupSymbolList", "printButton",
                               "returnButton",     "writeFileButton", "clearButton"};
    QList<QRect> before;
    for (const QString& name : names) before << window_->findChild<QWidget*>(name)->geometry();

    // The font follows the outer width, frame included.
    const int frame = window_->frameGeometry().width() - design.width();
    // Scales the outer width and then takes the frame off again, as resize() wants the inner size.
    // With an inner width of 590 and a frame of 10, factor 2 gives 600 * 2 - 10 = 1190.
    const QSize target((design.width() + frame) * widthFactor - frame,
                       design.height() * heightFactor);
    window_->resize(target);
    QTRY_COMPARE(window_->size(), target);
    // The picture box gets its size in answer to the window's resize, so it is waited for
    // separately before anything is measured.
    QTRY_COMPARE(window_->findChild<PictureBox*>()->size(), window_->size());

    // Height has no part in the font size: the row that is only twice as high must still give 7.8.
    QCOMPARE(window_->tableFont().pointSizeF(), 7.8 * widthFactor);
    for (int k = 0; k < names.size(); ++k) {
        const QRect now = window_->findChild<QWidget*>(names[k])->geometry();
        const QRect was = before[k];
        QCOMPARE(now.left(), was.left());
        QCOMPARE(now.width(), was.width());
        // Tops follow the height of the window while left edges and widths stay fixed. One pixel
        // of difference is allowed for rounding.
        QVERIFY2(qAbs(now.top() - was.top() * heightFactor) <= 1, qPrintable(names[k]));
        // Of the six controls only the list grows with the window; the label and the buttons keep
        // their height.
        const int height =
            names[k] == "noCupSymbolList" ? was.height() * heightFactor : was.height();
        QVERIFY2(qAbs(now.height() - height) <= 1, qPrintable(names[k]));
    }
}

void TableWindowTest::writtenFileMatchesTheWriter() {
    // A comma differs from the default set in init(), so the test fails if the window does not
    // pass its separator on to the writer.
    decimalSeparator_ = ',';
    QVERIFY(open());
    int warnings = 0;
    // Counts warnings through the window's own hook; a successful write must raise none.
    window_->setWarn([&](QWidget*, const QString&, const QString&) { ++warnings; });
    auto* status = control<QLabel>("writeStatusLabel");
    QVERIFY(status->text().isEmpty());
    control<QPushButton>("writeFileButton")->click();
    QCOMPARE(warnings, 0);
    // Told in the window, not in a box.
    QCOMPARE(status->toolTip(), QStringLiteral("written to ") + dir_->filePath("P1.tab"));
    QVERIFY(status->isVisible());
    QVERIFY(window_->rect().contains(status->geometry()));
    // Only the beginning of the visible text is fixed here; the tool tip is what must hold the
    // full path.
    QVERIFY(status->text().startsWith(QStringLiteral("written to ")));
    // The reference is written directly from data_ with the same separator, so the window's file
    // must equal it byte for byte.
    const QString reference = dir_->filePath("reference.tab");
    QVERIFY(writeTableFile(data_, ',', reference.toStdString()).ok);
    const QString written = fileBytes(dir_->filePath("P1.tab"));
    QVERIFY(written.contains(QStringLiteral("0,37")));
    QCOMPARE(written, fileBytes(reference));
}

void TableWindowTest::writeFailureWarnsAndStaysOpen_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("directoryInPlace");
    // Two ways to make the write fail: the parent directory does not exist, or a directory already
    // stands where the file should go.
    QTest::newRow("directory missing") << "missing/P1.tab" << false;
    QTest::newRow("directory in place of the file") << "P1.tab" << true;
}

void TableWindowTest::writeFailureWarnsAndStaysOpen() {
    QFETCH(QString, target);
    QFETCH(bool, directoryInPlace);
    const QString path = dir_->filePath(target);
    if (directoryInPlace) QVERIFY(QDir().mkpath(path));
    // Set before open(), because the window takes its path from the context it is given there.
    data_.file.tableFilePath = path.toStdString();
    QVERIFY(open());
    QStringList texts;
    window_->setWarn([&](QWidget*, const QString&, const QString& text) { texts << text; });
    control<QPushButton>("writeFileButton")->click();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.front().contains(path), qPrintable(texts.front()));
    QVERIFY(control<QLabel>("writeStatusLabel")->text().isEmpty());
    QVERIFY(!window_.isNull());
    QVERIFY(window_->isVisible());
    QCOMPARE(returns_, 0);
    // The failed write must leave the path as it was: still a directory in one case, and not
    // turned into one in the other.
    QCOMPARE(QFileInfo(path).isDir(), directoryInPlace);
}

void TableWindowTest::printsTheExampleTable() {
    data_ = test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, "P1.dat");
    // Points the output into the temporary directory, away from the example files.
    data_.file.tableFilePath = dir_->filePath("P1.tab").toStdString();
    QVERIFY(open());
    auto* list = control<QListWidget>("noCupSymbolList");
    QCOMPARE(list->count(), int{data_.file.radiographCount});
    QCOMPARE(list->item(0)->text(), QStringLiteral("at 0 months"));

    // Nine lines above the rows, one row per radiograph; twice the width doubles the lines.
    for (int factor : {1, 2}) {
        if (factor == 2) {
            // The same frame arithmetic as in resizing(), so that the outer width is exactly
            // doubled and the font becomes 7.8 * 2 = 15.6.
            const int frame = window_->frameGeometry().width() - window_->width();
            window_->resize((window_->width() + frame) * 2 - frame, window_->height() * 2);
            QTRY_COMPARE(window_->tableFont().pointSizeF(), 15.6);
        }
        const QImage& image = window_->findChild<PictureBox*>()->imageCanvas().image();
        // The metrics are taken for the image as paint device, because its resolution decides how
        // many pixels a point size needs.
        const int lineHeight = QFontMetrics(window_->tableFont(), &image).height();
        const int lines = 9 + data_.file.radiographCount;
        const int bottom = inkBottom(image);
        // The last ink must lie within the last line. With 14 lines of 13 pixels that means below
        // row 13 * 13 = 169 and above row 14 * 13 = 182.
        QVERIFY2(bottom > (lines - 1) * lineHeight && bottom < lines * lineHeight,
                 qPrintable(QStringLiteral("ink ends at %1, line height %2, factor %3")
                                .arg(bottom)
                                .arg(lineHeight)
                                .arg(factor)));
    }
}

void TableWindowTest::longTableScrollsAboveTheList_data() {
    QTest::addColumn<double>("widthFactor");
    QTest::addColumn<double>("heightFactor");
    QTest::newRow("design") << 1.0 << 1.0;
    QTest::newRow("small") << 0.6 << 0.6;
    QTest::newRow("narrow") << 0.6 << 1.0;
    QTest::newRow("low") << 1.0 << 0.6;
    QTest::newRow("twice as wide") << 2.0 << 1.0;
}

// 28 radiographs: the table scrolls in the space above the "NO CUPSYMBOL" list down to its last
// row and never runs behind the list or the buttons, which all stay inside the window.
void TableWindowTest::longTableScrollsAboveTheList() {
    QFETCH(double, widthFactor);
    QFETCH(double, heightFactor);
    fillAnalysedFile(data_, dir_->path(), 28);
    QVERIFY(open());
    const QSize target(qRound(window_->width() * widthFactor),
                       qRound(window_->height() * heightFactor));
    window_->resize(target);
    QTRY_COMPARE(window_->size(), target);
    QTRY_COMPARE(window_->findChild<PictureBox*>()->size(), target);

    const QStringList names = {"noCupSymbolLabel", "noCupSymbolList", "clearButton",
                               "returnButton",     "printButton",     "writeFileButton"};
    for (const QString& name : names)
        QVERIFY2(window_->rect().contains(window_->findChild<QWidget*>(name)->geometry()),
                 qPrintable(name));
    const QStringList buttons = {"returnButton", "printButton", "writeFileButton"};
    // Starting b after a compares each pair of buttons once and no button with itself.
    for (int a = 0; a < buttons.size(); ++a)
        for (int b = a + 1; b < buttons.size(); ++b)
            QVERIFY(!window_->findChild<QWidget*>(buttons[a])
                         ->geometry()
                         .intersects(window_->findChild<QWidget*>(buttons[b])->geometry()));

    // Narrower, the font shrinks with the window and the whole table fits; else it scrolls, by
    // the wheel too.
    auto* scrollBar = control<QScrollBar>("tableScrollBar");
    auto* surface = window_->findChild<PictureBox*>();
    const std::vector<PrintLine> lines = printedTable(data_, decimalSeparator_, "03-07-2001");
    // Of the data rows only "narrow" (0.6 against 1.0) has a width factor below its height factor,
    // so it alone must show no scroll bar.
    const bool scrolls = widthFactor >= heightFactor;
    QCOMPARE(scrollBar->isVisible(), scrolls);
    if (scrolls) {
        QVERIFY(window_->rect().contains(scrollBar->geometry()));
        const QPoint middle = window_->rect().center();
        // A delta of -120 is one wheel notch downwards. The event goes to the window itself and
        // sendEvent() delivers it at once, so the bar's value can be read straight after.
        QWheelEvent wheel(middle, window_->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window_, &wheel);
        QVERIFY(scrollBar->value() > 0);
        // Goes to the very end, because the comparison below expects the table's last lines.
        scrollBar->setValue(scrollBar->maximum());
    }

    // The window shows the table's last lines, as many as fit above the list's caption.
    const QImage shown = surface->imageCanvas().image();
    const int listTop = control<QLabel>("noCupSymbolLabel")->y();
    QVERIFY(inkBottom(shown) < listTop);
    const int lineHeight = QFontMetrics(window_->tableFont(), &shown).height();
    int matching = 0;
    // Draws the last k lines on a fresh canvas with the same size, colours and font and compares
    // every pixel. Only whole lines above the caption count: with the caption at row 350 and lines
    // of 13 pixels, k goes up to 26.
    for (int k = 1; k <= static_cast<int>(lines.size()) && k * lineHeight <= listTop; ++k) {
        ImageCanvas expected;
        expected.resize(shown.size());
        expected.setBackground(surface->imageCanvas().background());
        expected.setForeground(surface->imageCanvas().foreground());
        expected.setFont(window_->tableFont());
        printTableText(expected, {lines.end() - k, lines.end()});
        // There is no break after a match, so matching ends as the largest k whose picture equals
        // the window's.
        if (expected.image() == shown) matching = k;
    }
    QVERIFY2(matching > 0, "the last rows are not what the window shows");
    // Without scrolling the whole table has to be visible, headings included, not just its end.
    if (!scrolls) QCOMPARE(matching, static_cast<int>(lines.size()));
}

}  // namespace oskaplot

// Supplies main() with a QApplication and runs the slots. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(oskaplot::TableWindowTest)
#include "table_window_test.moc"
