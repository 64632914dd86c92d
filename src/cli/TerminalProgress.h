#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "OutputFormat.h"
#include "run/RunProgress.h"

namespace zarvelingtop::cli {

inline constexpr char kProgramName[] = "zarvelingtop-cli";

// How the page count and the current file show on the error stream while a run goes on.
struct ProgressShown {
    enum class Way {
        Not,
        // One line, rewritten in place: a terminal of columns width.
        StatusLine,
        // Plain lines without cursor codes, those of pages at most one every kLineInterval: a
        // log or a pipe.
        Lines,
    };
    static constexpr std::chrono::seconds kLineInterval{1};

    Way way = Way::Not;
    std::size_t columns = 0;  // for StatusLine
};

// Shows a run on the command line: while it runs, its progress on the error stream as shown
// says; at the end the closing message, the elapsed time and the summary of what it counted;
// every missing target on the output stream in format, unless there is none (quiet). Control
// characters of a page never reach the terminal. A stop signal stops the run at the next page or
// link value.
class TerminalProgress : public RunProgress {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    TerminalProgress(std::ostream& out, std::ostream& err, ProgressShown shown,
                     OutputFormat* format, Clock clock = std::chrono::steady_clock::now);

    void Message(const std::string& text) override;
    void Time(const std::string& text) override;
    void Busy(bool on) override;
    void Alert(const std::string& text) override;
    void Page(std::size_t number, std::size_t count) override;
    void Missing(const MissingTarget& missing) override;
    // Shows the summary line (SummaryLine) on the error stream.
    void Counts(const RunCounts& counts) override;
    // True once a stop signal has come (see StopSignals.h).
    bool StopRequested() override;

    std::size_t missingCount() const { return missingCount_; }
    // What the run counted, once it has ended.
    const std::optional<RunCounts>& counts() const { return counts_; }
    bool alerted() const { return !alert_.empty(); }
    const std::string& alert() const { return alert_; }
    // True when the run was told to stop before its end.
    bool stopped() const { return stopped_; }

  private:
    void ShowProgress(const std::string& text, bool pageLine);
    void ClearStatusLine();

    std::ostream& out_;
    std::ostream& err_;
    const ProgressShown shown_;
    OutputFormat* format_;
    Clock clock_;
    bool busy_ = false;
    bool statusShown_ = false;
    bool pageLineShown_ = false;
    std::chrono::steady_clock::time_point lastPageLine_;
    std::string pageCounter_;
    std::size_t missingCount_ = 0;
    std::string alert_;  // what Alert showed
    bool stopped_ = false;
    std::optional<RunCounts> counts_;
};

// A text safe to show on a terminal: control characters in file names become "?", C1 controls
// included, whether written in UTF-8 or as single bytes.
std::string Printable(std::string_view text);

}  // namespace zarvelingtop::cli
