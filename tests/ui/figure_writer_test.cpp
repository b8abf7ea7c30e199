// Vector figures of every view's pictures: what the drawing routine draws (recorded on the
// recording canvas) and what the SVG holds agree element for element; a PDF opens and holds no
// image.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>
#include <QXmlStreamReader>
#include <QtTest>
#include <optional>

#include "tests/support/evaluated_file.h"
#include "tests/support/recording_canvas.h"
#include "ui/figure_writer.h"
#include "ui/ui_font.h"
#include "ui/user_scale.h"
#include "windows/figures/view_figures.h"

using namespace oskaplot;

namespace {

// Six different channel values, neither black nor white, so that a swapped channel or a default
// colour in the figure fails the comparisons.
const QColor kPaper(0xFE, 0xDC, 0xBA);
const QColor kInk(0x12, 0x34, 0x56);

// One straight line in the picture's pixels, that is, after the transform found for it has been
// applied.
struct SvgLine {
    QLineF line;
    QColor colour;
    double width = 0;
    // True for any dash array that is not empty. The pattern itself is dropped, so two broken
    // styles look the same here.
    bool dashed = false;
};

// A text's position is not kept: the checks cover its order, wording, colour and font only.
struct SvgText {
    QString text;
    QColor colour;
    QString fontFamily;
};

// The elements of a figure, each with the attributes it inherits from its groups.
struct SvgElements {
    // Stays a null rectangle when the viewBox is missing or has not four parts, which no expected
    // size equals.
    QRectF viewBox;
    std::vector<SvgLine> lines;
    std::vector<SvgText> texts;
    // Circles and ellipses together, counted without their place or size.
    int circles = 0;
    std::vector<QColor> fills;   // of filled rectangles
    std::vector<QRectF> frames;  // unfilled rectangles in black
    int images = 0;
    // The drawing test wants this empty, so an element the parser does not know fails by name
    // instead of passing unseen.
    QStringList others;  // drawing elements of any other kind
};

// One forward pass over the document. The attributes of the open groups are kept on a stack, and
// each drawing element looks up there what it does not carry itself.
SvgElements parseSvg(const QByteArray& svg) {
    SvgElements elements;
    QXmlStreamReader xml(svg);
    std::vector<QXmlStreamAttributes> groups;
    // The element's own value comes first, then that of the nearest group. A line without a
    // stroke, in a group of stroke #123456 inside one of stroke #000000, gets #123456.
    const auto attribute = [&](const QXmlStreamAttributes& own, const char* name) {
        const QString key = QString::fromLatin1(name);
        if (own.hasAttribute(key)) return own.value(key).toString();
        // Walked from the back because the innermost group was pushed last and must win.
        for (auto g = groups.rbegin(); g != groups.rend(); ++g)
            if (g->hasAttribute(key)) return g->value(key).toString();
        // Read as a number this gives 0, as a colour an invalid one, and as a dash array a solid
        // line.
        return QString();
    };
    while (!xml.atEnd()) {
        // Malformed XML yields an Invalid token, after which atEnd() is true, so the loop ends and
        // the error is picked up below it.
        const QXmlStreamReader::TokenType token = xml.readNext();
        // An empty group written as one tag is reported with an end too, and an end without its
        // start is an error, so each pop has its push.
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("g"))
            groups.pop_back();
        if (token != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes own = xml.attributes();
        const QStringView name = xml.name();
        if (name == QLatin1String("svg")) {
            // Split at single blanks: "0 0 283 163" gives the four parts that are wanted.
            const QStringList box = own.value(QLatin1String("viewBox")).toString().split(' ');
            if (box.size() == 4)
                elements.viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                                          box[3].toDouble());
        } else if (name == QLatin1String("g")) {
            // Pushed even when it has no attributes, since its end pops one entry in any case.
            groups.push_back(own);
        } else if (name == QLatin1String("polyline")) {
            // Empty parts are skipped because a blank after the last point would count as a
            // further point: "1,2 3,4 " has to give two, not three.
            const QStringList points =
                own.value(QLatin1String("points")).toString().split(' ', Qt::SkipEmptyParts);
            QPolygonF polygon;
            for (const QString& point : points) {
                const QStringList xy = point.split(',');
                // value() gives an empty string for a missing coordinate, which reads as 0, where
                // an index out of range would assert.
                polygon << QPointF(xy.value(0).toDouble(), xy.value(1).toDouble());
            }
            // Only a polyline of two points can be matched to one recorded line. Any other is
            // reported, and the continue goes on to the next token.
            if (polygon.size() != 2) {
                elements.others << QStringLiteral("polyline of %1 points").arg(polygon.size());
                continue;
            }
            QTransform transform;
            // Only the nearest transform is applied. Those of groups further out are not
            // multiplied in, so it has to hold the whole mapping to pixels.
            const QRegularExpressionMatch matrix =
                QRegularExpression(QStringLiteral("matrix\\(([^)]*)\\)"))
                    .match(attribute(own, "transform"));
            if (matrix.hasMatch()) {
                // SVG's order a, b, c, d, e, f is that of QTransform's m11, m12, m21, m22, dx, dy.
                // For example matrix(1,0,0,1,10,20) takes (0,0) to (10,20).
                const QStringList m = matrix.captured(1).split(',');
                transform =
                    QTransform(m.value(0).toDouble(), m.value(1).toDouble(), m.value(2).toDouble(),
                               m.value(3).toDouble(), m.value(4).toDouble(), m.value(5).toDouble());
            }
            polygon = transform.map(polygon);
            // The width is taken as written and not scaled by the transform.
            elements.lines.push_back({QLineF(polygon[0], polygon[1]),
                                      QColor(attribute(own, "stroke")),
                                      attribute(own, "stroke-width").toDouble(),
                                      !attribute(own, "stroke-dasharray").isEmpty()});
        } else if (name == QLatin1String("text")) {
            const QColor colour(attribute(own, "fill"));
            const QString family = attribute(own, "font-family");
            // With its default behaviour readElementText raises an error on a child element, so a
            // text split into spans ends up among the others as an XML error.
            elements.texts.push_back({xml.readElementText(), colour, family});
        } else if (name == QLatin1String("circle") || name == QLatin1String("ellipse")) {
            ++elements.circles;
        } else if (name == QLatin1String("rect")) {
            // Taken from the rectangle's own attributes without any group's transform. A missing x
            // or y reads as 0.
            const QRectF rect(own.value(QLatin1String("x")).toDouble(),
                              own.value(QLatin1String("y")).toDouble(),
                              own.value(QLatin1String("width")).toDouble(),
                              own.value(QLatin1String("height")).toDouble());
            // A rectangle without any fill attribute counts as filled, with an invalid colour that
            // does not match the paper. Of the unfilled ones only those with a black stroke are
            // frames.
            if (attribute(own, "fill") != QLatin1String("none"))
                elements.fills.push_back(QColor(attribute(own, "fill")));
            else if (QColor(attribute(own, "stroke")) == Qt::black)
                elements.frames.push_back(rect);
            else
                elements.others << QStringLiteral("rect in ") + attribute(own, "stroke");
        } else if (name == QLatin1String("image")) {
            ++elements.images;
        } else if (name != QLatin1String("title") && name != QLatin1String("desc") &&
                   name != QLatin1String("defs")) {
            elements.others << name.toString();
        }
    }
    // The loop ends on an error just as it does at the end of the document, so without this a
    // truncated SVG would pass as a short one.
    if (xml.hasError()) elements.others << QStringLiteral("XML error: ") + xml.errorString();
    return elements;
}

