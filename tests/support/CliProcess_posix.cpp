#include "CliProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <stdexcept>

#include "ReadOverride.h"

namespace zarvelingtop {

namespace {

constexpr int kStillReadable = 125;  // the checker itself never exits with this status
// A checker that hangs is ended by SIGALRM after this long, failing its test rather than holding
// up the whole suite.
constexpr unsigned kMostSeconds = 600;

// Everything the pipe brings until its writers are gone.
void ReadAll(int descriptor, std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(descriptor);
}

// Only calls that are safe between fork and exec in a process with threads.
[[noreturn]] void RunChild(char* const* argv, const CliSetup& setup, int out, int err,
                           const std::string* unreadablePath) {
    if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) {
        _exit(126);
    }
    if (!setup.workingDirectory.empty() && chdir(setup.workingDirectory.c_str()) != 0) {
        _exit(126);
    }
    if (setup.redirect) {
        const int file = open(setup.redirect->path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || dup2(file, setup.redirect->descriptor) < 0) {
            _exit(126);
        }
        close(file);
    }
    if (setup.fileSizeLimit) {
        // As a shell's "ulimit -f" leaves it: the signal that ends a process writing past the
        // limit is not ignored, whatever this test process does with it.
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{*setup.fileSizeLimit, *setup.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(126);
        }
    }
    if (unreadablePath != nullptr) {
        if (!GiveUpReadOverride() || open(unreadablePath->c_str(), O_RDONLY) >= 0 ||
            errno != EACCES) {
            _exit(kStillReadable);
        }
    }
    for (const int descriptor : setup.closedDescriptors) {
        close(descriptor);
    }
    alarm(kMostSeconds);
    execv(argv[0], argv);
    _exit(127);
}

}  // namespace

CliProcess::CliProcess(const std::vector<std::string>& args, const CliSetup& setup)
    : CliProcess(args, setup, nullptr) {}

CliProcess::CliProcess(const std::vector<std::string>& args, const CliSetup& setup,
                       const std::string* unreadablePath) {
    std::vector<char*> argv{const_cast<char*>(ZARVELINGTOP_CLI)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the checker's output");
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("no pipe for the checker's output");
    }
    child_ = fork();
    if (child_ == 0) {
        RunChild(argv.data(), setup, out[1], err[1], unreadablePath);
    }
    close(out[1]);
    close(err[1]);
    if (child_ < 0) {
        close(out[0]);
        close(err[0]);
        throw std::runtime_error("fork failed");
    }
    outReader_ = std::thread(ReadAll, out[0], std::ref(out_));
    errReader_ = std::thread(ReadAll, err[0], std::ref(err_));
}

CliProcess::~CliProcess() {
    if (child_ > 0) {
        kill(child_, SIGKILL);
        Wait();
    }
}

void CliProcess::Signal(int signal) {
    if (kill(child_, signal) != 0) {
        throw std::runtime_error("the checker could not be signalled");
    }
}

CliRun CliProcess::Wait() {
    int status = 0;
    while (waitpid(child_, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
    }
    child_ = -1;
    outReader_.join();
    errReader_.join();
    CliRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = std::move(out_);
    run.err = WithElapsedTimeMasked(err_);
    return run;
}

std::optional<CliRun> RunCliUnableToRead(const std::string& unreadablePath,
                                         const std::vector<std::string>& args) {
    CliRun run = CliProcess(args, {}, &unreadablePath).Wait();
    if (run.status == kStillReadable) {
        return std::nullopt;
    }
    return run;
}

}  // namespace zarvelingtop
