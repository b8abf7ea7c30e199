// The file list's menu writes the study report of the shown directory: analysed in the
// background, written where the user confirms, opened by the desktop; the window as it was.
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMutex>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QUrl>
#include <atomic>

#include "tests/print/pdf_probe.h"
#include "tests/report/report_probe.h"
#include "tests/windows/main/main_window_fixture.h"
#include "windows/main/directory_report.h"
#include "windows/main/report_choices_dialog.h"

namespace oskaplot::testing {

namespace {

struct MenuEntry {
    QString objectName, text;
    bool enabled = false;
};

// What the report was built with, as the writer was given it.
struct WrittenReport {
    std::vector<int> followUpMonths;
    double windowPercent = 0;
    FollowUpRule rule = FollowUpRule::NearestExamination;
    GroupBy groupBy = GroupBy::Directory;
    QStringList groups;  // "name (hips)"
};

// The services of a report: the menu recorded (and its report entry chosen), the choices made
// in the real dialog by `choose` (by default Enter, which takes them as shown), the path
// answered, the opened URLs and the written report recorded.
struct ReportServices {
    QString menuName;
    QList<MenuEntry> entries;
    bool chooseReport = true;
    std::function<void(ReportChoicesDialog&)> choose = [](ReportChoicesDialog& dialog) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    };
    QList<ReportOptions> shownChoices;  // what each dialog started with
    QString answeredPath;
    QString suggestedPath;
    QList<QUrl> opened;
    QList<WrittenReport> written;

    void install(MainWindowServices& services) {
        services.showMenu = [this](QMenu& menu, const QPoint&) {
            menuName = menu.objectName();
            entries.clear();
            QAction* report = nullptr;
            for (QAction* action : menu.actions()) {
                entries.append({action->objectName(), action->text(), action->isEnabled()});
                if (action->objectName() == QLatin1String("studyReportAction")) report = action;
            }
            if (chooseReport && report && report->isEnabled()) report->trigger();
        };
        services.askReportChoices = [this](QWidget* parent, const ReportOptions& start,
                                           const QString& directory) {
            shownChoices.append(start);
            ReportChoicesDialog dialog(start, directory, parent);
            dialog.show();
            choose(dialog);
            return dialog.result() == QDialog::Accepted ? std::optional(dialog.options())
                                                        : std::nullopt;
        };
        services.askReportPath = [this](QWidget*, const QString& suggested) {
            suggestedPath = suggested;
            return answeredPath;
        };
        services.openUrl = [this](const QUrl& url) {
            opened.append(url);
            return true;
        };
        StudyReportWriter own = [](const StudyReport& report, const ReportRendering& rendering,
                                   const StudyReportTargets& targets,
                                   const ReportWriteControl& control) {
            return writeStudyReport(report, rendering, targets, control);
        };
        services.writeStudyReport = recordingWriter(holdWriting ? heldWriter() : own);
    }

    // Records the report it is given (on the worker thread, read after the report is opened).
    StudyReportWriter recordingWriter(StudyReportWriter write) {
        return [this, write](const StudyReport& report, const ReportRendering& rendering,
                             const StudyReportTargets& targets, const ReportWriteControl& control) {
            WrittenReport what{report.followUpMonths,
                               report.windowPercent,
                               report.followUpRule,
                               report.groupBy,
                               {}};
            for (const GroupReport& group : report.groups)
                what.groups << QStringLiteral("%1 (%2)")
                                   .arg(QString::fromStdString(group.name))
                                   .arg(group.hips.size());
            {
                const QMutexLocker lock(&writtenMutex);
                written.append(what);
            }
            return write(report, rendering, targets, control);
        };
    }
    QMutex writtenMutex;

    // The report's own writer, held at its first step of progress until `release`, so that a
    // test can act while the drawing is under way.
    bool holdWriting = false;
    QSemaphore gate;
    std::atomic<bool> writing{false}, onWorkerThread{false};
    std::atomic<int> stepsTold{0};
    void release() { gate.release(1000); }

    StudyReportWriter heldWriter() {
        return [this](const StudyReport& report, const ReportRendering& rendering,
                      const StudyReportTargets& targets, const ReportWriteControl& control) {
            onWorkerThread = QThread::currentThread() != QCoreApplication::instance()->thread();
            ReportWriteControl held = control;
            held.progress = [this, &control](std::size_t done, std::size_t all) {
                writing = true;
                // Held at most 5 s, so a writer on the window's thread fails instead of hanging.
                if (stepsTold++ == 0) gate.tryAcquire(1, 5000);
                control.progress(done, all);
            };
            const StudyReportFiles files = writeStudyReport(report, rendering, targets, held);
            writing = false;
            return files;
        };
    }
};

void rightClickFileList(FileList* list) {
    const QPoint inside = list->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside,
                            list->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(list->viewport(), &event);
}

// Every child's place and size, so that a change of the layout shows.
QMap<QString, QRect> geometries(QWidget* window) {
    QMap<QString, QRect> places;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->objectName().isEmpty() && child->isVisible())
            places.insert(child->objectName(), child->geometry());
    return places;
}

}  // namespace

class MainWindowReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void theMenuOffersTheReportOfTheDirectory();
    void theReportIsWrittenAndOpenedAndTheWindowStaysAsItWas();
    void aFailureIsShownWithThePathAndTheReason();
    void cancellingThePathWritesNothing();
    void theWindowAnswersWhileTheReportIsDrawn();
    void cancellingWhileDrawingWritesNothing();
    void theSuggestedPathIsNamedAfterTheDirectory();
    void theChoicesReachTheReportAndAreShownAgain();
    void aWrongChoiceIsRefusedAndCancelWritesNothing();

private:
    // The window on a copy of the examples (P1 to P5; P5 is refused).
    std::unique_ptr<WindowUnderTest> window(ReportServices& report) {
        return std::make_unique<WindowUnderTest>(
            places_->places, ViewFactories{}, QDate(2024, 3, 7),
            [&report](MainWindowServices& services) { report.install(services); });
    }
    static bool reportRunning(const WindowUnderTest& test) {
        return test.window->findChild<DirectoryReport*>() != nullptr;
    }

    std::unique_ptr<TemporaryPlaces> places_;
    QString examples_;
};

void MainWindowReportTest::init() {
    places_ = std::make_unique<TemporaryPlaces>();
    examples_ = places_->path("data");
    for (const char* name : {"P1.dat", "P2.dat", "P3.dat", "P4.dat", "P5.dat"})
        QVERIFY(
            QFile::copy(QDir(QStringLiteral(OSKAPLOT_EXAMPLES_DIR)).filePath(QLatin1String(name)),
                        QDir(examples_).filePath(QLatin1String(name))));
    places_->places.examplesDirectory = examples_;
}

void MainWindowReportTest::theMenuOffersTheReportOfTheDirectory() {
    ReportServices report;
    report.chooseReport = false;
    const auto test = window(report);
    rightClickFileList(test->fileList());
    QCOMPARE(report.menuName, QStringLiteral("fileListMenu"));
    QCOMPARE(report.entries.size(), 1);
    QCOMPARE(report.entries.front().objectName, QStringLiteral("studyReportAction"));
    QCOMPARE(report.entries.front().text, QStringLiteral("Study report of this directory\u2026"));
    QVERIFY(report.entries.front().enabled);
}

void MainWindowReportTest::theReportIsWrittenAndOpenedAndTheWindowStaysAsItWas() {
    ReportServices report;
    report.answeredPath = places_->path("work") + QStringLiteral("/examples report.pdf");
    const auto test = window(report);
    const QSize size = test->window->size();
    const QMap<QString, QRect> before = geometries(test->window.get());
    rightClickFileList(test->fileList());
    QVERIFY(QTest::qWaitFor([&] { return !report.opened.isEmpty() || !test->messages.isEmpty(); },
                            30000));
    QCOMPARE(test->messages.size(), 0);
    QCOMPARE(report.opened, QList<QUrl>{QUrl::fromLocalFile(report.answeredPath)});
    QVERIFY(QTest::qWaitFor([&] { return !reportRunning(*test); }, 5000));
    QCOMPARE(test->window->size(), size);
    QCOMPARE(geometries(test->window.get()), before);
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    const auto info = test::pdfInfo(report.answeredPath);
    QVERIFY(info.value(QStringLiteral("Page size")).contains(QLatin1String("(A4)")));
    QVERIFY(info.value(QStringLiteral("Pages")).toInt() >= 3);
    QVERIFY(info.value(QStringLiteral("Title")) == QStringLiteral("Study report"));
    const QString content = pdfText(report.answeredPath).simplified();
    for (const char* expected : {"P1.dat", "P4.dat", "P5.dat: ", "data (4 hips)", "2024-03-07"})
        QVERIFY2(content.contains(QLatin1String(expected)), expected);
}

void MainWindowReportTest::aFailureIsShownWithThePathAndTheReason() {
    ReportServices report;
    report.answeredPath = places_->path("work");  // a directory
    const auto test = window(report);
    rightClickFileList(test->fileList());
    QVERIFY(QTest::qWaitFor([&] { return !test->messages.isEmpty(); }, 30000));
    const RecordedMessage& message = test->messages.front();
    QCOMPARE(message.icon, QMessageBox::Warning);
    QVERIFY2(message.text.contains(QDir::toNativeSeparators(report.answeredPath)),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(QLatin1String("it is a directory")), qPrintable(message.text));
    QVERIFY(report.opened.isEmpty());
}

