#include "target/LinkVerdicts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "util/PathSyntax.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zarvelingtop {
namespace {

struct Question {
    std::string folder;
    std::string value;
    bool missing;
};

bool NamesMissing(LinkVerdicts::Verdict verdict) {
    return verdict == LinkVerdicts::Verdict::MissingFile ||
           verdict == LinkVerdicts::Verdict::MissingFragment;
}

bool NamesMissingFile(LinkVerdicts& verdicts, std::string_view folder, std::string_view value) {
    return verdicts.Decide(verdicts.BaseOfPage(folder), value, {}).verdict ==
           LinkVerdicts::Verdict::MissingFile;
}

// The file URL of an absolute folder path: on Windows a "/" goes before its drive
// ("file:///C:/site/").
std::string FileUrl(const std::string& folder) {
    return folder.starts_with('/') ? "file://" + folder : "file:///" + folder;
}

// One verdicts object answers every question in turn, and again from what it has kept; the
// order matters, since a value that is its own target shares its entry with that target.
void ExpectVerdicts(const std::vector<Question>& questions, const LinkRules& rules = {}) {
    LinkVerdicts verdicts(rules);
    for (int round = 1; round <= 2; ++round) {
        for (const Question& q : questions) {
            EXPECT_EQ(NamesMissingFile(verdicts, q.folder, q.value), q.missing)
                << "round " << round << ", folder " << q.folder << ", value " << q.value;
        }
    }
}

TEST(LinkVerdicts, ValuesThatShareATargetKeepTheirOwnVerdicts) {
    TempDir dir;
    const std::string top = dir.path() + "/";
    const std::string sub = top + "sub/";
    dir.Write("a.htm", "");
    dir.Write("x.htm#b", "");  // a file whose name holds a "#"
    dir.Write("sub/c.htm", "");

    ExpectVerdicts({
        {top, "a.htm#top", false},
        {top, "a.htm", false},
        {top, "gone.htm?q=1", true},
        {top, "gone.htm", true},
        // "abc" names no file, but as a value it has no "." and is passed over.
        {top, "abc?x.y", true},
        {top, "abc", false},
        {top, "abd", false},
        {top, "abd?x.y", true},
        // The target "x.htm#b" is read from an escaped "#"; the value "x.htm#b" names "x.htm".
        {top, "x.htm%23b", false},
        {top, "x.htm#b", true},
        {top, "x.htm", true},
        // One value, two folders.
        {top, "c.htm", true},
        {sub, "c.htm", false},
        {sub, "../a.htm", false},
        {top, "../a.htm", true},
        // An absolute target is the same file from every folder.
        {top, top + "sub/c.htm", false},
        {sub, top + "sub/c.htm", false},
        {sub, top + "gone.htm#x", true},
        {top, top + "gone.htm", true},
    });
}

TEST(LinkVerdicts, AFileSpelledManyWaysIsOneFileWithOneAnswer) {
    TempDir dir;
    const std::string top = dir.path() + "/";
    const std::string sub = top + "sub/";
    dir.Write("sub/keep.txt", "");
    LinkVerdicts verdicts;

    EXPECT_TRUE(NamesMissingFile(verdicts, top, "late.htm#one"));
    // A file that appears during the run does not change an answer already given, by whatever
    // spelling it is asked for: the run reads one state of the site.
    dir.Write("late.htm", "");
    EXPECT_TRUE(NamesMissingFile(verdicts, sub, top + "late.htm"));
    EXPECT_TRUE(NamesMissingFile(verdicts, top, "late.htm#two"));
    EXPECT_TRUE(NamesMissingFile(verdicts, top, "./late.htm"));
    EXPECT_TRUE(NamesMissingFile(verdicts, sub, "../late.htm"));
    EXPECT_TRUE(NamesMissingFile(verdicts, sub, "../sub/../late.htm?x"));
    EXPECT_TRUE(NamesMissingFile(verdicts, top, top + "sub/../late.htm"));
}

// A browser takes "." and ".." away in the text of the address before anything is opened.
TEST(LinkVerdicts, ResolvesDotSegmentsInTheTextNotThroughTheFileSystem) {
    TempDir dir;
    const std::string site = dir.path() + "/site/";
    dir.Write("site/page.htm", "");
    dir.Write("elsewhere/only-there.htm", "");
    std::filesystem::create_directories(dir / "elsewhere/far");
#ifndef _WIN32
    ASSERT_EQ(symlink((dir / "elsewhere/far").c_str(), (dir / "site/far").c_str()), 0);
#endif
    // The site's path from below its root (a drive on Windows): ".." climbs no higher.
    const std::string belowRoot = site.substr(site.find_first_of("\\/") + 1);

    ExpectVerdicts({
        {site, "nosuchdir/../page.htm", false},
        {site, "page.htm/../page.htm", false},
        {site, "./x/./.././page.htm", false},
        {site, "%2E%2E/site/./page.htm", false},
        {site, "far/../only-there.htm", true},  // not the file beside far's target
        {site, "../../../../../../../../../../" + belowRoot + "page.htm", false},
        {site, "sub/..", true},  // a folder is not a file
    });
}

// By the plain rule "../x.htm" in a folder names what "x.htm" names in the folder above, and pages
// of sibling folders share that answer; whatever the rest of the value is, its verdict is its own.
TEST(LinkVerdicts, ValuesThatClimbOutOfSiblingFoldersKeepTheirOwnVerdicts) {
    TempDir dir;
    const std::string top = dir.path() + "/";
    dir.Write("a.htm", "");
    dir.Write("one/b.htm", "");
    dir.Write("one/deep/c.htm", "");
    std::filesystem::create_directories(dir / "two");

    ExpectVerdicts({
        {top + "one/", "../a.htm", false},
        {top + "two/", "../a.htm", false},
        {top + "two/", "../a.htm#part", false},
        {top + "two/", "../gone.htm", true},
        {top + "one/", "../gone.htm#part", true},
        {top + "one/deep/", "../../a.htm", false},
        {top + "one/deep/", "../b.htm", false},
        {top + "two/", "../one/b.htm", false},
        {top + "two/", "../one/deep/../b.htm", false},
        {top + "two/", "../one/./deep/c.htm", false},
        {top + "one/", "../x", true},        // the rest has no dot, the value has
        {top + "one/", "..//a.htm", false},  // not a root path: an empty name in it
        {top + "one/", "../", true},         // a folder is not a file
        {top + "one/", "../..", true},
        {top, "a.htm", false},
        {top, "gone.htm", true},
    });
}

// A start directory given relative to the current directory resolves as its absolute path
// does, so ".." may climb out of it.
TEST(LinkVerdicts, RelativeFoldersResolveFromTheCurrentDirectory) {
    TempDir dir;
    dir.Write("top/site/page.htm", "");
    dir.Write("top/other.htm", "");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir / "top/site");
    LinkVerdicts verdicts;
    EXPECT_FALSE(NamesMissingFile(verdicts, "./", "../other.htm"));
    EXPECT_FALSE(NamesMissingFile(verdicts, "../site/", "x/../../other.htm"));
    EXPECT_TRUE(NamesMissingFile(verdicts, "../site/", "../../other.htm"));
    std::filesystem::current_path(before);
}

