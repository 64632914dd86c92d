#pragma once

#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include "TempDir.h"
#else
#include <unistd.h>
#endif

// A file in a folder's listing that no one can open while this object lives, root included: a
// symbolic link to nowhere, or on Windows a file that this process holds open without sharing it.
class UnopenableFile {
  public:
#ifdef _WIN32
    static constexpr char kReason[] = "Permission denied";

    explicit UnopenableFile(const std::string& path)
        : held_(CreateFileW(TempDir::SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        if (held_ == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot hold " + path);
        }
    }
    ~UnopenableFile() {
        CloseHandle(held_);
    }

  private:
    HANDLE held_;
#else
    static constexpr char kReason[] = "No such file or directory";

    explicit UnopenableFile(const std::string& path) {
        if (symlink("nowhere", path.c_str()) != 0) {
            throw std::runtime_error("cannot link " + path);
        }
    }
#endif

  public:
    UnopenableFile(const UnopenableFile&) = delete;
    UnopenableFile& operator=(const UnopenableFile&) = delete;
};
