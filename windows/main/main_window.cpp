#include "windows/main/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "core/data/outside_text.h"
#include "core/data/text_encoding.h"
#include "ui/file_lists.h"
#include "ui/message_boxes.h"
#include "ui/name_caption.h"
#include "ui/system_colours.h"
#include "ui/title_bar_only.h"
#include "ui/twips.h"
#include "ui/ui_font.h"
#include "windows/main/report_choices_dialog.h"
#include "windows/main/view_context_values.h"

namespace oskaplot {

namespace {

void fillDefaults(MainWindowServices& services) {
    if (!services.showMessage) services.showMessage = [](QMessageBox& box) { box.exec(); };
    if (!services.today) services.today = [] { return QDate::currentDate(); };
    if (!services.quit) services.quit = [] { QCoreApplication::quit(); };
    if (!services.showMenu)
        services.showMenu = [](QMenu& menu, const QPoint& position) { menu.exec(position); };
    if (!services.askReportChoices)
        services.askReportChoices = [](QWidget* parent, const ReportOptions& start,
                                       const QString& directory) -> std::optional<ReportOptions> {
            ReportChoicesDialog dialog(start, directory, parent);
            if (dialog.exec() != QDialog::Accepted) return std::nullopt;
            return dialog.options();
        };
    if (!services.askReportPath)
        services.askReportPath = [](QWidget* parent, const QString& suggested) {
            return QFileDialog::getSaveFileName(parent, QObject::tr("Study report"), suggested,
                                                QObject::tr("PDF documents (*.pdf)"));
        };
    if (!services.openUrl)
        services.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    if (!services.writeStudyReport)
        services.writeStudyReport = [](const StudyReport& report, const ReportRendering& rendering,
                                       const StudyReportTargets& targets,
                                       const ReportWriteControl& control) {
            return oskaplot::writeStudyReport(report, rendering, targets, control);
        };
}

}  // namespace

MainWindow::MainWindow(MainWindowServices services, ViewFactories factories, QWidget* parent)
    : QWidget(parent, kTitleBarOnly),
      session_(new Session(this)),
      services_(std::move(services)),
      factories_(std::move(factories)) {
    // The program has started this before its font set-up; a window made on its own (as in the
    // tests) starts it here, where it overlaps with less.
    DriveList::readRootsInBackground();
    fillDefaults(services_);
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("OSKAPLOT 2001 - MAIN WINDOW"));
    askForTitleBarOnly(this, WindowBorder::Fixed);
    setFont(classicUiFont());
    QPalette palette = programPalette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(twipsSize(10080, 6360));
    setMouseTracking(true);
    controls_ = createMainControls(this);
    settings_ = new SettingsPanel(controls_.settings, this);
    connect(settings_, &SettingsPanel::settingsEdited, session_, &Session::setSettings);
    connectControls();
    showStartState();
}

void MainWindow::connectControls() {
    connect(controls_.driveList, &DriveList::driveChanged, controls_.directoryList,
            [this](const QString& root) { controls_.directoryList->setPath(root); });
    connect(controls_.directoryList, &DirectoryList::pathChanged, this,
            [this](const QString& path) {
                // The directory list has just read the directory: the file list takes its
                // entries instead of reading it a second time.
                controls_.fileList->showEntries(controls_.directoryList->directory(),
                                                controls_.directoryList->takeOtherEntries());
                // The drive list follows silently, so it never moves the directory list itself.
                const QSignalBlocker blocker(controls_.driveList);
                controls_.driveList->setDrive(path);
            });
    connect(controls_.fileList, &FileList::fileClicked, this, &MainWindow::loadFile);
    controls_.fileList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(controls_.fileList, &FileList::customContextMenuRequested, this,
            &MainWindow::showFileListMenu);
    connect(controls_.endButton, &QPushButton::clicked, this, &MainWindow::end);
    const std::pair<QPushButton*, const ViewFactory*> views[] = {
        {controls_.graphicsButton, &factories_.graphics},
        {controls_.pathButton, &factories_.path},
        {controls_.tableButton, &factories_.table},
        {controls_.comparabilityButton, &factories_.comparability}};
    for (const auto& [button, factory] : views)
        connect(button, &QPushButton::clicked, this,
                [this, button, factory] { openView(button, *factory); });
}

