#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CorpusRandom.h"

namespace zarvelingtop::bench {

// The attribute markers the checker looks for; a link's kind decides which one it carries.
enum class Marker { Href, Src, Background };

enum class LinkKind {
    Stylesheet,  // <link href>, in the head
    Page,        // <a href> to another page, sometimes with a #fragment
    Image,       // <img src>
    Tile,        // a table cell's background
};

Marker MarkerOf(LinkKind kind);

// Pieces of HTML as hand-written and generated sites have them: short lines, tags with class, id
// and data attributes (so quotes and equals signs are everywhere), Dutch words. No piece holds a
// link marker except the ones made for that.
//
// No expression draws more than one random piece: the operands of one expression may be evaluated
// in any order, and another compiler would then write other bytes.
class HtmlText {
  public:
    explicit HtmlText(CorpusRandom& random) : random_(random) {}

    // The document's lines up to the head's stylesheet link, which is left to the caller; the
    // lines after that link up to the body's first child; the closing lines.
    std::vector<std::string> HeadStart() const;
    std::vector<std::string> HeadEnd();
    std::vector<std::string> DocumentEnd() const;

    // A line of body text without any link: paragraphs, headings, list items, table cells, the
    // opening and closing of blocks.
    std::string FillerLine();

    // A line whose only marker carries target. A page link names one of the sections #s0 to #s8
    // in a quarter of the lines.
    std::string LinkLine(LinkKind kind, std::string_view target);

    // A line whose only marker links to the page target: within a paragraph, to the element with
    // the id fragment, or in a navigation list when fragment is empty.
    std::string PageLinkLine(std::string_view target, std::string_view fragment);

    // A line with an href the checker passes over: a web or mail address, or a fragment of the
    // page itself.
    std::string ElsewhereLine();

  private:
    std::string Words(std::size_t count);
    std::string Number(std::size_t bound);
    std::string ClassName();

    CorpusRandom& random_;
};

}  // namespace zarvelingtop::bench