// A small site for the rules of the HTML reading: folders with and without an index page, a file
// without a dot, a page in a subfolder.
class HtmlVerdicts : public ::testing::Test {
  protected:
    HtmlVerdicts() {
        dir.Write("index.htm", "");
        dir.Write("a.htm", "");
        dir.Write("LICENSE", "");
        dir.Write("sub/index.html", "");
        dir.Write("sub/c.htm", "");
        dir.Write("v1.2/index.html", "");
        dir.Write("empty/readme.txt", "");
        dir.Write("custom/start.html", "");
    }

    LinkRules Html() const {
        LinkRules rules;
        rules.reading = LinkReading::Html;
        rules.siteRoot = dir.path();
        return rules;
    }

    TempDir dir;
    const std::string top = dir.path() + "/";
    const std::string sub = top + "sub/";
};

TEST_F(HtmlVerdicts, AFolderIsThereWhenItHoldsAnIndexPage) {
    ExpectVerdicts(
        {
            {top, "sub/", false},
            {top, "sub", false},  // a folder without its "/"
            {top, "sub/?x=1#y", false},
            {top, "v1.2/", false},
            {top, "empty/", true},
            {top, "empty", true},
            {top, "custom/", true},  // start.html is no index page by default
            {top, "gone/", true},
            {top, "./", false},
            {top, ".", false},
            {sub, "../", false},
            {sub, "..", false},
            {sub, "./", false},
            {top, "a.htm/", true},  // a file is no folder
            {top, "LICENSE", false},
            {top, "NOTICE", true},  // without a dot, still a file to test
            {top, "", false},
            {top, "#x", false},
            {top, "index.htm?from=http://example.org/", false},
            {top, "gone.htm?from=http://example.org/", true},
        },
        Html());
    // The plain rule knows no index pages, and passes over what has no dot.
    ExpectVerdicts({{top, "v1.2/", true}, {top, "sub/", false}, {top, "NOTICE", false}});
}

