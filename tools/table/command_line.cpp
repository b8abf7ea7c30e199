/*
 * Reads an argument list into options and file names, and lays out the help for the same options.
 * parse() walks the arguments once: registerFound() files each option name as known or unknown,
 * then parseValue() takes a value or notes an error. An index from optionNamed() fits both
 * options_ and values_. Wrong usage does not end the walk, so errorText(), isSet() and value() are
 * asked after parse() has returned. parse() adds to the members and clears none, so one object
 * serves one argument list.
 */
#include "tools/table/command_line.h"

#include <algorithm>
#include <cctype>

namespace oskaplot {

namespace {

constexpr std::size_t kHelpWidth = 79;
constexpr std::size_t kMaxNameColumn = 50;
constexpr const char* kIndent = "  ";

// The bytes of one character of a compacted short option: a whole UTF-8 sequence, else one byte.
std::size_t characterLength(const std::string& text, std::size_t at) {
    // The bytes C3 A9 make one name of length 2. A sequence cut off by the end of the text, or
    // lacking a continuation byte, counts as a single byte, so the caller still moves forward.
    // `at` must lie inside the text.
    const auto first = static_cast<unsigned char>(text[at]);
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 1;
    if (length == 1 || at + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 1;
    return length;
}

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string leftJustified(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// One option's (or argument's) lines: its names in the first column, the description wrapped in
// the second, breaking at spaces; names longer than their column continue on lines of their own.
std::string wrapped(const std::string& names, std::size_t nameWidth,
                    const std::string& description) {
    std::size_t nameIndex = 0;
    const auto nextNameSection = [&] {
        // Once the names are used up the start is held at their end, where substr gives an empty
        // section instead of throwing; padded, it leaves the name column blank beside further
        // description lines.
        std::string section = names.substr(std::min(nameIndex, names.size()), nameWidth);
        nameIndex += section.size();
        return section;
    };
    constexpr std::size_t kNone = std::string::npos;
    std::string text;
    // The 1 is the space between the columns. The widest name column, 50, leaves 79 - (2 + 50 + 1)
    // = 26 characters for the description.
    const std::size_t max = kHelpWidth - (std::string_view(kIndent).size() + nameWidth + 1);
    const std::size_t length = description.size();
    std::size_t lineStart = 0, x = 0, lastBreakable = kNone;
    for (std::size_t i = 0; i < length; ++i) {
        ++x;
        const char c = description[i];
        if (isSpace(c)) lastBreakable = i;
        std::size_t breakAt = kNone, nextLineStart = kNone;
        // With max 26, the 27th character of the first line leads here: the line ends before the
        // last space seen, which is dropped. If that character is itself the space, the line keeps
        // its full 26.
        if (x > max && lastBreakable != kNone) {
            breakAt = lastBreakable;
            nextLineStart = lastBreakable + 1;
        } else if ((x > max - 1 && lastBreakable == kNone) || i == length - 1) {
            // Without a space to break at, the word is cut after the current character, hence the
            // test against max - 1. The end of the description closes its line the same way.
            breakAt = i + 1;
            nextLineStart = breakAt;
        } else if (c == '\n') {
            breakAt = i;
            nextLineStart = i + 1;
        }
        if (breakAt != kNone) {
            text += kIndent + leftJustified(nextNameSection(), nameWidth) + ' ';
            text += description.substr(lineStart, breakAt - lineStart) + '\n';
            x = 0;
            lastBreakable = kNone;
            lineStart = nextLineStart;
            if (lineStart < length && isSpace(description[lineStart])) ++lineStart;
            i = lineStart;
        }
    }
    while (nameIndex < names.size()) text += kIndent + nextNameSection() + '\n';
    return text;
}

}  // namespace

// values_ takes its size from the member options_, as the parameter has been moved from by then.
// This needs options_ declared before values_ in the class, since members are initialised in that
// order.
CommandLine::CommandLine(std::string description, std::vector<CommandLineOption> options,
                         std::string positionalName, std::string positionalDescription,
                         std::string positionalSyntax)
    : description_(std::move(description)),
      options_(std::move(options)),
      positionalName_(std::move(positionalName)),
      positionalDescription_(std::move(positionalDescription)),
      positionalSyntax_(std::move(positionalSyntax)),
      values_(options_.size()) {}

std::optional<std::size_t> CommandLine::optionNamed(const std::string& name) const {
    for (std::size_t i = 0; i < options_.size(); ++i)
        for (const std::string& optionName : options_[i].names)
            if (optionName == name) return i;
    return std::nullopt;
}

bool CommandLine::registerFound(const std::string& name) {
    if (!optionNamed(name)) {
        unknownNames_.push_back(name);
        return false;
    }
    // Recorded before a value is read, so an option whose value turns out to be missing still
    // counts as set.
    foundNames_.push_back(name);
    return true;
}

// The value of the option `name` found in `argument`: after its "=", else the next argument.
bool CommandLine::parseValue(const std::string& name, const std::string& argument, std::size_t& at,
                             const std::vector<std::string>& arguments) {
    const std::optional<std::size_t> option = optionNamed(name);
    if (!option) return true;
    const std::size_t assign = argument.find('=');
    if (!options_[*option].valueName.empty()) {
        if (assign == std::string::npos) {
            // Moving `at` on makes parse() skip the argument used as the value, even one that
            // begins with a dash. At the end of the list `at` equals the size, which also ends the
            // loop in parse().
            if (++at == arguments.size()) {
                error_ = "Missing value after '" + argument + "'.";
                return false;
            }
            values_[*option].push_back(arguments[at]);
        } else {
            values_[*option].push_back(argument.substr(assign + 1));
        }
    } else if (assign != std::string::npos) {
        error_ = "Unexpected value after '" + argument.substr(0, assign) + "'.";
        return false;
    }
    return true;
}

bool CommandLine::parse(const std::vector<std::string>& arguments) {
    bool ok = true;
    bool onlyFiles = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (onlyFiles) {
            positional_.push_back(argument);
        } else if (argument.rfind("--", 0) == 0) {
            if (argument.size() == 2) {
                onlyFiles = true;
                continue;
            }
            // In "--out=a" the "=" is at 5, so the name is the 3 characters from 2, "out". Without
            // "=" the count is npos - 2, which substr cuts to the rest of the argument.
            const std::string name = argument.substr(2, argument.find('=', 2) - 2);
            if (!registerFound(name) || !parseValue(name, argument, at, arguments)) ok = false;
        } else if (argument.size() > 1 && argument[0] == '-') {
            // Every character is a short option, up to one that takes a value (the rest, or the
            // next argument) or an "=".
            std::string name;
            bool valueFound = false;
            for (std::size_t pos = 1; pos < argument.size();) {
                const std::size_t length = characterLength(argument, pos);
                name = argument.substr(pos, length);
                pos += length;
                if (!registerFound(name)) {
                    ok = false;
                    continue;
                }
                const std::size_t option = *optionNamed(name);
                if (!options_[option].valueName.empty()) {
                    if (pos < argument.size()) {
                        // If o takes a value, "-ofile" and "-o=file" both give "file", and "-o="
                        // gives an empty value. With nothing after the letter valueFound stays
                        // false and parseValue() takes the next argument.
                        if (argument[pos] == '=') ++pos;
                        values_[option].push_back(argument.substr(pos));
                        valueFound = true;
                    }
                    break;
                }
                // A switch followed by "=" stops here so that parseValue() can refuse the value;
                // read on, the "=" would be taken for an option name.
                if (pos < argument.size() && argument[pos] == '=') break;
            }
            if (!valueFound && !parseValue(name, argument, at, arguments)) ok = false;
        } else {
            positional_.push_back(argument);
        }
    }
    return ok && unknownNames_.empty();
}

std::string CommandLine::errorText() const {
    if (!error_.empty()) return error_;
    if (unknownNames_.size() == 1) return "Unknown option '" + unknownNames_.front() + "'.";
    if (unknownNames_.empty()) return {};
    std::string names;
    for (const std::string& name : unknownNames_) names += (names.empty() ? "" : ", ") + name;
    return "Unknown options: " + names + ".";
}

bool CommandLine::isSet(const std::string& name) const {
    const std::optional<std::size_t> option = optionNamed(name);
    if (!option) return false;
    // Compared by option, not by spelling: after "-h", isSet("help") holds if both names belong to
    // one option.
    return std::any_of(foundNames_.begin(), foundNames_.end(),
                       [&](const std::string& found) { return optionNamed(found) == option; });
}

std::string CommandLine::value(const std::string& name) const {
    const std::optional<std::size_t> option = optionNamed(name);
    if (!option) return {};
    const std::vector<std::string>& given = values_[*option];
    // A value given as empty ("--name=") is still an entry in values_ and so wins over the
    // default.
    return given.empty() ? options_[*option].defaultValue : given.back();
}

std::string CommandLine::helpText(const std::string& program) const {
    std::string text = "Usage: " + program + " [options]";
    if (!positionalSyntax_.empty()) text += " " + positionalSyntax_;
    text += "\n";
    if (!description_.empty()) text += description_ + "\n";
    text += "\nOptions:\n";
    std::vector<std::string> nameColumns;
    std::size_t longest = 0;
    for (const CommandLineOption& option : options_) {
        std::string names;
        for (const std::string& name : option.names)
            names +=
                (names.empty() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--") + name;
        if (!option.valueName.empty()) names += " <" + option.valueName + ">";
        longest = std::max(longest, names.size());
        nameColumns.push_back(std::move(names));
    }
    longest = std::max(longest, positionalName_.size());
    // Options and the positional argument share one column. A longest entry of 20 gives width 21,
    // so descriptions start after 2 + 21 + 1 = 24 characters; names longer than 50 are continued
    // by wrapped().
    const std::size_t nameWidth = std::min(kMaxNameColumn, longest + 1);
    for (std::size_t i = 0; i < options_.size(); ++i)
        text += wrapped(nameColumns[i], nameWidth, options_[i].description);
    if (!positionalName_.empty())
        text += "\nArguments:\n" + wrapped(positionalName_, nameWidth, positionalDescription_);
    return text;
}

}  // namespace oskaplot
