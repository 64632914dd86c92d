#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "PlainLinkValues.h"
#include "ShownText.h"
#include "plain/LinkScanner.h"

namespace zarvelingtop {
namespace {

using Values = std::vector<std::string>;
using Links = std::vector<plain::PlainLink>;

// Random pages built from what the rules care about: markers in every case (whole, damaged, or
// split by a CR), quotes, equals signs, line ends, 0x1A, NUL, bytes above 0x7F and long runs.
class RandomPages {
  public:
    explicit RandomPages(std::uint32_t seed) : random_(seed) {}

    std::string Page(bool withLongRun) {
        std::string page;
        const std::size_t tokens = Below(48);
        const std::size_t longRunAt = withLongRun ? Below(tokens + 1) : tokens + 1;
        for (std::size_t i = 0; i <= tokens; ++i) {
            if (i == longRunAt) {
                AppendLongRun(page);
            }
            if (i < tokens) {
                AppendToken(page);
            }
        }
        return page;
    }

    // Sizes of the pieces in which a page of size bytes is handed to the scanner; they may be 0
    // and add up to at least size.
    std::vector<std::size_t> Pieces(std::size_t size) {
        const std::size_t largest = std::array<std::size_t, 4>{1, 4, 17, 5000}[Below(4)];
        std::vector<std::size_t> pieces;
        for (std::size_t given = 0; given < size;) {
            pieces.push_back(Below(largest + 1));
            given += pieces.back();
        }
        return pieces;
    }

  private:
    std::size_t Below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }
    char RandomCase(char c) {
        return (c >= 'A' && c <= 'Z' && Below(2) == 0) ? static_cast<char>(c - 'A' + 'a') : c;
    }

    std::string Marker() {
        static constexpr std::array<std::string_view, 3> kMarkers = {"HREF=\"", "SRC=\"",
                                                                     "BACKGROUND=\""};
        std::string marker(kMarkers[Below(kMarkers.size())]);
        for (char& c : marker) {
            c = RandomCase(c);
        }
        switch (Below(8)) {
            case 0:  // a dropped CR inside still leaves a marker
                marker.insert(Below(marker.size() + 1), "\r");
                break;
            case 1:  // a blank, a single quote or a line end where a character belongs
                marker[Below(marker.size())] = " '\n"[Below(3)];
                break;
            case 2:
                marker.erase(Below(marker.size()), 1);
                break;
            default:
                break;
        }
        return marker;
    }

    void AppendToken(std::string& page) {
        static constexpr std::string_view kText = "hrefsckgoundHREFSCKGOUND.:/#%&;= <>";
        switch (Below(20)) {
            case 0:
            case 1:
            case 2:
            case 3:
                page += Marker();
                break;
            case 4:
            case 5:
            case 6:
                page += '"';
                break;
            case 7:
                page += '=';
                break;
            case 8:
                page += '\n';
                break;
            case 9:
                page += '\r';
                break;
            case 10:
                page += "\r\n";
                break;
            case 11:
                page += '\0';
                break;
            case 12:
                page += static_cast<char>(0x80 + Below(0x80));
                break;
            case 13:
                page += Below(8) == 0 ? '\x1A' : 'x';
                break;
            default:
                for (std::size_t n = 1 + Below(8); n > 0; --n) {
                    page += kText[Below(kText.size())];
                }
                break;
        }
    }

    // One byte or one short token repeated up to 100,000 times: the shapes that make a streaming
    // scanner carry state across many pieces.
    void AppendLongRun(std::string& page) {
        static constexpr std::array<std::string_view, 8> kRuns = {
            "x", "\"", "\r", "=", std::string_view("\0", 1), "\xFF", "src=\"", "href"};
        const std::string_view run = kRuns[Below(kRuns.size())];
        for (std::size_t n = 1000 + Below(99001); n > 0; n -= std::min(n, run.size())) {
            page += run;
        }
    }

    std::mt19937 random_;
};

Links ScanInPieces(std::string_view page, const std::vector<std::size_t>& pieces) {
    Links values;
    LinkScanner scanner([&](const FoundLink& link) {
        values.push_back({std::string(link.written), link.place.line, link.place.column});
    });
    std::size_t at = 0;
    for (const std::size_t size : pieces) {
        const std::string_view piece = page.substr(at, std::min(size, page.size() - at));
        if (!scanner.Scan(piece)) {
            break;
        }
        at += piece.size();
    }
    scanner.Finish();
    return values;
}

TEST(ScannerDifferential, GivesThePlainReadingsValuesForAnyPageInAnyPieces) {
    constexpr int kCases = 6000;
    RandomPages random(20240917);
    std::size_t valuesCompared = 0;
    for (int number = 0; number < kCases; ++number) {
        const std::string page = random.Page(number % 200 == 0);
        const Links expected = plain::PlainLinkValues(page);
        valuesCompared += expected.size();

        const std::vector<std::size_t> whole{page.size()};
        const std::vector<std::size_t> pieces = random.Pieces(page.size());
        ASSERT_EQ(ScanInPieces(page, whole), expected)
            << "case " << number << ", one piece, page " << ShownAsLiteral(page, 600);
        ASSERT_EQ(ScanInPieces(page, pieces), expected)
            << "case " << number << ", " << pieces.size() << " pieces, page "
            << ShownAsLiteral(page, 600);
    }
    // A generator that stopped making markers would let every comparison pass.
    EXPECT_GT(valuesCompared, static_cast<std::size_t>(kCases));
}

Values ValuesOf(const Links& links) {
    Values values;
    for (const plain::PlainLink& link : links) {
        values.push_back(link.value);
    }
    return values;
}

// A few pages worked out by hand keep the reference itself honest.
TEST(ScannerDifferential, PlainReadingFollowsTheRules) {
    EXPECT_EQ(
        ValuesOf(plain::PlainLinkValues("<a HREF=\"a.htm\"><img src=\"b.gif\" src=\"c.gif\">")),
        (Values{"a.htm", "b.gif"}));
    EXPECT_EQ(ValuesOf(plain::PlainLinkValues("<body background=\"bg.gif\"><a href=\"h.htm\">")),
              (Values{"h.htm", "bg.gif"}));
    EXPECT_EQ(plain::PlainLinkValues("hr\ref=\"a\r.htm\"\r\nsrc=\"open\nsrc=\"b\"\x1Asrc=\"c\""),
              (Links{{"a.htm", 1, 8}, {"", 2, 6}, {"b", 3, 6}}));
    EXPECT_EQ(plain::PlainLinkValues("href='a.htm' href = \"b.htm\"\n\n"), Links{});
}

}  // namespace
}  // namespace zarvelingtop
