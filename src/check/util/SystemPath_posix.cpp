/*
 * Passes the bytes on unchanged, as POSIX names need no conversion.
 */
#include "util/SystemPath.h"

namespace zarvelingtop {

std::filesystem::path SystemPath(std::string_view text) {
    return std::filesystem::path(text);
}

}  // namespace zarvelingtop
