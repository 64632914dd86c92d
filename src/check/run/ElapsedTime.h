#pragma once

#include <cstdint>
#include <string>

namespace zarvelingtop {

// The number in decimal, cut or filled with leading zeros to exactly width characters
// (7 -> "07", 123 -> "23" for width 2).
std::string ZeroPadded(std::int32_t number, int width);

// The running time as days, hours, minutes and seconds: "dd:hh:mm:ss". Milliseconds are dropped.
std::string FormatDuration(std::uint32_t milliseconds);

// A monotonic millisecond counter that wraps at 2^32; differences of two readings, taken in
// unsigned 32-bit arithmetic, are right across a wrap.
std::uint32_t TickCount();

}  // namespace zarvelingtop
