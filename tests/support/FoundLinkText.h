#pragma once

#include <string>

#include "records/FoundLink.h"

namespace zarvelingtop {

// A link as one text with all its parts, so tests compare whole records.
inline std::string FoundLinkText(const FoundLink& link) {
    std::string text(link.element);
    text += ' ';
    text += link.attribute;
    text += " \"";
    text += link.written;
    text += "\" -> \"";
    text += link.decoded;
    text += "\" at " + std::to_string(link.place.line) + ":" + std::to_string(link.place.column);
    if (link.ignored) {
        text += " ignored";
    }
    if (link.role == LinkRole::Stylesheet) {
        text += " stylesheet";
    } else if (link.role == LinkRole::Canonical) {
        text += " canonical";
    }
    return text;
}

}  // namespace zarvelingtop
