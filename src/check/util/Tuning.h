#pragma once

#include <cstddef>
#include <cstdint>

// The numbers that set how a run spreads its reading and scanning over the work pool, together,
// each with what was measured for it (bench/README.md says how). They depend on each other: a
// page is either scanned ahead whole or, from kScanInPartsFrom on, in parts, and the memory that
// waits ahead of the caller is bounded by the slots and parts ahead.
namespace zarvelingtop::tuning {

// The bytes of one read of a page, into memory that stays on a page of memory (AlignedBytes):
// blocks of 64 or 128 KiB, or reading two at a time, moved nothing beyond the noise, and this is
// far past where the cost of a read call tells.
inline constexpr std::size_t kBlockSize = 256 * 1024;

// Pages scanned ahead of the caller and not yet handed out, at most, and the most memory that what
// they found may take before no more are begun: each holds its links (and anchors) until then.
inline constexpr std::size_t kPagesAhead = 16;
inline constexpr std::size_t kMostBytesOfPagesAhead = 4 * 1024 * 1024;
// The jobs that scan small pages ahead at once, at most: one made `site` `-r --html` 1.66x the
// floor and three 1.18x; four to six were slower again, waiting on each other for the slots.
inline constexpr std::size_t kMostPageJobs = 3;
// Free slots for each job started to scan ahead: each start wakes a worker, which costs the
// caller some microseconds (on a virtual machine more, as its processor may have to be woken
// first). Started for every page handed out, that was a fifth of the caller's time on `site`;
// with three started for every four free of eight slots, `index-site` `-r` took 1.7x to 1.9x the
// floor at all cores, with one for every four free of 16, 1.4x to 1.5x (paired rounds on a busy
// machine; 724 futex calls a run, then 431).
inline constexpr std::size_t kRoomToScanAhead = 4;

// A page of this size or more is scanned in parts, a smaller one whole (ahead of the caller when
// there are workers): a page scanned ahead whole holds all its links until its turn. Pages
// between this and 8 MiB were scanned by the caller alone before: ten 6 MiB pages took 27 ms by
// the plain rule and 66 ms read as HTML, in parts 17 ms and 32 ms (floor 9.5 ms; twenty 3 MiB
// pages, scanned ahead, 11 and 21 ms).
inline constexpr std::uint64_t kScanInPartsFrom = 4 * 1024 * 1024;
// The parts of a big page, and the bytes of one read of a part: on `short-lines` (11 paired
// rounds) 0.53x the floor by the plain rule and 1.02x read as HTML; parts of 1 MiB 0.57x and
// 1.29x, of 4 MiB 0.61x and 1.21x, reads of 256 KiB 0.59x and 1.10x.
inline constexpr std::size_t kPartSize = 2 * 1024 * 1024;
inline constexpr std::size_t kPartReadSize = 128 * 1024;
// The jobs that scan the parts of one page at once, at most, where there are the workers. By the
// plain rule the caller's verdicts are what the page waits for, and more jobs only take memory
// bandwidth from it (four 1.14x the floor, six 1.09x, eight 1.17x, twelve 1.22x); read as HTML the
// tokenizer is, and twelve did better than eight (2.04x to 1.84x).
inline constexpr std::size_t kMostPartJobsPlain = 6;
inline constexpr std::size_t kMostPartJobsHtml = 12;
// How far the parts may be scanned ahead of the caller, at most: in parts and in the memory of
// what they found. Sixteen parts left the workers idle while the caller waited for the search
// for a base element; 64 and 4 MiB made `short-lines` `--html` 1.81x to 1.56x (peak 10.4 MiB).
inline constexpr std::size_t kMostPartsAhead = 64;
inline constexpr std::size_t kMostBytesAhead = 4 * 1024 * 1024;

// The most bytes of links (FoundLinks::keptBytes) that wait for a page's base element before the
// page is read a second time instead: far more than any page of links that is not a big page
// has, and a bound on the memory of the one that is.
inline constexpr std::size_t kLinksKeptForBase = 8 * 1024 * 1024;

}  // namespace zarvelingtop::tuning
