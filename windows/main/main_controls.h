// The controls of the main window, each at the twips of its design, with an object name that
// says what it is (scaleFactorBox, tableButton, radiographCountValue ...).
#pragma once

#include <array>

#include "windows/main/settings_panel.h"

class QLabel;
class QPushButton;
class QWidget;

namespace oskaplot {

class DriveList;
class DirectoryList;
class FileList;

struct MainControls {
    DriveList* driveList = nullptr;
    DirectoryList* directoryList = nullptr;
    FileList* fileList = nullptr;
    QPushButton* endButton = nullptr;
    QLabel* patientValue = nullptr;
    QLabel* sideValue = nullptr;
    QLabel* radiographCountValue = nullptr;
    QLabel* observationMonthsValue = nullptr;
    std::array<QLabel*, 5> notices{};      // in the order of kNoticeCaptions
    std::array<QLabel*, 2> dateNotices{};  // in the order of kDateNoticeCaptions
    SettingsControls settings;
    QPushButton* graphicsButton = nullptr;
    QPushButton* pathButton = nullptr;
    QPushButton* tableButton = nullptr;
    QPushButton* comparabilityButton = nullptr;
};

// Creates every control of the main window on `form`.
MainControls createMainControls(QWidget* form);

// Sets a caption and, for a label that sizes itself, its size.
void setCaption(QLabel* label, const QString& caption);

}  // namespace oskaplot
