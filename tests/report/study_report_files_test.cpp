// The written report: a PDF on A4 with searchable, embedded text, numbered tables and figures
// and no bitmap; the figures as SVG of vector lines and text; targets the run may not write.
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "core/output/atomic_file.h"
#include "core/report/report_tables.h"
#include "report/report_figures.h"
#include "report/study_report_files.h"
#include "tests/print/pdf_probe.h"
#include "tests/report/report_fixtures.h"
#include "tests/report/report_probe.h"

namespace oskaplot {

namespace {

QByteArray readAll(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class StudyReportFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void thePdfIsA4WithNumberedTablesAndFiguresAndNoBitmap();
    void theFirstPageHoldsSettingsGroupsAndRefusals();
    void everyFigureIsAnSvgOfLinesAndText();
    void refusedTargetsAreNamedWithTheirReason_data();
    void refusedTargetsAreNamedWithTheirReason();
    void aFileThatIsNoDirectoryRefusesTheFiguresOnly();
    void anOldReportIsReplacedWhole();
    void aLongListOfGroupsFlowsOverThePagesInsideTheirTextArea();
    void aStopWhileDrawingLeavesEveryTargetAsItWas_data();
    void aStopWhileDrawingLeavesEveryTargetAsItWas();
    void scratchFilesOfKilledWritersAreRemoved();

private:
    std::filesystem::path place(const QString& name) const {
        return QDir(directory_.path()).filePath(name).toStdString();
    }
    QTemporaryDir directory_;
    StudyReport report_ = testing::handMadeReport();
    ReportRendering rendering_ = testing::testRendering();
    StudyReportFiles written_;
};

void StudyReportFilesTest::initTestCase() {
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    written_ = writeStudyReport(
        report_, rendering_,
        {place(QStringLiteral("study.pdf")), place(QStringLiteral("figures")), {}});
    QVERIFY(written_.allWritten());
    QCOMPARE(written_.files.size(), kReportMeasures.size() + 2);
}

void StudyReportFilesTest::thePdfIsA4WithNumberedTablesAndFiguresAndNoBitmap() {
    const QString pdf = QString::fromStdString(place(QStringLiteral("study.pdf")).string());
    const auto info = test::pdfInfo(pdf);
    QVERIFY2(info.value(QStringLiteral("Page size")).contains(QLatin1String("(A4)")),
             qPrintable(info.value(QStringLiteral("Page size"))));
    // The first page, the statistics tables, and the figures two to a page.
    QVERIFY(info.value(QStringLiteral("Pages")).toInt() >= 6);
    const QString text = testing::pdfText(pdf);
    const std::size_t tables = reportTables(report_, '.').size();
    for (std::size_t t = 1; t <= tables; ++t)
        QVERIFY2(text.contains(QStringLiteral("Table %1. ").arg(t)),
                 qPrintable(QString::number(t)));
    QVERIFY(!text.contains(QStringLiteral("Table %1. ").arg(tables + 1)));
    for (std::size_t f = 1; f <= kReportMeasures.size() + 1; ++f)
        QVERIFY2(text.contains(QStringLiteral("Figure %1. ").arg(f)),
                 qPrintable(QString::number(f)));
    QVERIFY(text.contains(QLatin1String("time since the first radiograph [months]")));
    QVERIFY(text.contains(QLatin1String("wear rate [mm/year]")));
    QCOMPARE(testing::pdfImageRows(pdf), QStringList());
    const QStringList fonts = testing::pdfFontRows(pdf);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts) {
        const QStringList fields = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(fields.size() >= 5 && fields[fields.size() - 5] == QLatin1String("yes") &&
                     fields[fields.size() - 4] == QLatin1String("yes"),
                 qPrintable(font));  // embedded, as a subset of the glyphs used
    }
}

void StudyReportFilesTest::theFirstPageHoldsSettingsGroupsAndRefusals() {
    const QString pdf = QString::fromStdString(place(QStringLiteral("study.pdf")).string());
    const QString firstPage =
        testing::pdfToolOutput(QStringLiteral("pdftotext"),
                               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                QStringLiteral("1"), pdf, QStringLiteral("-")});
    for (const QString& expected :
         {QStringLiteral("Study report"), QStringLiteral("2024-03-07"),
          QStringLiteral("comp limit 2 mm, time limit 60 months, dual comp ON"),
          QStringLiteral("6, 12, 24 and 60 months"), QStringLiteral("cemented (3 hips)"),
          QStringLiteral("uncemented (2 hips)"), QString::fromLatin1(report_.comparisonTest),
          QStringLiteral("%1: %2").arg(QLatin1String(testing::kRefusedFile),
                                       QLatin1String(testing::kRefusal))})
        QVERIFY2(firstPage.contains(expected), qPrintable(expected));
    // What is where: only the sections the report has, each with the numbers it holds.
    const QString contents = firstPage.mid(firstPage.indexOf(QLatin1String("Contents")));
    const QString figures =
        QStringLiteral("Figures: Figures 1 to %1").arg(reportFigures(report_, rendering_).size());
    for (const QString& expected :
         {QStringLiteral("Results per follow-up: Tables 1 to"),
          QStringLiteral("Mixed models: Tables"), figures,
          QStringLiteral("Appendix A. Comparisons at each follow-up: Tables"),
          QStringLiteral("Appendix B. Data quality: Tables"),
          QStringLiteral("Appendix C. Data files: Table")})
        QVERIFY2(contents.contains(expected), qPrintable(expected));
    // The implausible date is counted and pointed to by the number its table has.
    const QString text = testing::pdfText(pdf);
    const QRegularExpression caption(QStringLiteral("Table (\\d+)\\. Implausible dates"));
    const QRegularExpressionMatch number = caption.match(text);
    QVERIFY(number.hasMatch());
    QVERIFY2(
        firstPage.simplified().contains(
            QStringLiteral("1 date in 1 hip, 1 hip observed over 40 years (Appendix B, Table %1)")
                .arg(number.captured(1))),
        qPrintable(firstPage.mid(firstPage.indexOf(QLatin1String("Data quality")))));
    // The appendix lists the files in input order: the refused one between the others.
    const qsizetype list = text.lastIndexOf(QLatin1String("Appendix"));
    const qsizetype c2 = text.indexOf(QLatin1String("c2.dat"), list);
    const qsizetype broken = text.indexOf(QLatin1String("broken.dat"), c2);
    QVERIFY(list >= 0 && c2 > list && broken > c2 &&
            text.indexOf(QLatin1String("u1.dat"), broken) > broken);
}

