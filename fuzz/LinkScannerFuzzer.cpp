// The line reading and the link scanner, fed whatever bytes the fuzzer makes: the page goes to
// the scanner in pieces whose size its first byte picks, the values must be those of the plain
// reading of the rules, and each value then goes through the skip rules and the decoding to a
// report line, as in a run.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "PageChecker.h"
#include "LinkScanner.h"
#include "PlainLinkValues.h"
#include "ReportFile.h"
#include "RunProgress.h"

namespace {

// Under a folder that does not exist, so every relative target is missing and makes a line.
constexpr char kPage[] = "/nonexistent-zarvelingtop-fuzz/page.htm";

class LineCheckingProgress : public zarvelingtop::RunProgress {
  public:
    void Message(const std::string&) override {}
    void Time(const std::string&) override {}
    void Busy(bool) override {}
    void Alert(const std::string&) override {}
    void Missing(const std::string& reportLine) override {
        if (reportLine.find_first_of("\r\n") != std::string::npos) {
            std::abort();  // a report line must stay one line
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    // Up to 256 bytes a piece, so that pieces long enough for the block-wise search occur too.
    const std::size_t pieceSize = size == 0 ? 1 : 1 + data[0] % 256;

    std::vector<std::string> values;
    zarvelingtop::LinkScanner scanner([&](std::string_view value) { values.emplace_back(value); });
    std::size_t at = 0;
    while (at < page.size() && scanner.Scan(page.substr(at, pieceSize))) {
        at += pieceSize;
    }
    scanner.Finish();
    if (values != zarvelingtop::plain::PlainLinkValues(page)) {
        std::abort();
    }

    static zarvelingtop::ReportFile report("/dev/null");
    LineCheckingProgress progress;
    zarvelingtop::PageChecker checker(report, progress);
    for (const std::string& value : values) {
        checker.CheckLinkValue(value, kPage);
    }
    return 0;
}
