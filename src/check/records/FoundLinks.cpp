#include "records/FoundLinks.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "util/AppendWhole.h"

namespace zarvelingtop {

namespace {

// The most bytes a number takes below, and the numbers of a link's record.
constexpr std::size_t kNumberBytes = 10;
constexpr std::size_t kNumbersOfALink = 5;

// Seven bits a byte, the lowest first; a set top bit says that more follow. Written at to, which
// moves past them.
void PutNumber(char*& to, std::uint64_t number) {
    while (number >= 0x80) {
        *to++ = static_cast<char>((number & 0x7F) | 0x80);
        number >>= 7;
    }
    *to++ = static_cast<char>(number);
}

std::uint64_t ReadNumber(std::string_view bytes, std::size_t& at) {
    std::uint64_t number = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        number |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return number;
        }
    }
}

// A line may lie before the previous link's only in a page handed over out of order; the
// difference is kept with its sign in the lowest bit.
std::uint64_t SignedToNumber(std::int64_t difference) {
    return (static_cast<std::uint64_t>(difference) << 1) ^
           static_cast<std::uint64_t>(difference >> 63);
}

std::int64_t NumberToSigned(std::uint64_t number) {
    return static_cast<std::int64_t>(number >> 1) ^ -static_cast<std::int64_t>(number & 1);
}

}  // namespace

void FoundLinks::Add(const FoundLink& link) {
    const std::size_t start = bytes_.size();
    // The numbers are put together first and appended at once: byte by byte they cost more than
    // the texts on the pages of many short links.
    std::array<char, kNumberBytes * kNumbersOfALink> numbers;
    char* end = numbers.data();
    const bool decodedIsWritten = link.decoded == link.written;
    PutNumber(end, NamesIndex(link) << 3 | static_cast<std::size_t>(link.role) << 1 |
                       (link.ignored ? 1 : 0));
    PutNumber(end, SignedToNumber(static_cast<std::int64_t>(link.place.line - lastLine_)));
    PutNumber(end, link.place.column);
    PutNumber(end, link.written.size());
    PutNumber(end, decodedIsWritten ? 0 : link.decoded.size() + 1);
    AppendWhole(bytes_, [&] {
        bytes_.append(numbers.data(), end);
        bytes_ += link.written;
        if (!decodedIsWritten) {
            bytes_ += link.decoded;
        }
    });
    if (firstBase_ == kNone && IsBaseLink(link)) {
        firstBase_ = start;
        lineBeforeBase_ = lastLine_;
    }
    lastLine_ = link.place.line;
}

void FoundLinks::Clear() {
    bytes_.clear();
    lastLine_ = 0;
    firstBase_ = kNone;
}

void FoundLinks::HandOut(const FoundLinkSink& sink) const {
    if (firstBase_ != kNone) {
        std::size_t at = firstBase_;
        std::uint64_t line = lineBeforeBase_;
        sink(ReadAt(at, line));
    }
    HandOutInOrder([&](const FoundLink& link) {
        if (!IsBaseLink(link)) {
            sink(link);
        }
    });
}

void FoundLinks::HandOutInOrder(const FoundLinkSink& sink) const {
    std::uint64_t line = 0;
    for (std::size_t at = 0; at < bytes_.size();) {
        sink(ReadAt(at, line));
    }
}

FoundLink FoundLinks::ReadAt(std::size_t& at, std::uint64_t& line) const {
    FoundLink link;
    // Each number was written from a std::size_t of this program.
    const auto namesRoleAndIgnored = static_cast<std::size_t>(ReadNumber(bytes_, at));
    const auto& names = names_[namesRoleAndIgnored >> 3];
    link.role = static_cast<LinkRole>(namesRoleAndIgnored >> 1 & 3);
    link.ignored = (namesRoleAndIgnored & 1) != 0;
    link.element = names.first;
    link.attribute = names.second;
    line += static_cast<std::uint64_t>(NumberToSigned(ReadNumber(bytes_, at)));
    link.place = {line, ReadNumber(bytes_, at)};
    const auto writtenSize = static_cast<std::size_t>(ReadNumber(bytes_, at));
    const auto decodedSize = static_cast<std::size_t>(ReadNumber(bytes_, at));
    const std::string_view bytes(bytes_);
    link.written = bytes.substr(at, writtenSize);
    at += writtenSize;
    if (decodedSize == 0) {
        link.decoded = link.written;
    } else {
        link.decoded = bytes.substr(at, decodedSize - 1);
        at += decodedSize - 1;
    }
    return link;
}

// The names come from the scanners' tables, so the same names are the same texts: a page has a
// handful of pairs, and the last one found is nearly always the next.
std::size_t FoundLinks::NamesIndex(const FoundLink& link) {
    // Nearly always the very texts of the last pair: no need to compare their bytes.
    if (!names_.empty() && names_[lastNames_].first.data() == link.element.data() &&
        names_[lastNames_].second.data() == link.attribute.data() &&
        names_[lastNames_].first.size() == link.element.size() &&
        names_[lastNames_].second.size() == link.attribute.size()) {
        return lastNames_;
    }
    lastNames_ = FindNames(link);
    return lastNames_;
}

std::size_t FoundLinks::FindNames(const FoundLink& link) {
    const auto same = [&](const std::pair<std::string_view, std::string_view>& names) {
        return names.first == link.element && names.second == link.attribute;
    };
    const auto found = std::find_if(names_.rbegin(), names_.rend(), same);
    if (found != names_.rend()) {
        return static_cast<std::size_t>(names_.rend() - found) - 1;
    }
    names_.emplace_back(link.element, link.attribute);
    return names_.size() - 1;
}

}  // namespace zarvelingtop
