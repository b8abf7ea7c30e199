/*
 * Reduces a locale's decimal separator to one byte and writes dates in one fixed layout, whatever
 * the locale.
 */
#include "regional/regional_settings.h"

namespace oskaplot {

char decimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    // The Arabic separator U+066B, for one, lies above 0xFF and gives the point.
    if (point.size() != 1 || point[0].unicode() > 0xFF) return '.';
    return static_cast<char>(point[0].toLatin1());
}

std::string dateText(const QDate& date) {
    return date.toString(QStringLiteral("MM-dd-yyyy")).toStdString();
}

}  // namespace oskaplot
