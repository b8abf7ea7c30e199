/*
 * Reduces a locale name to a language and a territory and finds their separator by binary search
 * in a sorted table. environmentDecimalSeparator() picks the name from the environment and hands
 * it to decimalSeparatorOfLocaleName(), which tries the longer key before the language alone.
 * Letters are tested and converted as ASCII, so the result does not depend on the C library's
 * current locale.
 */
#include "tools/table/decimal_separator.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

namespace oskaplot {

namespace {

struct LocaleSeparator {
    std::string_view name;  // "de", "de_CH": a language, or a language and a territory
    char separator;
};

// Sorted by name; made by decimal_separator_table.cpp.
constexpr LocaleSeparator kSeparators[] = {
#include "tools/table/decimal_separators.inc"
};

// The search needs the table in byte order. It yields the first entry not less than the name,
// which may be the end or another name, hence both tests.
const LocaleSeparator* find(std::string_view name) {
    const auto* const end = std::end(kSeparators);
    const auto* found = std::lower_bound(
        std::begin(kSeparators), end, name,
        [](const LocaleSeparator& entry, std::string_view key) { return entry.name < key; });
    return found != end && found->name == name ? found : nullptr;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isLetters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isLetter);
}

// Two letters, or three digits for a region such as 419 (Latin America).
bool isTerritory(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return isLetter(c) || (c >= '0' && c <= '9');
    });
}

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string raised(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

}  // namespace

// "sr_Latn_RS.UTF-8" loses its codeset and splits into "sr", "Latn" and "RS"; the four-letter part
// is passed over and "sr_RS" is looked up. "de-ch" becomes "de_CH". An empty name fails the letter
// test and gives a point.
char decimalSeparatorOfLocaleName(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));  // no codeset, no modifier
    std::string_view parts[3];
    std::size_t count = 0;
    while (count < 3) {
        const std::size_t cut = name.find_first_of("_-");
        parts[count++] = name.substr(0, cut);
        if (cut == std::string_view::npos) break;
        name.remove_prefix(cut + 1);
    }
    if (!isLetters(parts[0])) return '.';
    const std::string language = lowered(parts[0]);
    // A four-letter part after the language is a script ("sr_Latn_RS"); the territory follows.
    const std::string_view territory = count >= 2 && parts[1].size() == 4 ? parts[2] : parts[1];
    if (isTerritory(territory))
        if (const LocaleSeparator* entry = find(language + "_" + raised(territory)))
            return entry->separator;
    if (const LocaleSeparator* entry = find(language)) return entry->separator;
    return '.';
}

char environmentDecimalSeparator() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first non-empty one decides, even if its name is
        // unknown and gives a point.
        if (value != nullptr && *value != '\0') return decimalSeparatorOfLocaleName(value);
    }
    return '.';
}

}  // namespace oskaplot
