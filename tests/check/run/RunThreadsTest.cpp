#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

#include "QuietProgress.h"
#include "TempDir.h"
#include "pool/Processors.h"
#include "run/RunLinkCheck.h"
#include "util/Tuning.h"

namespace zarvelingtop {
namespace {

std::size_t ThreadsNow() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// Counts the process's threads at every page and every missing target.
class ThreadCounting : public QuietProgress {
  public:
    void Page(std::size_t, std::size_t) override { Count(); }
    void Missing(const MissingTarget&) override { Count(); }

    std::size_t most = 0;

  private:
    void Count() { most = std::max(most, ThreadsNow()); }
};

// Small pages to scan ahead and a page big enough for parts and the search for a base element,
// each with a missing target.
void WriteSite(const TempDir& dir) {
    for (int page = 0; page < 40; ++page) {
        dir.Write("p" + std::to_string(page) + ".htm",
                  "<a href=\"p" + std::to_string(page + 1) + ".htm\"><img src=\"gone.gif\">\n");
    }
    std::string big;
    while (big.size() < tuning::kScanInPartsFrom) {
        big += "<p class=\"x\">tekst <a href=\"p3.htm\">drie</a> <img src=\"weg.gif\"></p>\n";
    }
    dir.Write("p20b.htm", big);
}

// Never more threads than the processors the process may use, the caller's among them: under
// one, none beside the caller.
TEST(RunThreads, NeverMoreThanTheProcessors) {
    // The caller's, and any that a sanitizer runs beside the program.
    const std::size_t before = ThreadsNow();
    TempDir dir;
    WriteSite(dir);
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const auto processors = static_cast<std::size_t>(CPU_COUNT(&all));
    for (const std::size_t allowed : {std::size_t{1}, std::size_t{2}, processors}) {
        if (allowed > processors) {
            continue;
        }
        cpu_set_t some;
        CPU_ZERO(&some);
        for (std::size_t cpu = 0, taken = 0; taken < allowed; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        for (const LinkReading reading : {LinkReading::Plain, LinkReading::Html}) {
            ThreadCounting progress;
            RunOptions options;
            options.reading = reading;
            RunLinkCheck(dir.path(), progress, options);
            EXPECT_GE(progress.most, before);
            EXPECT_LE(progress.most - before + 1, allowed) << allowed << " allowed";
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    }
    EXPECT_EQ(ThreadsNow(), before) << "the run left threads behind";
}

}  // namespace
}  // namespace zarvelingtop
