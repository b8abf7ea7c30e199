#include "windows/main/directory_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "ui/message_boxes.h"

namespace oskaplot {

QString suggestedReportPath(const QByteArray& directory) {
    const QString shown = QFile::decodeName(directory);
    QString name = QDir(shown).dirName();
    if (name.isEmpty() || name == QLatin1String(".")) name = QStringLiteral("study");
    return QDir(shown).filePath(name + QStringLiteral("-study-report.pdf"));
}

DirectoryReport::DirectoryReport(Request request, DirectoryReportServices services, QWidget* window)
    : QObject(window),
      request_(std::move(request)),
      services_(std::move(services)),
      window_(window) {
    for (const QByteArray& name : request_.names)
        dataFiles_.push_back((request_.directory + '/' + name).toStdString());
    const int files = static_cast<int>(dataFiles_.size());
    progress_ = new QProgressDialog(window);
    progress_->setObjectName(QStringLiteral("studyReportProgress"));
    // The directory's name is shown as typed, whatever it holds.
    auto* label = new QLabel(progress_);
    label->setTextFormat(Qt::PlainText);
    progress_->setLabel(label);
    progress_->setLabelText(
        tr("Analysing the data files of %1 ...").arg(pathInSentence(request_.directory)));
    progress_->setCancelButtonText(tr("Cancel"));
    progress_->setRange(0, files);
    progress_->setWindowTitle(QLatin1String(kDirectoryReportTitle));
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(0);
    progress_->hide();  // only once the path is confirmed and the analysis still runs
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        cancelled_->store(true);
        progress_->setLabelText(tr("Cancelling ..."));
    });

    connect(&watcher_, &QFutureWatcher<ReportAnalysis>::finished, this,
            &DirectoryReport::analysisFinished);
    const QPointer<QProgressDialog> progress = progress_;
    watcher_.setFuture(
        QtConcurrent::run([this, progress, cancelled = cancelled_, dataFiles = dataFiles_] {
            ReportOptions options;
            return analyseReportInputs(
                dataFiles, request_.analysis, options, request_.directory.toStdString(),
                [this, progress](const ReportInput&, std::size_t done, std::size_t) {
                    QMetaObject::invokeMethod(
                        this,
                        [progress, done] {
                            if (progress) progress->setValue(static_cast<int>(done));
                        },
                        Qt::QueuedConnection);
                },
                [cancelled] { return cancelled->load(); });
        }));
    // The menu that started the report closes first.
    QTimer::singleShot(0, this, &DirectoryReport::askPath);
}

DirectoryReport::~DirectoryReport() {
    cancelled_->store(true);
    watcher_.waitForFinished();
    writer_.waitForFinished();
}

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

void DirectoryReport::analysisFinished() {
    if (finished_) return;
    if (cancelled_->load()) {
        // Cancelled in the path dialog (which has returned) or in the progress dialog.
        if (pdfPath_.isEmpty() || pathConfirmed_) finish();
        return;
    }
    if (pathConfirmed_) writeReport();
}

void DirectoryReport::writeReport() {
    progress_->setLabelText(
        tr("Writing %1 ...")
            .arg(pathInSentence(QFile::encodeName(QDir::toNativeSeparators(pdfPath_)))));
    progress_->setValue(0);
    progress_->show();
    connect(&writer_, &QFutureWatcher<StudyReportFiles>::finished, this,
            &DirectoryReport::writingFinished);
    ReportRendering rendering;
    rendering.analysis = request_.analysis;
    rendering.today = request_.today;
    rendering.decimalSeparator = request_.decimalSeparator;
    const StudyReportTargets targets{QFile::encodeName(pdfPath_).toStdString(), std::nullopt,
                                     dataFiles_};
    const QPointer<QProgressDialog> progress = progress_;
    ReportWriteControl control;
    // Parts drawn of all, told on the GUI thread.
    control.progress = [this, progress](std::size_t done, std::size_t all) {
        QMetaObject::invokeMethod(
            this,
            [progress, done, all] {
                if (!progress) return;
                progress->setMaximum(static_cast<int>(all));
                progress->setValue(static_cast<int>(done));
            },
            Qt::QueuedConnection);
    };
    control.stopped = [cancelled = cancelled_] { return cancelled->load(); };
    // The report is built, laid out and drawn away from the window, which keeps answering.
    writer_.setFuture(QtConcurrent::run([inputs = watcher_.result().inputs, rendering, targets,
                                         control, write = services_.writeReport]() mutable {
        ReportOptions options;
        options.stopped = control.stopped;  // a Cancel while the models are fitted
        const StudyReport report = buildStudyReport(std::move(inputs), options);
        return write(report, rendering, targets, control);
    }));
}

void DirectoryReport::writingFinished() {
    const StudyReportFiles written = writer_.result();
    if (written.stopped) {
        finish();  // cancelled before anything was written
        return;
    }
    const QString shown = pathInSentence(QFile::encodeName(QDir::toNativeSeparators(pdfPath_)));
    const ReportFileResult& pdf = written.files.front();
    if (!pdf.ok) {
        warn(tr("The study report could not be written to %1:\n%2")
                 .arg(shown, QString::fromStdString(pdf.reason)));
    } else if (!services_.openUrl(QUrl::fromLocalFile(pdfPath_))) {
        warn(tr("The study report was written to %1, but no program could open it.").arg(shown));
    }
    finish();
}

void DirectoryReport::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QLatin1String(kDirectoryReportTitle), text,
                    QMessageBox::Ok, window_);
    showTextAsTyped(box);
    services_.showMessage(box);
}

void DirectoryReport::finish() {
    if (finished_) return;
    finished_ = true;
    progress_->hide();
    progress_->deleteLater();
    emit done();
}

}  // namespace oskaplot
