#pragma once

#include <ostream>

namespace zarvelingtop::cli {

inline constexpr int kExitNothingMissing = 0;
inline constexpr int kExitMissing = 1;
inline constexpr int kExitError = 2;

// The command-line checker: parses the arguments, runs the check and answers the exit status.
// Errors never escape: they are shown on err with status 2. terminalColumns is the width of the
// terminal that err writes to, or 0 when err is not a terminal.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   int terminalColumns);

}  // namespace zarvelingtop::cli
