// Running the tool's sibling executable, which links Qt Gui, in the tool's place: found beside
// the tool's own executable, never on the PATH, and given the same arguments.
#pragma once

#include <ostream>
#include <string>

namespace oskaplot {

// The sibling's path: the directory of the running executable (/proc/self/exe) and `name`;
// empty when the executable cannot be found.
std::string siblingExecutablePath(const std::string& name);

// Replaces the process by the sibling with the same arguments. Returns only when that fails,
// after a message on `err` naming the sibling and the reason: the exit status 1.
int runQtSibling(char* argv[], std::ostream& err);

}  // namespace oskaplot
