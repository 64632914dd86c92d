#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "util/WideText.h"

// The window logic speaks UTF-8, the system UTF-16.
inline std::wstring Wide(std::string_view text) {
    return zarvelingtop::WideFromUtf8(text);
}

inline std::string Utf8(std::wstring_view text) {
    return zarvelingtop::Utf8FromWide(text);
}

// A window's text, whole.
std::wstring WindowText(HWND window);
