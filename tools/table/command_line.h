// The batch tool's command line, read as the bytes it was given (a file name need not be UTF-8)
// by the rules of the common Qt-style parser the tool has always followed: "--name value",
// "--name=value", compacted short options ("-h"), "--" before file names that begin with a dash,
// options also after the files; and its help in the same layout. Without Qt, so that the tool
// maps no library it does not need.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace oskaplot {

struct CommandLineOption {
    std::vector<std::string> names;  // one letter: "-h"; longer: "--name"
    std::string description;
    std::string valueName;  // empty for a switch
    std::string defaultValue;
};

class CommandLine {
public:
    CommandLine(std::string description, std::vector<CommandLineOption> options,
                std::string positionalName, std::string positionalDescription,
                std::string positionalSyntax);

    // Reads the arguments after the program name. False on wrong usage (see errorText); what was
    // read up to the error stays readable.
    bool parse(const std::vector<std::string>& arguments);
    std::string errorText() const;

    bool isSet(const std::string& name) const;
    // The last value given, or the default.
    std::string value(const std::string& name) const;
    const std::vector<std::string>& positionalArguments() const { return positional_; }

    // The help for `program` (as it was called): usage, description, options, arguments.
    std::string helpText(const std::string& program) const;

private:
    std::optional<std::size_t> optionNamed(const std::string& name) const;
    bool registerFound(const std::string& name);
    bool parseValue(const std::string& name, const std::string& argument, std::size_t& at,
                    const std::vector<std::string>& arguments);

    std::string description_;
    std::vector<CommandLineOption> options_;
    std::string positionalName_, positionalDescription_, positionalSyntax_;

    std::vector<std::string> foundNames_, unknownNames_, positional_;
    std::vector<std::vector<std::string>> values_;  // per option
    std::string error_;
};

}  // namespace oskaplot
