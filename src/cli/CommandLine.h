#pragma once

#include <ostream>

namespace zarvelingtop::cli {

inline constexpr int kExitNothingMissing = 0;
inline constexpr int kExitMissing = 1;
inline constexpr int kExitError = 2;

// The command-line checker: parses the arguments, runs the check and answers the exit status.
// Errors never escape: they are shown on err with status 2.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   bool errIsTerminal);

}  // namespace zarvelingtop::cli
