// The controls of the main window, each at the twips of its design and named by its classic
// name (Text1, Command4, Label12 ...).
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
    DriveList* driveList = nullptr;          // Drive1
    DirectoryList* directoryList = nullptr;  // Dir1
    FileList* fileList = nullptr;            // File1
    QPushButton* endButton = nullptr;        // Command2
    QLabel* patientLabel = nullptr;          // Label10
    QLabel* sideLabel = nullptr;             // Label11
    QLabel* countLabel = nullptr;            // Label12
    QLabel* monthsLabel = nullptr;           // Label13
    std::array<QLabel*, 5> notices{};        // Label14 to Label18
    SettingsControls settings;
    QPushButton* graphicsButton = nullptr;       // Command1
    QPushButton* kineplotButton = nullptr;       // Command3
    QPushButton* tableButton = nullptr;          // Command4
    QPushButton* comparabilityButton = nullptr;  // Command5
};

// Creates every control of the main window on `form`.
MainControls createMainControls(QWidget* form);

// Sets a caption and, for a label that sizes itself, its size.
void setCaption(QLabel* label, const QString& caption);

}  // namespace oskaplot
