#include "Corpus.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "CorpusRandom.h"
#include "HtmlText.h"

namespace zarvelingtop::bench {

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr unsigned kMissingPercent = 10;
constexpr std::size_t kImageCount = 200;
constexpr std::size_t kTileCount = 8;
// Missing targets are drawn from a pool of this size per kind, so that most are named more than
// once, as a broken link usually is.
constexpr std::size_t kMissingPool = 500;
// No generated line comes near this, so a page can always be filled up to its exact size.
constexpr std::uint64_t kLongestLine = 400;
// The pages that the one-page corpora link to, in a subfolder that is not checked.
constexpr std::size_t kPartCount = 300;

// What the links of a corpus point at: the pages of the site itself, or pages in a subfolder that
// is not checked.
struct Site {
    fs::path folder;
    std::string pagePrefix;
    std::size_t pageCount;
};

std::string Numbered(std::string_view prefix, std::size_t number, int digits,
                     std::string_view suffix) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*zu", digits, number);
    return std::string(prefix) + text + std::string(suffix);
}

std::string PageName(const Site& site, std::size_t number) {
    return Numbered(site.pagePrefix, number, 6, ".htm");
}

// Numbers past the existing ones name files that are not there.
std::string Target(LinkKind kind, const Site& site, bool missing, CorpusRandom& random) {
    switch (kind) {
        case LinkKind::Stylesheet:
            return missing ? Numbered("css/stijl", random.Below(20), 2, ".css") : "style.css";
        case LinkKind::Page:
            return PageName(site, missing ? site.pageCount + random.Below(kMissingPool)
                                          : random.Below(site.pageCount));
        case LinkKind::Image:
            return Numbered(
                "img/photo",
                missing ? kImageCount + random.Below(kMissingPool) : random.Below(kImageCount), 3,
                ".jpg");
        case LinkKind::Tile:
            return Numbered(missing ? "img/tegel" : "img/tile", random.Below(kTileCount), 2,
                            ".gif");
    }
    return {};
}

void WriteLink(PageWriter& page, HtmlText& html, LinkKind kind, const Site& site,
               CorpusRandom& random) {
    const bool missing = random.Percent(kMissingPercent);
    page.Link(html.LinkLine(kind, Target(kind, site, missing, random)), MarkerOf(kind), missing);
}

LinkKind BodyLinkKind(CorpusRandom& random) {
    const std::size_t roll = random.Below(100);
    return roll < 60 ? LinkKind::Page : (roll < 95 ? LinkKind::Image : LinkKind::Tile);
}

void WriteLines(PageWriter& page, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        page.Line(line);
    }
}

void WriteHead(PageWriter& page, HtmlText& html, const Site& site, CorpusRandom& random) {
    WriteLines(page, html.HeadStart());
    WriteLink(page, html, LinkKind::Stylesheet, site, random);
    WriteLines(page, html.HeadEnd());
}

constexpr std::size_t kHeadLines = 9;
constexpr std::size_t kEndLines = 2;

// A page of exactly lineCount lines holding exactly localLinks local links (the stylesheet among
// them) and elsewhereLinks links that are not tested, spread at random over the body.
std::uint64_t WriteCountedPage(const fs::path& path, const Site& site, std::size_t lineCount,
                               std::size_t localLinks, std::size_t elsewhereLinks,
                               CorpusRandom& random) {
    HtmlText html(random);
    PageWriter page(path.string(), PageWriter::Layout::Lines);
    WriteHead(page, html, site, random);
    std::size_t bodyLeft = lineCount - kHeadLines - kEndLines;
    std::size_t localLeft = localLinks - 1;
    std::size_t elsewhereLeft = elsewhereLinks;
    for (; bodyLeft > 0; --bodyLeft) {
        // Each remaining line is as likely as any other to get one of the remaining links.
        const std::size_t roll = random.Below(bodyLeft);
        if (roll < localLeft) {
            --localLeft;
            WriteLink(page, html, BodyLinkKind(random), site, random);
        } else if (roll < localLeft + elsewhereLeft) {
            --elsewhereLeft;
            page.Link(html.ElsewhereLine(), Marker::Href, false);
        } else {
            page.Line(html.FillerLine());
        }
    }
    WriteLines(page, html.DocumentEnd());
    page.Close();
    return page.expectedReportLines();
}

