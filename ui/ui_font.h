// The font of every window: a bold sans at 7.8 pt with the metrics of the classic UI font.
#pragma once

#include <QFont>

namespace oskaplot {

// Liberation Sans (Arial metrics) 7.8 pt bold, or the nearest installed sans.
QFont classicUiFont();

}  // namespace oskaplot
