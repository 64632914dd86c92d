// Records that fail to be kept for want of memory, with this program's own operator new, which
// fails on request: a program of its own, so that no other test meets it.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FoundLinkText.h"
#include "QuietProgress.h"
#include "TempDir.h"
#include "input/PageReader.h"
#include "pool/WorkPool.h"
#include "records/AnchorSet.h"
#include "records/FoundLinks.h"
#include "report/ReportFile.h"
#include "run/RunLinkCheck.h"
#include "scan/PageParts.h"
#include "scan/ScannedPages.h"
#include "util/IoError.h"

namespace {

thread_local bool allocationsFail = false;
thread_local std::size_t allocationsBeforeFailing = 0;
// Only the first allocation past those succeeding fails, as when one big request finds no room.
thread_local bool failsOnce = false;
// Every allocation fails on every thread but the one that set this.
std::atomic<bool> otherThreadsFail{false};
thread_local bool setsOtherThreadsFail = false;

void* Allocate(std::size_t size) {
    if (otherThreadsFail && !setsOtherThreadsFail) {
        throw std::bad_alloc();
    }
    if (allocationsFail) {
        if (allocationsBeforeFailing == 0) {
            allocationsFail = !failsOnce;
            throw std::bad_alloc();
        }
        --allocationsBeforeFailing;
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* pointer) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    std::free(pointer);
}

namespace zarvelingtop {
namespace {

// Whether adding failed for want of memory, every allocation after the first succeeding ones
// failing meanwhile.
template <typename Add>
bool FailsForWantOfMemory(const Add& add, std::size_t succeeding = 0) {
    allocationsBeforeFailing = succeeding;
    allocationsFail = true;
    bool failed = false;
    try {
        add();
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    allocationsFail = false;
    return failed;
}

// The record that fails comes after one of every size up to some hundred bytes, so that in some
// of the rounds its first parts still fit in the memory at hand and only a later part needs more.
constexpr std::size_t kFirstSizes = 200;
const std::string kLong(1000, 'z');
const std::string kLongDecoded = kLong + "x";

TEST(AllocationFailure, ALinkThatCannotBeKeptLeavesTheLinksBeforeIt) {
    std::size_t failures = 0;
    for (std::size_t size = 0; size < kFirstSizes; ++size) {
        const std::string first(size, 'a');
        FoundLinks links;
        links.Add({first, first, "a", "href", {1, 1}});
        // Of the element and attribute of a link before, which take no memory of their own.
        const FoundLink failing{kLong, kLongDecoded, "a", "href", {2, 5}};
        failures += FailsForWantOfMemory([&] { links.Add(failing); });
        std::vector<std::string> handed;
        links.HandOut([&](const FoundLink& link) { handed.push_back(FoundLinkText(link)); });
        ASSERT_EQ(handed,
                  std::vector<std::string>{FoundLinkText({first, first, "a", "href", {1, 1}})})
            << "first link of " << size << " bytes";
        // The next link that can be kept follows the first, with its own line.
        links.Add({"b", "b", "a", "href", {7, 2}});
        handed.clear();
        links.HandOut([&](const FoundLink& link) { handed.push_back(FoundLinkText(link)); });
        ASSERT_EQ(handed.size(), 2U);
        EXPECT_EQ(handed[1], FoundLinkText({"b", "b", "a", "href", {7, 2}}));
    }
    EXPECT_EQ(failures, kFirstSizes);
}

TEST(AllocationFailure, AnAnchorThatCannotBeKeptLeavesNoPartOfIt) {
    for (std::size_t size = 0; size < kFirstSizes; ++size) {
        AnchorSet anchors;
        anchors.Add(std::string(size + 1, 'a'));
        EXPECT_TRUE(FailsForWantOfMemory([&] { anchors.Add(kLong); }));
        EXPECT_TRUE(anchors.Contains(std::string(size + 1, 'a')));
        EXPECT_FALSE(anchors.Contains("")) << "first anchor of " << size + 1 << " bytes";
        EXPECT_FALSE(anchors.Contains(kLong));
    }
}

// A set asked often indexes its anchors; an index cut short would answer that it lacks the rest.
TEST(AllocationFailure, AnIndexOfAnchorsThatCannotBeMadeIsNotUsed) {
    std::vector<std::string> names;
    for (int number = 0; number < 100; ++number) {
        names.push_back("anker" + std::to_string(number));
    }
    std::size_t failures = 0;
    for (std::size_t succeeding = 0; succeeding < 20; ++succeeding) {
        AnchorSet anchors;
        for (const std::string& name : names) {
            anchors.Add(name);
        }
        for (std::size_t search = 0; search < AnchorSet::kSearchesBeforeIndex; ++search) {
            ASSERT_TRUE(anchors.Contains(names[0]));
        }
        failures += FailsForWantOfMemory([&] { anchors.Contains(names[1]); }, succeeding);
        for (const std::string& name : names) {
            ASSERT_TRUE(anchors.Contains(name)) << name << ", " << succeeding << " allocations";
        }
    }
    EXPECT_GT(failures, 1U);  // also once the index itself was made
}

TEST(AllocationFailure, AReportLineThatCannotBeKeptLeavesWholeLines) {
    TempDir dir;
    const std::string path = dir / "NotZarvelingtop.txt";
    for (std::size_t size = 1; size < kFirstSizes; ++size) {
        const std::string first(size, 'a');
        std::string expected = first + "\r\n";
        {
            ReportFile report(path);
            report.WriteLine(first);
            const std::string second(size, 'b');
            if (!FailsForWantOfMemory([&] { report.WriteLine(second); })) {
                expected += second + "\r\n";
            }
            report.Close();
        }
        ASSERT_EQ(TempDir::ReadFile(path), expected) << "lines of " << size << " bytes";
    }
}

// A page read in parts whose threads have no memory for a scanner or a record: the caller scans
// those parts itself, and finds what a scan from start to end finds, at the same places, also
// where a part starts in a comment that the part before opened.
TEST(AllocationFailure, PartsThatThreadsCannotScanAreScannedByTheCaller) {
    TempDir dir;
    std::string page;
    for (int i = 0; i < 30; ++i) {
        page += "<p>" + std::to_string(i) + " <a href=\"p" + std::to_string(i) +
                ".htm\">x</a> <!-- <a href=\"no.htm\"> -->\n";
    }
    const std::string path = dir.Write("page.htm", page);
    for (const LinkReading reading : {LinkReading::Plain, LinkReading::Html}) {
        const auto scan = [&](bool threadsFail) {
            std::vector<std::string> links;
            PageReader::Storage storage;
            const PageReader reader(path, storage);
            WorkPool pool(3);
            setsOtherThreadsFail = true;
            otherThreadsFail = threadsFail;
            ScanPageInParts(
                reader.file(), path, reading, storage.Block(),
                [&](const FoundLink& link) { links.push_back(FoundLinkText(link)); }, nullptr,
                &pool, PagePartLayout{37, 16, 3});
            otherThreadsFail = false;
            return links;
        };
        const std::vector<std::string> whole = scan(false);
        EXPECT_EQ(whole.size(), 30U);  // by the plain rule too: the first HREF of each line
        EXPECT_EQ(scan(true), whole);
    }
}

// A thread that cannot be started leaves its work to the pool's other workers, and without any, to
// the caller: the pages are scanned all the same, in their order.
TEST(AllocationFailure, APoolThatCannotStartAThreadLeavesTheWorkToTheCaller) {
    WorkPool pool(4);
    allocationsFail = true;
    allocationsBeforeFailing = 0;
    const bool added = pool.Add([] {});
    allocationsFail = false;
    EXPECT_FALSE(added);
    EXPECT_EQ(pool.threads(), 0U);

    TempDir dir;
    std::vector<std::string> pages;
    for (int i = 0; i < 12; ++i) {
        pages.push_back(dir.Write("p" + std::to_string(i) + ".htm",
                                  "<a href=\"p" + std::to_string(i) + ".htm\">\n"));
    }
    ScannedPages scanned(pages, LinkReading::Plain, false, &pool);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::vector<std::string> links;
        scanned.HandOutNext([&](const FoundLink& link) { links.emplace_back(link.written); });
        EXPECT_EQ(links, std::vector<std::string>{"p" + std::to_string(i) + ".htm"});
    }
}

// A run that one allocation fails in, wherever that is on the caller's thread, says in Dutch that
// memory ran out and at which page (or before the pages, in which folder), and keeps the lines
// it found before in the report, whole; where the run goes on without (an index of anchors not
// made), it finds every line.
TEST(AllocationFailure, ARunOutOfMemorySaysSoAndKeepsTheLinesFound) {
    TempDir dir;
    dir.Write("a.htm",
              "<img src=\"weg-a.gif\"><a href=\"c.htm#drie\"><a href=\"c.htm#nee\">\n"
              "<a href=\"b.htm\"><img src=\"weg-a2.gif\">");
    dir.Write("b.htm", "<p id=twee><a href=\"a.htm#twee\"><img src=\"weg-b.gif\">");
    dir.Write("c.htm", "<p id=drie><a href=\"b.htm#twee\"><a href=\"weg-c.htm\">");
    const std::vector<std::string> places = {
        "Het werkgeheugen is op bij het controleren van de pagina: " + (dir / "a.htm"),
        "Het werkgeheugen is op bij het controleren van de pagina: " + (dir / "b.htm"),
        "Het werkgeheugen is op bij het controleren van de pagina: " + (dir / "c.htm"),
        "Het werkgeheugen is op bij het lezen van de directorie: " + dir.path(),
    };
    QuietProgress quiet;
    const RunOptions fragments{.reading = LinkReading::Html, .fragments = true};
    RunLinkCheck(dir.path(), quiet, fragments);
    const std::string whole = dir.Read("NotZarvelingtop.txt");
    ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 6);