void StudyReportFilesTest::everyFigureIsAnSvgOfLinesAndText() {
    const auto figures = reportFigures(report_, rendering_);
    for (const ReportFigure& figure : figures) {
        const std::filesystem::path path =
            place(QStringLiteral("figures")) / figureFileName("study", figure);
        const auto result = std::find_if(written_.files.begin(), written_.files.end(),
                                         [&](const auto& file) { return file.path == path; });
        QVERIFY2(result != written_.files.end() && result->ok, path.c_str());
        const testing::SvgContent svg = testing::readSvg(readAll(path));
        QVERIFY2(svg.wellFormed, path.c_str());
        QCOMPARE(svg.rootElement, QStringLiteral("svg"));
        QCOMPARE(svg.elements.value(QStringLiteral("image")), 0);
        QVERIFY(svg.elements.value(QStringLiteral("polyline")) +
                    svg.elements.value(QStringLiteral("path")) >
                0);
        const QString texts = svg.texts.join(QLatin1Char('\n'));
        QVERIFY(texts.contains(QStringLiteral("Figure %1.").arg(figure.number)));
        if (figure.measure) {
            QVERIFY(svg.texts.contains(QStringLiteral("time since the first radiograph [months]")));
            // The unit as the reader sees it: "mm", or the degree sign of the angles.
            QVERIFY(svg.texts.contains(QString::fromStdString(measureName(*figure.measure) + " [" +
                                                              measureUnit(*figure.measure) + "]")));
        } else {
            QVERIFY(svg.texts.contains(QStringLiteral("wear rate [mm/year]")));
        }
    }
}

void StudyReportFilesTest::refusedTargetsAreNamedWithTheirReason_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("dataFile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a name like a data file's") << "report.dat" << true << "data file (.dat)";
    QTest::newRow("a directory") << "figures" << false << "it is a directory";
    QTest::newRow("a data file of the run") << "measured.txt" << true << "replace the data file";
}

