#include "target/LinkTarget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zarvelingtop {
namespace {

const std::optional<std::string> kSkipped;

struct Case {
    std::string value;
    std::optional<std::string> target;
};

// The plain rule: the path to test, or nothing when the value is passed over.
void ExpectTargets(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const LinkTarget target = LinkTargetOf(c.value, LinkReading::Plain);
        const bool tested =
            target.kind != LinkTarget::Kind::Elsewhere && target.kind != LinkTarget::Kind::ThisPage;
        EXPECT_EQ(tested ? std::optional(target.path) : std::nullopt, c.target)
            << "value: " << c.value;
        // The plain rule knows no site root: a path from "/" is the file system's.
        if (tested) {
            EXPECT_EQ(target.kind, target.path.starts_with('/') ? LinkTarget::Kind::Absolute
                                                                : LinkTarget::Kind::Relative)
                << "value: " << c.value;
        }
    }
}

using Kind = LinkTarget::Kind;

struct HtmlCase {
    std::string value;  // decoded, as the tokenizer hands it
    LinkTarget target;
};

void ExpectHtmlTargets(const std::vector<HtmlCase>& cases, const ServedSite* site = nullptr) {
    for (const HtmlCase& c : cases) {
        const LinkTarget target = LinkTargetOf(c.value, LinkReading::Html, site);
        EXPECT_EQ(target.kind, c.target.kind) << "value: " << c.value;
        EXPECT_EQ(target.path, c.target.path) << "value: " << c.value;
    }
}

const LinkTarget kElsewhere{Kind::Elsewhere, {}};
const LinkTarget kThisPage{Kind::ThisPage, {}};

TEST(LinkTarget, SkipsWebMailAndOtherNonFileAddresses) {
    ExpectTargets({
        {"http://example.org/a.htm", kSkipped},
        {"HTTP://EXAMPLE.ORG/a.htm", kSkipped},
        {"page.htm?next=http://x.org", kSkipped},  // "http:" anywhere
        {"mailto:someone@example.org", kSkipped},
        {"MailTo:someone@example.org", kSkipped},
        {"https://example.org/a.htm", kSkipped},
        {"ftp://example.org/a.htm", kSkipped},
        {"javascript:go('a.htm')", kSkipped},
        {"tel:+31.20", kSkipped},
        {"data:image/png;base64,AAAA.AA", kSkipped},
        {"//cdn.example.org/lib.js", kSkipped},
        {"javascript&#58;go('a.htm')", kSkipped},  // a scheme hidden behind a reference
        {"c:/site/a.htm", "c:/site/a.htm"},        // one letter is a drive, not a scheme
        {"images", kSkipped},                      // no dot
        {"#top", kSkipped},
        {"", kSkipped},
        {"a.htm", "a.htm"},
        {"../up.htm", "../up.htm"},
        {"sub/page.htm", "sub/page.htm"},
        {"/abs/page.htm", "/abs/page.htm"},
    });
}

TEST(LinkTarget, CutsFragmentAndQueryThenDecodes) {
    ExpectTargets({
        {"page.htm#top", "page.htm"},
        {"page.htm?x=1#y", "page.htm"},
        {".#x", "."},
        {"?.x", kSkipped},  // nothing left: the page itself
        {"#.x", kSkipped},
        {"my%20page.htm", "my page.htm"},
        {"%7Euser/a.htm", "~user/a.htm"},
        {"100%.htm", "100%.htm"},  // no escape
        {"a%2.htm", "a%2.htm"},    // no escape
        {"a%23b.htm", "a#b.htm"},  // an escaped "#" is part of the name
        {"a&amp;b.htm", "a&b.htm"},
        {"a&lt;&gt;&quot;&apos;.htm", "a<>\"'.htm"},
        {"&#97;.htm", "a.htm"},
        {"&#x41;&#X42;.htm", "AB.htm"},
        {"caf&#233;.htm", "caf\xC3\xA9.htm"},
        {"a&#35;b.htm", "a"},  // a referenced "#" is a fragment, as in a browser
        {"a&unknown;.htm", "a&unknown;.htm"},
        {"a&#0;.htm", "a&"},  // left as written, its "#" starts a fragment
        {"a&#x110000;.htm", "a&"},
        {"a&amp.htm", "a&amp.htm"},
        {"sub\\page.htm", "sub/page.htm"},
        {"a%5Cb.htm", "a/b.htm"},
        {"a%00.htm", std::string("a\0.htm", 6)},
    });
}