TEST_F(HtmlVerdicts, TheIndexNamesGivenReplaceTheDefaults) {
    LinkRules rules = Html();
    rules.indexNames = {"start.html"};
    ExpectVerdicts({{top, "custom/", false}, {top, "sub/", true}, {top, "./", true}}, rules);
    rules.indexNames = {"start.html", "index.html"};
    ExpectVerdicts({{top, "custom/", false}, {top, "sub/", false}, {top, "./", true}}, rules);
}

TEST_F(HtmlVerdicts, ARootPathStartsAtTheSiteRoot) {
    ExpectVerdicts(
        {
            {sub, "/a.htm", false},
            {sub, "/sub/c.htm", false},
            {sub, "/../../a.htm", false},  // never above the root
            {sub, "/gone.htm", true},
            {sub, "/", false},
            {sub, "/empty/", true},
            {top, FileUrl(top) + "a.htm", false},  // a file: URL is the file system's
        },
        Html());
    LinkRules fileSystem = Html();
    fileSystem.siteRoot = "/";
    ExpectVerdicts({{sub, "/a.htm", true}, {sub, top + "a.htm", false}}, fileSystem);
    // A relative root is the current directory's folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    LinkRules relative = Html();
    relative.siteRoot = "sub";
    ExpectVerdicts({{top, "/c.htm", false}, {top, "/a.htm", true}}, relative);
    std::filesystem::current_path(before);
}

TEST_F(HtmlVerdicts, ABaseElementSetsWhereRelativeValuesStart) {
    struct Case {
        std::string folder;
        std::string base;
        std::string value;
        bool missing;
    };
    const std::vector<Case> cases = {
        {top, "sub/", "c.htm", false},
        {top, "sub/", "a.htm", true},
        {top, "sub/", "../a.htm", false},
        {top, "sub/", "/a.htm", false},             // a root path does not depend on the base
        {top, "sub/nowhere.html", "c.htm", false},  // a document: its folder counts
        {top, "sub", "c.htm", true},                // the document sub, in the top folder
        {top, "sub/..", "a.htm", false},
        {sub, "../", "a.htm", false},
        {sub, "/sub/", "c.htm", false},
        {sub, "/", "a.htm", false},
        {top, FileUrl(sub), "c.htm", false},
        {top, "#x", "c.htm", true},  // the page itself: its own folder
        {top, "", "a.htm", false},
        {top, "?q", "c.htm", true},
        // A base on the web makes relative values web addresses; a file: URL stays local.
        {top, "http://example.org/docs/", "gone.htm", false},
        {top, "http://example.org/docs/", "/gone.htm", false},
        {top, "//example.org/", "gone.htm", false},
        {top, "http://example.org/", FileUrl(top) + "gone.htm", true},
        {top, "http://example.org/", FileUrl(top) + "a.htm", false},
        // A value without a path names the document the base names, which a browser opens.
        {top, "gone.htm", "#x", true},
        {top, "gone.htm", "", true},
        {top, "a.htm", "#x", false},
        {top, "sub/", "#x", false},
        {top, "empty/", "#x", true},
        {top, "empty/", "?q", true},
        {top, "http://example.org/", "#x", false},
        {top, "#y", "#x", false},
    };
    LinkVerdicts verdicts(Html());
    for (int round = 1; round <= 2; ++round) {
        for (const Case& c : cases) {
            LinkVerdicts::Document document;
            LinkVerdicts::Base& base = verdicts.BaseOfElement(c.folder, c.base, document);
            EXPECT_EQ(NamesMissing(verdicts.Decide(base, c.value, document).verdict), c.missing)
                << "round " << round << ", folder " << c.folder << ", base \"" << c.base
                << "\", value " << c.value;
        }
        // Values read against other bases keep their own verdicts.
        EXPECT_TRUE(NamesMissingFile(verdicts, top, "c.htm"));
        EXPECT_FALSE(NamesMissingFile(verdicts, sub, "c.htm"));
        EXPECT_TRUE(NamesMissingFile(verdicts, top, "gone.htm"));
        // A page without a base element is its own document, whatever other pages' bases named.
        EXPECT_FALSE(NamesMissingFile(verdicts, top, "#x"));
        EXPECT_FALSE(NamesMissingFile(verdicts, top, ""));
    }
    // A base that names a folder of pages shares their verdicts.
    LinkVerdicts::Document document;
    EXPECT_EQ(&verdicts.BaseOfElement(top, "sub/", document), &verdicts.BaseOfPage(sub));
}

