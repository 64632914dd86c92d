#include "CliProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <regex>
#include <stdexcept>

#include "ReadOverride.h"

namespace zarvelingtop {

namespace {

constexpr int kStillReadable = 125;  // the checker itself never exits with this status

struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;

std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, got);
    }
    return text;
}

CliRun Run(const std::vector<std::string>& args, const std::string& workingDirectory,
           const std::string* unreadablePath) {
    File out(std::tmpfile());
    File err(std::tmpfile());
    if (!out || !err) {
        throw std::runtime_error("no temporary file for the checker's output");
    }
    std::vector<char*> argv{const_cast<char*>(ZARVELINGTOP_CLI)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        if (dup2(fileno(out.get()), STDOUT_FILENO) < 0 ||
            dup2(fileno(err.get()), STDERR_FILENO) < 0) {
            _exit(126);
        }
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) {
            _exit(126);
        }
        if (unreadablePath != nullptr) {
            if (!GiveUpReadOverride() || open(unreadablePath->c_str(), O_RDONLY) >= 0 ||
                errno != EACCES) {
                _exit(kStillReadable);
            }
        }
        execv(ZARVELINGTOP_CLI, argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
    }
    CliRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out.get());
    static const std::regex elapsed(R"((verstreken tijd \(dd:uu:mm:ss\): )\d\d:\d\d:\d\d:\d\d\n)");
    run.err = std::regex_replace(ReadAll(err.get()), elapsed, "$1<tijd>\n");
    return run;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const std::string& workingDirectory) {
    return Run(args, workingDirectory, nullptr);
}

std::optional<CliRun> RunCliUnableToRead(const std::string& unreadablePath,
                                         const std::vector<std::string>& args) {
    CliRun run = Run(args, {}, &unreadablePath);
    if (run.status == kStillReadable) {
        return std::nullopt;
    }
    return run;
}

}  // namespace zarvelingtop