    std::size_t failures = 0;
    for (std::size_t succeeding = 0;; ++succeeding) {
        SCOPED_TRACE("the allocation after " + std::to_string(succeeding) + " fails");
        allocationsBeforeFailing = succeeding;
        failsOnce = true;
        allocationsFail = true;
        std::string error;
        try {
            RunLinkCheck(dir.path(), quiet, fragments);
        } catch (const IoError& failure) {
            error = failure.what();
        } catch (const std::bad_alloc&) {
            error = "std::bad_alloc";
        }
        const bool reached = !allocationsFail;
        allocationsFail = false;
        failsOnce = false;
        if (!reached) {
            break;  // the run needs no more
        }
        const std::string report = dir.Read("NotZarvelingtop.txt");
        if (error.empty()) {
            EXPECT_EQ(report, whole);
            continue;
        }
        ++failures;
        EXPECT_NE(std::find(places.begin(), places.end(), error), places.end()) << error;
        EXPECT_EQ(whole.substr(0, report.size()), report) << error;
        EXPECT_TRUE(report.empty() || report.ends_with("\r\n")) << report;
    }
    EXPECT_GT(failures, 100U);
}

// A stream whose memory is there before the allocations start to fail, so that what the command
// line writes on it can be read whatever memory is left.
std::ostringstream StreamWithRoom() {
    std::string room;
    room.reserve(64 * 1024);
    return std::ostringstream(std::move(room));
}

TEST(AllocationFailure, TheCommandLineSaysInDutchThatMemoryRanOut) {
    TempDir dir;
    dir.Write("a.htm", "<img src=\"weg-a.gif\"><a href=\"b.htm#twee\">");
    dir.Write("b.htm", "<p id=twee><a href=\"weg-b.htm\">");
    const std::vector<std::string> words = {"zarvelingtop-cli", "--html",  "--fragments", "-q",
                                            "--no-config",      dir.path()};
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    std::size_t failures = 0;
    for (std::size_t succeeding = 0;; ++succeeding) {
        SCOPED_TRACE("the allocation after " + std::to_string(succeeding) + " fails");
        std::ostringstream out = StreamWithRoom();
        std::ostringstream err = StreamWithRoom();
        allocationsBeforeFailing = succeeding;
        failsOnce = true;
        allocationsFail = true;
        const int status =
            cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, 0);
        const bool reached = !allocationsFail;
        allocationsFail = false;
        failsOnce = false;
        if (!reached) {
            EXPECT_EQ(status, cli::kExitMissing) << err.str();
            break;  // the command line needs no more
        }
        const std::string said = err.str();
        EXPECT_EQ(said.find("bad_alloc"), std::string::npos) << said;
        if (status == cli::kExitError) {
            ++failures;
            EXPECT_NE(said.find("zarvelingtop-cli: Het werkgeheugen is op"), std::string::npos)
                << said;
        }
    }
    EXPECT_GT(failures, 10U);
}

}  // namespace
}  // namespace zarvelingtop
