#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "read/PageFile.h"
#include "util/IoError.h"

namespace zarvelingtop {

namespace {
constexpr char kCannotOpen[] = "Het bestand kan niet worden geopend";
constexpr char kCannotRead[] = "Het bestand kan niet worden gelezen";
constexpr char kNotARegularFile[] = "geen gewoon bestand";
}  // namespace

PageFile::PageFile(const std::string& path) : path_(path) {
    // Asked before the open: opening a device may already do something. A path that does not
    // resolve at all is left to the open, which says why.
    struct stat status {};
    if (stat(path_.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            throw IoError(kCannotRead, path_, kNotARegularFile);
        }
        size_ = static_cast<std::uint64_t>(status.st_size);
    }
    // Should the page become a FIFO after the look, the open still does not wait for a writer.
    handle_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (handle_ < 0) {
        throw IoError::FromErrno(kCannotOpen, path_, errno);
    }
}

PageFile::~PageFile() {
    close(handle_);
}

std::size_t PageFile::Read(char* buffer, std::size_t size, int& error) {
    error = 0;
    std::size_t got = 0;
    while (got < size && !ended_) {
        const ssize_t count = read(handle_, buffer + got, size - got);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno != 0 ? errno : EIO;
            break;
        }
        got += static_cast<std::size_t>(count);
        read_ += static_cast<std::uint64_t>(count);
        ended_ = count == 0 || (got < size && read_ >= size_);
    }
    return got;
}

}  // namespace zarvelingtop
