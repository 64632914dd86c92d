// The formats that CI systems read, each read back by a real parser (Python's json, with the
// SARIF 2.1.0 schema, and xml.etree, at test time), with odd bytes, quotes, line breaks and names
// that are no UTF-8.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CliProcess.h"
#include "CommandLine.h"
#include "GithubFormat.h"
#include "InProcessRun.h"
#include "JunitFormat.h"
#include "SarifFormat.h"
#include "TempDir.h"

#ifndef _WIN32
#include "DebianPython.h"
#include "HexText.h"
#endif

namespace zarvelingtop {
namespace {

using cli::RunEnd;

// The properties before the second "::" need more escaping than the message after it: there a
// comma and a colon would end a value, so "a,b:c%d.html" becomes "a%2Cb%3Ac%25d.html", while the
// message keeps "x,y:z" and escapes only the percent sign and line breaks. Control characters come
// out as "?", both the escape byte and the two-byte U+009B.
TEST(GithubFormat, EscapesWhatTheWorkflowCommandsSyntaxWants) {
    const struct {
        MissingTarget missing;
        std::string line;
    } cases[] = {
        {{"site/index.html", 8, 87, "over.html", "/srv/site/over.html", MissingReason::File},
         "::error file=site/index.html,line=8,col=87,title=ontbrekend bestand::ontbrekend bestand: "
         "over.html\n"},
        {{"a,b:c%d.html", 1, 2, "x,y:z%25.html#a", "/t", MissingReason::Fragment},
         "::error file=a%2Cb%3Ac%25d.html,line=1,col=2,title=ontbrekend fragment::ontbrekend "
         "fragment: x,y:z%2525.html#a\n"},
        {{"r\r\nn.html", 3, 4, "a\nb\rc\x1b[2J\xC2\x9B.gif", "/t", MissingReason::File},
         "::error file=r%0D%0An.html,line=3,col=4,title=ontbrekend bestand::ontbrekend bestand: "
         "a%0Ab%0Dc?[2J?.gif\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        cli::GithubFormat().Write(out, c.missing);
        EXPECT_EQ(out.str(), c.line);
    }
}

// Bytes outside the plain URI characters are percent-encoded one by one, so a name that is no
// UTF-8 still gets a URI: the lone byte E9 becomes "%E9". The colon in "C:x.html" is encoded
// because a relative reference would otherwise read "C" as a scheme. A backslash is a separator on
// Windows only; elsewhere it is part of the name and becomes "%5C".
TEST(SarifFormat, PagesAreUriReferences) {
    const struct {
        std::string page;
        std::string uri;
    } cases[] = {
        {"site/index.html", "site/index.html"},
        {"./a b/\"c\"#?%.html", "./a%20b/%22c%22%23%3F%25.html"},
        {"caf\xC3\xA9/caf\xE9.html", "caf%C3%A9/caf%E9.html"},
        {"C:x.html", "C%3Ax.html"},
#ifdef _WIN32
        {"C:\\site\\a.html", "file:///C:/site/a.html"},
        {"site\\a.html", "site/a.html"},
#else
        {"/srv/site/a.html", "file:///srv/site/a.html"},
        {"site\\a.html", "site%5Ca.html"},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::PageUri(c.page), c.uri) << c.page;
    }
}

// A log closes however the run ends: with nothing found, and with the failure that ended it.
TEST(LogFormats, CloseWithTheRunsEnd) {
    // Counts not named here stay zero, and the log is expected to write those zeros out too.
    const RunCounts counts{.pagesFound = 3, .pagesRead = 3, .valuesChecked = 1204};
    std::ostringstream sarif;
    cli::SarifFormat format;
    format.Begin(sarif);
    // No result is written between Begin and End, so the results array closes empty. Counts with
    // an empty failure text make executionSuccessful true.
    format.End(sarif, RunEnd{&counts, {}});
    EXPECT_NE(sarif.str().find("\"results\":[\n],\"invocations\":[{\"executionSuccessful\":true}],"
                               "\"properties\":{\"pagesRead\":3,\"valuesChecked\":1204,"
                               "\"missing\":0,\"valuesIgnored\":0,\"pagesExcluded\":0,"
                               "\"pathsPassedOver\":0,\"valuesOnOtherSites\":0,"
                               "\"stylesheetsRead\":0}}]}\n"),
              std::string::npos)
        << sarif.str();

    std::ostringstream junit;
    // The opposite end: no counts at all, only a failure text. The totals must then read as zero
    // tests with one error, and the text must stand in an error element.
    cli::JunitFormat().End(junit, RunEnd{nullptr, "De directorie bestaat niet: x"});
    EXPECT_NE(junit.str().find("<testsuites name=\"zarvelingtop-cli\" tests=\"0\" failures=\"0\" "
                               "errors=\"1\" skipped=\"0\">"),
              std::string::npos)
        << junit.str();
    EXPECT_NE(junit.str().find("<error message=\"De directorie bestaat niet: x\"/>"),
              std::string::npos)
        << junit.str();
}

// A run that found no page to check fails, and its log says so, as its exit status does: a CI
// system that reads the log would otherwise show a success.
TEST(LogFormats, ARunThatChecksNothingIsNoSuccess) {
    // Two ways to find no page: a folder without HTML, and one whose pages lie only in a
    // subfolder, which a run without -r does not enter. The second message counts those two pages.
    TempDir dir;
    dir.Write("empty/readme.txt", "");
    dir.Write("nested/docs/a.html", "");
    dir.Write("nested/docs/b.html", "");
    const auto logOf = [](const std::string& format, const std::string& folder) {
        std::ostringstream out;
        std::ostringstream err;
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void, and this lambda returns the log.
        EXPECT_EQ(RunInProcess({"--no-report", "--format=" + format, folder}, out, err), 2)
            << err.str();
        return out.str();
    };
    const std::string none = "Er zijn geen HTMLbestanden gevonden.";
    const std::string below =
        none + " De onderliggende directories bevatten 2 HTML-bestanden; gebruik -r";
    for (const auto& [folder, message] :
         {std::pair{dir / "empty", none}, std::pair{dir / "nested", below}}) {
        const std::string sarif = logOf("sarif", folder);
        // The message is compared as it stands, which works because it holds no character that
        // JSON or XML has to escape.
        EXPECT_NE(sarif.find("\"invocations\":[{\"executionSuccessful\":false,"
                             "\"toolExecutionNotifications\":[{\"level\":\"error\",\"message\":{"
                             "\"text\":\"" +
                             message + "\"}}]}]"),
                  std::string::npos)
            << sarif;
        const std::string junit = logOf("junit", folder);
        EXPECT_NE(junit.find("tests=\"0\" failures=\"0\" errors=\"1\""), std::string::npos)
            << junit;
        EXPECT_NE(junit.find("<error message=\"" + message + "\"/>"), std::string::npos) << junit;
    }
}

// Debian's Python, and names with quotes and line breaks, are Linux's.
#ifndef _WIN32
class CiFormats : public ::testing::Test {
  protected:
    // Six values in two pages, five of them missing; only "#hier" is found, through the id in its
    // own page. The expected columns follow from this text: two spaces and "<img src=\"" take 12
    // columns, so that value starts at 13, and with its two odd bytes counted as one column each,
    // "#weg" starts at 30.
    CiFormats() {
        site.Write("caf\xE9 \"1\".html",
                   "<a href=\"x,y:z%25.html\">\n  <img src=\"\xFF\xFE.png\"><a href=\"#weg\">");
        site.Write("regel\nbreuk.html",
                   "<p id=hier><a href=\"a&amp;b<c>'.html\"> <a href=\"#hier\"><a "
                   "href=\"#weg\x01\">");
    }

