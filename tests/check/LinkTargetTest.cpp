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

void ExpectTargets(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(LocalTargetOf(c.value), c.target) << "value: " << c.value;
    }
}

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

}  // namespace
}  // namespace zarvelingtop
