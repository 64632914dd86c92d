#pragma once

#include <string>

#include "TempDir.h"

namespace zarvelingtop {

// The line the checker writes on standard output for a value missing in page, a path relative to
// the folder it runs in, written with "/".
inline std::string MissingLine(const std::string& value, const std::string& page) {
    return value + " --> in file: " + TempDir::Native(page) + "\n";
}

}  // namespace zarvelingtop
