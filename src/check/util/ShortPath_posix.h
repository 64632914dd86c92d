#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop {

// A path as the POSIX seam files hand it to a call that takes a folder and a path in it (openat,
// fstatat): a path shorter than PATH_MAX as it stands, relative to the current folder; a longer
// one as what is left of it once the folders before that are opened, a stretch shorter than
// PATH_MAX at a time, each relative to the last. So no length of a path keeps the system from
// answering. Only for the *_posix.cpp files of util.
class ShortPath {
  public:
    explicit ShortPath(std::string_view path);
    ~ShortPath();
    ShortPath(const ShortPath&) = delete;
    ShortPath& operator=(const ShortPath&) = delete;

    // The folder that rest() is relative to: AT_FDCWD, or a folder opened on the way.
    int folder() const { return folder_; }
    const char* rest() const { return rest_.c_str(); }
    // 0, or the system's reason (errno) why a folder on the way could not be opened.
    int error() const { return error_; }

  private:
    int folder_;
    std::string rest_;
    int error_ = 0;
};

}  // namespace zarvelingtop