// Anchors that a test lays down, with every question written down.
class AnchorsGiven final : public AnchorLookup {
  public:
    explicit AnchorsGiven(std::set<std::pair<std::string, std::string>> present)
        : present_(std::move(present)) {}
    AnchorReply HoldsAnchor(std::string_view path, std::string_view fragment) override {
        asked.emplace_back(path, fragment);
        return {present_.contains({std::string(path), std::string(fragment)})
                    ? AnchorAnswer::Holds
                    : AnchorAnswer::Lacks};
    }
    std::vector<std::pair<std::string, std::string>> asked;

  private:
    std::set<std::pair<std::string, std::string>> present_;
};

// Read as HTML, ".." climbs no higher than the site root, as a server serves the site; by the
// plain rule it climbs out of it into the file system.
TEST(LinkVerdicts, ARelativePathReadAsHtmlClimbsNoHigherThanTheSiteRoot) {
    TempDir dir;
    dir.Write("outside.htm", "");
    dir.Write("site/a.htm", "");
    dir.Write("site/sub/b.htm", "");
    const std::string site = dir.path() + "/site/";
    const std::string sub = site + "sub/";
    LinkRules html;
    html.reading = LinkReading::Html;
    html.siteRoot = dir / "site";
    ExpectVerdicts(
        {
            {site, "../outside.htm", true},
            {sub, "../../outside.htm", true},
            {sub, "../../a.htm", false},
            {sub, "../../../../sub/b.htm", false},
            {site, "../site/a.htm", true},  // the site root's site/a.htm
        },
        html);
    ExpectVerdicts({{site, "../outside.htm", false}, {sub, "../../outside.htm", false}});
    // A site root above the page lets ".." climb to it, and no higher.
    html.siteRoot = dir.path();
    ExpectVerdicts({{sub, "../../outside.htm", false}, {sub, "../../../../outside.htm", false}},
                   html);
    // A page outside the site root reads ".." as the file system does.
    html.siteRoot = dir / "site/sub";
    ExpectVerdicts({{site, "../outside.htm", false}}, html);
}

// A site served under a base path: root paths begin with it, and a path outside it, or a ".."
// that leaves it, names another site on the host, which is passed over.
TEST_F(HtmlVerdicts, AServerUnderABasePathServesTheSiteRootThere) {
    LinkRules rules = Html();
    rules.served.basePath = "/docs/";
    ExpectVerdicts(
        {
            {sub, "/docs/a.htm", false},
            {sub, "/docs/gone.htm", true},
            {sub, "/docs/sub/c.htm", false},
            {sub, "/docs", false},
            {sub, "/docs/empty/", true},
            {sub, "/a.htm", false},  // elsewhere on the host
            {sub, "/gone.htm", false},
            {sub, "/docsy/gone.htm", false},
            {sub, "../gone.htm", true},
            {top, "../gone.htm", false},
            {top, "../docs/gone.htm", true},
            {top, "gone.htm", true},
        },
        rules);
    LinkVerdicts verdicts(rules);
    LinkVerdicts::Document document;
    LinkVerdicts::Base& docs = verdicts.BaseOfElement(top, "/docs/sub/", document);
    EXPECT_FALSE(NamesMissingFile(verdicts, docs.folder, "c.htm"));
    EXPECT_EQ(verdicts.Decide(docs, "gone.htm", document).verdict,
              LinkVerdicts::Verdict::MissingFile);
    LinkVerdicts::Base& blog = verdicts.BaseOfElement(top, "/blog/", document);
    EXPECT_EQ(verdicts.Decide(blog, "gone.htm", document).verdict,
              LinkVerdicts::Verdict::Elsewhere);
    EXPECT_EQ(document.path, "");  // a document on the web
}

