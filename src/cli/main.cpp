#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <iostream>

#include "CommandLine.h"
#include "StopSignals.h"
#include "util/StandardDescriptors.h"

namespace {

// The width of the terminal that standard error writes to, or 0 when it is not a terminal.
int ErrorTerminalColumns() {
    if (isatty(STDERR_FILENO) == 0) {
        return 0;
    }
    winsize size{};
    constexpr int kUsualColumns = 80;
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col
                                                                           : kUsualColumns;
}

}  // namespace

int main(int argc, char** argv) {
    if (!zarvelingtop::OpenClosedStandardDescriptors()) {
        return zarvelingtop::cli::kExitError;
    }
    // The pages are listed in the user's collation, as the window lists them.
    std::setlocale(LC_ALL, "");
    zarvelingtop::cli::CatchStopSignals();
    // A reader that stops early (| head) must not end the run before the report is whole; the
    // failed output is reported at the end instead.
    std::signal(SIGPIPE, SIG_IGN);
    return zarvelingtop::cli::RunCommandLine(argc, argv, std::cout, std::cerr,
                                             ErrorTerminalColumns());
}
