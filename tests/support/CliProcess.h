#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace zarvelingtop {

// What the user sees of one run of the command-line checker. The running time on the error
// stream, which differs from run to run, reads "<tijd>", and the summary line after it, which
// the tests of the summary look at whole, "<samenvatting>".
struct CliRun {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

// How the checker is started, beyond its arguments.
struct CliSetup {
    std::string workingDirectory;  // this process's own when empty
    // Standard descriptors (0, 1, 2) the checker starts without, as a caller may leave them.
    std::vector<int> closedDescriptors;
#ifndef _WIN32
    // The most bytes any file the checker writes may hold, root included (RLIMIT_FSIZE), set as
    // a shell's "ulimit -f" sets it; past it a write ends the checker unless it has seen to it.
    std::optional<std::uint64_t> fileSizeLimit;
#endif
    // A standard stream (1 or 2) sent into a file, emptied first, as a shell's "> FILE" sends it;
    // what the checker writes there is not caught.
    struct Redirect {
        int descriptor;
        std::string path;
    };
    std::optional<Redirect> redirect;
};

// The checker running in the background, its output streams caught through pipes. A process
// still running when the object goes is killed.
class CliProcess {
  public:
    explicit CliProcess(const std::vector<std::string>& args, const CliSetup& setup = {});
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

#ifndef _WIN32
    void Signal(int signal);
#endif

    // Waits until the checker has ended.
    CliRun Wait();

  private:
    friend std::optional<CliRun> RunCliUnableToRead(const std::string& unreadablePath,
                                                    const std::vector<std::string>& args);
    CliProcess(const std::vector<std::string>& args, const CliSetup& setup,
               const std::string* unreadablePath);

#ifdef _WIN32
    void* process_ = nullptr;  // the checker's process handle while it has not been waited for
#else
    pid_t child_ = -1;
#endif
    std::string out_;
    std::string err_;
    std::thread outReader_;
    std::thread errReader_;
};

// Runs the built zarvelingtop-cli with args in workingDirectory (this process's own when empty),
// its output streams caught.
CliRun RunCli(const std::vector<std::string>& args, const std::string& workingDirectory = {});

// The same, started as setup says.
CliRun RunCli(const std::vector<std::string>& args, const CliSetup& setup);

// The text of an error stream with the running time, which differs from run to run, as "<tijd>",
// and the summary line as "<samenvatting>".
std::string WithElapsedTimeMasked(const std::string& err);

// Runs it without the right to read past file permissions, which root has and tests on CI run
// as. Answers nothing when unreadablePath can still be opened that way (the right could not be
// given up, or the file system ignores permissions; always on Windows, which has no such right
// that a process could give up), so the caller can skip.
std::optional<CliRun> RunCliUnableToRead(const std::string& unreadablePath,
                                         const std::vector<std::string>& args);

}  // namespace zarvelingtop
