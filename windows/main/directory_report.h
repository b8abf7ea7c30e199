// The study report of the directory the file list shows: the user's choices first (grouping,
// follow-ups, window), then its data files and those of the directories directly in it
// analysed on a pool thread while the user confirms where the PDF goes, then the report drawn
// and written on a pool thread too, and opened. The window keeps answering all the while; a
// progress dialog shows files analysed, then parts drawn, and its Cancel stops either with nothing
// written.
#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/settings.h"
#include "core/report/report_inputs.h"
#include "windows/main/report_writer.h"

class QMessageBox;
class QProgressDialog;
class QUrl;
class QWidget;

namespace oskaplot {

// What the report needs from its surroundings; tests replace every part.
struct DirectoryReportServices {
    // The report's choices, starting from `start`, for the directory as shown; empty when the
    // user cancels.
    std::function<std::optional<ReportOptions>(QWidget* parent, const ReportOptions& start,
                                               const QString& directory)>
        askChoices;
    // The path the user confirms for `suggested`; empty when the user cancels.
    std::function<QString(QWidget* parent, const QString& suggested)> askPdfPath;
    std::function<bool(const QUrl&)> openUrl;
    std::function<void(QMessageBox&)> showMessage;
    StudyReportWriter writeReport;
};

inline constexpr const char* kDirectoryReportTitle = "Study report";

// "<directory name>-study-report.pdf" in that directory.
QString suggestedReportPath(const QByteArray& directory);

// The data files of the directories directly in `directory` (not hidden ones), each
// directory's in name order, the directories in name order; paths as bytes.
std::vector<std::string> subdirectoryDataFiles(const std::string& directory,
                                               const std::string& pattern);

// What the pool thread found and analysed: every data file of the report, and its analysis.
struct DirectoryReportAnalysis {
    std::vector<std::string> dataFiles;
    ReportAnalysis analysis;
};

class DirectoryReport : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray directory;           // the file list's directory
        std::vector<QByteArray> names;  // its data files
        Settings analysis;              // the main window's settings now
        ReportOptions options;          // the choices the dialog starts with
        DateNumber today = 0;           // the day of the report
        char decimalSeparator = '.';
    };

    // Starts at once with the choices, then the analysis on a pool thread and the path dialog
    // on this one.
    DirectoryReport(Request request, DirectoryReportServices services, QWidget* window);
    ~DirectoryReport() override;

    bool finished() const { return finished_; }

signals:
    void done();  // written and opened, failed or cancelled

private:
    void askChoices();
    void startAnalysis();
    void askPath();
    void analysisFinished();
    void writeReport();
    void writingFinished();
    void warn(const QString& text);
    void finish();

    Request request_;
    DirectoryReportServices services_;
    QPointer<QWidget> window_;
    ReportOptions options_;  // as chosen
    std::vector<std::string> dataFiles_;
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<DirectoryReportAnalysis> watcher_;
    QFutureWatcher<StudyReportFiles> writer_;
    QProgressDialog* progress_ = nullptr;
    QString pdfPath_;
    bool pathConfirmed_ = false;
    bool finished_ = false;
};

}  // namespace oskaplot
