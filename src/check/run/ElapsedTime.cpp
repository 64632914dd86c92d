/*
 * Turns a span of milliseconds into fixed-width clock text, and reads the steady clock for the
 * counts such spans are taken from.
 */
#include "run/ElapsedTime.h"

#include <chrono>

namespace zarvelingtop {

std::string ZeroPadded(std::int32_t number, int width) {
    std::string text = std::to_string(number);
    // A negative width counts as 0, which yields an empty text; cast directly it would become a
    // huge size.
    const auto size = static_cast<std::size_t>(width < 0 ? 0 : width);
    if (text.size() < size) {
        text.insert(0, size - text.size(), '0');
    } else {
        text.erase(0, text.size() - size);
    }
    return text;
}

std::string FormatDuration(std::uint32_t milliseconds) {
    constexpr std::uint32_t kDay = 86400000;
    constexpr std::uint32_t kHour = 3600000;
    constexpr std::uint32_t kMinute = 60000;
    constexpr std::uint32_t kSecond = 1000;
    // At most 49, since 32 bits of milliseconds end before day 50, so two digits never cut it.
    const auto days = static_cast<std::int32_t>(milliseconds / kDay);
    std::uint32_t rest = milliseconds % kDay;
    const auto hours = static_cast<std::int32_t>(rest / kHour);
    rest %= kHour;
    const auto minutes = static_cast<std::int32_t>(rest / kMinute);
    // 90061000 ms leaves 3661000 after the day and 61000 after the hour: "01:01:01:01".
    const auto seconds = static_cast<std::int32_t>((rest % kMinute) / kSecond);
    return ZeroPadded(days, 2) + ":" + ZeroPadded(hours, 2) + ":" + ZeroPadded(minutes, 2) + ":" +
           ZeroPadded(seconds, 2);
}

std::uint32_t TickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // Narrowing keeps the count modulo 2^32: a reading of 5 after 4294967290 still differs by 11.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

}  // namespace zarvelingtop
