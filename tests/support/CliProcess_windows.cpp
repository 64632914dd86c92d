/*
 * Starts the checker with CreateProcessW and catches its output through two pipes, each emptied by
 * a thread of its own so that a full pipe cannot stall the checker. The constructor hands over the
 * writing ends and then closes its own copies, which lets the readers see the end. Wait first
 * waits for the process, then joins the readers and only then takes their texts; it can be called
 * once. The destructor kills a process not yet waited for and cleans up through Wait.
 */
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "CliProcess.h"

namespace zarvelingtop {

namespace {

std::wstring Wide(const std::string& utf8) {
    // UTF-8 never needs more UTF-16 units than it has bytes, so this size is enough and the count
    // returned trims it. An empty text stays empty.
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

// One argument as the C runtime of the program started splits its command line: in quotes, with
// the backslashes before a quote (and before the closing quote) doubled.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a quote: one backslash and a quote become three
        // backslashes and the quote, while the one in a\b stays single.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Without the doubling, an argument ending in a backslash would turn the closing quote into
    // part of its text.
    quoted.append(backslashes * 2, L'\\');
    return quoted += L'"';
}

// A pipe whose writing end the checker inherits; the reading end stays here.
void MakePipe(HANDLE& reading, HANDLE& writing) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // CreatePipe makes both ends inheritable, so the reading end has to lose the flag again.
    if (!CreatePipe(&reading, &writing, &inherit, 0) ||
        !SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0)) {
        throw std::runtime_error("no pipe for the checker's output");
    }
}

// Everything the pipe brings until its writer is gone, with the C runtime's CR LF line ends read
// as the LF the program wrote.
void ReadAll(HANDLE pipe, std::string& text) {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    CloseHandle(pipe);
    // This waits until everything is read, as a CR and its LF may arrive in separate reads. One CR
    // goes for each LF: CR CR LF becomes CR LF.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
}

}  // namespace

CliProcess::CliProcess(const std::vector<std::string>& args, const CliSetup& setup)
    : CliProcess(args, setup, nullptr) {}

// Windows has no right to read past permissions to give up: unreadablePath is never given here.
CliProcess::CliProcess(const std::vector<std::string>& args, const CliSetup& setup,
                       const std::string*) {
    std::wstring commandLine = Quoted(Wide(ZARVELINGTOP_CLI));
    for (const std::string& arg : args) {
        commandLine += L' ' + Quoted(Wide(arg));
    }
    HANDLE outReading = nullptr;
    HANDLE outWriting = nullptr;
    HANDLE errReading = nullptr;
    HANDLE errWriting = nullptr;
    MakePipe(outReading, outWriting);
    MakePipe(errReading, errWriting);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // The order follows the descriptors 0, 1 and 2, which serve as the index below; a closed one
    // gets a null handle.
    HANDLE* const standard[] = {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError};
    startup.hStdInput = in;
    startup.hStdOutput = outWriting;
    startup.hStdError = errWriting;
    for (const int descriptor : setup.closedDescriptors) {
        *standard[descriptor] = nullptr;
    }
    HANDLE redirected = INVALID_HANDLE_VALUE;
    if (setup.redirect) {
        // As cmd.exe opens it for "> FILE".
        redirected = CreateFileW(Wide(setup.redirect->path).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (redirected == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot open " + setup.redirect->path);
        }
        *standard[setup.redirect->descriptor] = redirected;
    }
    PROCESS_INFORMATION process{};
    const std::wstring folder = Wide(setup.workingDirectory);
    // No program is named apart, so Windows takes it from the first quoted part of the command
    // line. The buffer must be writable, as CreateProcessW may change it.
    const bool started =
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    // Read at once, since the CloseHandle calls below could replace the error.
    const DWORD error = GetLastError();
    CloseHandle(in);
    if (redirected != INVALID_HANDLE_VALUE) {
        CloseHandle(redirected);
    }
    // As long as this process held a writing end, the readers would never see the end of the pipe
    // and Wait would hang in join.
    CloseHandle(outWriting);
    CloseHandle(errWriting);
    if (!started) {
        CloseHandle(outReading);
        CloseHandle(errReading);
        throw std::runtime_error("the checker could not be started: error " +
                                 std::to_string(error));
    }
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    outReader_ = std::thread(ReadAll, outReading, std::ref(out_));
    errReader_ = std::thread(ReadAll, errReading, std::ref(err_));
}

CliProcess::~CliProcess() {
    // Wait sets process_ to null, so a process already waited for is left alone. Otherwise Wait
    // must run here to join the readers, because destroying a joinable std::thread ends the
    // program.
    if (process_ != nullptr) {
        TerminateProcess(process_, 1);
        Wait();
    }
}

CliRun CliProcess::Wait() {
    WaitForSingleObject(process_, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process_, &status);
    CloseHandle(process_);
    process_ = nullptr;
    // The readers write to out_ and err_ until they are joined, so the texts may be taken only
    // after this.
    outReader_.join();
    errReader_.join();
    CliRun run;
    run.status = static_cast<int>(status);
    run.out = std::move(out_);
    run.err = WithElapsedTimeMasked(err_);
    return run;
}

std::optional<CliRun> RunCliUnableToRead(const std::string&, const std::vector<std::string>&) {
    return std::nullopt;
}

}  // namespace zarvelingtop
