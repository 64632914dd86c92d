// How fast the link scanners pass over a page already in memory, apart from reading files and
// testing targets, next to the least any scan can cost: one memchr pass over the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>

#include "Corpus.h"
#include "html/HtmlLinkScanner.h"
#include "plain/LinkScanner.h"

namespace {

using zarvelingtop::HtmlLink;
using zarvelingtop::HtmlLinkScanner;
using zarvelingtop::LinkScanner;
using zarvelingtop::bench::PageWriter;
using zarvelingtop::bench::SizedPageText;

// Small enough to stay in the processor's caches, as the checker's read buffer does.
constexpr std::uint64_t kPageSize = 4 * 1024 * 1024;
// The pieces the checker reads a page in.
constexpr std::size_t kPieceSize = 256 * 1024;

const std::string& Page(PageWriter::Layout layout) {
    static const std::string lines = SizedPageText(kPageSize, PageWriter::Layout::Lines);
    static const std::string single = SizedPageText(kPageSize, PageWriter::Layout::SingleLine);
    return layout == PageWriter::Layout::Lines ? lines : single;
}

void Scan(benchmark::State& state, PageWriter::Layout layout) {
    const std::string_view page = Page(layout);
    for (auto _ : state) {
        std::size_t values = 0;
        LinkScanner scanner([&](const zarvelingtop::FoundLink&) { ++values; });
        for (std::size_t at = 0; at < page.size(); at += kPieceSize) {
            scanner.Scan(page.substr(at, kPieceSize));
        }
        scanner.Finish();
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}

// The same page read as HTML: every tag tokenized, every link value decoded and placed.
void ScanHtml(benchmark::State& state, PageWriter::Layout layout) {
    const std::string_view page = Page(layout);
    for (auto _ : state) {
        std::size_t values = 0;
        HtmlLinkScanner scanner([&](const HtmlLink&) { ++values; });
        for (std::size_t at = 0; at < page.size(); at += kPieceSize) {
            scanner.Scan(page.substr(at, kPieceSize));
        }
        scanner.Finish();
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}

void OnePass(benchmark::State& state) {
    const std::string_view page = Page(PageWriter::Layout::Lines);
    for (auto _ : state) {
        for (std::size_t at = 0; at < page.size(); at += kPieceSize) {
            const std::string_view piece = page.substr(at, kPieceSize);
            benchmark::DoNotOptimize(std::memchr(piece.data(), '\x01', piece.size()));
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}

BENCHMARK_CAPTURE(Scan, ShortLines, PageWriter::Layout::Lines);
BENCHMARK_CAPTURE(Scan, SingleLine, PageWriter::Layout::SingleLine);
BENCHMARK_CAPTURE(ScanHtml, ShortLines, PageWriter::Layout::Lines);
BENCHMARK_CAPTURE(ScanHtml, SingleLine, PageWriter::Layout::SingleLine);
BENCHMARK(OnePass);

}  // namespace

BENCHMARK_MAIN();
