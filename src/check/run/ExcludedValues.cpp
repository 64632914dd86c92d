#include "run/ExcludedValues.h"

#include <algorithm>

namespace zarvelingtop {

ExcludedValues::ExcludedValues(const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
        patterns_.emplace_back(pattern, std::regex::ECMAScript);
    }
}

bool ExcludedValues::Excludes(std::string_view written) {
    if (patterns_.empty()) {
        return false;
    }
    if (const auto found = answers_.find(written); found != answers_.end()) {
        return found->second;
    }
    const bool excluded =
        std::any_of(patterns_.begin(), patterns_.end(), [&](const std::regex& pattern) {
            return std::regex_search(written.begin(), written.end(), pattern);
        });
    answers_.emplace(written, excluded);
    return excluded;
}

}  // namespace zarvelingtop
