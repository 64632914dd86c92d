#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
#ifndef _WIN32
    // Outside a test's own folder the store must be out of reach, never the user's real one:
    // below a regular file no folder can be made, not even by root.
    setenv("XDG_CONFIG_HOME", (std::string(argv[0]) + "/no-store").c_str(), 1);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
