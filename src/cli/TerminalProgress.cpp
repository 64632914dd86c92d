#include "TerminalProgress.h"

#include <cstdio>

#include "StopSignals.h"

namespace zarvelingtop::cli {

namespace {
constexpr char kElapsedLabel[] = "verstreken tijd (dd:uu:mm:ss): ";
}  // namespace

std::string Printable(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < ' ' || byte == 0x7F) {
            c = '?';
        }
    }
    return shown;
}

TerminalProgress::TerminalProgress(std::ostream& out, std::ostream& err, int terminalColumns,
                                   bool quiet)
    : out_(out),
      err_(err),
      terminalColumns_(terminalColumns > 0 ? static_cast<std::size_t>(terminalColumns) : 0),
      quiet_(quiet) {}

void TerminalProgress::Message(const std::string& text) {
    if (busy_) {
        ShowStatusLine(pageCounter_ + text);
        pageCounter_.clear();
    } else if (!text.empty()) {
        err_ << text << '\n';
    }
}

void TerminalProgress::Time(const std::string& text) {
    if (!text.empty()) {
        err_ << kElapsedLabel << text << '\n';
    }
}

void TerminalProgress::Busy(bool on) {
    busy_ = on;
    if (!on) {
        ClearStatusLine();
    }
}

void TerminalProgress::Alert(const std::string& text) {
    alerted_ = true;
    ClearStatusLine();
    err_ << kProgramName << ": " << text << '\n';
}

void TerminalProgress::Page(std::size_t number, std::size_t count) {
    char counter[48];
    const int length = std::snprintf(counter, sizeof counter, "[%zu/%zu] ", number, count);
    pageCounter_.assign(counter, static_cast<std::size_t>(length));
}

void TerminalProgress::Missing(const std::string& reportLine) {
    ++missingCount_;
    // Once the output is gone (a closed pipe, a full disk) the run still goes on: the report file
    // must be whole. The caller tells the user afterwards.
    if (!quiet_ && out_) {
        ClearStatusLine();
        out_ << Printable(reportLine) << '\n';
    }
}

bool TerminalProgress::StopRequested() {
    if (CaughtStopSignal() != 0) {
        stopped_ = true;
    }
    return stopped_;
}

void TerminalProgress::ShowStatusLine(const std::string& text) {
    if (terminalColumns_ > 0) {
        // A line that wraps could not be rewritten in place.
        err_ << "\r\033[K" << Printable(text).substr(0, terminalColumns_ - 1) << std::flush;
        statusShown_ = true;
    }
}

void TerminalProgress::ClearStatusLine() {
    if (statusShown_) {
        err_ << "\r\033[K" << std::flush;
        statusShown_ = false;
    }
}

}  // namespace zarvelingtop::cli
