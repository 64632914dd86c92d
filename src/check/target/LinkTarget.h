#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "target/ServedSite.h"
#include "util/LinkReading.h"

namespace zarvelingtop {

// What a link value names, before it is resolved against a page's base.
struct LinkTarget {
    enum class Kind : std::uint8_t {
        // Not a local file: web and mail addresses and other schemes, network paths; by the plain
        // rule also values holding "http:" or "mailto:" anywhere, and values without a dot.
        Elsewhere,
        // Read as HTML on a site served at addresses of its own: an address on the host of one of
        // them that lies below none of them, so another site on that host.
        OtherSite,
        // Nothing is left once the fragment or query is cut off: the page itself.
        ThisPage,
        // A path relative to the page's base (its folder, unless a base element names another).
        Relative,
        // Read as HTML, a path that begins with a single "/": relative to the site's root.
        SiteRoot,
        // A path of the file system: a file: URL, and by the plain rule any path beginning "/".
        Absolute,
    };

    Kind kind = Kind::Elsewhere;
    std::string path;  // for the kinds with a path: decoded, dot segments still in it
    // What follows the first "#", as the value holds it (not decoded); nothing without a "#".
    std::optional<std::string> fragment{};

    friend bool operator==(const LinkTarget&, const LinkTarget&) = default;
};

// The target of a link value, read as reading says. The HTML reading gets the value with its
// character references decoded (by the tokenizer); the plain rule decodes the references it knows
// (&amp; &lt; &gt; &quot; &apos; and numeric ones) itself, after passing over values that hold
// "http:" or "mailto:" (in any case) or no dot. Then both read the value as a browser's URL
// parser does: the blanks around it and the tabs and line breaks inside it are dropped, "\" is
// read as "/" (so "\\server" is a network path like "//server"), a scheme other than file: or a
// leading "//" is elsewhere, a file: URL names a local path (on this host), the "#" fragment or
// "?" query is cut off, and %XX escapes are decoded. Only the HTML reading has site-root paths:
// the plain rule reads "/x" as the file system does.
// Read as HTML on a site served at addresses of its own (site), an absolute link to one of them
// (http:, https: or "//" alone, its host in any case) is a site-root path: the base path and the
// link's path below the address ("https://example.org/docs/x.html" is "/docs/x.html" with the
// address https://example.org/docs/ and the base path /docs/; "." and ".." removed, escapes
// decoded); a link to another path on that host is another site's (OtherSite).
LinkTarget LinkTargetOf(std::string_view value, LinkReading reading,
                        const ServedSite* site = nullptr);

// How LinkTargetOf reads a value that it takes as it stands: a path, perhaps with a fragment
// after a "#", with nothing to decode, cut or drop (no blank or control byte, none of : & # ? %
// \ but the one "#", not beginning with "//"), and by the plain rule with a dot before any "#".
// Most values are such a path, and need no more reading.
struct TargetAsWritten {
    LinkTarget::Kind kind;
    std::size_t pathSize;  // the path is the value's first pathSize bytes, the fragment after "#"
};

// Nothing for a value that LinkTargetOf must read further.
std::optional<TargetAsWritten> TargetAsWrittenOf(std::string_view value, LinkReading reading);

// The text with its %XX escapes decoded (others left as written).
std::string DecodePercentEscapes(std::string_view text);

}  // namespace zarvelingtop