// The build has to define OSKAPLOT_EXAMPLES_DIR, the directory the example files are read from.
Evaluation loadedExample(const char* fileName) {
    return test::evaluatedFile(OSKAPLOT_EXAMPLES_DIR, fileName);
}

// Both pointers lead into what allViewFigures() returns. Nothing is owned here, so that list has
// to outlive the Picture.
struct Picture {
    const ViewFigures* view = nullptr;
    const ViewFigure* figure = nullptr;
};

// Both names must match exactly, case included, and the first match is returned. Without a match
// the result is empty, which the tests turn into a failure.
std::optional<Picture> pictureNamed(const QString& view, const QString& picture) {
    for (const ViewFigures& v : allViewFigures())
        for (const ViewFigure& f : v.pictures)
            if (view == QLatin1String(v.viewName) && picture == QLatin1String(f.pictureName))
                return Picture{&v, &f};
    return std::nullopt;
}

// At 96 pixels to the inch a pixel is 72 / 96 = 0.75 point, the factor the PDF test expects. Both
// the PDF test and the outside-text test leave the border off.
PictureLook lookOf(QSize size, bool framed = false) {
    return {size, kPaper, kInk, classicUiFont(), 96, framed};
}

// The casts are needed because QColor gives its channels as int and braces allow no narrowing.
// Alpha is dropped.
Colour colourOf(QColor c) {
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
}

}  // namespace

