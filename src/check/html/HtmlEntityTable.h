#pragma once

#include <span>
#include <string_view>

namespace zarvelingtop {

// One of the standard's named character references: the name after the "&", with its ";" where
// the table has one (most names appear both with and without), and the text it stands for in
// UTF-8.
struct NamedReference {
    std::string_view name;
    std::string_view text;
};

// All 2,231 named character references, in the byte order of their names.
std::span<const NamedReference> NamedReferences();

}  // namespace zarvelingtop
