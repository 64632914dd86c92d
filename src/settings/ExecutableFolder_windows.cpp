#include "ExecutableFolder.h"

#include <windows.h>

#include <string>

#include "util/WideText.h"

std::string ExecutableFolder() {
    // MAX_PATH is no limit here: the buffer grows until the whole name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return std::string();
        }
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    const std::size_t separator = name.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return std::string();
    }
    name.resize(separator);
    name += L'\\';
    return zarvelingtop::Utf8FromWide(name);
}
