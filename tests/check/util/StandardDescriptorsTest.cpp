/*
 * Checks that OpenClosedStandardDescriptors puts closed descriptors on the null device and leaves
 * open ones alone. For each set, a forked child records what descriptors 0 to 2 refer to, closes
 * the set, makes the call and compares device and inode numbers. The child reports only through
 * its exit status, which the parent waits for and expects to be 0.
 */
#include "util/StandardDescriptors.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace zarvelingtop {
namespace {

// In a child, so that this process keeps its own: the descriptors closed are open afterwards on
// the null device, and the others are left as they were.
TEST(StandardDescriptors, ClosedOnesAreOpenedOnTheNullDevice) {
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    const std::vector<int> cases[] = {{0}, {1}, {2}, {0, 1, 2}, {}};
    for (const std::vector<int>& closed : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct stat before[3]{};
            for (int descriptor = 0; descriptor < 3; ++descriptor) {
                fstat(descriptor, &before[descriptor]);
            }
            for (const int descriptor : closed) {
                close(descriptor);
            }
            // The exit status names the failure: 10 for the call itself, 20 to 22 for a descriptor
            // that is still closed, 30 to 32 for one open on another file.
            if (!OpenClosedStandardDescriptors()) {
                _exit(10);
            }
            for (int descriptor = 0; descriptor < 3; ++descriptor) {
                struct stat now {};
                if (fstat(descriptor, &now) != 0) {
                    _exit(20 + descriptor);
                }
                const struct stat& expected =
                    std::find(closed.begin(), closed.end(), descriptor) != closed.end()
                        ? null
                        : before[descriptor];
                if (now.st_dev != expected.st_dev || now.st_ino != expected.st_ino) {
                    _exit(30 + descriptor);
                }
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "closed: " << ::testing::PrintToString(closed);
    }
}

}  // namespace
}  // namespace zarvelingtop
