#include "LinkScanner.h"

#include <cstring>
#include <utility>

namespace zarvelingtop {

namespace {

constexpr char kEndOfText = '\x1A';

// Each marker without its closing quote; the quote is where the search starts from.
constexpr std::array<std::string_view, 3> kMarkerNames = {"HREF=", "SRC=", "BACKGROUND="};
constexpr std::size_t kLongestName = 11;

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

LinkScanner::LinkScanner(ValueSink sink) : sink_(std::move(sink)) {}

bool LinkScanner::Scan(std::string_view bytes) {
    if (textEnded_) {
        return false;
    }
    if (const void* end = std::memchr(bytes.data(), kEndOfText, bytes.size())) {
        bytes =
            bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data()));
        textEnded_ = true;
    }
    if (std::memchr(bytes.data(), '\r', bytes.size()) == nullptr) {
        ScanText(bytes);
    } else {
        withoutCr_.clear();
        std::size_t from = 0;
        for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
             cr = bytes.find('\r', from)) {
            withoutCr_.append(bytes.substr(from, cr - from));
            from = cr + 1;
        }
        withoutCr_.append(bytes.substr(from));
        ScanText(withoutCr_);
    }
    return !textEnded_;
}

void LinkScanner::Finish() {
    if (lineHasMarker_) {
        if (open_ != kNoMarker) {
            values_[open_].clear();
        }
        EndLine();
    }
    tail_.clear();
}

// Only the quotes matter: every marker ends in one and every value ends at one. Line ends are
// looked for only while a line with a marker is open, so text without markers costs one memchr
// per quote.
void LinkScanner::ScanText(std::string_view text) {
    constexpr auto npos = std::string_view::npos;
    std::size_t lineEnd = lineHasMarker_ ? text.find('\n') : npos;
    std::size_t valueStart = 0;
    for (std::size_t quote = text.find('"');; quote = text.find('"', quote + 1)) {
        const std::size_t at = quote == npos ? text.size() : quote;
        if (lineHasMarker_ && lineEnd != npos && lineEnd < at) {
            if (open_ != kNoMarker) {
                values_[open_].clear();  // no closing quote on its own line
            }
            EndLine();
        }
        if (quote == npos) {
            break;
        }
        if (open_ != kNoMarker) {
            values_[open_].append(text.substr(valueStart, quote - valueStart));
            open_ = kNoMarker;
        }
        const int marker = MarkerEndingAt(text, quote);
        if (marker != kNoMarker && !found_[marker]) {
            found_[marker] = true;
            values_[marker].clear();
            open_ = marker;
            valueStart = quote + 1;
            if (!lineHasMarker_) {
                lineHasMarker_ = true;
                lineEnd = text.find('\n', quote);
            }
        }
    }
    if (open_ != kNoMarker) {
        values_[open_].append(text.substr(valueStart));
    }
    KeepTail(text);
}

int LinkScanner::MarkerEndingAt(std::string_view text, std::size_t quote) const {
    if (CharBefore(text, quote, 1) != '=') {
        return kNoMarker;
    }
    for (int marker = 0; marker < kMarkerCount; ++marker) {
        const std::string_view name = kMarkerNames[marker];
        bool same = true;
        for (std::size_t distance = 2; same && distance <= name.size(); ++distance) {
            same = UpperAscii(CharBefore(text, quote, distance)) == name[name.size() - distance];
        }
        if (same) {
            return marker;
        }
    }
    return kNoMarker;
}

// The byte distance places before the quote, reaching back into the previous piece; a LF stands
// in for anything before the kept tail, and no marker holds one.
char LinkScanner::CharBefore(std::string_view text, std::size_t quote, std::size_t distance) const {
    if (distance <= quote) {
        return text[quote - distance];
    }
    const std::size_t back = distance - quote;
    return back <= tail_.size() ? tail_[tail_.size() - back] : '\n';
}

void LinkScanner::KeepTail(std::string_view text) {
    if (text.size() >= kLongestName) {
        tail_.assign(text.substr(text.size() - kLongestName));
        return;
    }
    tail_.append(text);
    if (tail_.size() > kLongestName) {
        tail_.erase(0, tail_.size() - kLongestName);
    }
}

void LinkScanner::EndLine() {
    lineHasMarker_ = false;
    open_ = kNoMarker;
    for (int marker = 0; marker < kMarkerCount; ++marker) {
        if (std::exchange(found_[marker], false)) {
            sink_(values_[marker]);
        }
    }
}

}  // namespace zarvelingtop
