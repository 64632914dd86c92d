#include <windows.h>

#include <algorithm>
#include <clocale>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "Console.h"
#include "util/WideText.h"

namespace zarvelingtop::cli {

namespace {

// Shows the program's UTF-8 text on a console as the console's own UTF-16 text, whatever code
// page the console has. It writes a line at a time, as a terminal shows text, so that the
// progress line on standard error and the report lines on standard output keep their order.
class ConsoleBuffer : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        const std::size_t lineEnd = pending_.rfind('\n');
        if (lineEnd != std::string::npos && !Write(lineEnd + 1)) {
            return 0;
        }
        return count;
    }

    int sync() override { return Write(pending_.size()) ? 0 : -1; }

  private:
    // Writes the first length bytes of what is pending; false when the console does not take
    // them all.
    bool Write(std::size_t length) {
        const std::wstring wide = WideFromUtf8(std::string_view(pending_).substr(0, length));
        pending_.erase(0, length);
        // Consoles of older Windows take no more than some 64 KiB in one call. A piece never ends
        // between the two halves of a character beyond U+FFFF.
        constexpr std::size_t kPiece = 8192;
        for (std::size_t at = 0; at < wide.size();) {
            std::size_t piece = std::min(kPiece, wide.size() - at);
            if (piece > 1 && wide[at + piece - 1] >= 0xD800 && wide[at + piece - 1] <= 0xDBFF) {
                --piece;
            }
            DWORD written = 0;
            if (!WriteConsoleW(console_, wide.data() + at, static_cast<DWORD>(piece), &written,
                               nullptr) ||
                written != piece) {
                return false;
            }
            at += piece;
        }
        return true;
    }

    HANDLE console_;
    std::string pending_;
};

// The console behind a standard handle, or nullptr when it writes to a file or pipe.
HANDLE ConsoleOf(DWORD standardHandle) {
    const HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode)
               ? handle
               : nullptr;
}

}  // namespace

// The console's mode and the streams' buffers, put back when the run ends.
struct Console::Restore {
    HANDLE errorConsole = nullptr;
    DWORD errorMode = 0;
    std::unique_ptr<ConsoleBuffer> out;
    std::unique_ptr<ConsoleBuffer> err;
    std::streambuf* outBefore = nullptr;
    std::streambuf* errBefore = nullptr;
};

Console::Console(int argc, char** argv) : restore_(std::make_unique<Restore>()) {
    // The C runtime's argv holds the arguments in the ANSI code page, which cannot hold every
    // name; the wide command line can.
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            arguments_.push_back(Utf8FromWide(wide[i]));
        }
        LocalFree(wide);
    } else {
        arguments_.assign(argv, argv + argc);
    }
    for (const std::string& argument : arguments_) {
        argv_.push_back(argument.c_str());
    }
    argv_.push_back(nullptr);

    // The pages are listed in the user's collation.
    std::setlocale(LC_ALL, "");

    if (const HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) {
        restore_->out = std::make_unique<ConsoleBuffer>(console);
        restore_->outBefore = std::cout.rdbuf(restore_->out.get());
    }
    if (const HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
        restore_->err = std::make_unique<ConsoleBuffer>(console);
        restore_->errBefore = std::cerr.rdbuf(restore_->err.get());
        // The progress line is rewritten in place with a terminal's control sequences, which
        // a console follows only when asked to; a console that cannot gets no progress line.
        DWORD mode = 0;
        CONSOLE_SCREEN_BUFFER_INFO screen;
        if (GetConsoleMode(console, &mode) &&
            SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) &&
            GetConsoleScreenBufferInfo(console, &screen)) {
            restore_->errorConsole = console;
            restore_->errorMode = mode;
            errorColumns_ = screen.srWindow.Right - screen.srWindow.Left + 1;
        }
    }
}

Console::~Console() {
    if (restore_->out) {
        std::cout.flush();
        std::cout.rdbuf(restore_->outBefore);
    }
    if (restore_->err) {
        std::cerr.flush();
        std::cerr.rdbuf(restore_->errBefore);
    }
    if (restore_->errorConsole != nullptr) {
        SetConsoleMode(restore_->errorConsole, restore_->errorMode);
    }
}

}  // namespace zarvelingtop::cli
