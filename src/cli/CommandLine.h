#pragma once

#include <ostream>

namespace zarvelingtop::cli {

inline constexpr int kExitNothingMissing = 0;
inline constexpr int kExitMissing = 1;
inline constexpr int kExitError = 2;
// A run stopped by a signal ends with this plus the signal's number: 129 for SIGHUP, 130 for
// SIGINT, 143 for SIGTERM.
inline constexpr int kExitStoppedBySignal = 128;

// The command-line checker: parses the arguments, runs the check and answers the exit status.
// Errors never escape: they are shown on err with status 2. terminalColumns is the width of the
// terminal that err writes to, or 0 when err is not a terminal. A stop signal caught (see
// StopSignals.h) stops the run at the next page or link value; the report then holds the lines
// found so far.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   int terminalColumns);

}  // namespace zarvelingtop::cli
