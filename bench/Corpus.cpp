#include "Corpus.h"

#include <cstdio>
#include <functional>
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
// The site kind: its pages are spread over folders d00, d01, ... next to the shared img/ and css/.
constexpr std::size_t kSiteFolders = 20;
constexpr std::size_t kSitePagesPerFolder = 100;
constexpr std::size_t kSitePages = kSiteFolders * kSitePagesPerFolder;
// About 18.5 KB a page, 37 MB in all.
constexpr std::size_t kSitePageLines = 350;
constexpr unsigned kFragmentPercent = 25;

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

// Writes one local link of the kind into the page; which file it names is the corpus's choice.
using LinkWriter = std::function<void(PageWriter& page, HtmlText& html, LinkKind kind)>;

LinkKind BodyLinkKind(CorpusRandom& random) {
    const std::size_t roll = random.Below(100);
    return roll < 60 ? LinkKind::Page : (roll < 95 ? LinkKind::Image : LinkKind::Tile);
}

void WriteLines(PageWriter& page, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        page.Line(line);
    }
}

void WriteHead(PageWriter& page, HtmlText& html, const LinkWriter& writeLink) {
    WriteLines(page, html.HeadStart());
    writeLink(page, html, LinkKind::Stylesheet);
    WriteLines(page, html.HeadEnd());
}

constexpr std::size_t kHeadLines = 9;
constexpr std::size_t kEndLines = 2;

