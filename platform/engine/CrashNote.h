#pragma once
// A last word on a crash: when the process dies of a fault (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL) or an abort, a fixed text is written to stderr first, such as where the
// run's log is; the signal then goes to whatever handled it before (the default, or
// a sanitizer's report), so the process ends as it would have.
#include <string>

namespace pf {

class CrashNote {
public:
    // Installs the handlers on the first call; later calls change the text.
    static void Set(const std::string& text);
};

} // namespace pf
