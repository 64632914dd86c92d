#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>

#include "Console.h"

namespace zarvelingtop::cli {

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

// Nothing of the process needs putting back here.
struct Console::Restore {};

Console::Console(int argc, char** argv) : arguments_(argv, argv + argc) {
    for (const std::string& argument : arguments_) {
        argv_.push_back(argument.c_str());
    }
    argv_.push_back(nullptr);
    // The pages are listed in the user's collation, as the window lists them.
    std::setlocale(LC_ALL, "");
    // A reader that stops early (| head) must not end the run before the report is whole; the
    // failed output is reported at the end instead.
    std::signal(SIGPIPE, SIG_IGN);
    errorColumns_ = ErrorTerminalColumns();
}

Console::~Console() = default;

}  // namespace zarvelingtop::cli