// The start-up: settings defaults, an empty information panel, no view buttons, and the lists
// on the saved data directory.
void MainWindow::showStartState() {
    settings_->showStartValues();
    clearInformationPanel();
    for (QLabel* notice : controls_.notices) {
        if (!notice->text().isEmpty()) setCaption(notice, QString());
        notice->hide();
    }
    for (QLabel* notice : controls_.dateNotices) {
        if (!notice->text().isEmpty()) setCaption(notice, QString());
        notice->hide();
    }
    setViewButtonsVisible(false);
    const QByteArray directory =
        startDirectory(services_.places, readSavedDirectory(services_.places));
    // Read in the background, so a directory of many thousand files does not hold up the window.
    controls_.directoryList->setDirectoryInBackground(directory);
}

namespace {

// The refusal begins with the file's name: isolated, a right-to-left name neither turns the
// message's direction nor reorders the reason after it.
std::string withNameIsolated(const std::string& message, const QByteArray& fileName) {
    const std::string name = displayPath(fileName.toStdString());
    if (message.rfind(name + ": ", 0) != 0) return message;
    return isolated(name) + message.substr(name.size());
}

}  // namespace

void MainWindow::loadFile(const QByteArray& fileName) {
    LoadResult result =
        loadDataFile(controls_.fileList->directory().toStdString(), fileName.toStdString());
    const LoadOutcome outcome = loadOutcome(result);
    showNotices(outcome);
    switch (outcome.status) {
        case LoadStatus::Complete:
            showCompleteLoad(std::move(std::get<LoadedFile>(result)), outcome);
            break;
        case LoadStatus::Overflow:
            // The session still holds the earlier file: no view may open on it, and the panel
            // must not pair the refused file with that file's patient.
            setViewButtonsVisible(false);
            clearInformationPanel();
            showWarning(QString::fromLatin1(kOverflowTitle), QString::fromLatin1(kOverflowMessage));
            break;
        case LoadStatus::Malformed:
            setViewButtonsVisible(false);
            clearInformationPanel();
            showWarning(QString::fromStdString(outcome.title),
                        QString::fromStdString(withNameIsolated(outcome.message, fileName)));
            break;
    }
}

namespace {

template <std::size_t N>
void showNoticesOf(const std::array<QLabel*, N>& notices, const std::array<bool, N>& shown,
                   const std::array<const char*, N>& captions) {
    for (std::size_t i = 0; i < N; ++i) {
        if (shown[i]) {
            setCaption(notices[i], QString::fromLatin1(captions[i]));
            notices[i]->show();
        } else {
            notices[i]->hide();
        }
    }
}

}  // namespace

void MainWindow::showNotices(const LoadOutcome& outcome) {
    showNoticesOf(controls_.notices, outcome.noticeShown, kNoticeCaptions);
    showNoticesOf(controls_.dateNotices, outcome.dateNoticeShown, kDateNoticeCaptions);
}

// Labels already empty are left alone: captioning them again would only lay them out twice.
void MainWindow::clearInformationPanel() {
    for (QLabel* label : {controls_.patientValue, controls_.sideValue,
                          controls_.radiographCountValue, controls_.observationMonthsValue})
        if (!label->text().isEmpty()) setCaption(label, QString());
    controls_.patientValue->setToolTip(QString());
}

void MainWindow::showCompleteLoad(LoadedFile file, const LoadOutcome& outcome) {
    session_->setFile(std::move(file));
    // A long name keeps clear of the settings column, whose captions start at 8160 twips.
    const int settingsColumnLeft = twipsToPixelsX(8160 - 120);
    setNameCaption(controls_.patientValue, QString(),
                   QString::fromStdString(outcome.patientCaption), QString(),
                   settingsColumnLeft - controls_.patientValue->x());
    setCaption(controls_.sideValue, QString::fromStdString(outcome.sideCaption));
    setCaption(controls_.radiographCountValue, QString::fromStdString(outcome.countCaption));
    setCaption(controls_.observationMonthsValue, QString::fromStdString(outcome.monthsCaption));
    setViewButtonsVisible(true);
    settings_->showAfterLoad(session_->settings());
}

