#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zarvelingtop {

// Where the URL of a refresh stands in the content of <meta http-equiv="refresh">
// ("5; url=next.html"), its blanks at the end left out.
struct RefreshUrl {
    std::size_t start;
    std::size_t size;
};

// The URL that a refresh with this content (decoded) opens, by the standard's steps for a
// declarative refresh: a time (digits, or digits and dots beginning with "."), then, after ";",
// "," or blanks, the URL, which may begin with "url=" (any case, blanks around the "=") and
// stand in quotes. Nothing when the content is no refresh, or refreshes the page itself (no URL,
// or an empty one).
std::optional<RefreshUrl> ParseRefreshUrl(std::string_view content);

}  // namespace zarvelingtop
