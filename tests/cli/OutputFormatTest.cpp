/*
 * Pins down, byte for byte, what the report, gnu and json formats write for one missing link
 * target. A table gives each record with its three expected texts; a helper looks a format up by
 * name and lets it write into a string, so lookup and writing are tested together. The rows cover
 * each way a record is built here, from a plain missing file to control characters, broken UTF-8
 * and very large positions. A second test fixes which names the lookup accepts.
 */
#include "OutputFormat.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zarvelingtop::cli {
namespace {

// The format must be a known name: for any other the lookup gives null, and the result is used at
// once.
std::string Written(std::string_view format, const MissingTarget& missing) {
    std::ostringstream out;
    OutputFormatNamed(format)->Write(out, missing);
    return out.str();
}

// One record, as each format writes it: texts of every kind in the value, the page and the target.
TEST(OutputFormat, EachFormatWritesTheRecordInItsOwnForm) {
    const struct {
        const char* what;
        // Filled in order: page, line, column, value, target, reason. Only the row with
        // MissingReason::Case adds a seventh, the spelling that does exist. The last row needs
        // positions wider than 32 bits: cut to 32, column 4294967297 would come out as 1.
        MissingTarget missing;
        std::string report;
        // Adds the position and a message that follows the reason; for a difference in case it
        // also names the existing spelling.
        std::string gnu;
        // The only form with the target. Control characters are escaped rather than replaced, so
        // nothing is lost. Each byte that is no valid UTF-8 becomes U+FFFD, and an extra "_hex"
        // key then keeps the raw bytes: "caf\xE9.htm" gives page_hex 636166e92e68746d. Valid texts
        // get no such key.
        std::string json;
    } cases[] = {
        {"a missing file",
         {"site/index.html", 12, 9, "over.html", "/srv/site/over.html", MissingReason::File},
         "over.html --> in file: site/index.html\n",
         "site/index.html:12:9: ontbrekend bestand: over.html\n",
         R"({"page":"site/index.html","line":12,"column":9,"value":"over.html",)"
         R"("target":"/srv/site/over.html","reason":"file"})"
         "\n"},
        {"a missing fragment",
         {"site/a.html", 3, 140, "docs/b.html#instal", "/srv/site/docs/b.html",
          MissingReason::Fragment},
         "docs/b.html#instal --> in file: site/a.html\n",
         "site/a.html:3:140: ontbrekend fragment: docs/b.html#instal\n",
         R"({"page":"site/a.html","line":3,"column":140,"value":"docs/b.html#instal",)"
         R"("target":"/srv/site/docs/b.html","reason":"fragment"})"
         "\n"},
        {"a file there only in another case",
         {"site/sub/a.html", 4, 12, "../Images/Logo.PNG", "/srv/site/Images/Logo.PNG",
          MissingReason::Case, "../images/logo.png"},
         "../Images/Logo.PNG --> in file: site/sub/a.html\n",
         "site/sub/a.html:4:12: ontbrekend bestand (bestaat als ../images/logo.png): "
         "../Images/Logo.PNG\n",
         R"({"page":"site/sub/a.html","line":4,"column":12,"value":"../Images/Logo.PNG",)"
         R"("target":"/srv/site/Images/Logo.PNG","reason":"case","existing":"../images/logo.png"})"
         "\n"},
        {"quotes and backslashes",
         {"a \"b\"\\c.html", 1, 1, "x\"y\\z'.htm", "/a \"b\"/x\"y/z'.htm", MissingReason::File},
         "x\"y\\z'.htm --> in file: a \"b\"\\c.html\n",
         "a \"b\"\\c.html:1:1: ontbrekend bestand: x\"y\\z'.htm\n",
         R"({"page":"a \"b\"\\c.html","line":1,"column":1,"value":"x\"y\\z'.htm",)"
         R"("target":"/a \"b\"/x\"y/z'.htm","reason":"file"})"
         "\n"},
        {"control characters: C0, DEL and C1 in UTF-8",
         {"p\n\r\t.htm", 2, 5, "a\x01\b\f\x1b[2J\x7f\xC2\x80\xC2\x9B.gif", "/t\x1f",
          MissingReason::File},
         "a????[2J???.gif --> in file: p???.htm\n",
         "p???.htm:2:5: ontbrekend bestand: a????[2J???.gif\n",
         R"({"page":"p\n\r\t.htm","line":2,"column":5,)"
         R"("value":"a\u0001\b\f\u001b[2J\u007f\u0080\u009b.gif","target":"/t\u001f",)"
         R"("reason":"file"})"
         "\n"},
        {"UTF-8 letters stay as they are",
         {"caf\xC3\xA9.html", 7, 3, "\xE2\x82\xAC\xF0\x9F\x98\x80.png", "/\xC3\xA9",
          MissingReason::File},
         "\xE2\x82\xAC\xF0\x9F\x98\x80.png --> in file: caf\xC3\xA9.html\n",
         "caf\xC3\xA9.html:7:3: ontbrekend bestand: \xE2\x82\xAC\xF0\x9F\x98\x80.png\n",
         "{\"page\":\"caf\xC3\xA9.html\",\"line\":7,\"column\":3,"
         "\"value\":\"\xE2\x82\xAC\xF0\x9F\x98\x80.png\",\"target\":\"/\xC3\xA9\","
         "\"reason\":\"file\"}\n"},
        {"bytes that are no UTF-8: Latin-1, a broken sequence, a lone C1 byte, a surrogate",
         {"caf\xE9.htm", 1, 2, "\xE2\x82x\x9B\xED\xA0\x80.gif", "/caf\xE9/\"",
          MissingReason::Fragment},
         // On a terminal only what a terminal acts on is changed: the bytes 0x80 to 0x9F.
         "\xE2?x?\xED\xA0?.gif --> in file: caf\xE9.htm\n",
         "caf\xE9.htm:1:2: ontbrekend fragment: \xE2?x?\xED\xA0?.gif\n",
         "{\"page\":\"caf\xEF\xBF\xBD.htm\",\"page_hex\":\"636166e92e68746d\",\"line\":1,"
         "\"column\":2,\"value\":\"\xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF"
         "\xBD\xEF\xBF\xBD.gif\",\"value_hex\":\"e282789beda0802e676966\","
         "\"target\":\"/caf\xEF\xBF\xBD/\\\"\",\"target_hex\":\"2f636166e92f22\","
         "\"reason\":\"fragment\"}\n"},
        {"lines and columns past 32 bits",
         {"p.htm", 5000000000, 4294967297, "v", "/v", MissingReason::File},
         "v --> in file: p.htm\n",
         "p.htm:5000000000:4294967297: ontbrekend bestand: v\n",
         R"({"page":"p.htm","line":5000000000,"column":4294967297,"value":"v","target":"/v",)"
         R"("reason":"file"})"
         "\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written("report", c.missing), c.report) << c.what;
        EXPECT_EQ(Written("gnu", c.missing), c.gnu) << c.what;
        EXPECT_EQ(Written("json", c.missing), c.json) << c.what;
    }
}

TEST(OutputFormat, KnowsOnlyItsThreeNames) {
    // Walks the published list itself, so a name added there without a format behind it fails
    // here.
    for (const std::string_view name : kOutputFormatNames) {
        EXPECT_NE(OutputFormatNamed(name), nullptr) << name;
    }
    // Names match exactly, in case and length, and there is no default: even an empty name gives
    // null.
    for (const char* name : {"", "Report", "GNU", "json ", "xml", "jsonl"}) {
        EXPECT_EQ(OutputFormatNamed(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace zarvelingtop::cli