void StudyReportFilesTest::refusedTargetsAreNamedWithTheirReason() {
    QFETCH(QString, target);
    QFETCH(bool, dataFile);
    QFETCH(QString, reason);
    const std::filesystem::path dataOfRun = place(QStringLiteral("measured.txt"));
    QFile data(QString::fromStdString(dataOfRun.string()));
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write("data");
    data.close();
    const std::filesystem::path path = place(target);
    const QByteArray before = readAll(path);
    const StudyReportFiles files =
        writeStudyReport(report_, rendering_, {path, std::nullopt, {dataOfRun.string()}});
    QCOMPARE(files.files.size(), std::size_t{1});
    const ReportFileResult& result = files.files.front();
    QCOMPARE(result.path, path);
    QVERIFY(!result.ok);
    QVERIFY2(QString::fromStdString(result.reason).contains(reason), result.reason.c_str());
    QCOMPARE(result.wouldReplaceDataFile, dataFile);
    QCOMPARE(files.replacesDataFile(), dataFile);
    QCOMPARE(readAll(path), before);
}

void StudyReportFilesTest::aFileThatIsNoDirectoryRefusesTheFiguresOnly() {
    const std::filesystem::path notADirectory = place(QStringLiteral("plain-file"));
    QFile file(QString::fromStdString(notADirectory.string()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const StudyReportFiles files = writeStudyReport(
        report_, rendering_, {place(QStringLiteral("other.pdf")), notADirectory, {}});
    QVERIFY(files.files.front().ok);
    QCOMPARE(files.files.size(), kReportMeasures.size() + 2);
    for (std::size_t f = 1; f < files.files.size(); ++f) {
        QVERIFY(!files.files[f].ok);
        QVERIFY(files.files[f].path.parent_path() == notADirectory);
        QVERIFY(
            QString::fromStdString(files.files[f].reason).contains(QLatin1String("plain-file")));
    }
    QVERIFY(!files.allWritten());
    QVERIFY(!files.replacesDataFile());
}

void StudyReportFilesTest::anOldReportIsReplacedWhole() {
    QTemporaryDir directory;
    const QString pdf = QDir(directory.path()).filePath(QStringLiteral("study.pdf"));
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an old report");
    old.close();
    const StudyReportFiles files =
        writeStudyReport(report_, rendering_, {pdf.toStdString(), std::nullopt, {}});
    QVERIFY(files.allWritten());
    QVERIFY(readAll(pdf.toStdString()).startsWith("%PDF-"));
    // No scratch file is left beside it.
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("study.pdf")});
}

// 80 groups of 60-character names and one of 200 characters without a space: the group list
// goes on over the next pages, and every word of every page stays inside the text area, above
// the footer; every name is there whole, and no number is broken after its separator.
void StudyReportFilesTest::aLongListOfGroupsFlowsOverThePagesInsideTheirTextArea() {
    const MeasureCurve curve = {{{0, 0}, {6, 0.1}, {12, 0.25}, {24, 0.3}, {60, 0.7}}};
    std::vector<std::string> names;
    for (int g = 0; g < 80; ++g) {
        const std::string number = std::to_string(g);
        names.push_back("group-" + number + std::string(54 - number.size(), 'k'));
    }
    names.push_back(std::string(200, 'q'));
    std::vector<ReportInput> inputs;
    for (const std::string& name : names)
        for (const float v : {0.1f, 0.3f})
            inputs.push_back(analysedReportInput(testing::handMadeHip(
                name + ".dat", name, {v, 2 * v, 3 * v, 4 * v}, v / 10, curve)));
    ReportOptions options;
    options.followUpMonths = {6, 12, 24, 60};
    const StudyReport report = buildStudyReport(std::move(inputs), options);
    QTemporaryDir directory;
    const QString pdf = QDir(directory.path()).filePath(QStringLiteral("groups.pdf"));
    QVERIFY(
        writeStudyReport(report, rendering_, {pdf.toStdString(), std::nullopt, {}}).allWritten());

    // A4 less margins of 18 mm; the footer's band under the text area.
    constexpr double kWidth = 595.28, kHeight = 841.89, kMargin = 18 / 25.4 * 72;
    constexpr double kTextBottom = kHeight - kMargin - 16, kSlack = 0.5;
    const QStringList footer = {QStringLiteral("Study"), QStringLiteral("report,"),
                                QString::fromStdString(rendering_.today), QStringLiteral("page")};
    const QList<testing::PdfWord> words = testing::pdfWords(pdf);
    QVERIFY(words.size() > 1000);
    int groupListPages = 0;
    for (const testing::PdfWord& word : words) {
        const QString where = QStringLiteral("page %1: %2").arg(word.page).arg(word.text);
        QVERIFY2(word.xMin >= kMargin - kSlack && word.xMax <= kWidth - kMargin + kSlack,
                 qPrintable(where));
        QVERIFY2(word.yMin >= kMargin - kSlack, qPrintable(where));
        const bool inFooter = word.yMax > kTextBottom + kSlack;
        if (inFooter) {
            bool number = false;
            word.text.toInt(&number);
            QVERIFY2(footer.contains(word.text) || number, qPrintable(where));
            QVERIFY2(word.yMax <= kHeight - kMargin + kSlack, qPrintable(where));
        }
        QVERIFY2(!QRegularExpression(QStringLiteral("^-?0[.]$")).match(word.text).hasMatch(),
                 qPrintable(where));
        if (word.text.startsWith(QLatin1String("group-79")))
            groupListPages = std::max(groupListPages, word.page);
    }
    // Every name whole, though a long one is broken over lines.
    QString text = testing::pdfText(pdf);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const std::string& name : names)
        QVERIFY2(text.contains(QString::fromStdString(name)), name.c_str());
    QVERIFY2(groupListPages >= 2, "the group list ends on the first page");
}

