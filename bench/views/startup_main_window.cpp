// Starts the program as its own main does and quits at the first idle moment after the main
// window's first paint, so start-up can be timed from outside.
#include "app/program.h"
#include "bench/views/quit_after_first_paint.h"

int main(int argc, char* argv[]) {
    return oskaplot::runProgram(
        argc, argv, [](QWidget& window) { new oskaplot::bench::QuitAfterFirstPaint(window); });
}
