#pragma once

#include <cstdint>

namespace zarvelingtop {

// How a run reads its pages, and so which values it finds and how it reads them: by the original
// plain-text rule (the first HREF=", SRC=" and BACKGROUND=" value of each line), or as a browser
// reads HTML, and then perhaps also the CSS of its style elements and style attributes. The
// scanners and the rules for a value both follow it; to the rules, HtmlAndCss is Html.
enum class LinkReading : std::uint8_t { Plain, Html, HtmlAndCss };

}  // namespace zarvelingtop
