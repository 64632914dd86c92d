#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "input/PageReader.h"
#include "records/AnchorSet.h"
#include "records/FoundLink.h"
#include "util/LinkReading.h"

namespace zarvelingtop {

// Reads the page in blocks of storage with the scanner that reading names (LinkScanner or
// HtmlLinkScanner) and hands every link of it to sink, in page order. Throws IoError when the page
// cannot be opened or read, after the links found before the failure. With a block limit, a page
// that has not ended within one block less is given up, answering false: the links already
// handed out are then only a part of the page's, or none when its size at opening told. Given
// anchors, a page read as HTML adds its ids and names there in the same pass (see
// HtmlLinkScanner).
bool ScanPage(const std::string& path, LinkReading reading, PageReader::Storage& storage,
              const FoundLinkSink& sink, std::size_t blockLimit = 0, AnchorSet* anchors = nullptr);

// Reads the page as HTML in blocks of storage and hands every id of an element and name of an a
// element (HtmlAnchorScanner) to sink, in page order. Throws IoError when the page cannot be
// opened or read.
void ScanPageAnchors(const std::string& path, PageReader::Storage& storage,
                     const std::function<void(std::string_view anchor)>& sink);

// The most bytes of links (FoundLinks::keptBytes) that HandOutPage keeps waiting for a page's base.
inline constexpr std::size_t kLinksKeptForBase = 8 * 1024 * 1024;

// Reads the page as ScanPage does and hands its links to sink in the order the checker takes them
// (FoundLinks::HandOut): the page's base first, as it applies to every relative value of the page,
// also to those before it. Read as HTML, the links that come before the base are kept until it
// comes or the page ends, never the page itself; a page whose links outgrow keptLimit before that
// is read twice, first for its base and then for its links. On a failure the links found before it
// are handed out first. Given anchors, the page's ids and names go there, as ScanPage adds them
// (from the first reading).
void HandOutPage(const std::string& path, LinkReading reading, PageReader::Storage& storage,
                 const FoundLinkSink& sink, std::size_t keptLimit = kLinksKeptForBase,
                 AnchorSet* anchors = nullptr);

}  // namespace zarvelingtop
