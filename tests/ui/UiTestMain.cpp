// The window tests' own main: before Qt starts, the process gets a display that needs no X server
// (unless QT_QPA_PLATFORM names another) and folders of its own for settings and runtime files, so
// the user's own configuration is never touched.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ApplicationLook.h"
#include "QtDutchTexts.h"

namespace {

// A new folder of mode 0700 whose name begins with prefix.
std::string MakePrivateFolder(const std::string& prefix) {
    std::string pattern = prefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed for " + pattern);
    }
    return pattern;
}

std::string Environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Settings and runtime folders of this process alone, below the temporary folder and never
    // below a configuration folder the environment may name: the tests rewrite the settings
    // store, and parallel test processes must not see each other's. Set before Qt reads them.
    const std::string processFolder =
        MakePrivateFolder(Environment("TMPDIR", "/tmp") + "/zarvelingtop-ui-tests-");
    const std::string runtimeFolder = processFolder + "/runtime";
    std::filesystem::create_directory(runtimeFolder);
    std::filesystem::permissions(runtimeFolder, std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (processFolder + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);

    int result = 0;
    {
        QApplication application(argc, argv);
        // Tests close main windows; the process must go on.
        QApplication::setQuitOnLastWindowClosed(false);
        // As the program prepares itself, so that the windows look and speak as they do there.
        ApplyApplicationLook();
        InstallQtDutchTexts();
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(processFolder, ignored);
    return result;
}
