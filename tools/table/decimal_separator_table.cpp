// Writes the table of decimal separators the batch tool looks locale names up in, from the locale
// data of Qt, which the windows use: for every language and every language with a territory that
// Qt knows, the separator QLocale gives that name (decimalSeparatorOf), sorted by name.
//
//   oskaplot_decimal_separator_table OUTPUT.inc
#include <QLocale>
#include <cstdio>
#include <map>
#include <string>

#include "regional/regional_settings.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.inc\n", argv[0]);
        return 2;
    }
    std::map<std::string, char> separators;
    const auto add = [&](const QString& name) {
        if (name.isEmpty()) return;
        separators.emplace(name.toStdString(), oskaplot::decimalSeparatorOf(QLocale(name)));
    };
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        if (locale.language() == QLocale::C) continue;
        const QString language = QLocale::languageToCode(locale.language());
        add(language);
        add(language + u'_' + QLocale::territoryToCode(locale.territory()));
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (const auto& [name, separator] : separators) {
        if (separator == '\'' || separator == '\\')
            std::fprintf(out, "{\"%s\", '\\%c'},\n", name.c_str(), separator);
        else if (static_cast<unsigned char>(separator) < 0x20 ||
                 static_cast<unsigned char>(separator) > 0x7E)
            std::fprintf(out, "{\"%s\", '\\x%02x'},\n", name.c_str(),
                         static_cast<unsigned>(static_cast<unsigned char>(separator)));
        else
            std::fprintf(out, "{\"%s\", '%c'},\n", name.c_str(), separator);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
