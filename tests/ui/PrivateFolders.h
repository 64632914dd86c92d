#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// Settings and runtime folders of this process alone, below the temporary folder and never below
// a configuration folder the environment may name: the windows rewrite the settings store, the
// user's own must stay untouched, and parallel processes must not see each other's. Made before
// Qt reads the variables, so before the application object exists; removed at the end.
class PrivateFolders {
  public:
    explicit PrivateFolders(const std::string& prefix) {
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern =
            std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/" +
            prefix + "XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        folder_ = pattern;
        const std::string runtimeFolder = folder_ + "/runtime";
        std::filesystem::create_directory(runtimeFolder);
        std::filesystem::permissions(runtimeFolder, std::filesystem::perms::owner_all);
        setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    }
    ~PrivateFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;

  private:
    std::string folder_;
};
