/*
 * Lists one folder through a directory stream that the constructor opens and the destructor
 * closes. A failure to open is kept in error_, so the constructor itself reports nothing else, and
 * Next then answers false at once. Next takes entries from the stream one at a time and translates
 * the type that readdir gives.
 */
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "util/FolderReader.h"
#include "util/ShortPath_posix.h"

namespace zarvelingtop {

struct FolderReader::System {
    DIR* folder = nullptr;
};

FolderReader::FolderReader(const std::string& path) : system_(std::make_unique<System>()) {
    // As opendir opens it, but also where the path is longer than the system takes at once.
    const ShortPath shortPath(path);
    int error = shortPath.error();
    if (error == 0) {
        // O_DIRECTORY makes anything but a folder fail here, and O_CLOEXEC keeps the descriptor
        // out of programs started later.
        const int folder = openat(shortPath.folder(), shortPath.rest(),
                                  O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        system_->folder = folder < 0 ? nullptr : fdopendir(folder);
        if (system_->folder == nullptr) {
            // Taken before close, which may set errno itself. When fdopendir fails the descriptor
            // is still ours to close; once it succeeds, closedir closes it.
            error = errno;
            if (folder >= 0) {
                close(folder);
            }
        }
    }
    if (error != 0) {
        error_ = std::error_code(error, std::generic_category());
    }
}

FolderReader::~FolderReader() {
    if (system_->folder != nullptr) {
        closedir(system_->folder);
    }
}

bool FolderReader::Next(std::string_view& name, Type& type) {
    if (system_->folder == nullptr || error_) {
        return false;
    }
    for (;;) {
        errno = 0;  // readdir tells the end from a failure only by errno
        const dirent* entry = readdir(system_->folder);
        if (entry == nullptr) {
            if (errno != 0) {
                error_ = std::error_code(errno, std::generic_category());
            }
            return false;
        }
        // Points into the stream's own entry, which the next readdir may overwrite.
        name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        switch (entry->d_type) {
            case DT_REG:
                type = Type::Regular;
                break;
            case DT_DIR:
                type = Type::Folder;
                break;
            case DT_LNK:
                type = Type::Link;
                break;
            case DT_UNKNOWN:
                type = Type::Unknown;
                break;
            // Pipes, sockets and devices end here.
            default:
                type = Type::Other;
                break;
        }
        return true;
    }
}

}  // namespace zarvelingtop
