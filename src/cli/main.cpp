/*
 * Prepares the process, then runs the command line, whose result becomes the exit code.
 */
#include <iostream>

#include "CommandLine.h"
#include "Console.h"
#include "StopSignals.h"
#include "util/FileSizeSignal.h"
#include "util/StandardDescriptors.h"

int main(int argc, char** argv) {
    // Comes first: a file opened while descriptor 1 or 2 is closed could take its number and
    // receive output.
    if (!zarvelingtop::OpenClosedStandardDescriptors()) {
        return zarvelingtop::cli::kExitError;
    }
    zarvelingtop::FailWritesPastFileSizeLimit();
    const zarvelingtop::cli::Console console(argc, argv);
    zarvelingtop::cli::CatchStopSignals();
    return zarvelingtop::cli::RunCommandLine(console.argc(), console.argv(), std::cout, std::cerr,
                                             console.errorColumns());
}
