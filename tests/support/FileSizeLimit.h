#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

// While it lives, no file this process writes can grow past limit bytes, root included, as on a
// full disk; the signal that would end the process is ignored, so such a write fails with EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::uint64_t limit) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previousLimit_);
        const rlimit lower{limit, previousLimit_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previousLimit_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    void (*previousHandler_)(int);
    rlimit previousLimit_{};
};