// Fills page up to exactly size bytes, as many lines or as one single line, with on average one
// local link in 30 lines and one untested link in 100.
void FillSizedPage(PageWriter& page, PageWriter::Layout layout, const Site& site,
                   std::uint64_t size, CorpusRandom& random) {
    HtmlText html(random);
    const std::uint64_t lineEnd = layout == PageWriter::Layout::Lines ? 1 : 0;
    std::uint64_t endSize = 0;
    for (const std::string& line : html.DocumentEnd()) {
        endSize += line.size() + lineEnd;
    }
    WriteHead(page, html, site, random);
    while (page.size() + kLongestLine + endSize < size) {
        const std::size_t roll = random.Below(300);
        if (roll < 10) {
            WriteLink(page, html, BodyLinkKind(random), site, random);
        } else if (roll < 13) {
            page.Link(html.ElsewhereLine(), Marker::Href, false);
        } else {
            page.Line(html.FillerLine());
        }
    }
    const std::uint64_t padding = size - page.size() - endSize - lineEnd;
    page.Line("<!-- " + std::string(padding - 9, '.') + " -->");
    WriteLines(page, html.DocumentEnd());
}

void CreateEmptyFile(const fs::path& path) {
    PageWriter(path.string(), PageWriter::Layout::SingleLine).Close();
}

// The files that the links name as existing, apart from the pages of the site itself.
void CreateTargets(const Site& site, bool pagesInSubfolder) {
    fs::create_directories(site.folder / "img");
    CreateEmptyFile(site.folder / "style.css");
    for (std::size_t i = 0; i < kImageCount; ++i) {
        CreateEmptyFile(site.folder / Numbered("img/photo", i, 3, ".jpg"));
    }
    for (std::size_t i = 0; i < kTileCount; ++i) {
        CreateEmptyFile(site.folder / Numbered("img/tile", i, 2, ".gif"));
    }
    if (pagesInSubfolder) {
        fs::create_directories(site.folder / fs::path(site.pagePrefix).parent_path());
        for (std::size_t i = 0; i < site.pageCount; ++i) {
            CreateEmptyFile(site.folder / PageName(site, i));
        }
    }
}

std::uint64_t WriteSite(const fs::path& folder, std::size_t pageCount, std::size_t lineCount,
                        std::size_t localLinks, std::uint64_t seed) {
    const Site site{folder, "page", pageCount};
    CreateTargets(site, false);
    CorpusRandom random(seed);
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < pageCount; ++i) {
        expected +=
            WriteCountedPage(folder / PageName(site, i), site, lineCount, localLinks, 1, random);
    }
    return expected;
}

std::uint64_t WriteOnePage(const fs::path& folder, std::uint64_t size, PageWriter::Layout layout,
                           std::uint64_t seed) {
    const Site site{folder, "delen/deel", kPartCount};
    CreateTargets(site, true);
    CorpusRandom random(seed);
    PageWriter page((folder / "groot.htm").string(), layout);
    FillSizedPage(page, layout, site, size, random);
    page.Close();
    return page.expectedReportLines();
}

}  // namespace

std::uint64_t WriteCorpus(std::string_view kind, const fs::path& folder) {
    if (kind == "pages") {
        return WriteSite(folder, 2000, 300, 10, 1);
    }
    if (kind == "short-lines") {
        return WriteOnePage(folder, 256 * kMiB, PageWriter::Layout::Lines, 2);
    }
    if (kind == "single-line") {
        return WriteOnePage(folder, 64 * kMiB, PageWriter::Layout::SingleLine, 8);
    }
    if (kind == "many-pages") {
        return WriteSite(folder, 100000, 20, 4, 4);
    }
    throw std::invalid_argument("unknown corpus kind: " + std::string(kind));
}

std::string SizedPageText(std::uint64_t size, PageWriter::Layout layout) {
    CorpusRandom random(size);
    PageWriter page(layout);
    FillSizedPage(page, layout, Site{{}, "delen/deel", kPartCount}, size, random);
    return page.text();
}

}  // namespace zarvelingtop::bench
