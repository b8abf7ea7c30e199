// Starts the program as its own main does and quits at the first idle moment after the main
// window's first paint, so start-up can be timed from outside. With --until-listed it waits
// for the start directory's background read too, until the filled lists are painted.
#include <cstring>

#include "app/program.h"
#include "bench/views/quit_after_first_paint.h"
#include "ui/file_lists.h"

int main(int argc, char* argv[]) {
    const bool untilListed = argc > 1 && std::strcmp(argv[1], "--until-listed") == 0;
    return oskaplot::runProgram(argc, argv, [untilListed](QWidget& window) {
        std::function<bool()> ready;
        if (untilListed) {
            const auto* directories = window.findChild<oskaplot::DirectoryList*>();
            ready = [directories] { return !directories->isReading(); };
        }
        new oskaplot::bench::QuitAfterFirstPaint(window, ready);
    });
}
