#pragma once

#include <QString>
#include <string_view>

// A text of the window logic (UTF-8) as Qt shows it.
inline QString FaceText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
