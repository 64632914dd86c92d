#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace zarvelingtop {

// Lets a map keyed by std::string be searched with a string_view, so that a lookup costs no copy.
struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

}  // namespace zarvelingtop