    // The log of the format, as the script reads it.
    PythonRun Parsed(const std::string& format, const std::vector<std::string>& script) {
        // The checker inherits the C locale from this process, so the odd file names must come
        // through without help from a UTF-8 locale. The variable is unset again before Python is
        // started.
        setenv("LC_ALL", "C", 1);
        const CliRun run =
            RunCli({"--html", "--fragments", "--format=" + format, "."}, site.path());
        unsetenv("LC_ALL");
        EXPECT_EQ(run.status, 1) << run.err;
        std::vector<std::string> args = script;
        // The log goes into the site only after the run has ended, and its path is the last
        // argument, after the script and what the script needs.
        args.push_back(site.Write("log", run.out));
        return RunDebianPython(args);
    }

    TempDir site;
};

TEST_F(CiFormats, SarifIsValidAgainstItsSchemaAndSaysAll) {
    const PythonRun run = Parsed(
        "sarif", {ZARVELINGTOP_SARIF_LOG, ZARVELINGTOP_TEST_DATA "/sarif-schema-2.1.0.json"});
    ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(run);
    ASSERT_EQ(run.status, 0);
    const std::string& parsed = run.out;
    const std::string dir = site.path();
    // The page as a URI: the byte E9, the space and the quotes are each percent-encoded, and "./"
    // comes from the checked folder ".".
    const std::string latin1 = "./caf%E9%20%221%22.html";
    // The value is what the page says and the target is the file it leads to, so "z%25.html"
    // becomes "z%.html" and "a&amp;b" becomes "a&b". JSON text cannot hold bytes that are no
    // UTF-8: they show as U+FFFD, and a "_hex" property beside them keeps the real bytes, such as
    // fffe2e706e67 for the image. The third result has only target_hex, because its value "#weg"
    // is plain text.
    EXPECT_EQ(
        parsed,
        "rule missing-file MissingFile\n"
        "rule missing-fragment MissingFragment\n"
        "rule missing-file-case MissingFileCase\n"
        "result missing-file error " +
            latin1 + ":1:10 \"ontbrekend bestand: x,y:z%25.html\" {\"target\": \"" + dir +
            "/x,y:z%.html\", \"value\": \"x,y:z%25.html\"}\n"
            "result missing-file error " +
            latin1 + ":2:13 \"ontbrekend bestand: \\ufffd\\ufffd.png\" {\"target\": \"" + dir +
            "/\\ufffd\\ufffd.png\", \"target_hex\": \"" + HexText(dir + "/\xFF\xFE.png") +
            "\", \"value\": \"\\ufffd\\ufffd.png\", \"value_hex\": \"fffe2e706e67\"}\n"
            "result missing-fragment error " +
            latin1 + ":2:30 \"ontbrekend fragment: #weg\" {\"target\": \"" + dir +
            "/caf\\ufffd \\\"1\\\".html\", \"target_hex\": \"" +
            HexText(dir + "/caf\xE9 \"1\".html") +
            "\", \"value\": \"#weg\"}\n"
            "result missing-file error ./regel%0Abreuk.html:1:21 \"ontbrekend bestand: "
            "a&amp;b<c>'.html\" {\"target\": \"" +
            dir +
            "/a&b<c>'.html\", \"value\": \"a&amp;b<c>'.html\"}\n"
            "result missing-fragment error ./regel%0Abreuk.html:1:65 \"ontbrekend fragment: "
            "#weg\\u0001\" {\"target\": \"" +
            dir +
            "/regel\\nbreuk.html\", \"value\": \"#weg\\u0001\"}\n"
            "invocation True []\n"
            "counts {\"missing\": 5, \"pagesExcluded\": 0, \"pagesRead\": 2, \"pathsPassedOver\": "
            "0, \"stylesheetsRead\": 0, \"valuesChecked\": 6, \"valuesIgnored\": 0, "
            "\"valuesOnOtherSites\": 0}\n");
}

TEST_F(CiFormats, JunitReadsBackThroughARealXmlParser) {
    const PythonRun run = Parsed("junit", {ZARVELINGTOP_JUNIT_LOG});
    ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(run);
    ASSERT_EQ(run.status, 0);
    const std::string& parsed = run.out;
    const std::string dir = site.path();
    // Unlike the SARIF log, this one gives the page as text and not as a URI, so the odd byte is
    // U+FFFD here and the quotes are those of the name itself.
    const std::string latin1 = "./caf\\ufffd \\\"1\\\".html";
    // Builds the line expected for one missing value. The page stands in both classname and file,
    // the value is the name of the test, and the failure's text repeats position and message with
    // the target on a line of its own.
    const auto testcase = [&](const std::string& page, const std::string& line,
                              const std::string& column, const std::string& value,
                              const std::string& type, const std::string& message,
                              const std::string& target) {
        return "testcase {\"classname\": \"" + page + "\", \"file\": \"" + page +
               "\", \"line\": \"" + line + "\", \"name\": \"" + value +
               "\"} failure {\"message\": \"" + message + value + "\", \"type\": \"" + type +
               "\"} \"" + page + ":" + line + ":" + column + ": " + message + value + "\\n" +
               target + "\"\n";
    };
    // The top element counts all 6 checked values as tests, while the suites list only the missing
    // ones, 3 and 2; "#hier" appears only in the total. XML 1.0 cannot hold U+0001, so "#weg" ends
    // in U+FFFD here where JSON kept the character. The line break in the page name must survive
    // in attributes, where a parser turns a bare one into a space.
    EXPECT_EQ(parsed,
              "testsuites {\"errors\": \"0\", \"failures\": \"5\", \"name\": \"zarvelingtop-cli\", "
              "\"skipped\": \"0\", \"tests\": \"6\"} {\"missing\": \"5\", \"pagesExcluded\": "
              "\"0\", \"pagesRead\": \"2\", \"pathsPassedOver\": \"0\", \"stylesheetsRead\": "
              "\"0\", \"valuesChecked\": \"6\", \"valuesIgnored\": \"0\", \"valuesOnOtherSites\": "
              "\"0\"}\n"
              "testsuite {\"errors\": \"0\", \"failures\": \"3\", \"name\": \"" +
                  latin1 + "\", \"skipped\": \"0\", \"tests\": \"3\"}\n" +
                  testcase(latin1, "1", "10", "x,y:z%25.html", "file",
                           "ontbrekend bestand: ", dir + "/x,y:z%.html") +
                  testcase(latin1, "2", "13", "\\ufffd\\ufffd.png", "file",
                           "ontbrekend bestand: ", dir + "/\\ufffd\\ufffd.png") +
                  testcase(latin1, "2", "30", "#weg", "fragment",
                           "ontbrekend fragment: ", dir + "/caf\\ufffd \\\"1\\\".html") +
                  "testsuite {\"errors\": \"0\", \"failures\": \"2\", \"name\": "
                  "\"./regel\\nbreuk.html\", \"skipped\": \"0\", \"tests\": \"2\"}\n" +
                  testcase("./regel\\nbreuk.html", "1", "21", "a&amp;b<c>'.html", "file",
                           "ontbrekend bestand: ", dir + "/a&b<c>'.html") +
                  testcase("./regel\\nbreuk.html", "1", "65", "#weg\\ufffd", "fragment",
                           "ontbrekend fragment: ", dir + "/regel\\nbreuk.html"));
}
#endif

}  // namespace
}  // namespace zarvelingtop
