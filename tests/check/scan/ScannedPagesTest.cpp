#include "scan/ScannedPages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FoundLinkText.h"
#include "TempDir.h"
#include "input/PageReader.h"
#include "pool/WorkPool.h"
#include "scan/PageScan.h"
#include "util/IoError.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zarvelingtop {
namespace {

using Values = std::vector<std::string>;

// A page whose links each differ, so links handed out twice, lost or out of order show; a link
// every few lines, as on real pages, keeps the big ones quick to scan. Some pages have a base
// element, after some of their links, and references that the HTML reading decodes.
std::string PageOf(std::size_t number, std::size_t size) {
    std::string bytes;
    for (std::size_t line = 0; bytes.size() < size; ++line) {
        if (number % 3 == 1 && line == 40) {
            bytes += "<base href=\"b" + std::to_string(number) + "/\">\n";
        } else if (line % 16 == 0) {
            bytes += "<a href=\"p" + std::to_string(number) + "&amp;" + std::to_string(line) +
                     ".htm\">\n";
        } else {
            bytes += "<p class=\"text\">Een regel tekst zonder verwijzing.</p>\n";
        }
    }
    return bytes;
}

Values ScannedAlone(const std::string& path, LinkReading reading) {
    PageReader::Storage storage;
    Values values;
    HandOutPage(path, reading, storage,
                [&](const FoundLink& link) { values.push_back(FoundLinkText(link)); });
    return values;
}

FoundLinkSink Into(Values& values) {
    return [&](const FoundLink& link) { values.push_back(FoundLinkText(link)); };
}

// Pages of every size the run meets: empty, small, the biggest scanned ahead whole, the smallest
// scanned in parts, and bigger.
std::vector<std::string> MixedPages(const TempDir& dir) {
    constexpr std::size_t kBlock = PageReader::kBlockSize;
    constexpr auto kInParts = static_cast<std::size_t>(tuning::kScanInPartsFrom);
    const std::size_t sizes[] = {
        0,   10,     300,    70'000,       14 * kBlock, 1,           kInParts - 1,
        900, kBlock, 40'000, kInParts + 1, 5,           17 * kBlock, 2000,
        300, 10,     0,      60'000,       700,         kInParts,    100};
    std::vector<std::string> pages;
    for (const std::size_t size : sizes) {
        const std::size_t number = pages.size();
        pages.push_back(dir.Write("p" + std::to_string(number) + ".htm", PageOf(number, size)));
    }
    return pages;
}

TEST(ScannedPages, HandsOutEachPagesLinksInOrderWhoeverScannedIt) {
    TempDir dir;
    const std::vector<std::string> pages = MixedPages(dir);
    for (const LinkReading reading : {LinkReading::Plain, LinkReading::Html}) {
        std::vector<Values> expected;
        for (const std::string& page : pages) {
            expected.push_back(ScannedAlone(page, reading));
        }
        // The caller now hurries and now dawdles, so that it meets pages done, pages under way
        // in a job ahead, and pages nobody has claimed; and without workers, all of them its own.
        WorkPool pool(3);
        WorkPool none(0);
        for (const auto& [pause, workers] :
             {std::pair{0, &pool}, std::pair{1, &pool}, std::pair{3, &pool}, std::pair{0, &none}}) {
            ScannedPages scanned(pages, reading, false, workers);
            for (std::size_t i = 0; i < pages.size(); ++i) {
                Values got;
                scanned.HandOutNext(Into(got));
                ASSERT_EQ(got, expected[i]) << "page " << i << ", pause " << pause << ", "
                                            << workers->threads() << " workers";
                if (i % 5 == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                }
            }
        }
    }
}

// The base element of page 1 stands after some of its links: they come after it all the same,
// from whichever thread scanned the page.
TEST(ScannedPages, APagesBaseComesFirst) {
    TempDir dir;
    const std::vector<std::string> pages = MixedPages(dir);
    WorkPool pool(3);
    ScannedPages scanned(pages, LinkReading::Html, false, &pool);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Values got;
        scanned.HandOutNext(Into(got));
        const bool hasBase = TempDir::ReadFile(pages[i]).find("<base") != std::string::npos;
        ASSERT_FALSE(got.empty() && hasBase) << "page " << i;
        EXPECT_EQ(!got.empty() && got.front().starts_with("base href"), hasBase) << "page " << i;
    }
}

TEST(ScannedPages, AFailedPageFailsWhenItsTurnComes) {
    TempDir dir;
    std::vector<std::string> pages;
    for (std::size_t i = 0; i < 12; ++i) {
        pages.push_back(dir.Write("p" + std::to_string(i) + ".htm", PageOf(i, 200)));
    }
    pages[7] = dir / "gone.htm";
    // A page that is no file to read: a named pipe; on Windows, which has none in its folders, a
    // folder.
#ifdef _WIN32
    ASSERT_TRUE(std::filesystem::create_directory(dir / "pipe.htm"));
#else
    ASSERT_EQ(mkfifo((dir / "pipe.htm").c_str(), 0600), 0);
#endif
    pages[9] = dir / "pipe.htm";
    WorkPool pool(3);
    ScannedPages scanned(pages, LinkReading::Plain, false, &pool);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Values got;
        const auto next = [&] { scanned.HandOutNext(Into(got)); };
        if (i == 7 || i == 9) {
            EXPECT_THROW(next(), IoError) << i;
            EXPECT_TRUE(got.empty());
        } else {
            next();
            EXPECT_EQ(got, ScannedAlone(pages[i], LinkReading::Plain)) << i;
        }
    }
}

TEST(ScannedPages, TheCallerMayStopAfterAnyPage) {
    TempDir dir;
    const std::vector<std::string> pages = MixedPages(dir);
    WorkPool pool(3);
    for (std::size_t wanted = 0; wanted <= pages.size(); wanted += 4) {
        ScannedPages scanned(pages, LinkReading::Html, false, &pool);
        for (std::size_t i = 0; i < wanted; ++i) {
            scanned.HandOutNext([](const FoundLink&) {});
        }
        // Leaving now must neither hang nor leave a job behind.
    }
}

}  // namespace
}  // namespace zarvelingtop