void MainWindowReportTest::cancellingThePathWritesNothing() {
    ReportServices report;  // the path dialog answers nothing
    const auto test = window(report);
    rightClickFileList(test->fileList());
    QVERIFY(QTest::qWaitFor([&] { return !report.suggestedPath.isEmpty(); }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return !reportRunning(*test); }, 30000));
    QCOMPARE(report.suggestedPath,
             QDir(examples_).filePath(QStringLiteral("data-study-report.pdf")));
    QVERIFY(!QFile::exists(report.suggestedPath));
    QVERIFY(report.opened.isEmpty());
    QCOMPARE(test->messages.size(), 0);
    // A second report may begin once the first is gone.
    report.chooseReport = false;
    rightClickFileList(test->fileList());
    QVERIFY(report.entries.front().enabled);
}

// An event sent to the window while the report is being drawn is handled at once, not when the
// drawing ends.
void MainWindowReportTest::theWindowAnswersWhileTheReportIsDrawn() {
    ReportServices report;
    report.holdWriting = true;
    report.answeredPath = places_->path("work") + QStringLiteral("/report.pdf");
    const auto test = window(report);
    rightClickFileList(test->fileList());
    QVERIFY(QTest::qWaitFor([&] { return report.writing.load(); }, 30000));
    QLineEdit* scale = test->text("scaleFactorBox");
    scale->setFocus();
    scale->clear();
    QCoreApplication::postEvent(
        scale, new QKeyEvent(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4")));
    const bool handled = QTest::qWaitFor([&] { return scale->text() == QLatin1String("4"); }, 2000);
    const bool stillDrawing = report.writing.load();
    report.release();
    QVERIFY(handled);
    QVERIFY2(stillDrawing, "the event was handled only after the drawing");
    QVERIFY(report.onWorkerThread.load());
    QVERIFY(QTest::qWaitFor([&] { return !report.opened.isEmpty(); }, 30000));
    QVERIFY(report.stepsTold.load() > 2);
    // Drawn off the window's thread, the text is there with its fonts.
    if (!test::pdfToolsAvailable()) QSKIP("the poppler tools are not installed");
    const QString content = pdfText(report.answeredPath).simplified();
    for (const char* expected : {"Study report", "Data files", "P4.dat", "Figure 10."})
        QVERIFY2(content.contains(QLatin1String(expected)), expected);
    QVERIFY(!pdfFontRows(report.answeredPath).isEmpty());
}

// Cancel in the progress dialog while the PDF is half drawn: no report, no scratch file, no
// message, nothing opened; the menu offers a new report.
void MainWindowReportTest::cancellingWhileDrawingWritesNothing() {
    ReportServices report;
    report.holdWriting = true;
    const QString work = places_->path("work");
    report.answeredPath = work + QStringLiteral("/report.pdf");
    const QStringList before = QDir(work).entryList(QDir::AllEntries | QDir::Hidden);
    const auto test = window(report);
    rightClickFileList(test->fileList());
    QVERIFY(QTest::qWaitFor([&] { return report.writing.load(); }, 30000));
    auto* progress =
        test->window->findChild<QProgressDialog*>(QStringLiteral("studyReportProgress"));
    QVERIFY(progress);
    QVERIFY(QTest::qWaitFor([&] { return progress->isVisible(); }, 2000));
    auto* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel && cancel->text() == QLatin1String("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    report.release();
    QVERIFY(QTest::qWaitFor([&] { return !reportRunning(*test); }, 30000));
    QVERIFY(!QFile::exists(report.answeredPath));
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden), before);
    QVERIFY(report.opened.isEmpty());
    QCOMPARE(test->messages.size(), 0);
    report.chooseReport = false;
    rightClickFileList(test->fileList());
    QVERIFY(report.entries.front().enabled);
}

void MainWindowReportTest::theSuggestedPathIsNamedAfterTheDirectory() {
    const QList<QPair<QByteArray, QString>> cases = {
        {"/data/hips", QStringLiteral("/data/hips/hips-study-report.pdf")},
        {"/data/hips/", QStringLiteral("/data/hips/hips-study-report.pdf")},
        {"/", QStringLiteral("/study-study-report.pdf")},
    };
    for (const auto& [directory, expected] : cases)
        QCOMPARE(suggestedReportPath(directory), expected);
}

// Typed as the user would: select the field's text, type, then Tab to the next field.
void typeInto(ReportChoicesDialog& dialog, const QString& text) {
    QWidget* field = dialog.focusWidget();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// The examples' directory with a subdirectory of two more hips: by subdirectory two groups, the
// directory's own files and the subdirectory's; the choices made by keyboard reach the report,
// and the next report's dialog starts with them.
void MainWindowReportTest::theChoicesReachTheReportAndAreShownAgain() {
    const QString second = QDir(examples_).filePath(QStringLiteral("second"));
    QVERIFY(QDir().mkdir(second));
    for (const char* name : {"P1.dat", "P2.dat"})
        QVERIFY(
            QFile::copy(QDir(QStringLiteral(OSKAPLOT_EXAMPLES_DIR)).filePath(QLatin1String(name)),
                        QDir(second).filePath(QLatin1String(name))));
    ReportServices report;
    report.answeredPath = places_->path("work") + QStringLiteral("/choices.pdf");
    report.choose = [](ReportChoicesDialog& dialog) {
        typeInto(dialog, QStringLiteral("3, 12, 36"));  // the follow-ups have the focus first
        typeInto(dialog, QStringLiteral("40"));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);  // the interpolation box
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    };
    const auto test = window(report);
    test->directoryList()->setDirectory(QFile::encodeName(examples_));
    rightClickFileList(test->fileList());
    QVERIFY(QTest::qWaitFor([&] { return !report.opened.isEmpty() || !test->messages.isEmpty(); },
                            30000));
    QCOMPARE(test->messages.size(), 0);
    QCOMPARE(report.shownChoices.size(), 1);
    QCOMPARE(report.shownChoices[0].followUpMonths, defaultFollowUpMonths());
    QCOMPARE(report.written.size(), 1);
    const WrittenReport& first = report.written[0];
    QCOMPARE(first.followUpMonths, (std::vector<int>{3, 12, 36}));
    QCOMPARE(first.windowPercent, 40.0);
    QVERIFY(first.rule == FollowUpRule::InterpolatedInWindow);
    QVERIFY(first.groupBy == GroupBy::Directory);
    QCOMPARE(first.groups, (QStringList{"data (4)", "second (2)"}));  // P5 is refused

    QVERIFY(QTest::qWaitFor([&] { return !reportRunning(*test); }, 5000));
    report.choose = [](ReportChoicesDialog& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("oneGroupButton"))->click();
        QTest::keyClick(&dialog, Qt::Key_Return);
    };
    rightClickFileList(test->fileList());
    QVERIFY(QTest::qWaitFor([&] { return report.opened.size() == 2; }, 30000));
    QCOMPARE(report.shownChoices.size(), 2);
    QCOMPARE(report.shownChoices[1].followUpMonths, (std::vector<int>{3, 12, 36}));
    QCOMPARE(report.shownChoices[1].windowPercent, 40.0);
    QVERIFY(report.shownChoices[1].followUpRule == FollowUpRule::InterpolatedInWindow);
    QCOMPARE(report.written[1].groups, (QStringList{"all hips (6)"}));
    QCOMPARE(report.written[1].followUpMonths, (std::vector<int>{3, 12, 36}));
}

