// The figure menu on every picture of every view: its three entries, the suggested files beside
// the data file, saves that write what the picture shows, refusals that name the path, the copy.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

#include "core/data/load.h"
#include "tests/support/evaluated_file.h"
#include "ui/figure_menu.h"
#include "ui/picture_box.h"
#include "windows/comparability/comparability_window.h"
#include "windows/figures/view_figures.h"
#include "windows/graphics/graphics_window.h"
#include "windows/path/path_window.h"
#include "windows/table/table_window.h"

using namespace oskaplot;

namespace {

// Ties the description of a view's pictures to the function that creates the view. The description
// is not owned; it points into the list of allViewFigures().
struct ViewCase {
    const ViewFigures* figures;  // the view's pictures
    QWidget* (*create)(const ViewContext&);
};

// The views in the order of allViewFigures().
const std::vector<ViewCase>& viewCases() {
    // Built once, on first use. Views and creators are matched by index alone, so the creators
    // must keep the order of allViewFigures() and that list must not grow beyond them. The tests
    // also pick views by these indexes, such as 2 for the table.
    static const std::vector<ViewCase> cases = [] {
        QWidget* (*const creators[])(const ViewContext&) = {
            createGraphicsWindow, createPathWindow, createTableWindow, createComparabilityWindow};
        std::vector<ViewCase> views;
        for (std::size_t i = 0; i < allViewFigures().size(); ++i)
            views.push_back({&allViewFigures()[i], creators[i]});
        return views;
    }();
    return cases;
}

// A file that cannot be opened gives the same empty result as an empty file, so a save that wrote
// nothing fails the callers' checks on the content.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The SVG's view box and whether it holds any drawing (a line or a text).
std::pair<QString, bool> svgBoxAndDrawing(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    QString box;
    bool drawing = false;
    // readNextStartElement() returns false at each closing tag, not just at the end of the
    // document. The second condition carries the walk on past closing tags, so elements at any
    // depth are seen; a parse error ends it.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("svg"))
            box = xml.attributes().value(QLatin1String("viewBox")).toString();
        if (xml.name() == QLatin1String("polyline") || xml.name() == QLatin1String("text"))
            drawing = true;
    }
    return {box, drawing};
}

}  // namespace

// The tests share one temporary directory with a copy of P1.dat. A test that saves opens a view,
// finds a picture's menu, replaces the menu's path question and warning with lambdas so that no
// dialog waits for a user, triggers an action and reads back the files or the clipboard.
class FigureMenusTest : public QObject {
    Q_OBJECT
private:
    // Files saved by one test stay here for the following ones; the directory is removed with the
    // test object.
    QTemporaryDir dir_;
    // The evaluation behind the view opened last, kept so that a test can compare a figure with
    // the data it came from.
    Evaluation data_;
    QString dataFile() const { return dir_.filePath(QStringLiteral("P1.dat")); }

    // A view on a copy of P1.dat, shown so every picture has its size.
    std::unique_ptr<QWidget> openView(const ViewCase& view) {
        // The path is passed in the file system's own encoding. A load that yields anything but a
        // LoadedFile gives null, as does a window that is not exposed in time, and callers verify
        // the pointer first.
        LoadResult loaded = loadDataFile(QFile::encodeName(dir_.path()).toStdString(), "P1.dat");
        if (!std::holds_alternative<LoadedFile>(loaded)) return nullptr;
        data_ = evaluate(std::get<LoadedFile>(std::move(loaded)), Settings{});
        ViewContext context;
        context.data = data_;
        context.today = "01-02-2027";
        std::unique_ptr<QWidget> window(view.create(context));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

private slots:
    // Runs once before the tests. Working on a copy matters because the menus suggest files beside
    // the data file, which would otherwise land among the examples.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QFile::copy(QStringLiteral(OSKAPLOT_EXAMPLES_DIR "/P1.dat"), dataFile()));
    }

    void everyPictureOffersTheThreeEntries_data();
    void everyPictureOffersTheThreeEntries();
    void aRightClickOpensTheMenu();
    void aRefusedSaveNamesThePathAndLosesNothing_data();
    void aRefusedSaveNamesThePathAndLosesNothing();
    void aCancelledSaveWritesNothing();
    void aHostileFileNameGivesWellFormedFigures();
};

