// The whole run from data files, as the batch tool calls it: what it writes, what it tells on
// which stream, and its exit status.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <sstream>

#include "report/study_report_run.h"
#include "tests/print/pdf_probe.h"
#include "tests/report/report_fixtures.h"
#include "tests/report/report_probe.h"

namespace oskaplot {

namespace {

struct RunOutput {
    int status = -1;
    QStringList out;
    QString err;
};

RunOutput run(const std::vector<std::string>& dataFiles, const ReportRunOptions& options,
              bool terminal = false) {
    std::ostringstream out, err;
    RunOutput result;
    result.status = runStudyReport(dataFiles, options, out, err, terminal);
    result.out = QString::fromStdString(out.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    result.err = QString::fromStdString(err.str());
    return result;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of `source` with field `field` (1-based) of row `row` of record `record` replaced.
bool writeWithField(const QString& source, const QString& target, int record, int row, int field,
                    const QByteArray& value) {
    QList<QByteArray> lines = readAll(source).split('\n');
    QList<QByteArray> fields = lines[(record - 1) * 13 + row - 1].chopped(1).split(',');
    fields[field - 1] = value;
    lines[(record - 1) * 13 + row - 1] = fields.join(',') + '\r';
    QFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(lines.join('\n')) > 0;
}

// What pdftotext says on standard error: its complaints of a damaged content stream.
QString pdfComplaints(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!process.waitForFinished(60000)) return QStringLiteral("pdftotext did not finish");
    return QString::fromUtf8(process.readAllStandardError());
}

}  // namespace

class StudyReportRunTest : public QObject {
    Q_OBJECT
private slots:
    void aRefusedFileIsToldAndKeptInTheReport();
    void everyFileAnalysedIsStatusZero();
    void theRunsDateDatesTheReportAndJudgesTheDates_data();
    void theRunsDateDatesTheReportAndJudgesTheDates();
    void progressOnlyOnATerminal();
    void aReportOverADataFileIsRefusedBeforeAnyWork_data();
    void aReportOverADataFileIsRefusedBeforeAnyWork();
    void aStoppedRunWritesNothing();
    void withoutGroupingAllHipsAreOneGroup();
    void aStudyOfRefusedFilesOnlyStillListsThem();
    void aFileNamedAgainIsOneHip();
    void hostileNumbersReachNoOutput_data();
    void hostileNumbersReachNoOutput();
    void hostileNamesStayLiteral();

private:
    ReportRunOptions options(const QString& pdf) const {
        ReportRunOptions options;
        options.pdf = study_.file(pdf);
        options.report.runDate = 20240307;
        return options;
    }
    testing::ExampleStudy study_;
};

void StudyReportRunTest::aRefusedFileIsToldAndKeptInTheReport() {
    ReportRunOptions opts = options(QStringLiteral("study.pdf"));
    opts.figuresDirectory = study_.file(QStringLiteral("figures"));
    const RunOutput result = run(study_.dataFiles(), opts);
    QCOMPARE(result.status, 1);
    QCOMPARE(result.out.size(), 11);  // the PDF and ten figures
    QCOMPARE(result.out.front(), study_.path(QStringLiteral("study.pdf")));
    QCOMPARE(result.out.back(),
             study_.path(QStringLiteral("figures/study-figure-10-wear-rate.svg")));
    for (const QString& written : result.out) QVERIFY2(QFile::exists(written), qPrintable(written));
    const QString refused = study_.path(QStringLiteral("hospital-a/P5.dat"));
    QVERIFY2(result.err.startsWith(QStringLiteral("oskaplot-table: %1: ").arg(refused)),
             qPrintable(result.err));
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
    const QString reason =
        result.err.mid(result.err.indexOf(QLatin1String(".dat: ")) + 6).trimmed();
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    const QString text = testing::pdfText(result.out.front()).simplified();
    for (const QString& expected :
         {QStringLiteral("hospital-a (2 hips)"), QStringLiteral("hospital-b (2 hips)"),
          QStringLiteral("Each later group is compared with hospital-a"), reason.simplified()})
        QVERIFY2(text.contains(expected), qPrintable(expected));
}

// P4's radiographs span 1996-09-03 to 1999-06-14: a run dated before its last one finds that
// date implausible; a run without a date is dated today.
void StudyReportRunTest::theRunsDateDatesTheReportAndJudgesTheDates_data() {
    QTest::addColumn<int>("runDate");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<QString>("finding");
    QTest::addRow("before the last radiograph")
        << 19990101 << QStringLiteral("Study report, 1999-01-01")
        << QStringLiteral("Implausible: 1 date in 1 hip");
    QTest::addRow("today") << 0 << QString() << QStringLiteral("No implausible date");
}

void StudyReportRunTest::theRunsDateDatesTheReportAndJudgesTheDates() {
    QFETCH(int, runDate);
    QFETCH(QString, footer);
    QFETCH(QString, finding);
    ReportRunOptions opts = options(QStringLiteral("dated.pdf"));
    opts.report.runDate = runDate;
    const auto todayFooter = [] {
        return QStringLiteral("Study report, ") + QDate::currentDate().toString(Qt::ISODate);
    };
    const QString before = todayFooter();
    const RunOutput result = run({study_.file(QStringLiteral("hospital-b/P4.dat"))}, opts);
    const QString after = todayFooter();  // the run may cross midnight
    QCOMPARE(result.status, 0);
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    const QString text = testing::pdfText(result.out.front()).simplified();
    if (footer.isEmpty())
        QVERIFY2(text.contains(before) || text.contains(after), qPrintable(before));
    else
        QVERIFY2(text.contains(footer), qPrintable(footer));
    QVERIFY2(text.contains(finding), qPrintable(finding));
}

void StudyReportRunTest::everyFileAnalysedIsStatusZero() {
    std::vector<std::string> analysable = study_.dataFiles();
    analysable.erase(analysable.begin() + 2);  // P5
    const RunOutput result = run(analysable, options(QStringLiteral("fine.pdf")));
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QStringList{study_.path(QStringLiteral("fine.pdf"))});
    QVERIFY(readAll(result.out.front()).startsWith("%PDF-"));
}

void StudyReportRunTest::progressOnlyOnATerminal() {
    const RunOutput terminal = run(study_.dataFiles(), options(QStringLiteral("t.pdf")), true);
    QVERIFY2(terminal.err.contains(QLatin1String("\roskaplot-table: 5 of 5 files analysed")),
             qPrintable(terminal.err));
    QVERIFY(terminal.err.contains(QLatin1String("1 of 5 files analysed")));
    QVERIFY(terminal.err.endsWith(QLatin1Char('\n')));
    const RunOutput pipe = run(study_.dataFiles(), options(QStringLiteral("p.pdf")), false);
    QVERIFY(!pipe.err.contains(QLatin1String("files analysed")));
    QVERIFY(!pipe.err.contains(QLatin1Char('\r')));
    QCOMPARE(terminal.status, pipe.status);
}

void StudyReportRunTest::aReportOverADataFileIsRefusedBeforeAnyWork_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a data file of the run") << "hospital-a/P1.dat" << 2 << "data file";
    QTest::newRow("a new name like a data file's") << "report.DAT" << 2 << "data file (.dat)";
    QTest::newRow("a directory") << "hospital-b" << 1 << "it is a directory";
}

