#include "run/ExcludedValues.h"

#include <algorithm>
#include <cstdint>

namespace zarvelingtop {

namespace {

// The matcher of libstdc++ follows a pattern by recursion, a call deeper for each character that
// a repetition takes, unless it is told to keep the set of states it is in instead
// (__polynomial, its documented extension, which refuses back-references): on a long value the
// stack would overflow. A search from each start in turn would still take a long value's length
// squared, so the pattern itself says that it may start anywhere ("[\s\S]*?"), and one pass from
// the value's start (match_continuous) decides.
constexpr std::regex::flag_type kInOnePass =
    std::regex::ECMAScript | std::regex_constants::__polynomial;

}  // namespace

ExcludedValues::ExcludedValues(const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
        if (pattern.size() > kLongestPattern) {
            throw std::regex_error(std::regex_constants::error_space);
        }
        // Read alone first, so that the group around it does not make one of parts that are none
        // ("a)|(b").
        const std::regex alone(pattern, kInOnePass);
        patterns_.emplace_back("[\\s\\S]*?(?:" + pattern + ")", kInOnePass);
    }
}

bool ExcludedValues::Excludes(std::string_view written) {
    if (patterns_.empty()) {
        return false;
    }
    if (const std::uint8_t* found = answers_.Find(written)) {
        return *found != 0;
    }
    const bool excluded =
        std::any_of(patterns_.begin(), patterns_.end(), [&](const std::regex& pattern) {
            return std::regex_search(written.begin(), written.end(), pattern,
                                     std::regex_constants::match_continuous);
        });
    // A map that is full only searches again.
    answers_.Insert(written, excluded ? 1 : 0);
    return excluded;
}

}  // namespace zarvelingtop
