// OSKAPLOT: evaluation of radiographic migration measurements of hip prostheses.
#include "app/program.h"

int main(int argc, char* argv[]) {
    return oskaplot::runProgram(argc, argv);
}
