// The comparability window: a printed header with the analysis settings, the spreads of the
// grid-line distances and the numbers of comparable radiographs, above two plots of the
// distances over time. Everything is laid out in proportion and redrawn on every resize.
#pragma once

#include <array>

#include "ui/proportional_layout.h"
#include "windows/view_shell.h"

class QLabel;
class QPushButton;

namespace oskaplot {

class Canvas;
class PictureBox;

class ComparabilityWindow : public ViewShell {
    Q_OBJECT
public:
    explicit ComparabilityWindow(const ViewContext& context, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* addTitle(const char* objectName, const char* caption);
    PictureBox* addPlot(std::size_t index);
    void placePlot(std::size_t index);
    void printHeader();
    void drawPlot(std::size_t index);

    PictureBox* surface_;  // the window's own surface: the header is printed on it
    QLabel* xLinesTitle_;
    QLabel* yLinesTitle_;
    std::array<PictureBox*, 2> plots_{};  // y-line distances, x-line distances
    QPushButton* printButton_;
    QPushButton* returnButton_;
    ProportionalLayout layout_;
    bool inResize_ = false;  // the resize handler draws everything itself, in order
};

// A new comparability window on the evaluated file, not yet shown.
QWidget* createComparabilityWindow(const ViewContext& context);

}  // namespace oskaplot