void StudyReportRunTest::aReportOverADataFileIsRefusedBeforeAnyWork() {
    QFETCH(QString, target);
    QFETCH(int, status);
    QFETCH(QString, reason);
    const QByteArray before = readAll(study_.path(QStringLiteral("hospital-a/P1.dat")));
    const RunOutput result = run(study_.dataFiles(), options(target), true);
    QCOMPARE(result.status, status);
    QCOMPARE(result.out, QStringList());
    QVERIFY2(result.err.startsWith(
                 QStringLiteral("oskaplot-table: Cannot write the study report to %1: ")
                     .arg(study_.path(target))),
             qPrintable(result.err));
    QVERIFY(result.err.contains(reason));
    QVERIFY(!result.err.contains(QLatin1String("files analysed")));  // nothing was analysed
    QCOMPARE(readAll(study_.path(QStringLiteral("hospital-a/P1.dat"))), before);
}

void StudyReportRunTest::aStoppedRunWritesNothing() {
    std::atomic<int> stop{SIGTERM};
    ReportRunOptions opts = options(QStringLiteral("stopped.pdf"));
    opts.stop = &stop;
    const RunOutput result = run(study_.dataFiles(), opts);
    QCOMPARE(result.status, 128 + SIGTERM);
    QVERIFY(result.err.contains(QLatin1String("stopped by SIGTERM")));
    QVERIFY(!QFile::exists(study_.path(QStringLiteral("stopped.pdf"))));
}

