#include <unistd.h>

#include <iostream>

#include "CommandLine.h"

int main(int argc, char** argv) {
    return zarvelingtop::cli::RunCommandLine(argc, argv, std::cout, std::cerr,
                                             isatty(STDERR_FILENO) != 0);
}
