/*
 * Converts control geometry from pixels to design units and back. record() must run while a
 * control's geometry still refers to the recorded area; rectFor() stretches the stored units over
 * a client area, and restore() applies that to the controls still alive. The units are not
 * rewritten by a resize, so rounding does not add up.
 */
#include "ui/proportional_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/twips.h"

namespace oskaplot {

namespace {

int scaled(double units, double clientPixels, double designUnits) {
    // For example, 1200 of 4800 design units in a 600-pixel client area give 1200 * 600 / 4800 =
    // 150 pixels.
    return static_cast<int>(std::lround(units * clientPixels / designUnits));
}

}  // namespace

// Controls are placed from the design's twips, so the design area in pixels is the area their
// current geometry refers to.
ProportionalLayout::ProportionalLayout(QSizeF designArea)
    : designArea_(designArea), recordedArea_(twipsSize(designArea.width(), designArea.height())) {}

ProportionalLayout::ProportionalLayout(QSizeF designArea, QSize designPixels)
    : designArea_(designArea), recordedArea_(designPixels) {}

void ProportionalLayout::record(QWidget* control, int restore) {
    // An empty recorded area would make the factors below divide by zero.
    if (!control || recordedArea_.isEmpty()) return;
    const QRect g = control->geometry();
    const double fx = designArea_.width() / recordedArea_.width();
    const double fy = designArea_.height() / recordedArea_.height();
    const QRectF units(g.x() * fx, g.y() * fy, g.width() * fx, g.height() * fy);
    auto same = [control](const Entry& e) { return e.control == control; };
    // Recording a control again replaces its entry where it stands, so the order of restoring
    // stays.
    if (auto it = std::find_if(entries_.begin(), entries_.end(), same); it != entries_.end())
        *it = {control, units, restore};
    else
        entries_.push_back({control, units, restore});
}

QRect ProportionalLayout::rectFor(const QWidget* control, QSize clientArea) const {
    auto same = [control](const Entry& e) { return e.control == control; };
    const auto it = std::find_if(entries_.begin(), entries_.end(), same);
    if (it == entries_.end() || designArea_.isEmpty())
        return control ? control->geometry() : QRect();
    const double w = clientArea.width(), h = clientArea.height();
    const double dw = designArea_.width(), dh = designArea_.height();
    // Starts from the current geometry, so a value without its flag stays as it is: moving an edge
    // keeps the size, and setting a size keeps the left and top edges.
    QRect r = control->geometry();
    if (it->restore & Left) r.moveLeft(scaled(it->units.left(), w, dw));
    if (it->restore & Top) r.moveTop(scaled(it->units.top(), h, dh));
    if (it->restore & Width) r.setWidth(scaled(it->units.width(), w, dw));
    if (it->restore & Height) r.setHeight(scaled(it->units.height(), h, dh));
    return r;
}

void ProportionalLayout::restore(QSize clientArea) const {
    for (const Entry& e : entries_)
        if (e.control) e.control->setGeometry(rectFor(e.control, clientArea));
}

}  // namespace oskaplot