// Absolute links to the site's own addresses are links into it, base elements too; links to
// other paths on its host and to other hosts are passed over.
TEST_F(HtmlVerdicts, LinksToTheSitesOwnAddressesAreLinksIntoTheSite) {
    LinkRules rules = Html();
    rules.served.addresses = {{"example.org", "/docs/"}, {"www.example.org", "/docs/"}};
    rules.served.basePath = "/docs/";
    ExpectVerdicts(
        {
            {sub, "https://example.org/docs/a.htm", false},
            {sub, "http://www.example.org/docs/sub/c.htm?x#y", false},
            {sub, "https://example.org/docs/gone.htm", true},
            {sub, "//example.org/docs/gone.htm", true},
            {sub, "https://example.org/docs", false},
            {sub, "https://example.org/docs/empty/", true},
            {sub, "https://example.org/blog/gone.htm", false},
            {sub, "https://other.example/docs/gone.htm", false},
            {sub, "/docs/gone.htm", true},
        },
        rules);
    LinkVerdicts verdicts(rules);
    LinkVerdicts::Document document;
    LinkVerdicts::Base& base =
        verdicts.BaseOfElement(top, "https://example.org/docs/sub/", document);
    EXPECT_EQ(verdicts.Decide(base, "c.htm", document).verdict, LinkVerdicts::Verdict::Present);
    EXPECT_EQ(verdicts.Decide(base, "gone.htm", document).verdict,
              LinkVerdicts::Verdict::MissingFile);
    EXPECT_EQ(verdicts.TestedPathOf(base, "gone.htm", document),
              LinkVerdicts::SystemSpelling(TempDir::Slashed(sub) + "gone.htm"));
}

// With clean URLs, a path that names no file finds the file with one of their extensions; a
// folder still needs its index page.
TEST_F(HtmlVerdicts, CleanUrlsFindThePageByItsPathWithoutExtension) {
    dir.Write("install.html", "");
    dir.Write("install/index.html", "");
    dir.Write("doc.xhtml", "");
    LinkRules rules = Html();
    rules.served.cleanUrlExtensions = {".html", ".htm"};
    ExpectVerdicts(
        {
            {top, "a", false},
            {top, "install", false},
            {top, "install?x=1#y", false},
            {sub, "c", false},
            {sub, "/a", false},
            {sub, "index", false},
            {top, "gone", true},
            {top, "a/", true},  // a folder, which a.htm is not
            {top, "doc", true},
            {top, "empty", true},
            {top, "sub", false},
        },
        rules);
    ExpectVerdicts({{top, "a", true}, {top, "install", false}}, Html());
    rules.served.cleanUrlExtensions = {".xhtml"};
    ExpectVerdicts({{top, "doc", false}, {top, "a", true}}, rules);
    // The file with the extension is what opens: its fragments are asked of it.
    rules.served.cleanUrlExtensions = {".html", ".htm"};
    AnchorsGiven anchors({});
    LinkVerdicts verdicts(rules, &anchors);
    EXPECT_EQ(verdicts.Decide(verdicts.BaseOfPage(top), "install#x", {}).verdict,
              LinkVerdicts::Verdict::MissingFragment);
    EXPECT_EQ(anchors.asked, (std::vector<std::pair<std::string, std::string>>{
                                 {TempDir::Slashed(top) + "install.html", "x"}}));
}

