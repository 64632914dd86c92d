#include "util/IoError.h"

#include <system_error>

namespace zarvelingtop {

namespace {

std::string ErrorText(const std::string& action, const std::string& path,
                      const std::string& reason) {
    std::string text = action;
    text.append(": ").append(path);
    if (!reason.empty()) {
        text.append(": ").append(reason);
    }
    return text;
}

}  // namespace

IoError::IoError(const std::string& action, const std::string& path, const std::string& reason)
    : std::runtime_error(ErrorText(action, path, reason)), path_(path), reason_(reason) {}

IoError IoError::FromErrno(const std::string& action, const std::string& path, int error) {
    // The same text as strerror's, without its one buffer for the whole process: the threads
    // that read pages ahead fail here too.
    return IoError(action, path, std::generic_category().message(error));
}

}  // namespace zarvelingtop