// Qt Test runs each slot once for every row of the slot of the same name ending in _data. The
// slots share no state, so each builds its own figure.
class FigureWriterTest : public QObject {
    Q_OBJECT
private slots:
    void svgHoldsWhatTheRoutineDraws_data();
    void svgHoldsWhatTheRoutineDraws();
    void pdfOpensWithThePicturesAspectAndNoImages_data();
    void pdfOpensWithThePicturesAspectAndNoImages();
    void everyViewHasItsPictures();
    void outsideTextStaysLiteralInAnSvg_data();
    void outsideTextStaysLiteralInAnSvg();
};

// Covers each picture that everyViewHasItsPictures lists, the kineplot path twice, with and
// without a border and in wide and tall sizes. A new picture needs a row here as well.
void FigureWriterTest::svgHoldsWhatTheRoutineDraws_data() {
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("framed");
    const struct {
        const char* example;
        const char* view;
        const char* picture;
        QSize size;
        bool framed;
    } cases[] = {
        {"P1.dat", "graphics", "x-migration", {281, 161}, true},
        {"P1.dat", "graphics", "y-migration", {560, 300}, false},
        {"P1.dat", "graphics", "cup-angles", {281, 161}, true},
        {"P1.dat", "graphics", "wear", {281, 161}, true},
        {"P1.dat", "kineplot", "path", {400, 392}, true},
        {"P2.dat", "kineplot", "path", {300, 500}, false},
        {"P1.dat", "comparability", "y-lines", {272, 272}, true},
        {"P1.dat", "comparability", "x-lines", {500, 272}, true},
        {"P1.dat", "table", "table", {591, 436}, false},
    };
    // The row names come out like "P1.dat kineplot-path framed". The plain C strings become
    // QStrings as they are streamed in, which the columns' type requires.
    for (const auto& c : cases)
        QTest::addRow("%s %s-%s%s", c.example, c.view, c.picture, c.framed ? " framed" : "")
            << c.example << c.view << c.picture << c.size << c.framed;
}

