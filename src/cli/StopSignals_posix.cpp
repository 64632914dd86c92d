#include "StopSignals.h"

#include <signal.h>

#include <csignal>

namespace zarvelingtop::cli {

namespace {

volatile std::sig_atomic_t caughtSignal = 0;

void NoteStopSignal(int signal) {
    if (caughtSignal == 0) {
        caughtSignal = signal;
    }
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void CatchStopSignals() {
    struct sigaction noting {};
    noting.sa_handler = NoteStopSignal;
    sigemptyset(&noting.sa_mask);
    for (const int signal : kStopSignals) {
        sigaddset(&noting.sa_mask, signal);
    }
    // SA_RESTART: a read or write that the signal meets goes on rather than failing the run.
    noting.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    for (const int signal : kStopSignals) {
        struct sigaction current {};
        // nohup, or a shell starting a job in the background, asks for these to be ignored.
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaction(signal, &noting, nullptr);
        }
    }
}

int CaughtStopSignal() {
    return caughtSignal;
}

}  // namespace zarvelingtop::cli
