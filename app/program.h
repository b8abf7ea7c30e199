// The whole program: the application, the one data set for the run and the main window with
// its four views.
#pragma once

#include <functional>

namespace oskaplot {

// Runs until END; `shown` runs once the main window is on the screen (the start-up benchmark
// quits there).
int runProgram(int argc, char* argv[], const std::function<void()>& shown = {});

}  // namespace oskaplot
