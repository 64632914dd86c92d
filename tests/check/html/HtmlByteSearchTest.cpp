#include "html/HtmlByteSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

namespace zarvelingtop {
namespace {

using namespace html_byte_search;

// A buffer of exactly size bytes of filler, so that a search reading past it is caught by the
// sanitizers.
class Span {
  public:
    Span(std::size_t size, char filler) : bytes_(new char[size]), size_(size) {
        std::fill_n(bytes_.get(), size, filler);
    }
    char* begin() { return bytes_.get(); }
    char* end() { return bytes_.get() + size_; }

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

// Spans up to past five vectors, so that each part of a search (the first vector, two at a time,
// the last vector, the bytes one by one) finds the byte sought, and misses it when it is gone.
constexpr std::size_t kLongest = 90;

TEST(HtmlByteSearch, FindsTheFirstByteSoughtWhereverItStandsInASpan) {
    struct Search {
        std::string_view name;
        char sought;
        const char* (*find)(const char*, const char*);
    };
    const Search searches[] = {
        {"Find", '<', [](const char* p, const char* end) { return Find(p, end, '<'); }},
        {"FindAnyOf", '\'', FindAnyOf<'>', '=', '"', '\''>},
        {"FindAnyOf", '=', FindAnyOf<'>', '=', '"', '\''>},
        {"FindControlBlankOrGreaterThan", '\0', FindControlBlankOrGreaterThan},
        {"FindControlBlankOrGreaterThan", '\n', FindControlBlankOrGreaterThan},
        {"FindControlBlankOrGreaterThan", ' ', FindControlBlankOrGreaterThan},
        {"FindControlBlankOrGreaterThan", '>', FindControlBlankOrGreaterThan},
    };
    for (const Search& search : searches) {
        for (std::size_t size = 0; size <= kLongest; ++size) {
            for (std::size_t at = 0; at <= size; ++at) {  // at == size: not there
                // Bytes next to those sought, and above 127, must not be taken for them.
                Span span(size, static_cast<char>(search.sought == ' ' ? '!' : 0xA0));
                if (at < size) {
                    span.begin()[at] = search.sought;
                }
                if (at + 3 < size) {
                    span.begin()[at + 3] = search.sought;  // a later one does not count
                }
                EXPECT_EQ(search.find(span.begin(), span.end()) - span.begin(),
                          static_cast<std::ptrdiff_t>(at))
                    << search.name << " of byte " << int{search.sought} << " in " << size;
            }
        }
    }
}

TEST(HtmlByteSearch, FindsTheBoundOfANameInOneVector) {
    for (const char bound : {'\0', '\t', '\n', '\f', '\r', ' ', '\x01', '/', '>'}) {
        for (std::size_t at = 0; at <= kNameSpan; ++at) {  // at == kNameSpan: not there
            Span span(kNameSpan, 'a');
            if (at < kNameSpan) {
                span.begin()[at] = bound;
            }
            EXPECT_EQ(FindNameBound(span.begin()) - span.begin(), static_cast<std::ptrdiff_t>(at))
                << "bound " << int{bound} << " at " << at;
        }
    }
    Span span(kNameSpan, 'a');
    span.begin()[2] = '=';  // part of a tag's name
    span.begin()[3] = '"';
    span.begin()[5] = '>';
    EXPECT_EQ(FindNameBound(span.begin()), span.begin() + 5);
}

TEST(HtmlByteSearch, FindsTheLastByteSought) {
    for (std::size_t size = 1; size <= kLongest; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            Span span(size, '\r');
            span.begin()[at] = '\n';
            if (at >= 5) {
                span.begin()[at - 5] = '\n';  // an earlier one does not count
            }
            EXPECT_EQ(FindLast(span.begin(), span.end(), '\n') - span.begin(),
                      static_cast<std::ptrdiff_t>(at))
                << "in " << size;
        }
    }
}

}  // namespace
}  // namespace zarvelingtop
