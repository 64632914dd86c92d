#pragma once

#include <cstddef>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "util/FlatStringMap.h"

namespace zarvelingtop {

// The link values a run passes over by their text as written: each pattern a regular expression
// of ECMAScript's syntax, found anywhere in the value. Each value is searched in one pass over it,
// in a time of its length times the pattern's size and without a recursion as deep as the value
// is long: a value of a megabyte (an image inline in a data: URL) is no harder than any other.
// Each distinct value is searched once: a site names the same few values on every page, and a
// search costs far more than a lookup. An answer takes a bounded room, however long its value.
class ExcludedValues {
  public:
    // The longest pattern taken, in bytes: reading a pattern recurses once for each of its parts.
    static constexpr std::size_t kLongestPattern = 4096;

    // Throws std::regex_error for a pattern that is no regular expression; with error_complexity
    // for one that holds a back-reference ("(a)\1"), which no search in one pass can follow, and
    // with error_space for one longer than kLongestPattern or too big to be searched so.
    explicit ExcludedValues(const std::vector<std::string>& patterns);

    bool Excludes(std::string_view written);

  private:
    std::vector<std::regex> patterns_;
    FlatStringMap answers_;
};

}  // namespace zarvelingtop