void StudyReportRunTest::withoutGroupingAllHipsAreOneGroup() {
    ReportRunOptions opts = options(QStringLiteral("one-group.pdf"));
    opts.report.groupBy = GroupBy::None;
    const RunOutput result = run(study_.dataFiles(), opts);
    QCOMPARE(result.status, 1);
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    const QString text = testing::pdfText(result.out.front()).simplified();
    QVERIFY(text.contains(QLatin1String("all hips (4 hips)")));
    QVERIFY(text.contains(QLatin1String("One group: no groups compared.")));
    QVERIFY(!text.contains(QLatin1String("hospital-a (")));
}

// No hip, no group: the report still names the file and why it was refused.
void StudyReportRunTest::aStudyOfRefusedFilesOnlyStillListsThem() {
    ReportRunOptions opts = options(QStringLiteral("refused.pdf"));
    opts.figuresDirectory = study_.file(QStringLiteral("refused-figures"));
    const RunOutput result = run({study_.file(QStringLiteral("hospital-a/P5.dat"))}, opts);
    QCOMPARE(result.status, 1);
    QCOMPARE(result.out.size(), 11);
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    const QString text = testing::pdfText(result.out.front()).simplified();
    QVERIFY(text.contains(QLatin1String("none: no file could be analysed")));
    QVERIFY(text.contains(QLatin1String("P5.dat: ")));
    QVERIFY(text.contains(QLatin1String("Figure 10.")));
}

// One data file given as itself, under another spelling and through a link is one hip: the
// later namings are told on standard error and on the first page, and count in no statistic.
void StudyReportRunTest::aFileNamedAgainIsOneHip() {
    const std::string p1 = study_.file(QStringLiteral("hospital-a/P1.dat"));
    const std::string again = study_.file(QStringLiteral("hospital-a/./P1.dat"));
    const QString link = study_.path(QStringLiteral("hospital-a/P1-link.dat"));
    QVERIFY(QFile::link(study_.path(QStringLiteral("hospital-a/P1.dat")), link));
    const RunOutput result =
        run({p1, again, link.toStdString(), study_.file(QStringLiteral("hospital-a/P2.dat"))},
            options(QStringLiteral("again.pdf")));
    QCOMPARE(result.status, 1);
    const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QString reason =
        QStringLiteral(": the same file as %1, given before it").arg(QString::fromStdString(p1));
    QCOMPARE(lines[0], QStringLiteral("oskaplot-table: ") + QString::fromStdString(again) + reason);
    QCOMPARE(lines[1], QStringLiteral("oskaplot-table: ") + link + reason);
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    const QString text = testing::pdfText(result.out.front()).simplified();
    for (const QString& expected :
         {QStringLiteral("4 data files, 2 analysed, 0 refused, 2 the same file as an earlier one"),
          QStringLiteral("hospital-a (2 hips)"), QStringLiteral("Files given more than once"),
          QStringLiteral("P1-link.dat: the same file as")})
        QVERIFY2(text.contains(expected), qPrintable(text.left(2000)));
}

