#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "records/TextPlace.h"

namespace zarvelingtop {

// What a link is besides a link, where a run treats it so.
enum class LinkRole : std::uint8_t {
    Plain,
    // It names a stylesheet: <link rel="stylesheet" href>, or an @import. With CSS read, the run
    // reads it too.
    Stylesheet,
    // <link rel="canonical" href>: the page's address as the site gives it to search engines.
    Canonical,
};

// One link value of a page as a scanner finds it: what the rest of the run works with, whichever
// scanner read the page. The texts are valid during the call that hands the link over; element and
// attribute are names of the scanners' own tables and stay valid for the whole program.
struct FoundLink {
    std::string_view written;  // the bytes as the page holds them: the report shows them
    // As the rules for a value read it. Read as HTML: character references decoded, as a browser
    // reads an attribute. Read by the plain rule: as written (that rule decodes its own).
    std::string_view decoded;
    std::string_view element;    // "a", "img", "base"... (lowered); empty for the plain rule
    std::string_view attribute;  // "href", "src", "srcset"... (lowered)
    // Where written begins, in lines as its scanner counts them (the plain rule ends a line only
    // at LF).
    TextPlace place;
    // Read as HTML: its element has the attribute data-zarvelingtop-ignore, so it is not checked.
    bool ignored = false;
    LinkRole role = LinkRole::Plain;
};

using FoundLinkSink = std::function<void(const FoundLink& link)>;

// A base element's href: the first of them sets the base of every relative value of its page.
inline bool IsBaseLink(const FoundLink& link) {
    return link.element == "base";
}

}  // namespace zarvelingtop
