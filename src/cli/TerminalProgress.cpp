#include "TerminalProgress.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "RunSummary.h"
#include "StopSignals.h"
#include "Utf8Text.h"

namespace zarvelingtop::cli {

namespace {

constexpr char kElapsedLabel[] = "verstreken tijd (dd:uu:mm:ss): ";

}  // namespace

std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(text.substr(at)), 1);
        const std::string_view sequence = text.substr(at, length);
        if (IsControlCharacter(sequence)) {
            shown += '?';
        } else {
            shown += sequence;
        }
        at += length;
    }
    return shown;
}

TerminalProgress::TerminalProgress(std::ostream& out, std::ostream& err, ProgressShown shown,
                                   OutputFormat* format, Clock clock)
    : out_(out), err_(err), shown_(shown), format_(format), clock_(std::move(clock)) {}

void TerminalProgress::Message(const std::string& text) {
    if (busy_) {
        ShowProgress(pageCounter_ + text, !pageCounter_.empty());
        pageCounter_.clear();
    } else if (!text.empty()) {
        err_ << Printable(text) << '\n';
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
    alert_ = text;
    ClearStatusLine();
    err_ << kProgramName << ": " << text << '\n';
}

void TerminalProgress::Page(std::size_t number, std::size_t count) {
    if (shown_.way == ProgressShown::Way::Not) {
        return;
    }
    char counter[48];
    const int length = std::snprintf(counter, sizeof counter, "[%zu/%zu] ", number, count);
    pageCounter_.assign(counter, static_cast<std::size_t>(length));
}

void TerminalProgress::Missing(const MissingTarget& missing) {
    ++missingCount_;
    // Once the output is gone (a closed pipe, a full disk) the run still goes on: the report file
    // must be whole. The caller tells the user afterwards.
    if (format_ != nullptr && out_) {
        ClearStatusLine();
        format_->Write(out_, missing);
    }
}

void TerminalProgress::Counts(const RunCounts& counts) {
    counts_ = counts;
    err_ << SummaryLine(counts) << '\n';
}

bool TerminalProgress::StopRequested() {
    if (CaughtStopSignal() != 0) {
        stopped_ = true;
    }
    return stopped_;
}

void TerminalProgress::ShowProgress(const std::string& text, bool pageLine) {
    switch (shown_.way) {
        case ProgressShown::Way::Not:
            return;
        case ProgressShown::Way::StatusLine:
            // A line that wraps could not be rewritten in place; a character cut in two would
            // leave the terminal a broken sequence.
            err_ << "\r\033[K" << FirstColumns(Printable(text), shown_.columns - 1) << std::flush;
            statusShown_ = true;
            return;
        case ProgressShown::Way::Lines:
            // A run of many pages need not fill a log with a line for each; the few other steps
            // (counting the folders and the pages) each show.
            if (pageLine) {
                const auto now = clock_();
                if (pageLineShown_ && now - lastPageLine_ < ProgressShown::kLineInterval) {
                    return;
                }
                pageLineShown_ = true;
                lastPageLine_ = now;
            }
            err_ << Printable(text) << std::endl;
            return;
    }
}

void TerminalProgress::ClearStatusLine() {
    if (statusShown_) {
        err_ << "\r\033[K" << std::flush;
        statusShown_ = false;
    }
}

}  // namespace zarvelingtop::cli
