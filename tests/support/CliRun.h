#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "TempDir.h"

// What one run of the command-line checker left behind.
struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built command-line checker with args in the folder cwd, its output caught in files of
// scratch.
inline CliResult RunCli(const std::vector<std::string>& args, const std::string& cwd,
                        const TempDir& scratch) {
    auto quoted = [](const std::string& text) {
        std::string q = "'";
        for (const char c : text) {
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return q + "'";
    };
    std::string command = "cd " + quoted(cwd) + " && " + quoted(ZARVELINGTOP_CLI);
    for (const std::string& arg : args) {
        command += " " + quoted(arg);
    }
    command +=
        " >" + quoted(scratch / "cli.out") + " 2>" + quoted(scratch / "cli.err") + " </dev/null";
    const int raw = std::system(command.c_str());
    CliResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = scratch.Read("cli.out");
    // The elapsed time depends on the machine: only its form is checked.
    result.err = std::regex_replace(scratch.Read("cli.err"),
                                    std::regex(R"(: \d\d:\d\d:\d\d:\d\d\n)"), ": <tijd>\n");
    return result;
}