// Values the single-precision reader could hold but no analysis can: a file with one is
// refused, named on standard error and on the first page; the ordinary hips beside it are
// reported, and no infinite or NaN number reaches the PDF's content or an SVG figure. A value
// at the largest measurement is analysed, finitely.
void StudyReportRunTest::hostileNumbersReachNoOutput_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("head X 3e38") << 5 << 3 << QByteArray("3e38") << true;
    QTest::newRow("cup Y -3e38") << 6 << 2 << QByteArray("-3e38") << true;
    QTest::newRow("grid distance 3e38") << 10 << 4 << QByteArray("3e38") << true;
    QTest::newRow("x-line distance -3.4e38") << 11 << 2 << QByteArray("-3.4e38") << true;
    QTest::newRow("inclination 3e38") << 7 << 2 << QByteArray("3e38") << true;
    QTest::newRow("wear -3e38") << 13 << 6 << QByteArray("-3e38") << true;
    QTest::newRow("head X at the largest measurement") << 5 << 3 << QByteArray("-1e6") << false;
    QTest::newRow("cup X at the largest measurement") << 6 << 3 << QByteArray("1e6") << false;
}

void StudyReportRunTest::hostileNumbersReachNoOutput() {
    QFETCH(int, row);
    QFETCH(int, field);
    QFETCH(QByteArray, value);
    QFETCH(bool, refused);
    const QString hostile = study_.path(QStringLiteral("hospital-b/hostile.dat"));
    QVERIFY(writeWithField(study_.path(QStringLiteral("hospital-a/P1.dat")), hostile, 3, row, field,
                           value));
    std::vector<std::string> files = study_.dataFiles();
    files.erase(files.begin() + 2);  // P5
    files.insert(files.begin() + 3, hostile.toStdString());

    const ReportAnalysis analysis = analyseReportInputs(files, Settings{}, ReportOptions{}, ".");
    const StudyReport report = buildStudyReport(analysis.inputs, ReportOptions{});
    QCOMPARE(report.files.at(3).refused, refused);
    QCOMPARE(report.hips.size(), refused ? 4u : 5u);
    const auto finite = [](std::optional<double> v) { return !v || std::isfinite(*v); };
    for (const GroupReport& group : report.groups)
        for (const ReportMeasure measure : kReportMeasures)
            for (std::size_t f = 0; f < report.followUpMonths.size(); ++f) {
                const SampleStatistics& s = group.at(measure, f);
                QVERIFY(finite(s.mean) && finite(s.standardDeviation) && finite(s.median) &&
                        finite(s.minimum) && finite(s.maximum));
                QCOMPARE(s.notFinite, 0);
            }

    ReportRunOptions opts = options(QStringLiteral("hostile.pdf"));
    opts.figuresDirectory = study_.file(QStringLiteral("hostile-figures"));
    const RunOutput result = run(files, opts);
    QCOMPARE(result.status, refused ? 1 : 0);
    if (refused)
        QVERIFY2(result.err.contains(hostile + QStringLiteral(": record 3, ")) &&
                     result.err.contains(QStringLiteral("the number \"%1\" is out of range")
                                             .arg(QString::fromLatin1(value))),
                 qPrintable(result.err));
    QCOMPARE(result.out.size(), 11);
    const testing::PdfNumbers numbers = testing::pdfNumbers(readAll(result.out.front()));
    QVERIFY(numbers.wellFormed > 1000);  // the content streams were read
    QVERIFY2(numbers.malformed.isEmpty(),
             qPrintable(numbers.malformed.mid(0, 10).join(QLatin1Char(' '))));
    for (const QString& figure : result.out.mid(1)) {
        const QByteArray svg = readAll(figure);
        QVERIFY2(testing::readSvg(svg).wellFormed, qPrintable(figure));
        const QByteArray lower = svg.toLower();
        QVERIFY2(!lower.contains("nan") && !lower.contains("inf"), qPrintable(figure));
    }
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    QCOMPARE(pdfComplaints(result.out.front()), QString());
    if (refused)
        QVERIFY(testing::pdfText(result.out.front())
                    .simplified()
                    .contains(QStringLiteral("hostile.dat: record 3")));
}

