// The graphics window: four time-series graphs two by two under a header, laid out in
// proportion to the window and redrawn from the evaluated file on every resize.
#pragma once

#include <array>

#include "ui/proportional_layout.h"
#include "windows/view_shell.h"

class QLabel;
class QPushButton;

namespace oskaplot {

class PictureBox;

class GraphicsWindow : public ViewShell {
    Q_OBJECT
public:
    explicit GraphicsWindow(const ViewContext& context, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void beforeReturn() override;

private:
    QLabel* addHeaderLabel(const char* objectName);
    QLabel* addTitleLabel(const char* objectName, const char* caption);
    PictureBox* addPicture(std::size_t index);
    void placeAndRecordControls();
    void setHeaderCaptions();
    void drawGraph(std::size_t picture);

    QLabel* patientLabel_;
    QLabel* periodLabel_;
    QLabel* timeLimitLabel_;
    QLabel* timeScaleLabel_;
    QLabel* compLimitLabel_;
    QLabel* xMigrationTitle_;
    QLabel* yMigrationTitle_;
    QLabel* cupAngleTitle_;
    QLabel* wearTitle_;
    std::array<PictureBox*, 4> pictures_{};  // X migration, Y migration, cup angles, wear
    QPushButton* returnButton_;
    QPushButton* printButton_;
    ProportionalLayout layout_;
    bool inResize_ = false;  // the resize handler draws all graphs itself, in order
};

// A new graphics window on the evaluated file, not yet shown.
QWidget* createGraphicsWindow(const ViewContext& context);

}  // namespace oskaplot
