#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "input/PageReader.h"
#include "pool/WorkPool.h"
#include "records/AnchorSet.h"
#include "records/FoundLink.h"
#include "util/LinkReading.h"
#include "util/Tuning.h"

namespace zarvelingtop {

// Reads the page in blocks of storage with the scanner that reading names (LinkScanner or
// HtmlLinkScanner) and hands every link of it to sink, in page order; a page that ScannedInParts
// names, without keepBelow, in parts on the pool. Throws IoError when the page cannot be opened or
// read, after the links found before the failure. With keepBelow, a page of that many bytes or
// more is given up, answering false: none of its links is handed out when its size at opening
// tells, else (it grew) only those of its first bytes. Given anchors, a page read as HTML adds its
// ids and names there in the same pass (see HtmlLinkScanner).
bool ScanPage(const std::string& path, LinkReading reading, PageReader::Storage& storage,
              const FoundLinkSink& sink, std::uint64_t keepBelow = 0, AnchorSet* anchors = nullptr,
              WorkPool* pool = nullptr);

// Reads the page as HTML in blocks of storage and hands every id of an element and name of an a
// element (HtmlAnchorScanner) to sink, in page order. Throws IoError when the page cannot be
// opened or read.
void ScanPageAnchors(const std::string& path, PageReader::Storage& storage,
                     const std::function<void(std::string_view anchor)>& sink);

// Reads the stylesheet at path in blocks of storage as CSS and hands every link of it to sink
// (CssLinkScanner), in order, each with no element and its construct ("url", "@import"...) as its
// attribute; the URL of an @import comes as a stylesheet's. Throws IoError when the stylesheet
// cannot be opened or read, after the links found before the failure.
void ScanStylesheet(const std::string& path, PageReader::Storage& storage,
                    const FoundLinkSink& sink);

// Reads the page as ScanPage does and hands its links to sink in the order the checker takes them
// (FoundLinks::HandOut): the page's base first, as it applies to every relative value of the page,
// also to those before it. Read as HTML, the links that come before the base are kept until it
// comes or the page ends, never the page itself; a page whose links outgrow keptLimit before that
// is read twice, first for its base and then for its links. On a failure the links found before it
// are handed out first. Given anchors, the page's ids and names go there, as ScanPage adds them
// (from the first reading). A page in parts has its bytes searched for a base element on the pool
// meanwhile, so that where there is none its links need not wait.
void HandOutPage(const std::string& path, LinkReading reading, PageReader::Storage& storage,
                 const FoundLinkSink& sink, std::size_t keptLimit = tuning::kLinksKeptForBase,
                 AnchorSet* anchors = nullptr, WorkPool* pool = nullptr);

}  // namespace zarvelingtop
