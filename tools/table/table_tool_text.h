// The batch tool's entry points for arguments held as Qt text (the tests' command lines).
#pragma once

#include <QStringList>
#include <ostream>

#include "tools/table/table_tool.h"

namespace oskaplot {

// Each argument as its UTF-8 bytes.
TableToolArguments parseTableToolArguments(const QStringList& arguments);
int runTableTool(const QStringList& arguments, char decimalSeparator, std::ostream& out,
                 std::ostream& err);

}  // namespace oskaplot
