/*
 * Turns Qt text arguments into UTF-8 bytes and hands them to the overloads that take bytes, so
 * parsing and running stay in one place.
 */
#include "tools/table/table_tool_text.h"

#include <string>
#include <vector>

namespace oskaplot {

namespace {

std::vector<std::string> bytesOf(const QStringList& arguments) {
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString& argument : arguments) bytes.push_back(argument.toUtf8().toStdString());
    return bytes;
}

}  // namespace

TableToolArguments parseTableToolArguments(const QStringList& arguments) {
    return parseTableToolArguments(bytesOf(arguments));
}

int runTableTool(const QStringList& arguments, char decimalSeparator, std::ostream& out,
                 std::ostream& err) {
    // Nothing else can reach this local constant, so it stays zero throughout the call.
    const StopRequest never{0};
    return runTableTool(bytesOf(arguments), decimalSeparator, out, err, never);
}

}  // namespace oskaplot
