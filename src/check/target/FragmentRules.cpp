/*
 * Judges by spelling alone, without opening a file, whether a fragment means the top of its page
 * and whether a path has an HTML extension.
 */
#include "target/FragmentRules.h"

#include <algorithm>
#include <array>

#include "target/LinkTarget.h"
#include "util/AsciiCase.h"

namespace zarvelingtop {

bool FragmentNamesTop(std::string_view fragment) {
    if (fragment.empty()) {
        return true;
    }
    if (fragment.size() > 3 * 3) {
        return false;  // longer than "%74%6F%70"
    }
    const std::string decoded = DecodePercentEscapes(fragment);
    // The size test makes the suffix test a whole match: "stop" fails, "%54op" passes.
    return decoded.size() == 3 && EndsWithIgnoringCase(decoded, "top");
}

bool NamesHtmlPage(std::string_view path) {
    static constexpr std::array<std::string_view, 3> kExtensions = {".htm", ".html", ".xhtml"};
    return std::any_of(kExtensions.begin(), kExtensions.end(), [&](std::string_view extension) {
        return EndsWithIgnoringCase(path, extension);
    });
}

}  // namespace zarvelingtop
