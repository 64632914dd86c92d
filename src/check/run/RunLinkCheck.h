#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/RunProgress.h"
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
};

// Checks the local links of the HTML pages in startDirectory (used as given, not trimmed) and
// writes every missing target into the report file NotZarvelingtop.txt there, reporting through
// progress, until the pages end or progress asks to stop. Throws IoError, before anything is
// touched, when startDirectory is missing or no folder, or the report cannot be made or is held
// by another run; and when the report cannot be written or a page cannot be read, after the
// lines found before that are in the report and the busy cursor and the panels are restored.
void RunLinkCheck(const std::string& startDirectory, RunProgress& progress,
                  const RunOptions& options = {});

}  // namespace zarvelingtop