void MainWindow::setViewButtonsVisible(bool visible) {
    for (QPushButton* button : {controls_.graphicsButton, controls_.pathButton,
                                controls_.tableButton, controls_.comparabilityButton})
        button->setVisible(visible);
}

void MainWindow::showWarning(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    showTextAsTyped(box);
    services_.showMessage(box);
}

void MainWindow::openView(QPushButton* button, const ViewFactory& factory) {
    // A scale factor typed just before the click counts for this view.
    button->setFocus();
    settings_->takeScaleFactor();
    if (!factory || !session_->file()) return;
    QWidget* view = factory(viewContext());
    if (!view) return;
    hide();
    view->show();
}

ViewContext MainWindow::viewContext() {
    ViewContext context;
    context.data = session_->evaluation();
    context.changeNoCupSymbolMarks =
        [session = QPointer<Session>(session_)](const NoCupSymbolMarks& marks) {
            if (session) session->setNoCupSymbolMarks(marks);
        };
    context.decimalSeparator = decimalSeparatorOf(QLocale::system());
    context.today = dateText(services_.today());
    context.returnToMain = [window = QPointer<MainWindow>(this)] {
        if (window) window->show();
    };
    context.warn = [window = QPointer<MainWindow>(this)](const QString& text) {
        if (window) window->showWarning(window->windowTitle(), text);
    };
    return context;
}

void MainWindow::showFileListMenu(const QPoint& position) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("fileListMenu"));
    QAction* report = menu.addAction(tr("Study report of this directory\u2026"));
    report->setObjectName(QStringLiteral("studyReportAction"));
    // One report at a time, and only of a directory with data files or subdirectories.
    report->setEnabled(!report_ && (controls_.fileList->count() > 0 || hasSubdirectories()));
    connect(report, &QAction::triggered, this, &MainWindow::writeStudyReportOfDirectory);
    services_.showMenu(menu, controls_.fileList->viewport()->mapToGlobal(position));
}

void MainWindow::writeStudyReportOfDirectory() {
    if (report_) return;
    FileList* files = controls_.fileList;
    DirectoryReport::Request request;
    request.directory = files->directory();
    for (int row = 0; row < files->count(); ++row) request.names.push_back(files->entryName(row));
    if (request.names.empty() && !hasSubdirectories()) return;
    request.analysis = session_->settings();
    request.options = reportChoices_;
    const QDate today = services_.today();
    request.today = dateNumber(today.year(), today.month(), today.day());
    request.decimalSeparator = decimalSeparatorOf(QLocale::system());
    // The choices made are shown first the next time, for as long as the program runs.
    const auto askChoices = [this](QWidget* parent, const ReportOptions& start,
                                   const QString& directory) {
        std::optional<ReportOptions> chosen = services_.askReportChoices(parent, start, directory);
        if (chosen) reportChoices_ = *chosen;
        return chosen;
    };
    report_ = new DirectoryReport(std::move(request),
                                  {askChoices, services_.askReportPath, services_.openUrl,
                                   services_.showMessage, services_.writeStudyReport},
                                  this);
    connect(report_, &DirectoryReport::done, report_, &QObject::deleteLater);
}

bool MainWindow::hasSubdirectories() const {
    const DirectoryList* directories = controls_.directoryList;
    return directories->count() > directories->currentDirectoryRow() + 1;
}

void MainWindow::end() {
    if (ending_) return;
    ending_ = true;
    // The directory whose files are listed, whether or not a file of it was loaded.
    const QByteArray directory = controls_.fileList->directory();
    const QString path = settingsFileToWrite(services_.places);
    const QString error = writeSettingsFile(path, directory);
    if (!error.isEmpty()) {
        showWarning(
            windowTitle(),
            tr("The data directory could not be saved in %1:\n%2")
                .arg(pathInSentence(QFile::encodeName(QDir::toNativeSeparators(path))), error));
    }
    services_.quit();
}

// The window system closed the window anyway: that is END.
void MainWindow::closeEvent(QCloseEvent* event) {
    end();
    event->accept();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moves over labels, lists and buttons reach the window too; only its bare surface counts.
    if (!childAt(event->position().toPoint())) settings_->removeHighlight();
    QWidget::mouseMoveEvent(event);
}

}  // namespace oskaplot
