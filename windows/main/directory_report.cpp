/*
 * Runs a study report from the user's choices to the opened PDF, with the heavy work on pool
 * threads. The analysis starts as soon as the choices are made and continues while the path is
 * asked for; writing needs both, so whichever of askPath and analysisFinished comes second starts
 * it. The workers take copies of what they need and share only the cancel flag with this object.
 * Each way out passes through finish(), which emits done().
 */
#include "windows/main/directory_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "core/data/directory_listing.h"
#include "ui/message_boxes.h"

namespace oskaplot {

namespace {

// Applies only to files found in the subdirectories; the names in the request are taken as they
// are.
constexpr const char* kDataFilePattern = "*.dat";

}  // namespace

// Looks exactly one level down. For the directory "/a", a matching "/a/b/c.dat" is returned, but
// neither "/a/c.dat" nor "/a/b/d/c.dat" is.
std::vector<std::string> subdirectoryDataFiles(const std::string& directory,
                                               const std::string& pattern) {
    std::vector<std::string> files;
    for (const std::string& subdirectory : listDirectory(directory).directories) {
        const std::string path = directory + '/' + subdirectory;
        for (const std::string& name : listDirectory(path).others)
            if (matchesPattern(name, pattern)) files.push_back(path + '/' + name);
    }
    return files;
}

// For "/data/hips" this gives "/data/hips/hips-study-report.pdf". The root directory has no name
// of its own, so "/" falls back to "/study-study-report.pdf".
QString suggestedReportPath(const QByteArray& directory) {
    const QString shown = QFile::decodeName(directory);
    QString name = QDir(shown).dirName();
    if (name.isEmpty() || name == QLatin1String(".")) name = QStringLiteral("study");
    return QDir(shown).filePath(name + QStringLiteral("-study-report.pdf"));
}

// Only prepares the dialog and the connections. The first question waits for the event loop, which
// gives the creator time to connect to done() before it can be emitted. The window is the parent,
// so the report is destroyed with it at the latest.
DirectoryReport::DirectoryReport(Request request, DirectoryReportServices services, QWidget* window)
    : QObject(window),
      request_(std::move(request)),
      services_(std::move(services)),
      window_(window) {
    progress_ = new QProgressDialog(window);
    progress_->setObjectName(QStringLiteral("studyReportProgress"));
    // The directory's name is shown as typed, whatever it holds.
    auto* label = new QLabel(progress_);
    label->setTextFormat(Qt::PlainText);
    progress_->setLabel(label);
    progress_->setLabelText(
        tr("Analysing the data files of %1 ...").arg(pathInSentence(request_.directory)));
    progress_->setCancelButtonText(tr("Cancel"));
    progress_->setRange(0, static_cast<int>(request_.names.size()));
    progress_->setWindowTitle(QLatin1String(kDirectoryReportTitle));
    // One dialog serves both analysis and writing, so reaching the maximum at the end of the first
    // phase must neither hide nor reset it.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(0);
    progress_->hide();  // only once the path is confirmed and the analysis still runs
    // Cancel only raises the flag. The running work sees it through its stop callback, and the
    // handler for its end then calls finish().
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        cancelled_->store(true);
        progress_->setLabelText(tr("Cancelling ..."));
    });

    connect(&watcher_, &QFutureWatcher<DirectoryReportAnalysis>::finished, this,
            &DirectoryReport::analysisFinished);
    // The menu that started the report closes first.
    QTimer::singleShot(0, this, &DirectoryReport::askChoices);
}

void DirectoryReport::askChoices() {
    const std::optional<ReportOptions> chosen =
        services_.askChoices(window_, request_.options, pathInSentence(request_.directory));
    if (!chosen) {
        finish();  // nothing analysed, nothing written
        return;
    }
    options_ = *chosen;
    // Started before the path dialog opens, so the time the user spends there is already used for
    // the analysis.
    startAnalysis();
    askPath();
}

// The list's files, then those of the directories directly in its directory, found and
// analysed away from the window.
void DirectoryReport::startAnalysis() {
    std::vector<std::string> listed;
    for (const QByteArray& name : request_.names)
        listed.push_back((request_.directory + '/' + name).toStdString());
    // The dialog may be deleted while a progress call is still queued; the guarded pointer then
    // reads as null.
    const QPointer<QProgressDialog> progress = progress_;
    // The closure captures copies and no this, so the worker does not touch the report's members.
    // It is mutable because it extends its file list and finally moves it into the result.
    watcher_.setFuture(QtConcurrent::run(
        [progress, cancelled = cancelled_, dataFiles = std::move(listed), options = options_,
         directory = request_.directory.toStdString(), analysis = request_.analysis]() mutable {
            DirectoryReportAnalysis result;
            // Appended after the listed files, which therefore keep their places at the front.
            for (std::string& file : subdirectoryDataFiles(directory, kDataFilePattern))
                dataFiles.push_back(std::move(file));
            result.analysis = analyseReportInputs(
                dataFiles, analysis, options, directory,
                [progress](const ReportInput&, std::size_t done, std::size_t all) {
                    // Widgets may be used only on the GUI thread, so the update is queued to the
                    // application object. The maximum is set before the value because the files
                    // found below raise the total: 4 listed and 3 found turn the initial range of
                    // 4 into 7.
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(),
                        [progress, done, all] {
                            if (!progress) return;
                            progress->setMaximum(static_cast<int>(all));
                            progress->setValue(static_cast<int>(done));
                        },
                        Qt::QueuedConnection);
                },
                [cancelled] { return cancelled->load(); });
            result.dataFiles = std::move(dataFiles);
            return result;
        }));
}

