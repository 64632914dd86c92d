#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

// The report against what can happen to it outside the checker's pages: standard streams left
// closed. Run through the command-line checker as a user would run it.

namespace zarvelingtop {
namespace {

constexpr std::string_view kReportName = "NotZarvelingtop.txt";
const std::string kSeeReport = "voor details zie : NotZarvelingtop.txt\n";
const std::string kElapsed = "verstreken tijd (dd:uu:mm:ss): <tijd>\n";

// Pages that give many report lines, every target a path of its own, and the report they give.
class ManyMissing {
  public:
    ManyMissing(int pages, int linksPerPage) {
        for (int page = 0; page < pages; ++page) {
            char name[32];
            std::snprintf(name, sizeof name, "p%05d.htm", page);
            std::string bytes;
            for (int link = 0; link < linksPerPage; ++link) {
                const std::string value = "weg" + std::to_string(link) + ".htm";
                bytes += "<a href=\"" + value + "\">\n";
                lines_.push_back(value + " --> in file: " + (dir_ / name) + "\r\n");
            }
            dir_.Write(name, bytes);
        }
    }

    const TempDir& dir() const { return dir_; }

    // The report of a whole run.
    std::string All() const {
        std::string text;
        for (const std::string& line : lines_) {
            text += line;
        }
        return text;
    }

  private:
    TempDir dir_;
    std::vector<std::string> lines_;
};

// A checker that opens its report on a standard descriptor left closed would write its own
// messages into the report.
TEST(ReportSafety, ClosedStandardDescriptorsNeverReceiveTheReport) {
    const ManyMissing site(3, 100);
    std::string shown = site.All();
    std::erase(shown, '\r');
    const struct {
        std::vector<int> closed;
        bool outShown;
        bool errShown;
    } cases[] = {
        {{1}, false, true},
        {{2}, true, false},
        {{0, 1, 2}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("closed: " + ::testing::PrintToString(c.closed));
        CliSetup setup;
        setup.closedDescriptors = c.closed;
        const CliRun run = RunCli({site.dir().path()}, setup);

        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(site.dir().Read(kReportName), site.All());
        EXPECT_EQ(run.err, c.errShown ? kSeeReport + kElapsed : "");
        EXPECT_TRUE(run.out == (c.outShown ? shown : "")) << run.out.size() << " bytes shown";
    }
}

}  // namespace
}  // namespace zarvelingtop