// Lines, circles and texts one for one in drawing order, each line where the user scale puts it,
// in its colour, width and style; the background filled in the picture's colour, the picture's
// border around it when it has one, nothing else.
void FigureWriterTest::svgHoldsWhatTheRoutineDraws() {
    QFETCH(QString, example);
    QFETCH(QString, view);
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    QFETCH(bool, framed);
    const std::optional<Picture> found = pictureNamed(view, picture);
    // QVERIFY returns from the slot on failure, so the dereferences below are reached only with a
    // picture found.
    QVERIFY(found);
    // The temporary byte array lives until the call returns, so the pointer into it stays valid
    // for the read.
    const Evaluation data = loadedExample(example.toUtf8().constData());
    // One set of inputs for both drawings, so that a text depending on them comes out the same in
    // each.
    const FigureInputs inputs{',', "01-02-2027"};

    // The first of two runs of the same routine. This one keeps the calls in user coordinates,
    // with the scales set between them.
    RecordingCanvas recording;
    recording.setAreaSize({double(size.width()), double(size.height())});  // as the figure's
    found->figure->draw(recording, data, inputs);
    // The second run, with the same data and inputs, on the canvas that figureBytes hands to the
    // callback.
    const QByteArray svg = figureBytes(
        FigureFormat::Svg, lookOf(size, framed),
        [&](Canvas& canvas) { found->figure->draw(canvas, data, inputs); }, "figure");
    const SvgElements elements = parseSvg(svg);

    QVERIFY2(elements.others.isEmpty(), qPrintable(elements.others.join(", ")));
    QCOMPARE(elements.images, 0);
    // A border adds one pixel on every side: 281 by 161 becomes a viewBox of 283 by 163, and the
    // drawing moves right and down by 1.
    const int frame = framed ? 1 : 0;
    QCOMPARE(elements.viewBox, QRectF(0, 0, size.width() + 2 * frame, size.height() + 2 * frame));
    // The border's middle line lies on half pixels. For a width of 281 it runs from 0.5 to 282.5,
    // so a stroke of width 1 covers exactly the outermost pixels, 0 to 1 and 282 to 283.
    if (framed)
        QCOMPARE(elements.frames,
                 std::vector<QRectF>({QRectF(0.5, 0.5, size.width() + 1, size.height() + 1)}));
    else
        QVERIFY(elements.frames.empty());
    // Without this the loop below would pass on a figure that has no background at all.
    QVERIFY(!elements.fills.empty());
    for (const QColor& fill : elements.fills) QCOMPARE(fill, kPaper);

    // The recorded lines with the scale in force when each was drawn, mapped onto the picture.
    UserScale scale;
    // The picture's size without the border, as the recorder had it. The border's pixel is added
    // to each line afterwards.
    scale.setArea(QSizeF(size));
    int circles = 0;
    std::vector<std::string> texts;
    // Index of the next line in the figure. It advances only for lines that show, so at the end it
    // is the number expected there.
    std::size_t line = 0;
    for (const RecordedPrimitive& p : recording.primitives()) {
        using Kind = RecordedPrimitive::Kind;
        // Replayed in recorded order, because a scale applies to the lines after it until the next
        // one is set.
        if (p.kind == Kind::Scale) scale.setScale(p.x1, p.y1, p.x2, p.y2);
        if (p.kind == Kind::Circle) ++circles;
        // An empty text is not expected to leave an element in the SVG, so it is left out of the
        // count.
        if (p.kind == Kind::Text && !p.text.empty()) texts.push_back(p.text);
        if (p.kind != Kind::Line) continue;
        // In a framed picture a point at pixel (0,0) is expected at (1,1).
        const QLineF expected =
            QLineF(scale.toPixels(p.x1, p.y1), scale.toPixels(p.x2, p.y2)).translated(frame, frame);
        // A line of no length (a collapsed cup axis) shows nothing, on screen as in the figure.
        if (expected.p1() == expected.p2()) continue;
        // Keeps the index below in range, as a failure returns here.
        QVERIFY2(line < elements.lines.size(), "fewer lines in the figure than drawn");
        const SvgLine& drawn = elements.lines[line++];
        // The index has already moved on, so the message counts the lines from 1.
        const QString where = QStringLiteral("line %1: (%2,%3)-(%4,%5) drawn (%6,%7)-(%8,%9)")
                                  .arg(line)
                                  .arg(expected.x1())
                                  .arg(expected.y1())
                                  .arg(expected.x2())
                                  .arg(expected.y2())
                                  .arg(drawn.line.x1())
                                  .arg(drawn.line.y1())
                                  .arg(drawn.line.x2())
                                  .arg(drawn.line.y2());
        // The figure's coordinates have passed through decimal text, so they are compared within a
        // hundredth of a pixel and not exactly.
        QVERIFY2(std::abs(drawn.line.x1() - expected.x1()) < 0.01 &&
                     std::abs(drawn.line.y1() - expected.y1()) < 0.01 &&
                     std::abs(drawn.line.x2() - expected.x2()) < 0.01 &&
                     std::abs(drawn.line.y2() - expected.y2()) < 0.01,
                 qPrintable(where));
        // A line recorded without a colour of its own is expected in the ink of the look.
        QVERIFY2(colourOf(drawn.colour) == p.colour.value_or(colourOf(kInk)), qPrintable(where));
        // A recorded width of 0 is expected as 1, while a width of 3 stays 3.
        QCOMPARE(drawn.width, double(std::max(p.penWidth, 1)));
        QCOMPARE(drawn.dashed, p.penStyle != PenStyle::Solid);
    }
    // The loop finds lines that are missing from the figure; this finds lines the figure has too
    // many.
    QCOMPARE(elements.lines.size(), line);
    // A routine that drew nothing would satisfy all the other comparisons.
    QVERIFY(line > 0 || !texts.empty());
    QCOMPARE(elements.circles, circles);
    // Compared before the loop, which indexes both lists alike.
    QCOMPARE(elements.texts.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QCOMPARE(elements.texts[i].text, QString::fromStdString(texts[i]));
        QCOMPARE(elements.texts[i].colour, kInk);
        // The windows' font, then fonts of its metrics where it is not installed.
        QCOMPARE(elements.texts[i].fontFamily,
                 QStringLiteral("\"Liberation Sans\", Arial, sans-serif"));
    }
}

