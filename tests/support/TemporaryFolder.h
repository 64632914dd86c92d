/*
 * The constructor saves the variable's old value and overwrites it, and the destructor puts it
 * back. The variable belongs to the whole process, so overlapping objects must end in reverse
 * order.
 */
#pragma once

#include <cstdlib>
#include <string>

#include "TempDir.h"

// Points the system's folder for temporary files at another folder while it lives.
class TemporaryFolder {
  public:
#ifdef _WIN32
    static constexpr char kVariable[] = "TMP";
#else
    static constexpr char kVariable[] = "TMPDIR";
#endif

    explicit TemporaryFolder(const std::string& folder) {
        if (const char* previous = std::getenv(kVariable)) {
            // Copied before Set runs, because changing the variable may invalidate the pointer
            // from getenv.
            previous_ = previous;
            hadPrevious_ = true;
        }
        Set(folder + TempDir::kSeparator);
    }
    ~TemporaryFolder() {
        Set(hadPrevious_ ? previous_ : std::string());
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  private:
    static void Set(const std::string& value) {
#ifdef _WIN32
        _putenv_s(kVariable, value.c_str());
#else
        // An empty value removes the variable, as _putenv_s does by itself.
        if (value.empty()) {
            unsetenv(kVariable);
        } else {
            setenv(kVariable, value.c_str(), 1);
        }
#endif
    }

    std::string previous_;
    bool hadPrevious_ = false;
};
