// The user's regional settings as the program writes numbers and dates: QtCore only, so the
// batch tool and the windows share one rule.
#pragma once

#include <QDate>
#include <QLocale>
#include <string>

namespace oskaplot {

// The locale's decimal separator when it is one Latin-1 character (written as that byte in the
// single-byte files), else the point.
char decimalSeparatorOf(const QLocale& locale);

// mm-dd-yyyy, such as 03-07-2024.
std::string dateText(const QDate& date);

}  // namespace oskaplot
