// The main window: file selection, information panel, settings and the four view buttons.
// END is the only way out; it saves the data directory for the next run.
#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/data/load.h"
#include "windows/main/directory_report.h"
#include "windows/main/main_controls.h"
#include "windows/main/session.h"
#include "windows/main/start_places.h"
#include "windows/view_context.h"

class QMenu;
class QMessageBox;
class QPushButton;
class QUrl;

namespace oskaplot {

// What the window needs from its surroundings; tests replace every part.
struct MainWindowServices {
    StartPlaces places;
    std::function<void(QMessageBox&)> showMessage;  // default: modal exec()
    std::function<QDate()> today;                   // default: the current date
    std::function<void()> quit;                     // default: ends the event loop
    // The file list's menu: default exec() at the global position.
    std::function<void(QMenu&, const QPoint&)> showMenu;
    // The study report's choices from the ones shown first, empty when cancelled: default the
    // choices dialog.
    std::function<std::optional<ReportOptions>(QWidget*, const ReportOptions&, const QString&)>
        askReportChoices;
    // The study report's PDF path for a suggested one, empty when cancelled: default a save
    // dialog. Opening the written report: default the desktop's program for the file.
    std::function<QString(QWidget*, const QString&)> askReportPath;
    std::function<bool(const QUrl&)> openUrl;
    // Writing the report: by default the report's own writer.
    StudyReportWriter writeStudyReport;
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(MainWindowServices services, ViewFactories factories, QWidget* parent = nullptr);

    // The loaded file, the settings and the marks the window works on.
    const Session& session() const { return *session_; }

    // Saves the settings file and ends the program.
    void end();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void connectControls();
    void showStartState();
    void loadFile(const QByteArray& fileName);
    void showCompleteLoad(LoadedFile file, const LoadOutcome& outcome);
    void showNotices(const LoadOutcome& outcome);
    void clearInformationPanel();
    void setViewButtonsVisible(bool visible);
    void showWarning(const QString& title, const QString& text);
    void openView(QPushButton* button, const ViewFactory& factory);
    ViewContext viewContext();
    void showFileListMenu(const QPoint& position);
    void writeStudyReportOfDirectory();
    bool hasSubdirectories() const;  // below the directory the file list shows

    Session* session_ = nullptr;
    MainWindowServices services_;
    ViewFactories factories_;
    MainControls controls_;
    SettingsPanel* settings_ = nullptr;
    bool ending_ = false;
    QPointer<DirectoryReport> report_;  // while a study report is being made
    ReportOptions reportChoices_;       // the last ones made, shown first the next time
};

}  // namespace oskaplot