TEST(LinkTarget, ReadsTheValueAsABrowsersUrlParserDoes) {
    ExpectTargets({
        // Blanks around the value go, and so do tabs and line breaks inside it.
        {" spaced.htm", "spaced.htm"},
        {"spaced.htm \t\f\r\n", "spaced.htm"},
        {"spa\tced.h\rtm", "spaced.htm"},
        {"two words.htm", "two words.htm"},  // a blank inside stays
        {"&#32;spaced.htm&#9;", "spaced.htm"},
        {" https://example.org/a.htm", kSkipped},
        {"\t//cdn.example.org/a.js", kSkipped},
        {" \t.htm", ".htm"},
        {" #x.y", kSkipped},
        {"\x01page.htm\x0B", "\x01page.htm\x0B"},
        // "\" is read as "/" before the host is looked for: these are network paths.
        {"\\\\server\\share\\x.htm", kSkipped},
        {"\\/server/x.htm", kSkipped},
        {"/\\server/x.htm", kSkipped},
        {"file:\\\\server\\share\\x.htm", kSkipped},
        {"\\abs\\x.htm", "/abs/x.htm"},
        {"%5C%5Cserver/x.htm", "//server/x.htm"},  // escaped, they name a file's folders
    });
}

TEST(LinkTarget, ReadsFileUrlsAsLocalPaths) {
    ExpectTargets({
        {"file:///srv/site/a.htm", "/srv/site/a.htm"},
        {"FILE:///srv/site/a.htm#x", "/srv/site/a.htm"},
        {"file://localhost/srv/a.htm", "/srv/a.htm"},
        {"file://LocalHost/srv/a.htm", "/srv/a.htm"},
        {"file:/srv/a.htm", "/srv/a.htm"},
        {"file:a.htm", "a.htm"},
        {"file:///srv/my%20page.htm", "/srv/my page.htm"},
        {"file://server/share/a.htm", kSkipped},
        {"file://server.htm", kSkipped},
    });
}

// Read as HTML, only the value's start says that it is elsewhere: "http:" in a query or a path
// without a dot names a file like any other.
TEST(LinkTarget, HtmlReadsWhatThePlainRulePassesOver) {
    ExpectHtmlTargets({
        {"page.html?from=http://x.org/a", {Kind::Relative, "page.html"}},
        {"page.htm?to=MAILTO:someone@example.org", {Kind::Relative, "page.htm"}},
        {"mailto-form.htm#http:", {Kind::Relative, "mailto-form.htm"}},
        {"LICENSE", {Kind::Relative, "LICENSE"}},
        {"proxy", {Kind::Relative, "proxy"}},
        {"images/", {Kind::Relative, "images/"}},
        {"../", {Kind::Relative, "../"}},
        {"./", {Kind::Relative, "./"}},
        {".", {Kind::Relative, "."}},
        {"..", {Kind::Relative, ".."}},
        {"c:/site/a.htm", {Kind::Relative, "c:/site/a.htm"}},
        {"http://example.org/a.htm", kElsewhere},
        {"HTTP://EXAMPLE.ORG", kElsewhere},
        {" https://example.org/a.htm", kElsewhere},  // a leading blank
        // Any control byte around a URL goes, as blanks do; the plain rule keeps them.
        {"\x01\x0B page.htm\x1F", {Kind::Relative, "page.htm"}},
        {"page.htm\x7F", {Kind::Relative, "page.htm\x7F"}},  // DEL is no such control
        {std::string("\0https://example.org/", 21), kElsewhere},
        {"mailto:someone@example.org", kElsewhere},
        {"javascript:void(0)", kElsewhere},
        {"data:image/png;base64,AAAA", kElsewhere},
        {"//cdn.example.org/lib.js", kElsewhere},
        {"\\\\server\\share\\x.htm", kElsewhere},
        {"file://server/share/a.htm", kElsewhere},
        {"", kThisPage},
        {"#top", kThisPage},
        {"?page=2", kThisPage},
        {" #x ", kThisPage},
    });
}

