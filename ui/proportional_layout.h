// Proportional layout: a window records the geometry of its controls in its own units when it
// is created and puts the recorded values back after every resize, so controls keep their
// relative places (and, where recorded, sizes).
#pragma once

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <vector>

namespace oskaplot {

class ProportionalLayout {
public:
    // Which recorded values a control gets back on resize.
    enum Restore { Left = 1, Top = 2, Width = 4, Height = 8, Position = Left | Top, All = 15 };

    // The design client area in the window's units (twips for every window here).
    explicit ProportionalLayout(QSizeF designArea);
    // The same for units other than twips: designPixels is the client area (pixels) that the
    // controls' current geometry refers to when they are recorded.
    ProportionalLayout(QSizeF designArea, QSize designPixels);

    // Records a control's current geometry (pixels, relative to the client area) in the
    // window's units; controls are restored in the order they were recorded.
    void record(QWidget* control, int restore);

    // Puts every recorded value back, stretched over the new client area (pixels).
    void restore(QSize clientArea) const;

    // The rectangle (pixels) a recorded control would get for a client area.
    QRect rectFor(const QWidget* control, QSize clientArea) const;

private:
    struct Entry {
        QPointer<QWidget> control;  // a control deleted meanwhile is skipped
        QRectF units;
        int restore;
    };
    QSizeF designArea_;
    QSize recordedArea_;
    std::vector<Entry> entries_;
};

}  // namespace oskaplot
