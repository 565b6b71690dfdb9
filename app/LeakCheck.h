#pragma once
// Whether this build runs under AddressSanitizer, and the leak check it makes.
// gcc says AddressSanitizer is on with __SANITIZE_ADDRESS__, clang 14 only through
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define CUBECLAW_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CUBECLAW_HAS_ASAN 1
#endif
#endif
#ifndef CUBECLAW_HAS_ASAN
#define CUBECLAW_HAS_ASAN 0
#endif

#if CUBECLAW_HAS_ASAN
#include <sanitizer/lsan_interface.h>
#endif

// In a sanitizer build, looks for leaks now, once the game has shut down and joined
// its threads, instead of at exit: there the leak checker (LLVM 14's, in gcc 12 and
// clang 14) can crash reading a library's thread that is exiting at the same moment
// ("Tracer caught signal 11"). A leak ends the run as the exit-time check would.
inline void CheckLeaksAfterShutdown() {
#if CUBECLAW_HAS_ASAN
    __lsan_do_leak_check();
#endif
}
