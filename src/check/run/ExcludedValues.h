#pragma once

#include <regex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "util/TransparentStringHash.h"

namespace zarvelingtop {

// The link values a run passes over by their text as written: each pattern a regular expression
// of ECMAScript's syntax, found anywhere in the value. Each distinct value is searched once: a
// site names the same few values on every page, and a search costs far more than a lookup.
class ExcludedValues {
  public:
    // Throws std::regex_error for a pattern that is no regular expression.
    explicit ExcludedValues(const std::vector<std::string>& patterns);

    bool Excludes(std::string_view written);

  private:
    std::vector<std::regex> patterns_;
    std::unordered_map<std::string, bool, TransparentStringHash, std::equal_to<>> answers_;
};

}  // namespace zarvelingtop
