// The line reading and the link scanner, fed whatever bytes the fuzzer makes: the page goes to
// the scanner in pieces whose size its first byte picks, with or without surveys made for it, the
// values must be those of the plain reading of the rules, and each value then goes through the skip
// rules and the decoding to a report line, as in a run. Split after a LF, as a big page is read
// on several threads, a fresh scanner for the second part must find the rest.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "PlainLinkValues.h"
#include "QuietProgress.h"
#include "plain/LinkScanner.h"
#include "report/ReportFile.h"
#include "run/PageChecker.h"
#include "run/RunProgress.h"

namespace {

// Under a folder that does not exist, so every relative target is missing and makes a line.
constexpr char kPage[] = "/nonexistent-zarvelingtop-fuzz/page.htm";

// A folder of this process's own for the report, removed when the process exits normally. In
// memory where the system has a folder for that: a disk file emptied and written anew is written
// out at its close (ext4 does so), which would take milliseconds of every input.
class ReportFolder {
  public:
    ReportFolder() {
        const char* base = std::getenv("TMPDIR");
        const std::string parent = std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                   : base != nullptr && *base != '\0'        ? base
                                                                             : "/tmp";
        path_ = parent + "/zarvelingtop-fuzz-XXXXXX";
        if (mkdtemp(path_.data()) == nullptr) {
            std::abort();
        }
    }
    ~ReportFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

class LineCheckingProgress : public zarvelingtop::QuietProgress {
  public:
    void Missing(const zarvelingtop::MissingTarget& missing) override {
        if (zarvelingtop::ReportLineOf(missing).find_first_of("\r\n") != std::string::npos) {
            std::abort();  // a report line must stay one line
        }
    }
};

// Read in two parts split after a LF that the page's last byte picks, as a big page is read on
// several threads: the scanner that read the first part stands at rest there, and a fresh one
// must find the rest, at lines counted on from where the first stopped.
void CheckSplit(std::string_view page, const std::vector<zarvelingtop::plain::PlainLink>& whole) {
    if (page.empty()) {
        return;
    }
    const std::size_t feed =
        page.find('\n', static_cast<unsigned char>(page.back()) * page.size() / 256);
    if (feed == std::string_view::npos) {
        return;
    }
    std::vector<zarvelingtop::plain::PlainLink> found;
    std::uint64_t linesBefore = 0;
    const auto take = [&](const zarvelingtop::FoundLink& link) {
        found.push_back(
            {std::string(link.written), linesBefore + link.place.line, link.place.column});
    };
    zarvelingtop::LinkScanner first(take);
    if (!first.Scan(page.substr(0, feed + 1))) {
        return;  // the text ended in the first part
    }
    if (first.NextPlace().column != 1) {
        std::abort();
    }
    linesBefore = first.NextPlace().line - 1;
    zarvelingtop::LinkScanner second(take);
    second.Scan(page.substr(feed + 1));
    second.Finish();
    if (found != whole) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    // Up to 256 bytes a piece, so that pieces long enough for the block-wise search occur too.
    const std::size_t pieceSize = size == 0 ? 1 : 1 + data[0] % 256;

    std::vector<zarvelingtop::plain::PlainLink> values;
    zarvelingtop::LinkScanner scanner([&](const zarvelingtop::FoundLink& link) {
        values.push_back({std::string(link.written), link.place.line, link.place.column});
    });
    for (std::size_t at = 0; at < page.size(); at += pieceSize) {
        if (!scanner.Scan(page.substr(at, pieceSize))) {
            break;
        }
    }
    scanner.Finish();
    if (values != zarvelingtop::plain::PlainLinkValues(page)) {
        std::abort();
    }
    CheckSplit(page, values);

    // The report is only ever a regular file of its own, emptied by every input.
    static const ReportFolder folder;
    static const std::string reportPath = folder.path() + "/NotZarvelingtop.txt";
    zarvelingtop::ReportFile report(reportPath);
    LineCheckingProgress progress;
    zarvelingtop::PageChecker checker(report, progress);
    static const std::string pagePath = kPage;
    checker.StartPage(pagePath);
    for (const zarvelingtop::plain::PlainLink& value : values) {
        zarvelingtop::FoundLink link;
        link.written = link.decoded = value.value;
        checker.CheckLink(link);
    }
    report.Close();
    return 0;
}
