// What the HTML link scanner holds while it reads a big page, counted by this program's own
// operator new: a program of its own, so that the counting touches no other test.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <string_view>

#include "html/HtmlLinkScanner.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

// Each block starts with its size, kept in a slot as large as the alignment new must give.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    const std::size_t live = liveBytes += size;
    for (std::size_t peak = peakBytes;
         live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
    }
    return static_cast<char*>(block) + kHeader;
}

void Free(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kHeader;
    liveBytes -= *static_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* pointer) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer) noexcept {
    Free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Free(pointer);
}

namespace zarvelingtop {
namespace {

constexpr std::size_t kPageSize = 64 * 1024 * 1024;
constexpr std::size_t kPieceSize = 256 * 1024;
constexpr std::size_t kLongestLink = 1024 * 1024;

// One line of 64 MiB that holds what a reader must not keep: ordinary markup throughout, and a
// long comment, script, style, non-link value, CDATA section, tag name and attribute name (8 MiB
// each), as well as one link value of 1 MiB, which it must keep.
std::string BigPage() {
    const std::string markup =
        "<div class=\"block\" id=b1><a href=\"page.htm\" title='t'>tekst</a> <img src=i.png "
        "srcset=\"a.png 1x, b.png 2x\" alt=\"\"><!-- c --><p>woord &amp; woord</p></div>";
    constexpr std::size_t kLong = 8 * 1024 * 1024;
    std::string page;
    page.reserve(kPageSize + markup.size());
    const auto fill = [&](std::string_view start, char filler, std::size_t size,
                          std::string_view end) {
        page += start;
        page.append(size, filler);
        page += end;
    };
    fill("<!--", 'c', kLong, "-->");
    fill("<script>", 's', kLong, "</script>");
    fill("<style>", 'y', kLong, "</style>");
    fill("<a title=\"", 'v', kLong, "\" href=x>");
    fill("<svg><![CDATA[", 'd', kLong, "]]></svg>");
    fill("<x", 'n', kLong, " href=y>");
    fill("<a ", 'h', kLong, "=1 href=z>");
    fill("<a href=\"", 'l', kLongestLink, "\">");
    while (page.size() < kPageSize) {
        page += markup;
    }
    return page;
}

TEST(HtmlMemory, HoldsNoMoreThanTheLinkValuesOfABigPage) {
    const std::string page = BigPage();
    std::size_t links = 0;
    std::set<std::string> shortValues;
    std::size_t longest = 0;
    HtmlLinkScanner scanner([&](const HtmlLink& link) {
        ++links;
        if (link.raw.size() < 100) {
            shortValues.emplace(link.raw);
        }
        longest = std::max(longest, link.raw.size());
    });
    const std::size_t before = liveBytes;
    peakBytes = before;
    for (std::size_t at = 0; at < page.size(); at += kPieceSize) {
        scanner.Scan(std::string_view(page).substr(at, kPieceSize));
    }
    scanner.Finish();
    const std::size_t held = peakBytes - before;

    EXPECT_EQ(shortValues,
              (std::set<std::string>{"x", "z", "page.htm", "i.png", "a.png", "b.png"}));
    EXPECT_EQ(longest, kLongestLink);
    EXPECT_GT(links, 100000u);
    // A few copies of the long value (the tokenizer's, which grows by doubling, the scanner's and
    // the decoded one) and some room; any of the rest would take 8 MiB.
    EXPECT_LT(held, 5 * kLongestLink) << held << " bytes held";
}

}  // namespace
}  // namespace zarvelingtop