void StudyReportFilesTest::aStopWhileDrawingLeavesEveryTargetAsItWas_data() {
    QTest::addColumn<int>("stopAt");  // the step of progress at which the stop comes
    QTest::newRow("in the PDF's tables") << 1;
    // The hand-made report: 18 tables and 8 figures in the PDF, told with its pages, then 8 SVG.
    QTest::newRow("in the PDF's figures") << 28;
    QTest::newRow("in the SVG files") << 38;
    QTest::newRow("never") << 1000;
}

void StudyReportFilesTest::aStopWhileDrawingLeavesEveryTargetAsItWas() {
    QFETCH(int, stopAt);
    QTemporaryDir directory;
    const QDir place(directory.path());
    QVERIFY(place.mkdir(QStringLiteral("figures")));
    const QString pdf = place.filePath(QStringLiteral("study.pdf"));
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an old report");
    old.close();
    int steps = 0;
    std::size_t lastDone = 0, lastAll = 0;
    bool inOrder = true;
    ReportWriteControl control;
    control.progress = [&](std::size_t done, std::size_t all) {
        ++steps;
        inOrder = inOrder && done >= lastDone && done <= all;
        lastDone = done;
        lastAll = all;
    };
    control.stopped = [&] { return steps >= stopAt; };
    const StudyReportFiles files = writeStudyReport(
        report_, rendering_,
        {pdf.toStdString(), place.filePath(QStringLiteral("figures")).toStdString(), {}}, control);
    QVERIFY(inOrder);
    if (stopAt == 1000) {
        QVERIFY(!files.stopped && files.allWritten());
        QCOMPARE(lastDone, lastAll);  // the last step is the last SVG file
        QVERIFY(steps < stopAt);
        return;
    }
    QVERIFY(files.stopped);
    QVERIFY(files.files.empty());
    QCOMPARE(readAll(pdf.toStdString()), QByteArray("an old report"));
    QCOMPARE(place.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("figures"), QStringLiteral("study.pdf")}));
    QCOMPARE(QDir(place.filePath(QStringLiteral("figures")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// A writer killed between naming and renaming left its scratch file beside the PDF and among
// the figures; the next report, also the window's second one in the same place, removes them
// and keeps those of writers that still run.
void StudyReportFilesTest::scratchFilesOfKilledWritersAreRemoved() {
    const std::filesystem::path dir = place(QStringLiteral("again"));
    const auto deadPid = [] {
        const pid_t child = fork();
        if (child == 0) _exit(0);
        waitpid(child, nullptr, 0);
        return static_cast<long>(child);
    };
    const auto leave = [](const std::filesystem::path& path) {
        QFile file(QString::fromStdString(path.string()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("left");
    };
    const StudyReportTargets targets{dir / "study.pdf", dir / "figures", {}};
    for (int run = 0; run < 2; ++run) {
        std::filesystem::create_directories(dir / "figures");
        const std::filesystem::path pdfScratch = dir / scratchFileName(targets.pdf, deadPid());
        const std::filesystem::path figureScratch =
            dir / "figures" / scratchFileName(dir / "figures" / "f.svg", deadPid());
        const std::filesystem::path live = dir / scratchFileName(dir / "x.pdf", getpid());
        leave(pdfScratch);
        leave(figureScratch);
        leave(live);
        QVERIFY(writeStudyReport(report_, rendering_, targets).allWritten());
        QVERIFY(!std::filesystem::exists(pdfScratch));
        QVERIFY(!std::filesystem::exists(figureScratch));
        QVERIFY(std::filesystem::exists(live));
    }
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::StudyReportFilesTest)
#include "study_report_files_test.moc"
