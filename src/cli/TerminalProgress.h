#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "run/RunProgress.h"

namespace zarvelingtop::cli {

inline constexpr char kProgramName[] = "zarvelingtop-cli";

// Shows a run in a terminal: while it runs, one line on the error stream that is rewritten with
// the page count and the current file (only when that stream is a terminal, terminalColumns wide;
// 0 when it is not a terminal); at the end the closing message and the elapsed time; every report
// line on the output stream unless quiet. Control characters of a page never reach the terminal.
// A stop signal stops the run at the next page or link value.
class TerminalProgress : public RunProgress {
  public:
    TerminalProgress(std::ostream& out, std::ostream& err, int terminalColumns, bool quiet);

    void Message(const std::string& text) override;
    void Time(const std::string& text) override;
    void Busy(bool on) override;
    void Alert(const std::string& text) override;
    void Page(std::size_t number, std::size_t count) override;
    void Missing(const std::string& reportLine) override;
    // True once a stop signal has come (see StopSignals.h).
    bool StopRequested() override;

    std::size_t missingCount() const { return missingCount_; }
    bool alerted() const { return alerted_; }
    // True when the run was told to stop before its end.
    bool stopped() const { return stopped_; }

  private:
    void ShowStatusLine(const std::string& text);
    void ClearStatusLine();

    std::ostream& out_;
    std::ostream& err_;
    std::size_t terminalColumns_;
    bool quiet_;
    bool busy_ = false;
    bool statusShown_ = false;
    std::string pageCounter_;
    std::size_t missingCount_ = 0;
    bool alerted_ = false;
    bool stopped_ = false;
};

// A text safe to show on a terminal: control characters in file names become "?", C1 controls
// included, whether written in UTF-8 or as single bytes.
std::string Printable(const std::string& text);

}  // namespace zarvelingtop::cli