TEST(LinkTarget, HtmlTellsSiteRootFileSystemAndRelativePaths) {
    ExpectHtmlTargets({
        {"/license.html", {Kind::SiteRoot, "/license.html"}},
        {"/", {Kind::SiteRoot, "/"}},
        {"/docs/?x=1#y", {Kind::SiteRoot, "/docs/"}},
        {"\\license.html", {Kind::SiteRoot, "/license.html"}},
        {" /spaced.html", {Kind::SiteRoot, "/spaced.html"}},
        {"/my%20page.htm", {Kind::SiteRoot, "/my page.htm"}},
        {"file:///srv/site/a.htm", {Kind::Absolute, "/srv/site/a.htm"}},
        {"FILE://localhost/srv/a.htm#x", {Kind::Absolute, "/srv/a.htm"}},
        {"file:/srv/a.htm", {Kind::Absolute, "/srv/a.htm"}},
        {"file:a.htm", {Kind::Relative, "a.htm"}},
        // Only a "/" as written starts at the root; an escaped one is part of a name.
        {"%2Fetc/passwd", {Kind::Relative, "/etc/passwd"}},
        {"sub/my%20page.htm", {Kind::Relative, "sub/my page.htm"}},
    });
}

// A link to one of the site's own addresses is a site-root path: the base path and what follows
// the address; another path on its host, or another host, is elsewhere.
TEST(LinkTarget, HtmlReadsLinksToTheSitesOwnAddressesAsSiteRootPaths) {
    ServedSite site;
    site.addresses = {{"example.org", "/docs/"}, {"user.example.net", "/project/"}};
    site.basePath = "/docs/";
    const LinkTarget fromRoot{Kind::SiteRoot, "/docs/"};
    const LinkTarget kOtherSite{Kind::OtherSite, {}};
    ExpectHtmlTargets(
        {
            {"https://example.org/docs/install.html", {Kind::SiteRoot, "/docs/install.html"}},
            {"http://example.org/docs/install.html", {Kind::SiteRoot, "/docs/install.html"}},
            {"HTTPS://Example.ORG/docs/a.html", {Kind::SiteRoot, "/docs/a.html"}},
            {"//example.org/docs/a.html", {Kind::SiteRoot, "/docs/a.html"}},
            {"https://example.org:443/docs/a.html", {Kind::SiteRoot, "/docs/a.html"}},
            {"http://example.org:80/docs/a.html", {Kind::SiteRoot, "/docs/a.html"}},
            {"https://someone@example.org/docs/a.html", {Kind::SiteRoot, "/docs/a.html"}},
            {"https:\\\\example.org\\docs\\a.html", {Kind::SiteRoot, "/docs/a.html"}},
            {" https://example.org/docs/my%20page.html#x ", {Kind::SiteRoot, "/docs/my page.html"}},
            {"https://example.org/docs/", fromRoot},
            {"https://example.org/docs", fromRoot},  // the site root without its "/"
            {"https://example.org/docs?x=1", fromRoot},
            {"https://example.org/docs/sub/../a.html", {Kind::SiteRoot, "/docs/a.html"}},
            {"https://example.org/docs/%2E%2E/docs/a.html", {Kind::SiteRoot, "/docs/a.html"}},
            // Another address's path is read from the base path too.
            {"https://user.example.net/project/a.html", {Kind::SiteRoot, "/docs/a.html"}},
            // Other paths on the site's hosts are other sites; other hosts are elsewhere.
            {"https://example.org/docs/../blog/a.html", kOtherSite},
            {"https://example.org/docsy/a.html", kOtherSite},
            {"https://example.org/", kOtherSite},
            {"https://example.org", kOtherSite},
            {"https://user.example.net/docs/a.html", kOtherSite},
            {"https://example.org:8080/docs/a.html", kElsewhere},
            {"https://www.example.org/docs/a.html", kElsewhere},
            {"ftp://example.org/docs/a.html", kElsewhere},
            {"https:example.org/docs/a.html", kElsewhere},
            {"///docs/a.html", kElsewhere},
            // What names no address stays as it was.
            {"/docs/a.html", {Kind::SiteRoot, "/docs/a.html"}},
            {"a.html", {Kind::Relative, "a.html"}},
            {"file:///docs/a.html", {Kind::Absolute, "/docs/a.html"}},
        },
        &site);
    // Without addresses, and by the plain rule, a web address is elsewhere as ever.
    ExpectHtmlTargets({{"https://example.org/docs/a.html", kElsewhere}}, nullptr);
    EXPECT_EQ(LinkTargetOf("https://example.org/docs/a.html", LinkReading::Plain, &site).kind,
              Kind::Elsewhere);
    EXPECT_EQ(
        LinkTargetOf("https://example.org/docs/a.html#part", LinkReading::Html, &site).fragment,
        "part");
}

