// The regional decimal separator and today's date as the views print them.
#pragma once

#include <QDate>
#include <QLocale>
#include <string>

namespace oskaplot {

// The locale's decimal separator when it is one Latin-1 character, else the point.
char decimalSeparatorOf(const QLocale& locale);

// mm-dd-yyyy, such as 03-07-2024.
std::string dateText(const QDate& date);

}  // namespace oskaplot
