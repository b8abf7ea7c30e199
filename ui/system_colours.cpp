#include "ui/system_colours.h"

#include <QPalette>

namespace oskaplot {

QColor systemWindowColour() {
    return QPalette().color(QPalette::Base);
}

QColor systemWindowTextColour() {
    return QPalette().color(QPalette::Text);
}

}  // namespace oskaplot