// The tokenizer has decoded the references: what looks like one now is part of the name.
TEST(LinkTarget, HtmlTakesTheValueAsDecodedAlready) {
    ExpectHtmlTargets({
        {"a&amp;b.htm", {Kind::Relative, "a&amp;b.htm"}},
        {"a&b.htm", {Kind::Relative, "a&b.htm"}},
        {"caf\xE9.htm", {Kind::Relative, "caf\xE9.htm"}},  // 8-bit bytes stay as they are
        {"spa\tced.h\ntm", {Kind::Relative, "spaced.htm"}},
        {"two words.htm", {Kind::Relative, "two words.htm"}},
        {"a%00.htm", {Kind::Relative, std::string("a\0.htm", 6)}},
    });
}

// The fragment as a URL holds it: after the first "#", not decoded, the blanks a browser drops
// taken away, a "\\" kept.
TEST(LinkTarget, KeepsTheFragmentAsTheUrlHoldsIt) {
    const struct {
        std::string value;
        std::optional<std::string> fragment;
    } cases[] = {
        {"page.htm", std::nullopt},
        {"page.htm#", ""},
        {"page.htm#install", "install"},
        {"#install", "install"},
        {"page.htm?x=1#y", "y"},
        {"page.htm#a?b#c", "a?b#c"},
        {"page.htm#caf%C3%A9", "caf%C3%A9"},
        {"page.htm#a\\b", "a\\b"},
        {" page.htm#in\tstall\n ", "install"},
        {"a%23b.htm", std::nullopt},  // an escaped "#" is part of the name
        {"sub/#x", "x"},
        {"file:///srv/a.htm#x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinkTargetOf(c.value, LinkReading::Html).fragment, c.fragment)
            << "value: " << c.value;
    }
}

// A value that needs no more reading is taken as it stands (TargetAsWrittenOf); one blank before it
// sends it through the whole reading, which drops the blank: both must find the same target.
TEST(LinkTarget, TakesAValueAsWrittenAsItsWholeReadingDoes) {
    constexpr std::string_view kPieces[] = {"a",     ".",   "/",     "..",      "#",   "?",
                                            ":",     "%41", "&amp;", "\\",      "htm", "//",
                                            "http:", "C:",  "~",     "\xC3\xA9"};
    ServedSite site;
    site.addresses.push_back({"example.org", "/"});
    std::uint32_t random = 2024;
    for (int n = 0; n < 20000; ++n) {
        std::string value;
        for (int pieces = 1 + n % 5; pieces > 0; --pieces) {
            random = random * 1664525 + 1013904223;
            value += kPieces[(random >> 16) % std::size(kPieces)];
        }
        for (const LinkReading reading :
             {LinkReading::Plain, LinkReading::Html, LinkReading::HtmlAndCss}) {
            const LinkTarget written = LinkTargetOf(value, reading, &site);
            EXPECT_EQ(written, LinkTargetOf(" " + value, reading, &site))
                << "value: " << value << " read as " << static_cast<int>(reading);
            if (const std::optional<TargetAsWritten> taken = TargetAsWrittenOf(value, reading)) {
                EXPECT_EQ(written.kind, taken->kind) << "value: " << value;
                EXPECT_EQ(written.path, value.substr(0, taken->pathSize)) << "value: " << value;
            }
        }
    }
    EXPECT_EQ(TargetAsWrittenOf("a.htm#top", LinkReading::Plain)->pathSize, 5U);
    EXPECT_FALSE(TargetAsWrittenOf("a#b.c", LinkReading::Plain));  // its dot in the fragment
    EXPECT_FALSE(TargetAsWrittenOf("a.htm#b#c", LinkReading::Html));
    EXPECT_FALSE(TargetAsWrittenOf("#top", LinkReading::Html));
}

}  // namespace
}  // namespace zarvelingtop
