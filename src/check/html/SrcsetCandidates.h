#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zarvelingtop {

// Where the URL of one image candidate stands in a srcset value.
struct SrcsetCandidate {
    std::size_t start;
    std::size_t size;
};

// The URLs of a srcset value (decoded), by the standard's rules for parsing a srcset attribute,
// in order, into urls (reusing its memory). A browser drops a candidate whose descriptors are
// not valid (two densities, "0w", "1.x", "2X", a width with a density...), and so does this.
void ParseSrcset(std::string_view value, std::vector<SrcsetCandidate>& urls);

}  // namespace zarvelingtop