// An empty someText means that the page's text is not looked at, which holds for the two plots.
void FigureWriterTest::pdfOpensWithThePicturesAspectAndNoImages_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("someText");
    QTest::newRow("wide graph") << "graphics"
                                << "x-migration" << QSize(562, 322) << QString();
    QTest::newRow("tall path plot") << "kineplot"
                                    << "path" << QSize(300, 500) << QString();
    QTest::newRow("printed table") << "table"
                                   << "table" << QSize(591, 436) << QStringLiteral("PATIENT");
}

// Opened by poppler: one page of the picture's aspect (in points at 96 pixels to the inch), no
// image object, and the table's texts as text.
void FigureWriterTest::pdfOpensWithThePicturesAspectAndNoImages() {
    QFETCH(QString, view);
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    QFETCH(QString, someText);
    // All three tools are looked up before anything is drawn, and one missing skips the row
    // instead of failing it.
    for (const char* tool : {"pdfinfo", "pdfimages", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils is not installed");
    const std::optional<Picture> found = pictureNamed(view, picture);
    QVERIFY(found);
    const Evaluation data = loadedExample("P1.dat");
    const QByteArray pdf = figureBytes(
        FigureFormat::Pdf, lookOf(size),
        [&](Canvas& canvas) {
            found->figure->draw(canvas, data, {'.', "01-02-2027"});
        },
        "figure");
    // Removes itself and the PDF when the slot returns, a failed check included.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figure.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    // Closing flushes the buffer. The tools are separate processes and could otherwise find a file
    // cut short.
    file.close();

    // Runs a tool to its end, waiting 30 seconds at most, and gives its exit code with its
    // standard output. What it writes to standard error is not in the result.
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
    };
    const auto [infoStatus, info] = run(QStringLiteral("pdfinfo"), {path});
    QCOMPARE(infoStatus, 0);
    // The newline straight after the 1 keeps a count such as 12 from matching.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    QVERIFY2(page.hasMatch(), qPrintable(info));
    // 562 pixels are expected as 421.5 points. The tolerance of less than one point leaves room
    // for rounding of the page size.
    QVERIFY(std::abs(page.captured(1).toDouble() - size.width() * 0.75) < 1);
    QVERIFY(std::abs(page.captured(2).toDouble() - size.height() * 0.75) < 1);

    const auto [imagesStatus, images] = run(QStringLiteral("pdfimages"), {"-list", path});
    QCOMPARE(imagesStatus, 0);
    // Trimmed first, since the newline at the end would give an empty third part. Each image would
    // add a line below the headings.
    QCOMPARE(images.trimmed().split('\n').size(), 2);  // the two heading lines alone

    if (!someText.isEmpty()) {
        // The "-" sends the text to standard output, where run() collects it. Finding the word
        // there shows that the table is written as text and not as outlines.
        const auto [textStatus, text] = run(QStringLiteral("pdftotext"), {path, "-"});
        QCOMPARE(textStatus, 0);
        QVERIFY2(text.contains(someText), qPrintable(text));
    }
}

// The pictures each view offers, by view and name.
void FigureWriterTest::everyViewHasItsPictures() {
    // Gathered in the order of the views and their pictures. The comparison is ordered, so moving
    // or renaming a picture fails as much as dropping one.
    QStringList names;
    for (const ViewFigures& view : allViewFigures())
        for (const ViewFigure& figure : view.pictures)
            names << QStringLiteral("%1-%2").arg(view.viewName, figure.pictureName);
    QCOMPARE(names, QStringList({"graphics-x-migration", "graphics-y-migration",
                                 "graphics-cup-angles", "graphics-wear", "kineplot-path",
                                 "table-table", "comparability-y-lines", "comparability-x-lines"}));
}

// Names from outside (a file, a directory, a patient) as the title, the description and a drawn
// text: the SVG is well-formed XML whatever they hold, and each reads back as itself, with
// controls shown as escapes.
void FigureWriterTest::outsideTextStaysLiteralInAnSvg_data() {
    // The name is what goes in, and shown is what title and description must read back as. What
    // the drawn text should be is worked out in the test itself.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ampersand") << "R&D"
                               << "R&D";
    QTest::newRow("markup") << "<x>\"'"
                            << "<x>\"'";
    // These would be replaced if the name ever served as the format of a QString::arg call.
    QTest::newRow("placeholders") << "%1 x %2"
                                  << "%1 x %2";
    // Exactly four hex digits belong to the escape, so the b after it is a letter of the name.
    QTest::newRow("right-to-left override")
        << QString::fromUtf8("a\u202Eb.dat") << QStringLiteral("a\\u202eb.dat");
    // XML 1.0 allows neither of these two controls, not even as a character reference, so only a
    // visible escape keeps the document well-formed.
    QTest::newRow("escape") << QStringLiteral("a\x1b]0;x\x07") << "a\\x1b]0;x\\x07";
    QTest::newRow("newline") << "two\nlines"
                             << "two\\x0alines";
    QTest::newRow("Windows-1252 read")
        << QString::fromUtf8("M\u00fcller") << QString::fromUtf8("M\u00fcller");
}

void FigureWriterTest::outsideTextStaysLiteralInAnSvg() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    const QByteArray svg = figureBytes(
        FigureFormat::Svg, lookOf(QSize(200, 100)),
        [&](Canvas& canvas) {
            // The scale spans 0 to 200 and 0 to 100, so the text's point at (10, 50) lies inside
            // the picture.
            canvas.setScale(0, 0, 200, 100);
            canvas.text({10, 50}, name.toStdString(), TextStyle{});
        },
        name, name);
    // Read here and not with parseSvg, which ignores title and description and takes no text with
    // child elements.
    QXmlStreamReader xml(svg);
    QString title, description;
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // Reading the text leaves the reader on the same element's end tag, whose name is
        // unchanged, so the two tests after it do not match.
        if (xml.name() == QLatin1String("title")) title = xml.readElementText();
        if (xml.name() == QLatin1String("desc")) description = xml.readElementText();
        if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // The SVG goes into the message because the error text alone does not show the character at
    // fault.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString() + QLatin1Char('\n') + svg));
    QCOMPARE(title, shown);
    QCOMPARE(description, shown);
    // A drawn text keeps its characters (its controls escaped); the SVG's own layout may split
    // it, so its parts are joined.
    QString drawn = texts.join(QString()).simplified();
    // Starts from the name and not from shown, because the drawn text keeps the right-to-left
    // override as a character where the title shows an escape.
    QString expected = name;
    expected.replace(QLatin1Char('\x1b'), QLatin1String("\\x1b"))
        .replace(QLatin1Char('\x07'), QLatin1String("\\x07"));
    // Both sides have runs of white space reduced to one blank, so the newline row compares "two
    // lines" with "two lines".
    QCOMPARE(drawn, expected.simplified());
}

// Provides a main() with a QApplication. The class is declared in a source file, so its moc output
// has to be included after it.
QTEST_MAIN(FigureWriterTest)
#include "figure_writer_test.moc"
