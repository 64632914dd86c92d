#include "TerminalProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <sstream>
#include <string>

#include "GnuFormat.h"
#include "ReportFormat.h"

namespace zarvelingtop::cli {
namespace {

// What a page's name or value looks like on the terminal: every control character a terminal
// would act on is "?", the rest of the text, UTF-8 or another code page, as it is.
TEST(Printable, ControlCharactersOfEveryKindBecomeQuestionMarks) {
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text", "pagina 1.htm", "pagina 1.htm"},
        {"C0 controls and DEL", "a\x1b[2Jb\tc\x7f", "a?[2Jb?c?"},
        {"C1 controls in UTF-8, first, CSI and last",
         "\xC2\x80x\xC2\x9B"
         "2J\xC2\x9F",
         "?x?2J?"},
        {"letters of UTF-8 next to them", "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"UTF-8 letters whose last bytes lie in 0x80 to 0x9F", "\xE2\x80\x9B\xC4\x9B",
         "\xE2\x80\x9B\xC4\x9B"},
        {"single bytes 0x80 to 0x9F, C1 controls on an 8-bit terminal",
         "a\x9B"
         "2Jb\x80\x9F",
         "a?2Jb??"},
        {"Latin-1 letters, no UTF-8", "caf\xE9 \xE0 la \xFF", "caf\xE9 \xE0 la \xFF"},
        {"a UTF-8 sequence broken off",
         "\xE2\x82"
         "end\xC2",
         "\xE2?end\xC2"},
        {"overlong and surrogate forms are no UTF-8", "\xC1\x9B\xE0\x80\x9B\xED\xA0\x80",
         "\xC1?\xE0??\xED\xA0?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Printable(c.text), c.shown) << c.what;
    }
}

TEST(TerminalProgress, ReportLinesTheStatusLineAndTheClosingMessageShowNoControlCharacters) {
    std::ostringstream out;
    std::ostringstream err;
    ReportFormat format;
    TerminalProgress progress(out, err, {ProgressShown::Way::StatusLine, 80}, &format);

    progress.Busy(true);
    progress.Page(1, 1);
    progress.Message(
        "a\xC2\x9B"
        "2Jb\x9B.htm");
    progress.Missing(
        {"a\xC2\x9B"
         "2Jb\x9B.htm",
         1, 1, "x\xC2\x9Bq.gif", "/x\xC2\x9Bq.gif", MissingReason::File});
    progress.Busy(false);
    // The closing message names the report, which --report may name with any bytes.
    progress.Message("voor details zie : r\x1b]0;x\x07\n.txt");

    EXPECT_EQ(out.str(), "x?q.gif --> in file: a?2Jb?.htm\n");
    EXPECT_EQ(err.str(), "\r\033[K[1/1] a?2Jb?.htm\r\033[Kvoor details zie : r?]0;x??.txt\n");
}

// What a terminal of 12 columns shows of the status line while the only page, named name, is
// checked.
std::string StatusLineOfPage(const std::string& name) {
    std::ostringstream out;
    std::ostringstream err;
    TerminalProgress progress(out, err, {ProgressShown::Way::StatusLine, 12}, nullptr);
    progress.Busy(true);
    progress.Page(1, 1);
    progress.Message(name);
    return err.str();
}

// Cut to the terminal's width, the line keeps whole characters, however many bytes each takes.
TEST(TerminalProgress, TheStatusLineIsCutToTheWidthBetweenCharacters) {
    EXPECT_EQ(
        StatusLineOfPage("\xE2\x82\xAC\xE2\x82\xAC\xC3\xA9-\xE2\x82\xAC\xF0\x9F\x98\x80x.htm"),
        "\r\033[K[1/1] \xE2\x82\xAC\xE2\x82\xAC\xC3\xA9-\xE2\x82\xAC");
}

// A line wider than the terminal wraps, and then no longer rewrites itself in place: each page
// would leave a line behind. Characters that the terminal draws two columns wide count as two.
TEST(TerminalProgress, TheStatusLineCountsWideCharactersAsTwoColumns) {
    const struct {
        const char* what;
        std::string name;
        std::string shown;  // in 11 columns, "[1/1] " taking 6
    } cases[] = {
        {"CJK ideographs", "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97.htm",
         "\xE6\xBC\xA2\xE5\xAD\x97"},
        {"a wide character that would take the last column and one more",
         "ab\xE6\xBC\xA2\xE5\xAD\x97.htm", "ab\xE6\xBC\xA2"},
        {"Hangul and fullwidth letters", "\xED\x95\x9C\xEF\xBC\xA1x.htm",
         "\xED\x95\x9C\xEF\xBC\xA1x"},
        {"emoji beyond the basic plane", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80xy.htm",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80x"},
        {"accented, Greek and Cyrillic letters, one column each",
         "\xC3\xA9\xCE\xB1\xD0\x96\xE2\x82\xACz.htm", "\xC3\xA9\xCE\xB1\xD0\x96\xE2\x82\xACz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusLineOfPage(c.name), "\r\033[K[1/1] " + c.shown) << c.what;
    }
}

// Without a terminal, asked to show progress: plain lines that a log keeps, the counting steps and
// the first page at once, further pages at most one a second.
TEST(TerminalProgress, ProgressAsLinesComesWithoutCursorCodesAndAtMostOnceASecond) {
    std::ostringstream out;
    std::ostringstream err;
    GnuFormat format;
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point now{};
    TerminalProgress progress(out, err, {ProgressShown::Way::Lines}, &format, [&] { return now; });

    progress.Busy(true);
    progress.Message("aantal directories vaststellen");
    progress.Message("aantal bestanden vaststellen");
    const struct {
        std::chrono::milliseconds at;
        const char* page;
    } pages[] = {{0ms, "a\x1b[2J.htm"}, {400ms, "b.htm"},  {999ms, "c.htm"},
                 {1000ms, "d.htm"},     {1500ms, "e.htm"}, {2100ms, "f.htm"}};
    std::size_t number = 0;
    for (const auto& page : pages) {
        now = std::chrono::steady_clock::time_point(page.at);
        progress.Page(++number, std::size(pages));
        progress.Message(page.page);
    }
    progress.Missing({"b.htm", 4, 2, "x.gif", "/x.gif", MissingReason::File});
    progress.Busy(false);
    progress.Message("voor details zie : NotZarvelingtop.txt");

    EXPECT_EQ(err.str(),
              "aantal directories vaststellen\naantal bestanden vaststellen\n[1/6] a?[2J.htm\n"
              "[4/6] d.htm\n[6/6] f.htm\nvoor details zie : NotZarvelingtop.txt\n");
    EXPECT_EQ(out.str(), "b.htm:4:2: ontbrekend bestand: x.gif\n");
}

TEST(TerminalProgress, NoProgressShowsOnlyTheClosingLines) {
    std::ostringstream out;
    std::ostringstream err;
    TerminalProgress progress(out, err, {}, nullptr);
    progress.Busy(true);
    progress.Page(1, 1);
    progress.Message("a.htm");
    progress.Missing({"a.htm", 1, 1, "x.gif", "/x.gif", MissingReason::File});
    progress.Busy(false);
    progress.Message("voor details zie : NotZarvelingtop.txt");
    EXPECT_EQ(err.str(), "voor details zie : NotZarvelingtop.txt\n");
    EXPECT_EQ(out.str(), "");  // quiet
    EXPECT_EQ(progress.missingCount(), 1u);
}

}  // namespace
}  // namespace zarvelingtop::cli