// Names from outside as they come: markup, placeholders, a right-to-left override, controls, a
// newline and a name that is not UTF-8, in file and directory names. Every output shows them
// literally: the first page's group list is not rewritten by "%1", standard error keeps one
// line per file with the controls escaped, and every SVG is well-formed.
void StudyReportRunTest::hostileNamesStayLiteral() {
    namespace fs = std::filesystem;
    const fs::path root = study_.file(QStringLiteral("hostile-names"));
    const fs::path examples(OSKAPLOT_EXAMPLES_DIR);
    struct Named {
        std::string path;  // under root, as bytes
        const char* example;
    };
    const std::vector<Named> named = {{"%1 x %2/R&D.dat", "P1.dat"},
                                      {"%1 x %2/<x>.dat", "P2.dat"},
                                      {"<b>/a\u202Eb.dat", "P3.dat"},
                                      {"<b>/M\xfcller.dat", "P4.dat"},
                                      {"<b>/\x1b]0;x\x07\x1b[2J.dat", "P5.dat"},
                                      {"<b>/two\nlines.dat", "truncated.dat"}};
    // A name that is not UTF-8 is beyond QDir's removal: the files go by their bytes.
    struct RemovedAtEnd {
        fs::path root;
        ~RemovedAtEnd() { fs::remove_all(root); }
    } removed{root};
    std::vector<std::string> files;
    for (const Named& n : named) {
        const fs::path target = root / n.path;
        fs::create_directories(target.parent_path());
        fs::copy_file(examples / n.example, target);
        files.push_back(target.string());
    }
    ReportRunOptions opts = options(QStringLiteral("names.pdf"));
    opts.figuresDirectory = study_.file(QStringLiteral("names-figures"));
    const RunOutput result = run(files, opts);
    QCOMPARE(result.status, 1);
    const QString shownRoot = QString::fromStdString(root.string());
    QCOMPARE(result.err,
             QStringLiteral("oskaplot-table: %1/<b>/\\x1b]0;x\\x07\\x1b[2J.dat: More than 30 "
                            "x-rays. Only splitting of datafile will help.\n"
                            "oskaplot-table: %1/<b>/two\\x0alines.dat: ")
                     .arg(shownRoot) +
                 result.err.section(QStringLiteral("two\\x0alines.dat: "), 1));
    QCOMPARE(result.err.count(QLatin1Char('\n')), 2);
    QVERIFY(!result.err.contains(QChar(0x1b)));
    QCOMPARE(result.out.size(), 11);
    for (const QString& figure : result.out.mid(1))
        QVERIFY2(testing::readSvg(readAll(figure)).wellFormed, qPrintable(figure));
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    QString text = testing::pdfText(result.out.front());
    text.remove(QChar(0x2068)).remove(QChar(0x2069));
    text = text.simplified();
    for (const QString& expected :
         {QStringLiteral("%1 x %2 (2 hips); <b> (2 hips)"),
          QStringLiteral("Each later group is compared with %1 x %2 by"), QStringLiteral("R&D.dat"),
          QStringLiteral("a\\u202eb.dat"), QString::fromUtf8("M\u00fcller.dat"),
          QStringLiteral("two\\x0alines.dat")})
        QVERIFY2(text.contains(expected),
                 qPrintable(expected + QLatin1Char('\n') + text.left(3000)));
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::StudyReportRunTest)
#include "study_report_run_test.moc"
