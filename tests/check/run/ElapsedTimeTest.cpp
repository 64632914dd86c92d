/*
 * Checks, from tables of inputs and expected texts, how milliseconds become
 * days:hours:minutes:seconds and how a number is fitted to a fixed width.
 */
#include "run/ElapsedTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zarvelingtop {
namespace {

// Part seconds are cut off, not rounded, so 999 ms still gives zero. The largest 32-bit count
// holds 4294967 whole seconds: 49 days, 17 hours, 2 minutes and 47 seconds.
TEST(ElapsedTime, FormatDurationDropsMillisecondsAndCountsDays) {
    constexpr std::uint32_t kSecond = 1000;
    constexpr std::uint32_t kMinute = 60 * kSecond;
    constexpr std::uint32_t kHour = 60 * kMinute;
    constexpr std::uint32_t kDay = 24 * kHour;
    const struct {
        std::uint32_t milliseconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00:00"},           {999, "00:00:00:00"},
        {1000, "00:00:00:01"},        {kHour + 2 * kMinute + 3456, "00:01:02:03"},
        {kDay - 1, "00:23:59:59"},    {kDay + kHour + kMinute + kSecond, "01:01:01:01"},
        {4294967295u, "49:17:02:47"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDuration(c.milliseconds), c.text) << c.milliseconds << " ms";
    }
}

// A number wider than asked loses its leading digits: 123 at width 2 gives 23.
TEST(ElapsedTime, ZeroPaddedFillsOrKeepsTheLastDigits) {
    const struct {
        std::int32_t number;
        int width;
        const char* text;
    } cases[] = {
        {7, 2, "07"}, {123, 2, "23"}, {5, 3, "005"}, {0, 2, "00"}, {42, 2, "42"}, {49, 2, "49"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZeroPadded(c.number, c.width), c.text) << c.number << " width " << c.width;
    }
}

}  // namespace
}  // namespace zarvelingtop
