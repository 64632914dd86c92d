#pragma once

#include <cstdio>
#include <memory>

namespace zarvelingtop {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// An open C stream, closed when the handle goes; a close that must be checked is done by hand.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace zarvelingtop
