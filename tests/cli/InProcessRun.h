#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace zarvelingtop {

// Runs the command-line checker in this process with the arguments after its name. No config
// file is looked for: the current folder is the test program's, not the test's own.
inline int RunInProcess(const std::vector<std::string>& arguments, std::ostream& out,
                        std::ostream& err, int terminalColumns = 0) {
    std::vector<const char*> argv = {"zarvelingtop-cli", "--no-config"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err,
                               terminalColumns);
}

}  // namespace zarvelingtop