// A page of exactly lineCount lines holding exactly localLinks local links (the stylesheet among
// them) and elsewhereLinks links that are not tested, spread at random over the body.
ReportLines WriteCountedPage(const fs::path& path, std::size_t lineCount, std::size_t localLinks,
                             std::size_t elsewhereLinks, CorpusRandom& random,
                             const LinkWriter& writeLink) {
    HtmlText html(random);
    PageWriter page(path.string(), PageWriter::Layout::Lines);
    WriteHead(page, html, writeLink);
    std::size_t bodyLeft = lineCount - kHeadLines - kEndLines;
    std::size_t localLeft = localLinks - 1;
    std::size_t elsewhereLeft = elsewhereLinks;
    for (; bodyLeft > 0; --bodyLeft) {
        // Each remaining line is as likely as any other to get one of the remaining links.
        const std::size_t roll = random.Below(bodyLeft);
        if (roll < localLeft) {
            --localLeft;
            writeLink(page, html, BodyLinkKind(random));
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
    const LinkWriter writeLink = [&](PageWriter& to, HtmlText& text, LinkKind kind) {
        WriteLink(to, text, kind, site, random);
    };
    WriteHead(page, html, writeLink);
    while (page.size() + kLongestLine + endSize < size) {
        const std::size_t roll = random.Below(300);
        if (roll < 10) {
            writeLink(page, html, BodyLinkKind(random));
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

void CreateImages(const fs::path& folder) {
    fs::create_directories(folder / "img");
    for (std::size_t i = 0; i < kImageCount; ++i) {
        CreateEmptyFile(folder / Numbered("img/photo", i, 3, ".jpg"));
    }
    for (std::size_t i = 0; i < kTileCount; ++i) {
        CreateEmptyFile(folder / Numbered("img/tile", i, 2, ".gif"));
    }
}

// The files that the links name as existing, apart from the pages of the site itself.
void CreateTargets(const Site& site, bool pagesInSubfolder) {
    CreateEmptyFile(site.folder / "style.css");
    CreateImages(site.folder);
    if (pagesInSubfolder) {
        fs::create_directories(site.folder / fs::path(site.pagePrefix).parent_path());
        for (std::size_t i = 0; i < site.pageCount; ++i) {
            CreateEmptyFile(site.folder / PageName(site, i));
        }
    }
}

ReportLines WriteSite(const fs::path& folder, std::size_t pageCount, std::size_t lineCount,
                      std::size_t localLinks, std::uint64_t seed) {
    const Site site{folder, "page", pageCount};
    CreateTargets(site, false);
    CorpusRandom random(seed);
    ReportLines expected;
    const LinkWriter writeLink = [&](PageWriter& page, HtmlText& html, LinkKind kind) {
        WriteLink(page, html, kind, site, random);
    };
    for (std::size_t i = 0; i < pageCount; ++i) {
        expected += WriteCountedPage(folder / PageName(site, i), lineCount, localLinks, 1, random,
                                     writeLink);
    }
    return expected;
}

std::string SiteFolderName(std::size_t folder) {
    return Numbered("d", folder, 2, "");
}

// A page of the site kind, relative to the site's top folder.
std::string SitePagePath(std::size_t folder, std::size_t number) {
    return SiteFolderName(folder) + Numbered("/page_", number, 5, ".html");
}

// The links of the site kind: relative paths from a page in one folder to pages of the other
// folders, to the shared images and to the stylesheet. Every missing target is named once, so
// that none of them is answered from what an earlier link already asked. A fragment goes only to
// a page that exists and names the element that each page has (its body), so that a checker that
// reads fragments too must give the same report as one that cuts them off.
class FolderSiteLinks {
  public:
    explicit FolderSiteLinks(CorpusRandom& random) : random_(random) {}

    void Write(PageWriter& page, HtmlText& html, LinkKind kind, std::size_t fromFolder) {
        const bool missing = random_.Percent(kMissingPercent);
        const std::string target = Target(kind, missing, fromFolder);
        if (kind == LinkKind::Page) {
            const bool fragment = !missing && random_.Percent(kFragmentPercent);
            page.Link(html.PageLinkLine(target, fragment ? "inhoud" : ""), Marker::Href, missing);
        } else {
            page.Link(html.LinkLine(kind, target), MarkerOf(kind), missing);
        }
    }

  private:
    std::string Target(LinkKind kind, bool missing, std::size_t fromFolder) {
        const std::size_t unique = missing ? missingNamed_++ : 0;
        switch (kind) {
            case LinkKind::Stylesheet:
                return missing ? Numbered("../css/oud_", unique, 5, ".css") : "../css/style.css";
            case LinkKind::Page: {
                const std::size_t folder =
                    (fromFolder + 1 + random_.Below(kSiteFolders - 1)) % kSiteFolders;
                // A missing page has a number that no page of the site has.
                const std::size_t number =
                    missing ? kSitePages + unique
                            : folder * kSitePagesPerFolder + random_.Below(kSitePagesPerFolder);
                return "../" + SitePagePath(folder, number);
            }
            case LinkKind::Image:
                return missing
                           ? Numbered("../img/foto_", unique, 5, ".jpg")
                           : "../" + Numbered("img/photo", random_.Below(kImageCount), 3, ".jpg");
            case LinkKind::Tile:
                return missing ? Numbered("../img/tegel_", unique, 5, ".gif")
                               : "../" + Numbered("img/tile", random_.Below(kTileCount), 2, ".gif");
        }
        return {};
    }

    CorpusRandom& random_;
    std::size_t missingNamed_ = 0;
};

ReportLines WriteFolderSite(const fs::path& folder, std::uint64_t seed) {
    fs::create_directories(folder / "css");
    CreateEmptyFile(folder / "css/style.css");
    CreateImages(folder);
    CorpusRandom random(seed);
    FolderSiteLinks links(random);
    ReportLines expected;
    for (std::size_t page = 0; page < kSitePages; ++page) {
        const std::size_t pageFolder = page / kSitePagesPerFolder;
        if (page % kSitePagesPerFolder == 0) {
            fs::create_directories(folder / SiteFolderName(pageFolder));
        }
        const LinkWriter writeLink = [&](PageWriter& to, HtmlText& html, LinkKind kind) {
            links.Write(to, html, kind, pageFolder);
        };
        expected += WriteCountedPage(folder / SitePagePath(pageFolder, page), kSitePageLines, 10, 1,
                                     random, writeLink);
    }
    return expected;
}

// The index-site kind: pages of 300 lines in the folders of the site kind, each with the sections
// #s0 to #s8 as headings with those ids, and an index page at the top that names every page.
constexpr std::size_t kIndexSitePageLines = 300;
constexpr std::size_t kSections = 9;

// The links of the index-site kind: relative paths from a page to any page of the site (in its
// own folder by its name alone), to the shared images and the stylesheet. As in the site kind,
// every missing target is named once and a fragment names what its page has: one of its sections.
class IndexSiteLinks {
  public:
    explicit IndexSiteLinks(CorpusRandom& random) : random_(random) {}

    void Write(PageWriter& page, HtmlText& html, LinkKind kind, std::size_t fromFolder) {
        const bool missing = random_.Percent(kMissingPercent);
        const std::size_t unique = missing ? missingNamed_++ : 0;
        switch (kind) {
            case LinkKind::Stylesheet:
                page.Link(html.LinkLine(kind, missing ? Numbered("../css/oud_", unique, 5, ".css")
                                                      : "../css/style.css"),
                          Marker::Href, missing);
                return;
            case LinkKind::Page: {
                const std::size_t number =
                    missing ? kSitePages + unique : random_.Below(kSitePages);
                const std::size_t folder =
                    missing ? random_.Below(kSiteFolders) : number / kSitePagesPerFolder;
                const std::string target = folder == fromFolder
                                               ? Numbered("page_", number, 5, ".html")
                                               : "../" + SitePagePath(folder, number);
                const bool fragment = !missing && random_.Percent(kFragmentPercent);
                const std::string section =
                    fragment ? Numbered("s", random_.Below(kSections), 1, "") : "";
                page.Link(html.PageLinkLine(target, section), Marker::Href, missing);
                return;
            }
            case LinkKind::Image:
            case LinkKind::Tile:
                break;
        }
        const std::string target =
            kind == LinkKind::Image
                ? (missing ? Numbered("../img/foto_", unique, 5, ".jpg")
                           : "../" + Numbered("img/photo", random_.Below(kImageCount), 3, ".jpg"))
                : (missing ? Numbered("../img/tegel_", unique, 5, ".gif")
                           : "../" + Numbered("img/tile", random_.Below(kTileCount), 2, ".gif"));
        page.Link(html.LinkLine(kind, target), MarkerOf(kind), missing);
    }

  private:
    CorpusRandom& random_;
    std::size_t missingNamed_ = 0;
};

// A page of the index-site kind: its head with the stylesheet, then a body of filler lines with
// the section headings spread evenly over it and localLinks - 1 links at random lines.
ReportLines WriteSectionedPage(const fs::path& path, std::size_t localLinks, CorpusRandom& random,
                               const LinkWriter& writeLink) {
    HtmlText html(random);
    PageWriter page(path.string(), PageWriter::Layout::Lines);
    WriteHead(page, html, writeLink);
    const std::size_t bodyLines = kIndexSitePageLines - kHeadLines - kEndLines;
    std::size_t localLeft = localLinks - 1;
    std::size_t section = 0;
    for (std::size_t line = 0; line < bodyLines; ++line) {
        if (section < kSections && line == section * (bodyLines / kSections)) {
            page.Line("<h2 class=\"section\" id=\"" + Numbered("s", section, 1, "") + "\">" +
                      "Deel " + std::to_string(section + 1) + "</h2>");
            ++section;
            continue;
        }
        // Each line left that is not a heading is as likely as any other to get a link.
        const std::size_t headingsLeft = kSections - section;
        const std::size_t linesLeft = bodyLines - line - headingsLeft;
        if (random.Below(linesLeft) < localLeft) {
            --localLeft;
            writeLink(page, html, BodyLinkKind(random));
        } else {
            page.Line(html.FillerLine());
        }
    }
    WriteLines(page, html.DocumentEnd());
    page.Close();
    return page.expectedReportLines();
}

// The index page: a list that names every page of the site, in order.
ReportLines WriteSiteIndex(const fs::path& path, CorpusRandom& random) {
    HtmlText html(random);
    PageWriter page(path.string(), PageWriter::Layout::Lines);
    WriteLines(page, html.HeadStart());
    page.Link(html.LinkLine(LinkKind::Stylesheet, "css/style.css"), Marker::Href, false);
    WriteLines(page, html.HeadEnd());
    page.Line("<ul class=\"index\">");
    for (std::size_t number = 0; number < kSitePages; ++number) {
        page.Link(html.PageLinkLine(SitePagePath(number / kSitePagesPerFolder, number), ""),
                  Marker::Href, false);
    }
    page.Line("</ul>");
    WriteLines(page, html.DocumentEnd());
    page.Close();
    return page.expectedReportLines();
}

ReportLines WriteIndexSite(const fs::path& folder, std::uint64_t seed) {
    fs::create_directories(folder / "css");
    CreateEmptyFile(folder / "css/style.css");
    CreateImages(folder);
    CorpusRandom random(seed);
    ReportLines expected = WriteSiteIndex(folder / "index.html", random);
    IndexSiteLinks links(random);
    for (std::size_t page = 0; page < kSitePages; ++page) {
        const std::size_t pageFolder = page / kSitePagesPerFolder;
        if (page % kSitePagesPerFolder == 0) {
            fs::create_directories(folder / SiteFolderName(pageFolder));
        }
        const LinkWriter writeLink = [&](PageWriter& to, HtmlText& html, LinkKind kind) {
            links.Write(to, html, kind, pageFolder);
        };
        expected +=
            WriteSectionedPage(folder / SitePagePath(pageFolder, page), 10, random, writeLink);
    }
    return expected;
}

ReportLines WriteOnePage(const fs::path& folder, std::uint64_t size, PageWriter::Layout layout,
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

ReportLines WriteCorpus(std::string_view kind, const fs::path& folder) {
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
    if (kind == "site") {
        return WriteFolderSite(folder, 16);
    }
    if (kind == "index-site") {
        return WriteIndexSite(folder, 32);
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
