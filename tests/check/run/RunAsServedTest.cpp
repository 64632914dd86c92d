// A run that checks a site as it will be served: its CSS and the stylesheets its pages link, links
// to other sites on its host, and canonical addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuietProgress.h"
#include "TempDir.h"
#include "run/RunLinkCheck.h"

namespace zarvelingtop {
namespace {

class RecordingProgress : public QuietProgress {
  public:
    void Message(const std::string& text) override { messages.push_back(text); }
    // "page:line:column value": where each missing target stands.
    void Missing(const MissingTarget& target) override {
        missing.push_back(std::string(target.page) + ":" + std::to_string(target.line) + ":" +
                          std::to_string(target.column) + " " + std::string(target.value));
    }
    void Counts(const RunCounts& given) override { counts = given; }

    std::vector<std::string> messages;
    std::vector<std::string> missing;
    RunCounts counts;
};

// A site whose pages name what is missing in their CSS and in the stylesheets they link, which
// import each other in a ring, one of them outside the checked folder.
class RunCss : public ::testing::Test {
  protected:
    RunCss() {
        dir.Write("site/index.html",
                  "<link rel=stylesheet href=\"css/site.css\">\n"
                  "<link rel=stylesheet href=\"css/gone.css\">\n"
                  "<link rel=stylesheet href=\"theme.php\">\n"
                  "<div style=\"background: url(img/gone-attr.png)\">\n"
                  "<style>a { b: url(img/gone-element.png) }</style>\n"
                  "<a href=\"sub/page.html\">");
        dir.Write("site/sub/page.html",
                  "<link rel=\"alternate stylesheet\" href=\"../css/site.css\">\n"
                  "<link rel=stylesheet href=\"../../shared/extra.css\">");
        dir.Write("site/css/site.css",
                  "@import \"more.css\";\n"
                  "@font-face { src: url(../fonts/gone.woff2) }\n"
                  "body { background: url(../img/there.png) url(/img/gone-root.png) }");
        dir.Write("site/css/more.css", "@import url(site.css);\nx { y: url(gone-more.png) }");
        dir.Write("site/theme.php", "x { y: url(never-read.png) }");
        dir.Write("site/img/there.png", "");
        dir.Write("shared/extra.css", "x { y: url(gone-shared.png) }");
    }

    std::vector<std::string> Run(bool css) {
        RecordingProgress progress;
        // The site root above the checked folder, so that ".." may reach shared/.
        RunLinkCheck(site, progress,
                     RunOptions{.recursive = true,
                                .reading = LinkReading::Html,
                                .siteRoot = dir.path(),
                                .css = css});
        counts = progress.counts;
        messages = progress.messages;
        return progress.missing;
    }

    TempDir dir;
    const std::string site = dir / "site";
    const std::string index = site + TempDir::kSeparator + "index.html";
    const std::string css = site + TempDir::kSeparator + "css" + TempDir::kSeparator;
    RunCounts counts;
    std::vector<std::string> messages;
};

// Each stylesheet is read once, after the page that links it first, its links read against its
// own folder and reported with it as their page; one outside the start directory goes by its
// absolute path, as the system writes it.
TEST_F(RunCss, ReadsTheCssOfThePagesAndEveryStylesheetOnce) {
    const std::string shared = dir / "shared/extra.css";
    EXPECT_EQ(Run(true), (std::vector<std::string>{
                             index + ":2:28 css/gone.css",
                             index + ":4:29 img/gone-attr.png",
                             index + ":5:19 img/gone-element.png",
                             css + "site.css:2:23 ../fonts/gone.woff2",
                             css + "site.css:3:46 /img/gone-root.png",
                             css + "more.css:2:12 gone-more.png",
                             shared + ":1:12 gone-shared.png",
                         }));
    EXPECT_EQ(counts.stylesheetsRead, 3u);
    EXPECT_EQ(counts.pagesRead, 2u);
    EXPECT_EQ(counts.valuesChecked, 15u);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "site.css"), 1);
    // Without CSS read, none of it is read; the stylesheets are still targets.
    EXPECT_EQ(Run(false), (std::vector<std::string>{index + ":2:28 css/gone.css"}));
    EXPECT_EQ(counts.stylesheetsRead, 0u);
    EXPECT_EQ(counts.valuesChecked, 6u);
}

// A link to the site's host outside its base path is another site's: passed over and counted. A
// canonical address on the site's own address names the page as served, and is not read through
// it; as a link to follow, the same value is checked.
TEST(RunAsServed, CountsLinksToOtherSitesAndLeavesCanonicalAddresses) {
    TempDir dir;
    dir.Write("index.html",
              "<link rel=canonical href=\"https://example.org/docs/install/\">\n"
              "<a href=\"https://example.org/docs/install/\"><a href=\"/blog/x.html\">"
              "<a href=\"https://example.org/blog/\"><a href=\"/docs/gone.html\">"
              "<a href=\"https://example.org/docs/index.html\">");
    RecordingProgress progress;
    RunOptions options{.reading = LinkReading::Html};
    options.served.addresses = {{"example.org", "/docs/"}};
    options.served.basePath = "/docs/";
    RunLinkCheck(dir.path(), progress, options);
    const std::string index = dir / "index.html";
    EXPECT_EQ(progress.missing,
              (std::vector<std::string>{index + ":2:10 https://example.org/docs/install/",
                                        index + ":2:113 /docs/gone.html"}));
    EXPECT_EQ(progress.counts.valuesOnOtherSites, 2u);
    // The canonical address is passed over; the other sites' values are no values checked.
    EXPECT_EQ(progress.counts.valuesChecked, 3u);
}

// Asks the run to stop from the stopAt-th question on.
class StoppingProgress : public RecordingProgress {
  public:
    explicit StoppingProgress(int stopAt) : stopAt_(stopAt) {}
    bool StopRequested() override { return ++asked_ >= stopAt_; }

  private:
    int stopAt_;
    int asked_ = 0;
};

// A stylesheet's missing values held back behind a fragment that waits for a later page are
// written after the run stops, with the stylesheet as their page, whichever question it stops at.
TEST(RunAsServed, AStylesheetsLinesHeldBackReachTheReportWhenTheRunStops) {
    TempDir dir;
    dir.Write("a.html", "<link rel=stylesheet href=\"s.css\"><a href=\"b.html#x\">");
    dir.Write("s.css", "p { background: url(gone.png) }");
    dir.Write("b.html", "<p id=x>");
    const std::string sheet = dir / "s.css";
    const std::vector<std::string> found = {sheet + ":1:21 gone.png"};
    bool stoppedBetween = false;  // after the stylesheet, before b.html
    for (int stopAt = 1; stopAt <= 10; ++stopAt) {
        SCOPED_TRACE("stopped at question " + std::to_string(stopAt));
        StoppingProgress progress(stopAt);
        RunLinkCheck(dir.path(), progress,
                     RunOptions{.reading = LinkReading::Html, .fragments = true, .css = true});
        const auto& seen = progress.messages;
        const bool sheetRead = progress.counts.stylesheetsRead == 1;
        stoppedBetween |= sheetRead && std::find(seen.begin(), seen.end(), "b.html") == seen.end();
        EXPECT_EQ(progress.missing, sheetRead ? found : std::vector<std::string>{});
        EXPECT_EQ(dir.Read("NotZarvelingtop.txt"),
                  sheetRead ? "gone.png --> in file: " + sheet + "\r\n" : "");
    }
    EXPECT_TRUE(stoppedBetween);
}

}  // namespace
}  // namespace zarvelingtop