// A follow-up list out of order is refused in the dialog with its message, the dialog staying
// open; Cancel then ends the report before anything is analysed or asked.
void MainWindowReportTest::aWrongChoiceIsRefusedAndCancelWritesNothing() {
    ReportServices report;
    report.answeredPath = places_->path("work") + QStringLiteral("/never.pdf");
    QString problem;
    bool openAfterEnter = false;
    report.choose = [&](ReportChoicesDialog& dialog) {
        typeInto(dialog, QStringLiteral("12, 6"));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        openAfterEnter = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        problem = dialog.findChild<QLabel*>(QStringLiteral("reportChoicesProblem"))->text();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    };
    const QStringList before = QDir(places_->path("work")).entryList(QDir::AllEntries);
    const auto test = window(report);
    rightClickFileList(test->fileList());
    QVERIFY(QTest::qWaitFor([&] { return !reportRunning(*test); }, 5000));
    QVERIFY(openAfterEnter);
    QCOMPARE(problem, QStringLiteral("The follow-ups must be whole months above 0, strictly "
                                     "increasing, separated by commas, such as 6, 12, 24, 60."));
    QVERIFY(report.suggestedPath.isEmpty());  // no path asked
    QVERIFY(report.written.isEmpty());
    QVERIFY(report.opened.isEmpty());
    QCOMPARE(test->messages.size(), 0);
    QCOMPARE(QDir(places_->path("work")).entryList(QDir::AllEntries), before);
    // Nothing chosen, nothing remembered: the next dialog starts with the defaults again.
    report.chooseReport = true;
    report.choose = [](ReportChoicesDialog& dialog) { dialog.reject(); };
    rightClickFileList(test->fileList());
    QVERIFY(QTest::qWaitFor([&] { return !reportRunning(*test); }, 5000));
    QCOMPARE(report.shownChoices.size(), 2);
    QCOMPARE(report.shownChoices[1].followUpMonths, defaultFollowUpMonths());
}

}  // namespace oskaplot::testing

QTEST_MAIN(oskaplot::testing::MainWindowReportTest)
#include "main_window_report_test.moc"
