// Command-line arguments are bytes, and a file name need not be UTF-8 (one copied from an old
// Windows share holds Windows-1252 bytes). The option parser wants text: bytes that are not
// UTF-8 travel through it as private-use characters and come back as the same bytes, so that
// the file is opened by its own name.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace oskaplot {

QString argumentText(std::string_view bytes);
QStringList argumentTexts(const std::vector<std::string>& arguments);

// The bytes of an argument (or of a part of one, such as an option's value).
std::string argumentBytes(const QString& text);

}  // namespace oskaplot