// The flag goes up before the waits, so that running work can stop early and not hold up the
// window's closing. A watcher that was never given a future returns at once.
DirectoryReport::~DirectoryReport() {
    cancelled_->store(true);
    watcher_.waitForFinished();
    writer_.waitForFinished();
}

// An empty path means the dialog was dismissed. The analysis is then cancelled, and if it still
// runs, analysisFinished ends the report later. With a path, writing starts here if the analysis
// is over; otherwise the progress dialog appears and analysisFinished starts it.
void DirectoryReport::askPath() {
    pdfPath_ = services_.askPdfPath(window_, suggestedReportPath(request_.directory));
    if (pdfPath_.isEmpty()) {
        cancelled_->store(true);
        if (watcher_.isFinished()) finish();
        return;
    }
    pathConfirmed_ = true;
    if (watcher_.isFinished()) {
        writeReport();
        return;
    }
    progress_->show();
}

// If the analysis ends while the path dialog is still open, nothing happens here: pathConfirmed_
// is false, and askPath goes on once it has its answer.
void DirectoryReport::analysisFinished() {
    if (finished_) return;
    if (cancelled_->load()) {
        // Cancelled in the path dialog (which has returned) or in the progress dialog.
        if (pdfPath_.isEmpty() || pathConfirmed_) finish();
        return;
    }
    if (pathConfirmed_) writeReport();
}

// Needs a finished analysis and a confirmed path. It collects all inputs on the GUI thread and
// then hands building and writing to the pool.
void DirectoryReport::writeReport() {
    dataFiles_ = watcher_.result().dataFiles;
    if (dataFiles_.empty()) {
        warn(tr("%1 and the directories directly in it hold no data files.")
                 .arg(pathInSentence(request_.directory)));
        finish();
        return;
    }
    progress_->setLabelText(
        tr("Writing %1 ...")
            .arg(pathInSentence(QFile::encodeName(QDir::toNativeSeparators(pdfPath_)))));
    // The bar starts again for the second phase; its maximum remains that of the analysis until
    // the first writing progress arrives.
    progress_->setValue(0);
    progress_->show();
    connect(&writer_, &QFutureWatcher<StudyReportFiles>::finished, this,
            &DirectoryReport::writingFinished);
    ReportRendering rendering;
    rendering.analysis = request_.analysis;
    rendering.today = isoDate(request_.today);
    rendering.decimalSeparator = request_.decimalSeparator;
    const StudyReportTargets targets{QFile::encodeName(pdfPath_).toStdString(), std::nullopt,
                                     dataFiles_};
    const QPointer<QProgressDialog> progress = progress_;
    ReportWriteControl control;
    // Parts drawn of all, told on the GUI thread. The pool thread touches nothing of this report
    // object, which may be gone by the time it tells: the dialog is checked on the GUI thread.
    control.progress = [progress](std::size_t done, std::size_t all) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [progress, done, all] {
                if (!progress) return;
                progress->setMaximum(static_cast<int>(all));
                progress->setValue(static_cast<int>(done));
            },
            Qt::QueuedConnection);
    };
    control.stopped = [cancelled = cancelled_] { return cancelled->load(); };
    // A local copy, so the run date and the stop callback do not enter the options the user chose.
    ReportOptions options = options_;
    options.runDate = request_.today;  // dates after it are implausible
    // The report is built, laid out and drawn away from the window, which keeps answering.
    writer_.setFuture(
        QtConcurrent::run([inputs = watcher_.result().analysis.inputs, rendering, targets, control,
                           options, write = services_.writeReport]() mutable {
            options.stopped = control.stopped;  // a Cancel while the models are fitted
            // The inputs are the closure's own copy and are not needed again, so they can be moved
            // into the report.
            const StudyReport report = buildStudyReport(std::move(inputs), options);
            return write(report, rendering, targets, control);
        }));
}

// A stopped run ends silently. Otherwise a failed write is reported with its reason, and a written
// file that cannot be opened gets its own message, since the report itself exists.
void DirectoryReport::writingFinished() {
    const StudyReportFiles written = writer_.result();
    if (written.stopped) {
        finish();  // cancelled before anything was written
        return;
    }
    const QString shown = pathInSentence(QFile::encodeName(QDir::toNativeSeparators(pdfPath_)));
    // The PDF's result is expected first in the list, which must not be empty when the run was not
    // stopped.
    const ReportFileResult& pdf = written.files.front();
    if (!pdf.ok) {
        warn(tr("The study report could not be written to %1:\n%2")
                 .arg(shown, QString::fromStdString(pdf.reason)));
    } else if (!services_.openUrl(QUrl::fromLocalFile(pdfPath_))) {
        warn(tr("The study report was written to %1, but no program could open it.").arg(shown));
    }
    finish();
}

// The box is displayed through the supplied service, like the report's questions, so the caller of
// this class decides how it appears.
void DirectoryReport::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QLatin1String(kDirectoryReportTitle), text,
                    QMessageBox::Ok, window_);
    showTextAsTyped(box);
    services_.showMessage(box);
}

// May be reached more than once; only the first call has an effect. The dialog is deleted from the
// event loop, and progress calls still queued after that find their pointer null. done() is
// emitted last, when the state is settled.
void DirectoryReport::finish() {
    if (finished_) return;
    finished_ = true;
    progress_->hide();
    progress_->deleteLater();
    emit done();
}

}  // namespace oskaplot
