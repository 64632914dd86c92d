// Times commands against each other: runs them in turn, round after round, and prints for each
// command its best and median wall-clock time and its best processor time (user and system) in
// seconds, the median over the rounds of its time divided by the first command's time in the same
// round, its highest peak resident set size in KiB (its own or that of a child it waited for) and
// its exit status:
//
//   zarvelingtop-measure [--cold] ROUNDS COMMAND [ARGUMENT...] [::: COMMAND [ARGUMENT...]]...
//   ->  0.041207 0.042113 1.000 0.040990 3120 0
//       0.051207 0.052113 1.236 0.050990 5120 1
//
// Load from other work on a shared machine comes and goes over seconds, so commands run one right
// after the other meet nearly the same load: the ratio within a round cancels most of it, and the
// median of those ratios is steadier than the ratio of two medians taken minutes apart.
//
// One round before the timed ones warms the cache. With --cold there is none, and before every
// run the dirty pages are written and the page cache is dropped (as root only), so that each run
// reads from the disk. The commands' output goes to /dev/null. A run that is killed, or an exit
// status that changes between runs, is an error (status 2).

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
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr std::string_view kCommandSeparator = ":::";

struct Run {
    double seconds;
    double processorSeconds;
    long peakKib;
    int status;
};

struct Summary {
    std::vector<double> seconds;
    std::vector<double> ratios;  // to the first command's time in the same round
    double processorSeconds = 0;
    long peakKib = 0;
    int status = 0;
};

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// The middle value, or the mean of the two middle ones.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void DropPageCache() {
    sync();
    const int control = open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    const bool dropped = control >= 0 && write(control, "3\n", 2) == 2;
    const int error = errno;
    if (control >= 0) {
        close(control);
    }
    if (!dropped) {
        throw std::runtime_error(std::string("cannot drop the page cache (root only): ") +
                                 std::strerror(error));
    }
}

Run RunOnce(char* const* command) {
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

// Splits the words at each separator into commands, each ended by a null pointer as exec wants;
// the separators themselves are overwritten.
std::vector<char**> SplitCommands(char** words, int count) {
    std::vector<char**> commands{words};
    for (int i = 0; i < count; ++i) {
        if (words[i] == kCommandSeparator) {
            words[i] = nullptr;
            commands.push_back(words + i + 1);
        }
    }
    for (char** command : commands) {
        if (command[0] == nullptr) {
            throw std::invalid_argument("empty command");
        }
    }
    return commands;
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: zarvelingtop-measure [--cold] ROUNDS COMMAND [ARGUMENT...] "
                 "[::: COMMAND [ARGUMENT...]]...\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    const bool cold = argc > 1 && std::string_view(argv[1]) == "--cold";
    const int first = cold ? 2 : 1;
    const int rounds = argc > first + 1 ? std::atoi(argv[first]) : 0;
    if (rounds < 1) {
        Usage();
    }
    try {
        // argv ends with a null pointer, which ends the last command.
        const std::vector<char**> commands = SplitCommands(argv + first + 1, argc - first - 1);
        std::vector<Summary> summaries(commands.size());
        for (std::size_t c = 0; c < commands.size(); ++c) {
            summaries[c].status = cold ? -1 : RunOnce(commands[c]).status;
        }
        for (int round = 0; round < rounds; ++round) {
            double firstSeconds = 0;
            for (std::size_t c = 0; c < commands.size(); ++c) {
                if (cold) {
                    DropPageCache();
                }
                const Run run = RunOnce(commands[c]);
                Summary& summary = summaries[c];
                if (summary.status != -1 && run.status != summary.status) {
                    throw std::runtime_error(std::string(commands[c][0]) +
                                             " changed its exit status");
                }
                summary.status = run.status;
                if (c == 0) {
                    firstSeconds = run.seconds;
                }
                summary.processorSeconds =
                    round == 0 ? run.processorSeconds
                               : std::min(summary.processorSeconds, run.processorSeconds);
                summary.seconds.push_back(run.seconds);
                summary.ratios.push_back(run.seconds / firstSeconds);
                summary.peakKib = std::max(summary.peakKib, run.peakKib);
            }
        }
        for (const Summary& summary : summaries) {
            std::printf("%.6f %.6f %.4f %.6f %ld %d\n",
                        *std::min_element(summary.seconds.begin(), summary.seconds.end()),
                        Median(summary.seconds), Median(summary.ratios), summary.processorSeconds,
                        summary.peakKib, summary.status);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zarvelingtop-measure: %s\n", error.what());
        return 2;
    }
    return 0;
}
