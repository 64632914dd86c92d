#include "util/SystemPath.h"

#include <system_error>

namespace zarvelingtop {

std::filesystem::path SystemPath(std::string_view text) {
    return std::filesystem::path(text);
}

bool IsLink(const std::filesystem::directory_entry& entry) {
    std::error_code ignored;
    return entry.is_symlink(ignored);
}

}  // namespace zarvelingtop
