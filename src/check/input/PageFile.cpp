#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "input/PageFile.h"

// Reading and closing are the same on both systems: the Windows C runtime has read() and close()
// for its descriptors too.

namespace zarvelingtop {

namespace {
// Windows's read() takes an unsigned int, so no read asks for more than this at once.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
}  // namespace

PageFile::~PageFile() {
    close(handle_);
}

std::size_t PageFile::Read(char* buffer, std::size_t size, int& error) {
    error = 0;
    std::size_t got = 0;
    while (got < size && !ended_) {
        const unsigned int want = static_cast<unsigned int>(std::min(size - got, kMostAtOnce));
        const ssize_t count = read(handle_, buffer + got, want);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno != 0 ? errno : EIO;
            break;
        }
        got += static_cast<std::size_t>(count);
        read_ += static_cast<std::uint64_t>(count);
        // A file that tells no size (as some system files do) is read until it gives nothing.
        ended_ = count == 0 || (got < size && size_ > 0 && read_ >= size_);
    }
    return got;
}

}  // namespace zarvelingtop
