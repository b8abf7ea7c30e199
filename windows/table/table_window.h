// The table window: the analysed table printed on the window's surface, the "NO CUPSYMBOL" list
// whose marks go back to the main window on return, and the buttons to return, print, write the
// table file and clear the list.
#pragma once

#include <functional>

#include "ui/proportional_layout.h"
#include "windows/view_shell.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace oskaplot {

class Canvas;
class PictureBox;

class TableWindow : public ViewShell {
    Q_OBJECT
public:
    explicit TableWindow(const ViewContext& context);

    // Shows a warning to the user (a modal message box unless replaced, e.g. by tests).
    using Warn = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
    void setWarn(Warn warn) { warn_ = std::move(warn); }

    // The list's selection, item by item.
    std::vector<bool> listMarks() const;

    // The font the table was last printed in.
    QFont tableFont() const { return tableFont_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The wheel scrolls a table longer than its space.
    void wheelEvent(QWheelEvent* event) override;
    // The list's marks go back to the main window.
    void beforeReturn() override;

private:
    void createControls();
    void recordLayout();
    void fillList();
    void redraw();
    void keepControlsInside();
    void printTable();
    void showWriteStatus();
    int recordedOuterWidth() const;

    void writeFile();
    void clearList();

    PictureBox* surface_ = nullptr;
    QLabel* noCupSymbolLabel_ = nullptr;
    QListWidget* noCupSymbolList_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* returnButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* writeFileButton_ = nullptr;
    QLabel* writeStatusLabel_ = nullptr;
    QScrollBar* tableScrollBar_ = nullptr;
    QString writeStatus_;  // "written to PATH" after a write, else empty
    ProportionalLayout layout_;
    double recordedPointSize_ = 0;
    int recordedClientWidth_ = 0;
    QFont tableFont_;
    Warn warn_;
};

QWidget* createTableWindow(const ViewContext& context);

}  // namespace oskaplot
