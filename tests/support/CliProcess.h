#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zarvelingtop {

// What the user sees of one run of the command-line checker. The running time on the error
// stream, which differs from run to run, reads "<tijd>".
struct CliRun {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// Runs the built zarvelingtop-cli with args in workingDirectory (this process's own when empty),
// its output streams caught.
CliRun RunCli(const std::vector<std::string>& args, const std::string& workingDirectory = {});

// Runs it without the right to read past file permissions, which root has and tests on CI run
// as. Answers nothing when unreadablePath can still be opened that way (the right could not be
// given up, or the file system ignores permissions), so the caller can skip.
std::optional<CliRun> RunCliUnableToRead(const std::string& unreadablePath,
                                         const std::vector<std::string>& args);

}  // namespace zarvelingtop
