#pragma once

#include <string_view>

namespace zarvelingtop {

// Whether a fragment (as a URL holds it) names the top of its page, as a browser reads it, so that
// no element of the page needs to have it: the empty fragment, and "top" in any case of its
// letters (escaped or not).
bool FragmentNamesTop(std::string_view fragment);

// Whether a path names an HTML page by its extension, ".htm", ".html" or ".xhtml" in any case:
// only such a page is searched for a fragment's element; a fragment of an image, a PDF or a text
// file is that format's own business.
bool NamesHtmlPage(std::string_view path);

}  // namespace zarvelingtop
