// Stands in for the browser and the mail program in the window's test: notes each address the
// shell hands it as a line of the file that ZARVELINGTOP_RECORDED names, and opens nothing.

#include <cstdio>
#include <string>

#include "util/WideText.h"

int wmain(int argc, wchar_t** argv) {
    const wchar_t* file = _wgetenv(L"ZARVELINGTOP_RECORDED");
    if (file == nullptr || argc < 2) {
        return 2;
    }
    FILE* out = _wfopen(file, L"ab");
    if (out == nullptr) {
        return 1;
    }
    const std::string line = zarvelingtop::Utf8FromWide(argv[1]) + "\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
