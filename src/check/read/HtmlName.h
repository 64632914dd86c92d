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

    void AppendReplacementCharacter() {
        for (const char c : std::string_view("\xEF\xBF\xBD")) {
            Append(c);
        }
    }

    // The name, or its first kLimit bytes when it is cut.
    std::string_view View() const { return {bytes_.data(), size_}; }

    bool Is(std::string_view name) const { return !cut_ && View() == name; }

    friend bool operator==(const HtmlName& a, const HtmlName& b) {
        return a.cut_ == b.cut_ && a.View() == b.View();
    }

  private:
    std::array<char, kLimit> bytes_{};
    std::uint8_t size_ = 0;
    bool cut_ = false;
};

}  // namespace zarvelingtop
