#include "platform/engine/CrashNote.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace pf {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);

// A signal handler can reach only static storage, and may not allocate: the text is
// copied into a fixed buffer beforehand.
struct NoteState {
    char text[4096];
    volatile sig_atomic_t length = 0;
    bool installed = false;
    struct sigaction previous[kSignalCount];  // what was there before, such as a sanitizer's handler
};
NoteState& State() {
    static NoteState state;
    return state;
}

void OnCrash(int sig, siginfo_t* info, void*) {
    NoteState& s = State();
    ssize_t ignored = write(STDERR_FILENO, s.text, size_t(s.length));
    (void)ignored;
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == sig) sigaction(sig, &s.previous[i], nullptr);
    }
    // A signal sent (kill, abort) is sent again, to be handled as before once this
    // handler returns; after a fault, returning runs the faulting instruction again.
    if (info == nullptr || info->si_code <= 0) raise(sig);
}

} // namespace

void CrashNote::Set(const std::string& text) {
    NoteState& s = State();
    s.length = 0;
    const size_t n = std::min(text.size(), sizeof s.text);
    std::memcpy(s.text, text.data(), n);
    s.length = sig_atomic_t(n);
    if (s.installed) return;
    s.installed = true;
    struct sigaction action {};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &s.previous[i]);
}

} // namespace pf