// A missing target whose names below the site root are there in another case of their letters:
// the file a browser on Windows or macOS would open.
TEST_F(HtmlVerdicts, AMissingTargetInAnotherCaseIsFoundIgnoringCase) {
    dir.Write("Images/Logo.png", "");
    dir.Write("Handleiding.html", "");
    LinkRules rules = Html();
    rules.served.cleanUrlExtensions = {".html"};
    LinkVerdicts verdicts(rules);
    LinkVerdicts::Base& base = verdicts.BaseOfPage(top);
    const auto existing = [&](const char* value) {
        return verdicts.ExistingIgnoringCase(verdicts.TestedPathOf(base, value, {}));
    };
    const std::string slashed = TempDir::Slashed(top);
    EXPECT_EQ(existing("images/logo.PNG"), slashed + "Images/Logo.png");
    EXPECT_EQ(existing("/IMAGES/logo.png"), slashed + "Images/Logo.png");
    EXPECT_EQ(existing("SUB/"), slashed + "sub/index.html");
    EXPECT_EQ(existing("handleiding"), slashed + "Handleiding.html");
    EXPECT_EQ(existing("images/gone.png"), std::nullopt);
    EXPECT_EQ(existing("images/"), std::nullopt);  // a folder without an index page
    // By the plain rule as well.
    LinkRules plainRules;
    plainRules.siteRoot = dir.path();
    LinkVerdicts plain(plainRules);
    EXPECT_EQ(plain.ExistingIgnoringCase(
                  plain.TestedPathOf(plain.BaseOfPage(top), "IMAGES/LOGO.PNG", {})),
              slashed + "Images/Logo.png");
}

// With exact case a target is there only as its folders list it below the site root, where the
// file system also finds it in another case (on Windows; on Linux it never does).
TEST_F(HtmlVerdicts, ExactCaseAsksForTheNamesAsListed) {
    dir.Write("Images/Logo.png", "");
    LinkRules rules = Html();
    rules.exactCase = true;
    ExpectVerdicts({{top, "Images/Logo.png", false},
                    {top, "images/Logo.png", true},
                    {top, "Images/LOGO.png", true},
                    {top, "SUB/", true},
                    {sub, "../Images/Logo.png", false}},
                   rules);
    LinkRules plain;
    plain.siteRoot = dir.path();
    plain.exactCase = true;
    ExpectVerdicts({{top, "Images/Logo.png", false}, {top, "IMAGES/Logo.png", true}}, plain);
    // Without it, the file system's answer stands.
    ExpectVerdicts(
        {{top, "Images/Logo.png", false}, {top, "images/logo.png", kFilesFoundByListedNameOnly}},
        Html());
}

