#pragma once

#include <cstdint>

namespace zarvelingtop {

// Where a byte of a page stands. Lines count from 1; where a line ends is the reading's to say
// (read as HTML at LF, CR LF and a lone CR; by the plain rule only at LF). Columns count bytes
// from 1.
struct TextPlace {
    std::uint64_t line = 1;
    std::uint64_t column = 1;

    friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

}  // namespace zarvelingtop
