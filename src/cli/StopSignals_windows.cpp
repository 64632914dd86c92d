#include <windows.h>

#include <atomic>
#include <csignal>

#include "StopSignals.h"

namespace zarvelingtop::cli {

namespace {

// A console's requests to stop, as the signals that POSIX sends for them: Ctrl+C is SIGINT;
// Ctrl+Break is the C runtime's SIGBREAK; a closed console window, a logoff or a shutdown is the
// hang-up of a terminal, SIGHUP, which the C runtime has no name for.
constexpr int kHangUp = 1;

int SignalOf(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
            return SIGINT;
        case CTRL_BREAK_EVENT:
            return SIGBREAK;
        default:
            return kHangUp;
    }
}

// The handler runs on a thread of its own.
std::atomic<int> caughtSignal{0};

BOOL WINAPI NoteStopRequest(DWORD event) {
    const int signal = SignalOf(event);
    int none = 0;
    if (!caughtSignal.compare_exchange_strong(none, signal) && none == signal) {
        return FALSE;  // the second of a kind: Windows ends the program at once
    }
    if (signal == kHangUp) {
        // Windows ends the program as soon as this returns: it waits here, while the run stops
        // at its next page and the program ends, for as long as Windows grants (some seconds).
        Sleep(INFINITE);
    }
    return TRUE;
}

}  // namespace

// Ctrl+C stays ignored when whoever started the program asked for that: Windows then does not
// pass it on.
void CatchStopSignals() {
    SetConsoleCtrlHandler(NoteStopRequest, TRUE);
}

int CaughtStopSignal() {
    return caughtSignal.load();
}

}  // namespace zarvelingtop::cli