TEST_F(HtmlVerdicts, AFragmentIsAskedOfTheHtmlPageThatOpens) {
    dir.Write("logo.png", "");
    using Verdict = LinkVerdicts::Verdict;
    // The pages are asked for by their paths as the verdicts resolve them, with "/"; the paths
    // tested are told as the system writes them.
    const std::string top = TempDir::Slashed(this->top), sub = TempDir::Slashed(this->sub);
    const std::string page = top + "index.htm";
    AnchorsGiven anchors({{top + "a.htm", "intro"},
                          {sub + "index.html", "intro"},
                          {page, "eigen"},
                          {sub + "c.htm", "eigen"}});
    LinkVerdicts verdicts(Html(), &anchors);
    LinkVerdicts::Base& base = verdicts.BaseOfPage(top);
    const struct {
        const char* value;
        Verdict verdict;
        std::vector<std::pair<std::string, std::string>> asked;
        std::string tested;  // for a value found missing
    } cases[] = {
        {"a.htm#intro", Verdict::Present, {{top + "a.htm", "intro"}}, ""},
        {"a.htm#Intro", Verdict::MissingFragment, {{top + "a.htm", "Intro"}}, top + "a.htm"},
        {"./a.htm#intro", Verdict::Present, {{top + "a.htm", "intro"}}, ""},
        {"a.htm?x=1#intro", Verdict::Present, {{top + "a.htm", "intro"}}, ""},
        {"a.htm#top", Verdict::Present, {}, ""},
        {"a.htm#", Verdict::Present, {}, ""},
        {"a.htm", Verdict::Present, {}, ""},
        {"gone.htm#intro", Verdict::MissingFile, {}, top + "gone.htm"},
        {"logo.png#intro", Verdict::Present, {}, ""},  // not an HTML page
        {"LICENSE#intro", Verdict::Present, {}, ""},
        {"sub/#intro", Verdict::Present, {{sub + "index.html", "intro"}}, ""},
        {"sub#weg", Verdict::MissingFragment, {{sub + "index.html", "weg"}}, sub + "index.html"},
        {"empty/#intro", Verdict::MissingFile, {}, top + "empty/"},
        {"#eigen", Verdict::Present, {{page, "eigen"}}, ""},
        {"#weg", Verdict::MissingFragment, {{page, "weg"}}, page},
        {"#", Verdict::Present, {}, ""},
        {"#TOP", Verdict::Present, {}, ""},
    };
    for (const auto& c : cases) {
        anchors.asked.clear();
        EXPECT_EQ(verdicts.Decide(base, c.value, {page}).verdict, c.verdict) << c.value;
        EXPECT_EQ(anchors.asked, c.asked) << c.value;
        if (c.verdict != Verdict::Present) {
            EXPECT_EQ(verdicts.TestedPathOf(base, c.value, {page}), TempDir::Native(c.tested))
                << c.value;
        }
    }
    // A value asked again is answered from the verdicts of its base; a value that names its own
    // page asks the page it stands in.
    anchors.asked.clear();
    EXPECT_EQ(verdicts.Decide(base, "a.htm#Intro", {page}).verdict, Verdict::MissingFragment);
    EXPECT_EQ(verdicts.Decide(base, "#weg", {top + "a.htm"}).verdict, Verdict::MissingFragment);
    EXPECT_EQ(verdicts.Decide(base, "#eigen", {top + "a.htm"}).verdict, Verdict::MissingFragment);
    EXPECT_EQ(anchors.asked, (std::vector<std::pair<std::string, std::string>>{
                                 {top + "a.htm", "weg"}, {top + "a.htm", "eigen"}}));
}

// An answer Later makes the value undecided, with the question that came with the answer; nothing
// is kept, so the next link with the value asks again and gets the answer of then.
TEST_F(HtmlVerdicts, AnUndecidedValueCarriesItsQuestionAndIsAskedAgain) {
    class AnchorsLater final : public AnchorLookup {
      public:
        AnchorReply HoldsAnchor(std::string_view, std::string_view) override {
            ++asked;
            return asked < 3 ? AnchorReply{AnchorAnswer::Later, 40 + asked}
                             : AnchorReply{AnchorAnswer::Holds};
        }
        AnchorQuestion asked = 0;
    } anchors;
    dir.Write("a.htm", "");
    LinkVerdicts verdicts(Html(), &anchors);
    LinkVerdicts::Base& base = verdicts.BaseOfPage(TempDir::Slashed(top));
    using Verdict = LinkVerdicts::Verdict;
    const std::string page = TempDir::Slashed(top) + "index.htm";
    for (const AnchorQuestion question : {41U, 42U}) {
        const LinkVerdicts::Decision decision = verdicts.Decide(base, "a.htm#later", {page});
        EXPECT_EQ(decision.verdict, Verdict::Undecided);
        EXPECT_EQ(decision.question, question);
    }
    EXPECT_EQ(verdicts.Decide(base, "a.htm#later", {page}).verdict, Verdict::Present);
    EXPECT_EQ(verdicts.Decide(base, "a.htm#later", {page}).verdict, Verdict::Present);
    EXPECT_EQ(anchors.asked, 3U);
}

