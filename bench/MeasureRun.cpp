// Runs a command several times on a warm cache and prints the best and the median wall-clock time
// and the best processor time (user and system) in seconds, the highest peak resident set size of
// any run in KiB (the command's own or that of a child it waited for) and the exit status:
//
//   zarvelingtop-measure RUNS COMMAND [ARGUMENT...]   ->   0.051207 0.052113 0.050990 5120 1
//
// The best time is the cost of the work itself; the median shows how much other load on the
// machine disturbed the runs, and the processor time is what they cost when it did.
// The command's output goes to /dev/null. One run before the timed ones warms the cache; a run
// that is killed, or an exit status that changes between runs, is an error (status 2).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds;
    double processorSeconds;
    long peakKib;
    int status;
};

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

Run RunOnce(char** command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawnError = posix_spawnp(&child, command[0], &actions, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) {
        throw std::runtime_error(std::string(command[0]) + ": " + std::strerror(spawnError));
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status)) {
        throw std::runtime_error(std::string(command[0]) + " did not exit normally");
    }
    return {elapsed.count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss,
            WEXITSTATUS(status)};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 2 ? std::atoi(argv[1]) : 0;
    if (runs < 1) {
        std::fprintf(stderr, "usage: zarvelingtop-measure RUNS COMMAND [ARGUMENT...]\n");
        return 2;
    }
    try {
        char** command = argv + 2;
        const int status = RunOnce(command).status;
        std::vector<double> seconds;
        double processorSeconds = 0;
        long peakKib = 0;
        for (int i = 0; i < runs; ++i) {
            const Run run = RunOnce(command);
            if (run.status != status) {
                throw std::runtime_error(std::string(command[0]) + " changed its exit status");
            }
            seconds.push_back(run.seconds);
            processorSeconds =
                i == 0 ? run.processorSeconds : std::min(processorSeconds, run.processorSeconds);
            peakKib = std::max(peakKib, run.peakKib);
        }
        std::sort(seconds.begin(), seconds.end());
        std::printf("%.6f %.6f %.6f %ld %d\n", seconds.front(), seconds[seconds.size() / 2],
                    processorSeconds, peakKib, status);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zarvelingtop-measure: %s\n", error.what());
        return 2;
    }
    return 0;
}
