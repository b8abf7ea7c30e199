// The whole program: the application and the main window with its four views.
#pragma once

#include <functional>

class QWidget;

namespace oskaplot {

// Runs until END; `shown` gets the main window once it is on the screen (the start-up benchmark
// watches it for its first paint).
int runProgram(int argc, char* argv[], const std::function<void(QWidget&)>& shown = {});

}  // namespace oskaplot
