#include "util/SystemPath.h"

#include <windows.h>

#include <string>

#include "util/WideText.h"

namespace zarvelingtop {

// A drive alone ("C:") is that drive's current folder, which the C runtime's stat finds only when
// written "C:.".
std::filesystem::path SystemPath(std::string_view text) {
    std::wstring wide = WideFromUtf8(text);
    if (wide.size() == 2 && wide[1] == L':') {
        wide += L'.';
    }
    return std::filesystem::path(wide);
}

}  // namespace zarvelingtop