// A data file named with markup and a control: the saved and the copied SVG (whose title is
// the name and whose header prints it) are well-formed, the name read back with ESC escaped.
void FigureMenusTest::aHostileFileNameGivesWellFormedFigures() {
    // The ampersand and the angle bracket must be escaped in XML, while ESC is not allowed in XML
    // 1.0 even when escaped, so it has to appear as the visible text \x1b.
    const QString name = QStringLiteral("R&D <x>\x1b");
    QVERIFY(QFile::copy(dataFile(), dir_.filePath(name + ".dat")));
    LoadResult loaded = loadDataFile(QFile::encodeName(dir_.path()).toStdString(),
                                     (name + ".dat").toStdString());
    QVERIFY(std::holds_alternative<LoadedFile>(loaded));
    data_ = evaluate(std::get<LoadedFile>(std::move(loaded)), Settings{});
    const ViewCase& c = viewCases()[2];  // the table: its header names the data file
    ViewContext context;
    context.data = data_;
    context.today = "01-02-2027";
    const std::unique_ptr<QWidget> window(c.create(context));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* menu = window->findChild<PictureBox*>(QStringLiteral("tableSurface"))
                     ->findChild<FigureMenu*>(QStringLiteral("figureMenu"));
    QVERIFY(menu);
    // Accepts the suggested path, so the file name is built by the menu from the data file's name.
    menu->setAskPath([](QWidget*, const QString&, const QString& suggested, const QString&) {
        return suggested;
    });
    QStringList warnings;
    menu->setWarn([&](QWidget*, const QString&, const QString& text) { warnings << text; });
    menu->saveSvgAction()->trigger();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    // Emptied first, so that only the copy action can supply the data read below.
    QGuiApplication::clipboard()->clear();
    menu->copyAction()->trigger();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    // The file on disk keeps the raw ESC in its name; only the text inside the SVG has it escaped,
    // which is why the title expected below differs from this stem.
    const QString stem = name + QStringLiteral("-table-table");
    for (const QByteArray& svg :
         {contentOf(dir_.filePath(stem + ".svg")), copied->data(QStringLiteral("image/svg+xml"))}) {
        QXmlStreamReader xml(svg);
        QString title;
        QStringList texts;
        // The reader must reach the end of the document, since an error may come after the title
        // and texts have been found. Texts are read with their child elements because
        // readElementText() otherwise treats a nested element as an error.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("title")) title = xml.readElementText();
            if (xml.name() == QLatin1String("text"))
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(title, QStringLiteral("R&D <x>\\x1b-table-table"));
        // The header may be split over several text elements, so they are joined before the name
        // is looked for.
        QVERIFY2(texts.join(QLatin1Char(' ')).contains(QStringLiteral("R&D <x>\\x1b")),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }
}

void FigureMenusTest::everyPictureOffersTheThreeEntries_data() {
    QTest::addColumn<int>("view");
    // One row for each view, named after it and holding its index in viewCases().
    for (std::size_t i = 0; i < viewCases().size(); ++i)
        QTest::newRow(viewCases()[i].figures->viewName) << int(i);
}

// Each entry does its job: the saves write the suggested files (an SVG of the picture's size, a
// PDF; the annotated ones larger), the copy puts an SVG and the image on the clipboard.
void FigureMenusTest::everyPictureOffersTheThreeEntries() {
    QFETCH(int, view);
    const ViewCase& c = viewCases()[std::size_t(view)];
    const std::unique_ptr<QWidget> window = openView(c);
    QVERIFY(window);
    // Comparing the counts catches a picture that has a menu but no description; the loop below
    // catches a described picture without a menu.
    QCOMPARE(window->findChildren<FigureMenu*>().size(), qsizetype(c.figures->pictures.size()));
    for (const ViewFigure& figure : c.figures->pictures) {
        const char* objectName = figure.objectName;
        const QString picture = QString::fromLatin1(objectName);
        auto* box = window->findChild<PictureBox*>(picture);
        QVERIFY2(box, objectName);
        auto* menu = box->findChild<FigureMenu*>(QStringLiteral("figureMenu"));
        QVERIFY2(menu, objectName);
        // With this policy Qt emits a signal for a context menu request instead of calling the
        // widget's own event handler.
        QCOMPARE(box->contextMenuPolicy(), Qt::CustomContextMenu);
        QStringList texts, names;
        for (QAction* action : menu->actions()) {
            texts << action->text();
            names << action->objectName();
        }
        // The annotated form beside the plain one, for every picture but the printed table.
        const bool annotated = bool(figure.annotate);
        QCOMPARE(annotated, QLatin1String(c.figures->viewName) != QLatin1String("table"));
        QStringList expectedTexts{QStringLiteral("Save picture as PDF\u2026"),
                                  QStringLiteral("Save picture as SVG\u2026")};
        QStringList expectedNames{"savePictureAsPdfAction", "savePictureAsSvgAction"};
        // The annotated entries stand between the plain saves and the copy, and the lists are
        // compared in order, so a picture has five entries with them and three without.
        if (annotated) {
            expectedTexts << QStringLiteral("Save annotated picture as PDF\u2026")
                          << QStringLiteral("Save annotated picture as SVG\u2026");
            expectedNames << "saveAnnotatedPictureAsPdfAction"
                          << "saveAnnotatedPictureAsSvgAction";
        }
        expectedTexts << QStringLiteral("Copy picture");
        expectedNames << "copyPictureAction";
        QCOMPARE(texts, expectedTexts);
        QCOMPARE(names, expectedNames);

        // The name is made of the data file without its extension, the view and the picture, as in
        // P1-table-table.svg.
        const QString stem = dir_.filePath(
            QStringLiteral("P1-%1-%2")
                .arg(QLatin1String(c.figures->viewName), QLatin1String(figure.pictureName)));
        QCOMPARE(menu->suggestedPath(FigureFormat::Svg), stem + ".svg");
        QCOMPARE(menu->suggestedPath(FigureFormat::Pdf), stem + ".pdf");
        QString offered;
        // Records the suggestion as well as accepting it, so that after each trigger the test
        // knows which path that action proposed.
        menu->setAskPath([&](QWidget*, const QString&, const QString& suggested, const QString&) {
            offered = suggested;
            return suggested;
        });
        QStringList warnings;
        menu->setWarn([&](QWidget*, const QString&, const QString& text) { warnings << text; });

        menu->saveSvgAction()->trigger();
        QCOMPARE(offered, stem + ".svg");
        // The picture with its border, as the window shows it.
        const QSize size = box->size();
        // A missing or unreadable file gives an empty view box and fails the comparison.
        const auto [box_, drawing] = svgBoxAndDrawing(contentOf(stem + ".svg"));
        QCOMPARE(box_, QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
        QVERIFY2(drawing, objectName);
        // In the window's design proportions: a figure drawn square or turned is caught.
        const double design = figure.designWidth / figure.designHeight;
        // The ratio may be off by less than 2 percent, which leaves room for rounding to whole
        // pixels. For a square design, 400 by 393 gives 1.018 and passes, while 400 by 392 gives
        // 1.0204 and fails.
        QVERIFY2(std::abs(double(size.width()) / size.height() - design) < 0.02 * design,
                 objectName);

        menu->savePdfAction()->trigger();
        QCOMPARE(offered, stem + ".pdf");
        QVERIFY(contentOf(stem + ".pdf").startsWith("%PDF-"));
        // The warnings are collected over all saves of this picture, so this covers the SVG as
        // well as the PDF.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));

        if (annotated) {
            // Larger than the picture, with the data file's name and not the patient's.
            QCOMPARE(menu->suggestedPath(FigureFormat::Svg, true), stem + "-annotated.svg");
            menu->saveAnnotatedSvgAction()->trigger();
            QCOMPARE(offered, stem + "-annotated.svg");
            const QByteArray svg = contentOf(stem + "-annotated.svg");
            // The view box reads "0 0 width height"; the number of parts is verified before the
            // last two are used. A part that is no whole number converts to 0 and fails the size
            // check.
            const QStringList viewBox = svgBoxAndDrawing(svg).first.split(u' ');
            QCOMPARE(viewBox.size(), 4);
            QVERIFY2(viewBox[2].toInt() > size.width() && viewBox[3].toInt() > size.height(),
                     objectName);
            QVERIFY2(svg.contains("P1.dat"), objectName);
            // The label comes from the evaluation that openView() stored. An empty label would
            // count as contained, so this check needs a data file that names a patient.
            QVERIFY2(!svg.contains(QByteArray::fromStdString(data_.file.patientLabel)), objectName);
            menu->saveAnnotatedPdfAction()->trigger();
            QCOMPARE(offered, stem + "-annotated.pdf");
            QVERIFY(contentOf(stem + "-annotated.pdf").startsWith("%PDF-"));
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        }

        // The loop copies one picture after another, and without clearing, the previous picture's
        // copy could satisfy the checks below.
        QGuiApplication::clipboard()->clear();
        menu->copyAction()->trigger();
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QVERIFY(copied->data(QStringLiteral("image/svg+xml")).contains("<svg"));
        QCOMPARE(qvariant_cast<QImage>(copied->imageData()).size(), size);
    }
}

void FigureMenusTest::aRightClickOpensTheMenu() {
    const std::unique_ptr<QWidget> window = openView(viewCases()[0]);
    QVERIFY(window);
    auto* box = window->findChild<PictureBox*>(QStringLiteral("wearGraph"));
    auto* menu = box->findChild<FigureMenu*>();
    // The event goes straight to the picture, with the same point in local and in screen
    // coordinates, so no real mouse is needed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            box->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(box, &event);
    // Retries while events are processed, because the menu may become visible only after
    // sendEvent() has returned.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

// Targets are relative to the temporary directory, and each reason is a part of the warning's
// text. The last one is the system's own message for a path whose directory does not exist.
void FigureMenusTest::aRefusedSaveNamesThePathAndLosesNothing_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the data file") << "P1.dat"
                                   << "would replace the data file";
    QTest::newRow("a directory") << "folder.svg"
                                 << "it is a directory";
    QTest::newRow("a missing directory") << "missing/P1-kineplot-path.svg"
                                         << "No such file or directory";
}

void FigureMenusTest::aRefusedSaveNamesThePathAndLosesNothing() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    // Runs for each row; once the directory exists the call merely fails, so its result is not
    // used.
    QDir(dir_.path()).mkdir(QStringLiteral("folder.svg"));
    // The bytes are taken before the save, so that the comparison at the end shows whether the
    // data file was touched.
    const QByteArray data = contentOf(dataFile());
    const std::unique_ptr<QWidget> window = openView(viewCases()[1]);
    QVERIFY(window);
    auto* menu = window->findChild<FigureMenu*>();
    const QString path = dir_.filePath(target);
    // Ignores the suggestion and answers with the row's target, as a user could by choosing
    // another file.
    menu->setAskPath(
        [&](QWidget*, const QString&, const QString&, const QString&) { return path; });
    QStringList warnings;
    menu->setWarn([&](QWidget*, const QString&, const QString& text) { warnings << text; });
    menu->saveSvgAction()->trigger();
    // Exactly one warning is expected, and the count must be verified before the first entry is
    // read.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(path) && warnings[0].contains(reason), qPrintable(warnings[0]));
    QCOMPARE(contentOf(dataFile()), data);
    QVERIFY(QFileInfo(dir_.filePath(QStringLiteral("folder.svg"))).isDir());
}

void FigureMenusTest::aCancelledSaveWritesNothing() {
    const std::unique_ptr<QWidget> window = openView(viewCases()[3]);
    QVERIFY(window);
    auto* menu =
        window->findChild<PictureBox*>(QStringLiteral("xLinesPlot"))->findChild<FigureMenu*>();
    // The test of the three entries saves to this same path in the shared directory, so a file
    // left from it is removed; otherwise the final check would fail although nothing was written.
    QFile::remove(menu->suggestedPath(FigureFormat::Pdf));
    // An empty path is the answer that stands for a cancelled question. It must lead to neither a
    // file nor a warning.
    menu->setAskPath(
        [](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
    // QFAIL leaves only the lambda, but the test is still recorded as failed.
    menu->setWarn([](QWidget*, const QString&, const QString& text) { QFAIL(qPrintable(text)); });
    menu->savePdfAction()->trigger();
    QVERIFY(!QFile::exists(menu->suggestedPath(FigureFormat::Pdf)));
}

QTEST_MAIN(FigureMenusTest)
#include "figure_menus_test.moc"
