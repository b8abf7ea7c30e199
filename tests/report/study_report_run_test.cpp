// The whole run from data files, as the batch tool calls it: what it writes, what it tells on
// which stream, and its exit status.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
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

}  // namespace

class StudyReportRunTest : public QObject {
    Q_OBJECT
private slots:
    void aRefusedFileIsToldAndKeptInTheReport();
    void everyFileAnalysedIsStatusZero();
    void progressOnlyOnATerminal();
    void aReportOverADataFileIsRefusedBeforeAnyWork_data();
    void aReportOverADataFileIsRefusedBeforeAnyWork();
    void aStoppedRunWritesNothing();
    void withoutGroupingAllHipsAreOneGroup();
    void aStudyOfRefusedFilesOnlyStillListsThem();

private:
    ReportRunOptions options(const QString& pdf) const {
        ReportRunOptions options;
        options.pdf = study_.file(pdf);
        options.today = "03-07-2024";
        return options;
    }
    testing::ExampleStudy study_;
};

void StudyReportRunTest::aRefusedFileIsToldAndKeptInTheReport() {
    ReportRunOptions opts = options(QStringLiteral("study.pdf"));
    opts.figuresDirectory = study_.file(QStringLiteral("figures"));
    const RunOutput result = run(study_.dataFiles(), opts);
    QCOMPARE(result.status, 1);
    QCOMPARE(result.out.size(), 9);  // the PDF and eight figures
    QCOMPARE(result.out.front(), study_.path(QStringLiteral("study.pdf")));
    QCOMPARE(result.out.back(),
             study_.path(QStringLiteral("figures/study-figure-8-wear-rate.svg")));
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
    QCOMPARE(result.out.size(), 9);
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    const QString text = testing::pdfText(result.out.front()).simplified();
    QVERIFY(text.contains(QLatin1String("none: no file could be analysed")));
    QVERIFY(text.contains(QLatin1String("P5.dat: ")));
    QVERIFY(text.contains(QLatin1String("Figure 8.")));
}

}  // namespace oskaplot

QTEST_MAIN(oskaplot::StudyReportRunTest)
#include "study_report_run_test.moc"
