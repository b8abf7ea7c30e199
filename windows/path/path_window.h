// The path window: the path plot of head and cup on the left, the HEAD, CUP and ANGLES tables
// on the right, laid out in proportion to the window and redrawn on every resize.
#pragma once

#include "core/views/path/path_plot_geometry.h"
#include "core/views/path/path_tables.h"
#include "ui/proportional_layout.h"
#include "windows/view_shell.h"

class QLabel;
class QPushButton;

namespace oskaplot {

class PictureBox;

class PathWindow : public ViewShell {
    Q_OBJECT
public:
    explicit PathWindow(const ViewContext& context, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void beforeReturn() override;

private:
    QPushButton* addButton(const char* objectName, const char* caption);
    QLabel* addLabel(const char* objectName, const char* caption);
    void placeAndRecordControls();
    void placeHeadings();
    void clearTable();
    void setCaptions();
    void drawPlot();
    void showTable(PathTable table);

    QPushButton* returnButton_;
    QPushButton* printButton_;
    QPushButton* headButton_;
    QPushButton* cupButton_;
    QPushButton* anglesButton_;
    PictureBox* plotPicture_;
    PictureBox* tablePicture_;
    QLabel* gridsizeLabel_;
    QLabel* leftSideLabel_;
    QLabel* cranialLabel_;
    QLabel* rightSideLabel_;
    QLabel* tablesTitle_;
    QLabel* timeHeading_;
    QLabel* firstHeading_;
    QLabel* secondHeading_;
    ProportionalLayout layout_;
    bool inResize_ = false;  // the resize handler draws the plot itself, last
};

// A new path window on the evaluated file, not yet shown.
QWidget* createPathWindow(const ViewContext& context);

}  // namespace oskaplot
