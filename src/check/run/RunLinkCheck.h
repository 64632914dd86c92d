#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/RunProgress.h"
#include "target/ServedSite.h"
#include "util/LinkReading.h"

namespace zarvelingtop {

inline constexpr std::string_view kReportFileName = "NotZarvelingtop.txt";

// The texts a run shows, exactly as the user sees them.
inline constexpr std::string_view kNoDirectoryText =
    "Er is geen directorie opgegeven om in te beginnen.";
inline constexpr std::string_view kCountingDirectoriesText = "aantal directories vaststellen";
inline constexpr std::string_view kCountingFilesText = "aantal bestanden vaststellen";
inline constexpr std::string_view kNoHtmlFilesText = "Er zijn geen HTMLbestanden gevonden.";
inline constexpr std::string_view kSeeReportText = "voor details zie : NotZarvelingtop.txt";
// Before the path of a report elsewhere (RunOptions::reportPath).
inline constexpr std::string_view kSeeReportAtText = "voor details zie : ";

struct RunOptions {
    // Also search every folder below the start directory; the report stays in the start
    // directory.
    bool recursive = false;
    // Read the pages by the plain-text rule, or as HTML.
    LinkReading reading = LinkReading::Plain;
    // Read as HTML: the site's root, which values beginning with a single "/" start from; empty:
    // the start directory.
    std::string siteRoot{};
    // Read as HTML: the names of a folder's index page; empty: index.html and index.htm.
    std::vector<std::string> indexNames{};
    // Read as HTML: also check the fragment of each link to an HTML page against the ids and
    // names of that page.
    bool fragments = false;

    // Where the report goes: empty: NotZarvelingtop.txt in the start directory. A path named
    // here is a report as that one is, with the same safety rules.
    std::string reportPath{};
    // False: no report file at all (the face carries the result).
    bool writeReport = true;
    // A link value whose text as written one of these regular expressions (ECMAScript) finds
    // anywhere in is not checked, and counted as ignored.
    std::vector<std::string> excludedValues{};
    // A page whose path below the start directory one of these patterns matches (PagePattern)
    // is not read, and counted; it is still a target, and fragments still ask it for its ids.
    std::vector<std::string> excludedPages{};
    // The pages to check in place of those listed, as the user names them (see NamedPages): the
    // whole start directory is still the site.
    std::optional<std::vector<std::string>> pages{};
    // When the start directory alone (not recursive) holds no page: count the pages in the
    // folders below it (RunCounts::pagesBelow), which a face may point the user to.
    bool countPagesBelow = false;
    // Read as HTML: how the site is served (its own addresses, the base path it is served under,
    // clean URLs; see ServedSite). The default serves each file by its name from "/".
    ServedSite served{};
    // A target is there only as its folders spell it, the case of its letters included, also
    // where the file system finds names in any case (Windows): as a server on Linux finds it.
    bool exactCase = false;
    // Read as HTML: also read the CSS of the pages' style elements and style attributes, and of
    // the .css files that they link as stylesheets (and that those import), each once: their
    // url() values are links too, a stylesheet's reported with the stylesheet as their page.
    bool css = false;
};

// Checks the local links of the HTML pages in startDirectory (used as given, not trimmed) and
// writes every missing target into the report file NotZarvelingtop.txt there (or where options
// say), reporting through progress, until the pages end or progress asks to stop. Throws
// IoError, before anything is touched, when startDirectory is missing or no folder, a page named
// is not one of it, or the report cannot be made (a page's name, .htm or .html, is refused) or is
// held by another run; and when the report cannot be written or a page cannot be read, after the
// lines found before that are in the report and the busy cursor and the panels are restored.
// Throws std::regex_error for an excluded value's pattern that is no regular expression.
void RunLinkCheck(const std::string& startDirectory, RunProgress& progress,
                  const RunOptions& options = {});

}  // namespace zarvelingtop
