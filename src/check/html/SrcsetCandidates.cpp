#include "html/SrcsetCandidates.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "util/AsciiCharacters.h"

namespace zarvelingtop {

namespace {

std::size_t DigitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsAsciiDigit(text[end])) {
        ++end;
    }
    return end - at;
}

bool IsNonNegativeInteger(std::string_view text) {
    return !text.empty() && DigitsFrom(text, 0) == text.size();
}

bool IsZero(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// A valid floating-point number: an optional "-", digits, "." and digits, or both, then an
// optional exponent ("e" or "E", an optional sign, digits).
bool IsFloatingPointNumber(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t whole = DigitsFrom(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = DigitsFrom(text, at + 1);
        if (fraction == 0) {
            return false;
        }
        at += 1 + fraction;
    }
    if (whole == 0 && fraction == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        const std::size_t exponent = DigitsFrom(text, at);
        if (exponent == 0) {
            return false;
        }
        at += exponent;
    }
    return at == text.size();
}

// Whether a valid floating-point number is below zero as the standard parses it: a negative
// number so small that it rounds to zero is not.
bool IsBelowZero(std::string_view number) {
    if (!number.starts_with('-')) {
        return false;
    }
    const std::string_view magnitude = number.substr(1);
    double value = 0;
    const auto [end, error] =
        std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), value);
    if (error == std::errc()) {
        return value != 0;
    }
    // Out of range: either too large (below zero, then) or rounded to zero. The first nonzero
    // digit tells: a magnitude of 1 or more has one before the point.
    const std::size_t exponentAt = magnitude.find_first_of("eE");
    const std::string_view mantissa = magnitude.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstNonZero = mantissa.find_first_not_of("0.");
    if (firstNonZero == std::string_view::npos) {
        return false;  // zero
    }
    long long tens = firstNonZero < point ? static_cast<long long>(point - firstNonZero - 1)
                                          : -static_cast<long long>(firstNonZero - point);
    if (exponentAt != std::string_view::npos) {
        std::string_view exponent = magnitude.substr(exponentAt + 1);
        const bool negative = exponent.starts_with('-');
        if (exponent.starts_with('-') || exponent.starts_with('+')) {
            exponent.remove_prefix(1);
        }
        long long power = 0;
        for (const char digit : exponent) {
            power = std::min(power * 10 + (digit - '0'), 1'000'000'000LL);
        }
        tens += negative ? -power : power;
    }
    return tens >= 0;
}

// The standard's descriptor parser: at most one width ("w") or one density ("x"), a height ("h")
// only with a width.
bool AreValidDescriptors(const std::vector<std::string_view>& descriptors) {
    bool width = false;
    bool density = false;
    bool height = false;
    for (const std::string_view descriptor : descriptors) {
        const std::string_view number = descriptor.substr(0, descriptor.size() - 1);
        switch (descriptor.back()) {
            case 'w':
                if (width || density || !IsNonNegativeInteger(number) || IsZero(number)) {
                    return false;
                }
                width = true;
                break;
            case 'x':
                if (width || density || height || !IsFloatingPointNumber(number) ||
                    IsBelowZero(number)) {
                    return false;
                }
                density = true;
                break;
            case 'h':
                if (height || density || !IsNonNegativeInteger(number) || IsZero(number)) {
                    return false;
                }
                height = true;
                break;
            default:
                return false;
        }
    }
    return !height || width;
}

// Splits the descriptors that follow a URL, from at, as the standard's tokenizer does (a comma
// ends them unless inside parentheses). Answers the position after them.
std::size_t ReadDescriptors(std::string_view value, std::size_t at,
                            std::vector<std::string_view>& descriptors) {
    enum class State { InDescriptor, InParens, AfterDescriptor };
    while (at < value.size() && IsAsciiWhitespace(value[at])) {
        ++at;
    }
    State state = State::InDescriptor;
    std::size_t start = at;  // of the current descriptor, which ends before at
    const auto keep = [&](std::size_t end) {
        if (end > start) {
            descriptors.push_back(value.substr(start, end - start));
        }
    };
    for (;; ++at) {
        if (at == value.size()) {
            if (state != State::AfterDescriptor) {
                keep(at);
            }
            return at;
        }
        const char c = value[at];
        switch (state) {
            case State::InDescriptor:
                if (IsAsciiWhitespace(c)) {
                    keep(at);
                    state = State::AfterDescriptor;
                } else if (c == ',') {
                    keep(at);
                    return at + 1;
                } else if (c == '(') {
                    state = State::InParens;
                }
                break;
            case State::InParens:
                if (c == ')') {
                    state = State::InDescriptor;
                }
                break;
            case State::AfterDescriptor:
                if (!IsAsciiWhitespace(c)) {
                    state = State::InDescriptor;
                    start = at--;  // this byte begins the next descriptor
                }
                break;
        }
    }
}

}  // namespace

void ParseSrcset(std::string_view value, std::vector<SrcsetCandidate>& urls) {
    urls.clear();
    std::vector<std::string_view> descriptors;
    std::size_t at = 0;
    for (;;) {
        while (at < value.size() && (IsAsciiWhitespace(value[at]) || value[at] == ',')) {
            ++at;
        }
        if (at == value.size()) {
            return;
        }
        const std::size_t start = at;
        while (at < value.size() && !IsAsciiWhitespace(value[at])) {
            ++at;
        }
        std::size_t end = at;
        descriptors.clear();
        if (value[end - 1] == ',') {
            while (value[end - 1] == ',') {
                --end;  // the URL cannot end up empty: it does not start with a comma
            }
        } else {
            at = ReadDescriptors(value, at, descriptors);
        }
        if (AreValidDescriptors(descriptors)) {
            urls.push_back({start, end - start});
        }
    }
}

}  // namespace zarvelingtop