// "#x" is read against the page's base as any value is: a base element that names another
// document makes it that document's element, one on the web makes it a web address.
TEST_F(HtmlVerdicts, AFragmentOfItsOwnPageFollowsTheBaseElement) {
    const std::string top = TempDir::Slashed(this->top), sub = TempDir::Slashed(this->sub);
    AnchorsGiven anchors({{sub + "c.htm", "eigen"}});
    LinkVerdicts verdicts(Html(), &anchors);
    using Verdict = LinkVerdicts::Verdict;
    const struct {
        const char* base;
        std::string document;
        Verdict verdict;
        std::vector<std::pair<std::string, std::string>> asked;
        std::string tested;  // for a value found missing
    } cases[] = {
        {"sub/c.htm", sub + "c.htm", Verdict::Present, {{sub + "c.htm", "eigen"}}, ""},
        {"a.htm",
         top + "a.htm",
         Verdict::MissingFragment,
         {{top + "a.htm", "eigen"}},
         top + "a.htm"},
        {"#elders",
         top + "index.htm",
         Verdict::MissingFragment,
         {{top + "index.htm", "eigen"}},
         top + "index.htm"},
        {"http://example.org/c.htm", "", Verdict::Elsewhere, {}, ""},
        // The document a browser opens is asked; a missing one is no page to read.
        {"sub/",
         sub,
         Verdict::MissingFragment,
         {{sub + "index.html", "eigen"}},
         sub + "index.html"},
        {"gone.htm", top + "gone.htm", Verdict::MissingFile, {}, top + "gone.htm"},
        {"empty/", top + "empty/", Verdict::MissingFile, {}, top + "empty/"},
    };
    for (const auto& c : cases) {
        anchors.asked.clear();
        LinkVerdicts::Document document{top + "index.htm"};
        LinkVerdicts::Base& base = verdicts.BaseOfElement(top, c.base, document);
        EXPECT_EQ(document.path, c.document) << c.base;
        EXPECT_EQ(verdicts.Decide(base, "#eigen", document).verdict, c.verdict) << c.base;
        EXPECT_EQ(anchors.asked, c.asked) << c.base;
        if (c.verdict != Verdict::Present && c.verdict != Verdict::Elsewhere) {
            EXPECT_EQ(verdicts.TestedPathOf(base, "#eigen", document), TempDir::Native(c.tested))
                << c.base;
        }
    }
}
#ifdef _WIN32
// A start directory may be a drive alone ("C:", that drive's current folder) or rooted on the
// current drive ("\site"); a target rooted at "/" goes to the root of the page's drive, and one
// that names a drive (as file URLs do) to that drive.
TEST(LinkVerdicts, WindowsFoldersResolveOnTheirDrive) {
    TempDir dir;
    dir.Write("top/site/page.htm", "");
    dir.Write("top/other.htm", "");
    const std::string drive = dir.path().substr(0, 2);
    const std::string belowRoot = dir.path().substr(3);  // without "C:\"
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir / "top/site");
    LinkVerdicts verdicts;
    EXPECT_FALSE(NamesMissingFile(verdicts, drive, "page.htm"));
    EXPECT_FALSE(NamesMissingFile(verdicts, drive, "../other.htm"));
    EXPECT_TRUE(NamesMissingFile(verdicts, drive, "other.htm"));
    EXPECT_FALSE(NamesMissingFile(verdicts, "\\" + belowRoot + "\\top\\", "site\\page.htm"));
    std::filesystem::current_path(before);

    const std::string top = dir / "top\\";
    for (const std::string& value :
         {"/" + belowRoot + "/top/other.htm", "\\" + belowRoot + "\\top\\site\\page.htm",
          "file:///" + drive + "/" + belowRoot + "/top/other.htm",
          "file:///" + drive + "\\" + belowRoot + "\\top\\site\\..\\other.htm",
          "/" + drive + "/" + belowRoot + "/top/other.htm",
          drive + "/../../../../../../../../" + belowRoot + "/top/other.htm"}) {
        EXPECT_FALSE(NamesMissingFile(verdicts, top, value)) << value;
    }
    EXPECT_TRUE(NamesMissingFile(verdicts, top, drive + "other.htm"));

    // Read as HTML, a root path starts at the site's root, on its drive.
    LinkRules html;
    html.reading = LinkReading::Html;
    html.siteRoot = dir / "top";
    const std::string site = dir / "top\\site\\";
    ExpectVerdicts({{site, "/other.htm", false},
                    {site, "/../../other.htm", false},
                    {site, "/site/page.htm", false},
                    {site, "/page.htm", true},
                    {site, "/" + drive + "/" + belowRoot + "/top/other.htm", false}},
                   html);
}
#endif

}  // namespace
}  // namespace zarvelingtop
