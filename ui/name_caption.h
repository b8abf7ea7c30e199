// Captions that hold a name of any length, such as the patient's: the name gives way so the
// caption keeps to its space, and the rest of it (the side after the name) stays visible.
#pragma once

#include <QString>

class QLabel;

namespace oskaplot {

// Shows lead + name + tail on a label that sizes itself, at most `maxWidth` pixels wide: a name
// too long is shortened, ending in an ellipsis, and the whole caption becomes the tooltip.
void setNameCaption(QLabel* label, const QString& lead, const QString& name, const QString& tail,
                    int maxWidth);

}  // namespace oskaplot
