// What a run leaves out and counts: values and pages excluded, the ignore attribute, the pages
// named in place of those listed, and where the report goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "QuietProgress.h"
#include "TempDir.h"
#include "run/RunLinkCheck.h"
#include "util/IoError.h"
#include "util/Paths.h"

namespace zarvelingtop {
namespace {

// Runs the link check over a small site written to a temporary directory and compares what it
// reports with exact expectations. The progress object records the calls the run makes on it, and
// the fixture builds the pages, starts a run through Run and hands the recorder back. Shown then
// folds the counts into one text, so a single comparison covers all of them. The expected figures
// derive from the pages written in the fixture's constructor, so a change to one of those pages
// shifts the numbers in nearly every test. Runs in one test share the same site directory, and a
// report left by an earlier run stays there until it is removed.
class CountingProgress : public QuietProgress {
  public:
    void Message(const std::string& text) override { messages.push_back(text); }
    void Alert(const std::string& text) override { alerts.push_back(text); }
    void Missing(const MissingTarget& target) override {
        // Stored as "value in page", for example "gone.html in " followed by the page's path; In()
        // builds the second half of the same form for the expected lists.
        missing.push_back(std::string(target.value) + " in " + std::string(target.page));
    }
    void Counts(const RunCounts& given) override {
        // The expectation is not fatal: a second call fails the test, but its counts still replace
        // the first ones.
        EXPECT_FALSE(counts) << "counted twice";
        counts = given;
    }

    // Kept in the order of arrival, because tests look at the last one to see how a run closed.
    std::vector<std::string> messages;
    std::vector<std::string> alerts;
    std::vector<std::string> missing;
    // Empty until the run reports its counts, which keeps a run that stopped with an error apart
    // from one that counted nothing but zeros.
    std::optional<RunCounts> counts;
};

// The counts as one text, to compare whole: "found/read checked missing ignored excluded
// passed-over below".
std::string Shown(const std::optional<RunCounts>& counts) {
    // A run that never reported compares as "none" instead of dereferencing an empty optional.
    if (!counts) {
        return "none";
    }
    return std::to_string(counts->pagesFound) + "/" + std::to_string(counts->pagesRead) + " " +
           std::to_string(counts->valuesChecked) + " " + std::to_string(counts->missing) + " " +
           std::to_string(counts->valuesIgnored) + " " + std::to_string(counts->pagesExcluded) +
           " " + std::to_string(counts->pathsPassedOver) + " " + std::to_string(counts->pagesBelow);
}

class RunSelection : public ::testing::Test {
  protected:
    // The seven values checked come from here: three in index.html, one in docs/a.html, two in
    // docs/genindex.html and one in docs/api/b.html. Five name files that do not exist; a.html#no
    // names an existing page without that id, so it is missing only when fragments are checked.
    RunSelection() {
        site.Write("index.html",
                   "<base href=\"./\"><a href=\"gone.html\"><img src=\"img/x.png\">"
                   "<a href=\"https://example.org/\"><a href=\"docs/a.html#intro\">");
        site.Write("docs/a.html", "<h1 id=intro></h1><a href=\"../changelog.html\">");
        site.Write("docs/genindex.html", "<a href=\"../changelog.html\"><a href=\"a.html#no\">");
        site.Write("docs/api/b.html", "<img src=\"b.png\">");
    }

    // Overrides the reading and the recursion of the options it is given, so a test that needs
    // other settings for these must call RunLinkCheck itself.
    CountingProgress Run(RunOptions options) {
        options.reading = LinkReading::Html;
        options.recursive = true;
        CountingProgress progress;
        RunLinkCheck(site.path(), progress, options);
        return progress;
    }

    std::string In(const std::string& page) const { return " in " + (site / page); }

