#include "util/IoError.h"

#include <cstring>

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
    return IoError(action, path, std::strerror(error));
}

}  // namespace zarvelingtop
