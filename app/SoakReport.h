#pragma once
// --soak SECONDS: counts simulated time, prints one line per simulated minute
// (frames, resident memory, loaded chunks, live enemies) and a closing line, and
// judges whether resident memory kept growing once the streaming had settled.
#include <string>

// gcc says AddressSanitizer is on with __SANITIZE_ADDRESS__, clang 14 only through
// __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CUBECLAW_HAS_ASAN 1
#endif
#endif
#ifndef CUBECLAW_HAS_ASAN
#define CUBECLAW_HAS_ASAN 0
#endif

class SoakReport {
public:
    // Memory may grow by this much between the settle point and the end. Under
    // AddressSanitizer resident memory also holds the sanitizer's quarantine and its
    // size-class caches: runs of the same seeded input moved by -3 to +25 MB there
    // while the release build moved by 0.2. Leaks are LeakSanitizer's to find in that
    // build (it checks at exit); this figure only guards against runaway growth.
#if defined(__SANITIZE_ADDRESS__) || CUBECLAW_HAS_ASAN
    static constexpr double kGrowthLimitMb = 64.0;
#else
    static constexpr double kGrowthLimitMb = 32.0;
#endif

    SoakReport(double seconds, float dt);
    bool active() const { return totalFrames_ > 0; }
    // Call once per frame; true once the simulated time is over.
    bool Frame();
    // Prints the closing line; returns the exit code (1: memory kept growing).
    int Finish() const;

    static double ResidentMb();

private:
    // The first simulated minute, or half a shorter run: by then the streaming has
    // loaded what surrounds the player and memory should hold still.
    void PrintMinute() const;
    double Seconds() const { return double(frames_) * double(dt_); }

    float dt_;
    // Counted in whole frames, not summed floats, so minutes and the end fall on
    // the frame they should (3000 steps of 0.02 s are a minute).
    long long totalFrames_ = 0;
    long long minuteFrames_ = 1;
    long long settleFrames_ = 0;
    long long frames_ = 0;
    double settleMb_ = -1.0;
    double peakMb_ = 0.0;
};