    TempDir site;
};

TEST_F(RunSelection, CountsWhatItReadsChecksAndFinds) {
    const CountingProgress progress = Run({});
    // The order is compared too: the pages of docs come before those of its subfolder api. Without
    // the fragments option a.html#no is not missing, which leaves five of the seven.
    EXPECT_EQ(progress.missing, (std::vector<std::string>{
                                    "gone.html" + In("index.html"), "img/x.png" + In("index.html"),
                                    "../changelog.html" + In("docs/a.html"),
                                    "../changelog.html" + In("docs/genindex.html"),
                                    "b.png" + In("docs/api/b.html")}));
    // Neither the base nor the web address, passed over, is a value checked.
    EXPECT_EQ(Shown(progress.counts), "4/4 7 5 0 0 0 0");
}

TEST_F(RunSelection, ExcludedValuesAreFoundAnywhereInTheValueAsWritten) {
    // Each excluded value moves from checked to ignored. With "changelog" two of seven go, leaving
    // 5 checked, and as both were missing, 3 of the 5 missing remain. The pattern "." matches
    // every value and gives 8 ignored, not 7, because the web address counts as ignored once a
    // pattern matches it; the base still does not.
    const struct {
        std::vector<std::string> patterns;
        std::size_t missing;
        std::string counts;
    } cases[] = {
        {{"changelog"}, 3, "4/4 5 3 2 0 0 0"},
        {{"^\\.\\./changelog\\.html$"}, 3, "4/4 5 3 2 0 0 0"},
        {{"\\.png$", "^gone"}, 2, "4/4 4 2 3 0 0 0"},
        // Searched in the value as written, not in what it names.
        {{"docs/changelog"}, 5, "4/4 7 5 0 0 0 0"},
        // ECMAScript's syntax, case and all.
        {{"(?:GONE|IMG)"}, 5, "4/4 7 5 0 0 0 0"},
        {{"^(gone|img)"}, 3, "4/4 5 3 2 0 0 0"},
        {{"."}, 0, "4/4 0 0 8 0 0 0"},
    };
    for (const auto& c : cases) {
        const CountingProgress progress = Run({.excludedValues = c.patterns});
        EXPECT_EQ(progress.missing.size(), c.missing) << testing::PrintToString(c.patterns);
        EXPECT_EQ(Shown(progress.counts), c.counts) << testing::PrintToString(c.patterns);
    }
    // The runs above left their report here; it has to go first, or its presence would say nothing
    // about the run that follows.
    std::filesystem::remove(TempDir::SystemPath(site / "NotZarvelingtop.txt"));
    CountingProgress progress;
    // An unfinished group is no valid expression, and the error must come out before the run
    // writes its report.
    EXPECT_THROW(RunLinkCheck(site.path(), progress, RunOptions{.excludedValues = {"("}}),
                 std::regex_error);
    EXPECT_FALSE(std::filesystem::exists(site / "NotZarvelingtop.txt")) << "nothing touched";
}

// A page excluded is not read, but it is still there: links to it and its ids count.
TEST_F(RunSelection, ExcludedPagesAreNotReadButStayTargets) {
    const struct {
        std::vector<std::string> patterns;
        std::vector<std::string> missing;
        std::string counts;
    } cases[] = {
        {{"genindex.html"},
         {"gone.html" + In("index.html"), "img/x.png" + In("index.html"),
          "../changelog.html" + In("docs/a.html"), "b.png" + In("docs/api/b.html")},
         "3/3 5 4 0 1 0 0"},
        {{"docs/*.html"},
         {"gone.html" + In("index.html"), "img/x.png" + In("index.html"),
          "b.png" + In("docs/api/b.html")},
         "2/2 4 3 0 2 0 0"},
        {{"docs/"},
         {"gone.html" + In("index.html"), "img/x.png" + In("index.html")},
         "1/1 3 2 0 3 0 0"},
        {{"api", "/index.html"},
         {"../changelog.html" + In("docs/a.html"), "../changelog.html" + In("docs/genindex.html"),
          "a.html#no" + In("docs/genindex.html")},
         "2/2 3 3 0 2 0 0"},
        {{"**/*.html"}, {}, "0/0 0 0 0 4 0 0"},
        {{"index.html/"}, {}, ""},  // a page is no folder
        {{"*.htm"}, {}, ""},
    };
    for (const auto& c : cases) {
        const CountingProgress progress = Run({.fragments = true, .excludedPages = c.patterns});
        // Empty counts mark a pattern that matches no page: the run must then be the full one,
        // with 6 missing because fragments are checked here.
        if (c.counts.empty()) {
            EXPECT_EQ(Shown(progress.counts), "4/4 7 6 0 0 0 0");
            continue;
        }
        EXPECT_EQ(progress.missing, c.missing) << testing::PrintToString(c.patterns);
        EXPECT_EQ(Shown(progress.counts), c.counts) << testing::PrintToString(c.patterns);
    }
}

TEST_F(RunSelection, TheIgnoreAttributeLeavesOutTheElementsOwnValues) {
    // Four values are ignored: b.png, the two srcset candidates and late.html, as the attribute
    // counts in any case and even with the value "no". The div has no value of its own, and its
    // child is checked as usual.
    site.Write("docs/api/b.html",
               "<img data-zarvelingtop-ignore src=\"b.png\" srcset=\"c.png 1x, d.png 2x\">"
               "<div data-zarvelingtop-ignore><a href=\"child.html\"></a></div>"
               "<a href=\"late.html\" DATA-Zarvelingtop-Ignore=\"no\">"
               "<base href=\"sub/\" data-zarvelingtop-ignore><a href=\"e.html\">");
    const CountingProgress progress = Run({});
    // Each recorded line ends in its page's path, so this counts the missing targets of
    // docs/api/b.html alone.
    EXPECT_EQ(std::count_if(progress.missing.begin(), progress.missing.end(),
                            [](const std::string& line) { return line.ends_with("b.html"); }),
              2)
        << testing::PrintToString(progress.missing);
    EXPECT_NE(std::find(progress.missing.begin(), progress.missing.end(),
                        "child.html" + In("docs/api/b.html")),
              progress.missing.end());
    // Still the base of the page.
    EXPECT_NE(std::find(progress.missing.begin(), progress.missing.end(),
                        "e.html" + In("docs/api/b.html")),
              progress.missing.end());
    // The other three pages keep their 6 values and 4 missing ones; child.html and e.html add two
    // to both, making 8 and 6.
    EXPECT_EQ(Shown(progress.counts), "4/4 8 6 4 0 0 0");

    // The plain rule knows no elements.
    CountingProgress plain;
    // Called directly, since Run would set the HTML reading.
    RunLinkCheck(site.path(), plain, RunOptions{.recursive = true});
    EXPECT_EQ(plain.counts->valuesIgnored, 0u);
}

// Named pages are the only ones read; the whole folder is still the site.
TEST_F(RunSelection, NamedPagesAreTheOnlyOnesRead) {
    site.Write("notes.txt", "");
    const std::string dir = site.path();
    // An empty list of pages is not the same as no list: it reads nothing, where an unset one
    // reads the pages found in the folder. In the second case docs/gone.png does not exist, but
    // its name is not a page's, so it is passed over without an error, as notes.txt is.
    const struct {
        std::vector<std::string> pages;
        std::vector<std::string> missing;
        std::string counts;
    } cases[] = {
        {{site / "docs/a.html"}, {"../changelog.html" + In("docs/a.html")}, "1/1 1 1 0 0 0 0"},
        // Twice is once, and the run's order holds; what is no page is passed over and counted.
        {{site / "index.html", site / "docs/api/b.html", site / "notes.txt",
          site / "docs/api/b.html", site / "docs/gone.png"},
         {"gone.html" + In("index.html"), "img/x.png" + In("index.html"),
          "b.png" + In("docs/api/b.html")},
         "2/2 4 3 0 0 2 0"},
        // Spelled as the listing spells it, however it is named.
        {{dir + "/docs/../docs/./a.html"},
         {"../changelog.html" + In("docs/a.html")},
         "1/1 1 1 0 0 0 0"},
        {{}, {}, "0/0 0 0 0 0 0 0"},
    };
    for (const auto& c : cases) {
        const CountingProgress progress = Run({.fragments = true, .pages = c.pages});
        EXPECT_EQ(progress.missing, c.missing) << testing::PrintToString(c.pages);
        EXPECT_EQ(Shown(progress.counts), c.counts) << testing::PrintToString(c.pages);
    }
    // Excluded pages stay excluded.
    EXPECT_EQ(Shown(Run({.excludedPages = {"a.html"}, .pages = {{site / "docs/a.html"}}}).counts),
              "0/0 0 0 0 1 0 0");

    TempDir other;
    other.Write("outside.html", "");
    // An empty error means the name is passed over instead of refused. The second fault starts
    // with the site's own path and leaves it through "..", which relies on both temporary
    // directories having the same parent; the message repeats the path as it was given.
    const struct {
        std::string page;
        std::string error;
    } faults[] = {
        {other / "outside.html",
         "De pagina ligt niet in de gecontroleerde directorie: " + (other / "outside.html")},
        {site / "../" + std::string(FileNameOf(other.path())) + "/outside.html",
         "De pagina ligt niet in de gecontroleerde directorie: " + (site / "../") +
             std::string(FileNameOf(other.path())) + "/outside.html"},
        {site.path() + "/", ""},
        {site / "missing.html", "De pagina bestaat niet: " + (site / "missing.html")},
        {site / "docs", ""},
    };
    for (const auto& fault : faults) {
        // Cleared before each fault, because a run that only passes a name over does not fail and
        // may leave a report behind.
        std::filesystem::remove(TempDir::SystemPath(site / "NotZarvelingtop.txt"));
        CountingProgress progress;
        if (fault.error.empty()) {
            // No page's name: passed over.
            RunLinkCheck(dir, progress, RunOptions{.pages = {{fault.page}}});
            EXPECT_EQ(progress.counts->pathsPassedOver, 1u) << fault.page;
            continue;
        }
        try {
            RunLinkCheck(dir, progress, RunOptions{.pages = {{fault.page}}});
            ADD_FAILURE() << fault.page;
        } catch (const IoError& error) {
            EXPECT_EQ(error.what(), fault.error);
        }
        EXPECT_FALSE(progress.counts) << "nothing done";
        EXPECT_FALSE(std::filesystem::exists(site / "NotZarvelingtop.txt")) << "nothing touched";
    }
    // A directory with a page's name: it exists and lies inside the site, so only its kind can be
    // the reason to refuse it.
    site.Write("folder.html/x", "");
    CountingProgress progress;
    try {
        RunLinkCheck(dir, progress, RunOptions{.pages = {{site / "folder.html"}}});
        ADD_FAILURE();
    } catch (const IoError& error) {
        EXPECT_EQ(error.what(), "De pagina is geen gewoon bestand: " + (site / "folder.html"));
    }
}

TEST_F(RunSelection, TheReportGoesWhereItIsToldOrNowhere) {
    TempDir elsewhere;
    const std::string report = elsewhere / "links.txt";
    const CountingProgress there = Run({.reportPath = report});
    const std::string lines = TempDir::ReadFile(report);
    // One line for each of the five missing targets, and no others.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5);
    EXPECT_FALSE(std::filesystem::exists(site / "NotZarvelingtop.txt"));
    EXPECT_EQ(there.messages.back(), "voor details zie : " + report);
    EXPECT_EQ(Shown(there.counts), "4/4 7 5 0 0 0 0");

    const CountingProgress nowhere = Run({.writeReport = false});
    EXPECT_FALSE(std::filesystem::exists(site / "NotZarvelingtop.txt"));
    // With no report to point to, the run closes with an empty message, while missing targets and
    // counts arrive as before.
    EXPECT_EQ(nowhere.messages.back(), "");
    EXPECT_EQ(nowhere.missing.size(), 5u);
    EXPECT_EQ(Shown(nowhere.counts), "4/4 7 5 0 0 0 0");

    // A report in the form of a page could be read as one.
    CountingProgress progress;
    try {
        // The extension is in capitals to show that case does not matter in recognising a page.
        RunLinkCheck(site.path(), progress, RunOptions{.reportPath = site / "report.HTML"});
        ADD_FAILURE();
    } catch (const IoError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Het rapport kan niet worden aangemaakt: " + (site / "report.HTML") +
                      ": een HTML-pagina, die zelf gecontroleerd zou worden");
    }
    EXPECT_FALSE(std::filesystem::exists(site / "report.HTML"));
}

TEST_F(RunSelection, AFolderWithoutPagesCountsThoseBelowWhenAsked) {
    TempDir empty;
    empty.Write("a/one.html", "");
    empty.Write("a/b/two.htm", "");
    empty.Write("notes.txt", "");
    // No page lies in the folder itself and two lie deeper. They count as below only if asked for
    // and not already read: the recursive run finds both, so its last count is 0, and an empty
    // list of pages leaves it at 0 as well.
    const struct {
        RunOptions options;
        std::string counts;
    } cases[] = {
        {{}, "0/0 0 0 0 0 0 0"},
        {{.countPagesBelow = true}, "0/0 0 0 0 0 0 2"},
        {{.recursive = true, .countPagesBelow = true}, "2/2 0 0 0 0 0 0"},
        {{.pages = std::vector<std::string>{}, .countPagesBelow = true}, "0/0 0 0 0 0 0 0"},
    };
    for (const auto& c : cases) {
        CountingProgress progress;
        RunLinkCheck(empty.path(), progress, c.options);
        EXPECT_EQ(Shown(progress.counts), c.counts);
        // Only the recursive case finds pages here, so that option alone decides which closing
        // message is expected; a new case that finds pages in another way would need a different
        // condition.
        EXPECT_EQ(progress.messages.back(), c.options.recursive
                                                ? "voor details zie : NotZarvelingtop.txt"
                                                : "Er zijn geen HTMLbestanden gevonden.");
    }
}

}  // namespace
}  // namespace zarvelingtop
