#include "TerminalProgress.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "StopSignals.h"

namespace zarvelingtop::cli {

namespace {

constexpr char kElapsedLabel[] = "verstreken tijd (dd:uu:mm:ss): ";

// The length of the well-formed UTF-8 sequence that bytes begin with, or 0 when they begin with
// none (a lone byte of another code page, or a broken sequence).
std::size_t Utf8SequenceLength(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// C0 controls and DEL; in UTF-8 the C1 controls U+0080 to U+009F; and a byte 0x80 to 0x9F that
// is no part of UTF-8, which a terminal of an 8-bit code page reads as a C1 control (0x9B starts
// a command sequence as ESC [ does).
bool IsControl(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 2 && lead == 0xC2) {
        return static_cast<unsigned char>(sequence[1]) <= 0x9F;
    }
    return sequence.size() == 1 && (lead < ' ' || (lead >= 0x7F && lead <= 0x9F));
}

}  // namespace

std::string Printable(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    const std::string_view bytes = text;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(bytes.substr(at)), 1);
        const std::string_view sequence = bytes.substr(at, length);
        if (IsControl(sequence)) {
            shown += '?';
        } else {
            shown += sequence;
        }
        at += length;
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
        // Without a terminal there is no status line, and a run of many pages need not make one.
        if (terminalColumns_ > 0) {
            ShowStatusLine(pageCounter_ + text);
            pageCounter_.clear();
        }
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
    if (terminalColumns_ == 0) {
        return;
    }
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
