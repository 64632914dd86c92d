#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/AsciiCase.h"

namespace zarvelingtop {

// A tag or attribute name as the HTML tokenizer keeps it: ASCII letters lowered, NUL as U+FFFD,
// and no more than kLimit bytes, so that an absurdly long name costs no memory. A longer name
// keeps its first kLimit bytes and is marked as cut: no name the reader looks for is that long,
// so a cut name equals none of them.
class HtmlName {
  public:
    static constexpr std::size_t kLimit = 32;

    void Clear() {
        size_ = 0;
        cut_ = false;
    }

    void Append(char c) {
        if (size_ < kLimit) {
            bytes_[size_++] = LowerAscii(c);
        } else {
            cut_ = true;
        }
    }

    void Append(const char* from, const char* to) {
        std::size_t count = static_cast<std::size_t>(to - from);
        if (count > kLimit - size_) {
            count = kLimit - size_;
            cut_ = true;
        }
        for (std::size_t at = 0; at < count; ++at) {
            bytes_[size_ + at] = LowerAscii(from[at]);
        }
        size_ = static_cast<std::uint8_t>(size_ + count);
    }

    void AppendReplacementCharacter() {
        for (const char c : std::string_view("\xEF\xBF\xBD")) {
            Append(c);
        }
    }

    bool IsCut() const { return cut_; }

    // The name, or its first kLimit bytes when it is cut.
    std::string_view View() const { return {bytes_.data(), size_}; }

    // Names are short and mostly differ in length: a loop beats a call of memcmp.
    bool Is(std::string_view name) const { return !cut_ && SameBytes(View(), name); }

    friend bool operator==(const HtmlName& a, const HtmlName& b) {
        return a.cut_ == b.cut_ && SameBytes(a.View(), b.View());
    }

    static bool SameBytes(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t at = 0; at < a.size(); ++at) {
            if (a[at] != b[at]) {
                return false;
            }
        }
        return true;
    }

  private:
    std::array<char, kLimit> bytes_{};
    std::uint8_t size_ = 0;
    bool cut_ = false;
};

}  // namespace zarvelingtop
