#pragma once
// Runs a writer in a forked child and kills it with SIGKILL at a random moment of
// one of its writes. The child numbers its writes and reports on a pipe as each one
// begins and ends. The parent times the child's first whole write, waits for a later
// write to begin, then kills after a random part of that time, up to a little past
// its end. The child never returns into the test: it loops until killed, and leaves
// with _exit if a write fails.
//
// A write that spends most of its time preparing (compressing, say) would see few
// kills while its bytes go out. For such a writer the caller may say when the bytes
// start going out (a temporary file appeared, say); every other round then times its
// kill from that moment instead.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

// Where the child was when the kill came.
struct KillReport {
    int64_t lastBegun = -1;  // the write under way, or the last one begun
    int64_t lastDone = -1;   // the last write the child reported finished
};

class KilledWriter {
public:
    // Writes generation n; false when the write failed.
    using Write = std::function<bool(int64_t n)>;
    // True once the write under way has started putting out its bytes.
    using Writing = std::function<bool()>;

    explicit KilledWriter(uint32_t seed, Writing writing = {}) : rng_(seed), writing_(std::move(writing)) {}

    // Writes first, first + 1, ... in a child until it is killed. Nothing (with a test
    // failure) when the child stopped by itself or went quiet.
    std::optional<KillReport> Round(int64_t first, const Write& write) {
        int fds[2];
        if (pipe(fds) != 0) return Fail("pipe failed");
        std::fflush(nullptr);  // nothing buffered may be written twice
        const pid_t pid = fork();
        if (pid < 0) return Fail("fork failed");
        if (pid == 0) {
            close(fds[0]);
            WriteUntilKilled(fds[1], first, write);
        }
        close(fds[1]);
        fd_ = fds[0];
        closed_ = false;
        KillReport report;
        const bool heard = WaitForTheMoment(first, report);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (Next(report, 0)) {
        }
        close(fd_);
        ++round_;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            return Fail("the writer stopped by itself, exit status " +
                        std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
        }
        if (!heard) return Fail("the writer went quiet or stopped reporting");
        return report;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kQuiet = std::chrono::seconds(20);  // a write this long has hung

    struct Message {
        int64_t n;
        int32_t done;  // 0: begins, 1: finished
    };

    [[noreturn]] static void WriteUntilKilled(int fd, int64_t first, const Write& write) {
        for (int64_t n = first;; ++n) {
            if (!Send(fd, {n, 0})) _exit(4);
            if (!write(n)) _exit(3);
            if (!Send(fd, {n, 1})) _exit(4);
        }
    }

    static bool Send(int fd, Message m) { return ::write(fd, &m, sizeof m) == ssize_t(sizeof m); }

    // Reads one message into `report`; false after `waitMs` of silence or at the end
    // of the pipe (then `closed_` is set).
    bool Next(KillReport& report, int waitMs) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) return false;
        Message m{};
        if (read(fd_, &m, sizeof m) != ssize_t(sizeof m)) {
            closed_ = true;
            return false;
        }
        (m.done ? report.lastDone : report.lastBegun) = m.n;
        return true;
    }

    // Reads messages until `until` holds, checking `watch` between them; false if the
    // child went quiet first.
    template <class Until, class Watch>
    bool ReadUntil(KillReport& report, Until until, Watch watch) {
        const Clock::time_point deadline = Clock::now() + kQuiet;
        while (!until()) {
            if (closed_ || Clock::now() > deadline) return false;
            watch();
            if (!Next(report, writing_ ? 0 : 100) && writing_) std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        return true;
    }

    // Returns at the moment to kill; false when the child went quiet first.
    bool WaitForTheMoment(int64_t first, KillReport& report) {
        auto nothing = [] {};
        if (!ReadUntil(report, [&] { return report.lastBegun >= first; }, nothing)) return false;
        // Time the first write whole and, when told, from when its bytes start going out
        // (seen only if the previous round left no temporary behind).
        const Clock::time_point begun = Clock::now();
        std::optional<Clock::time_point> out;
        bool sawIdle = false;
        auto watchOut = [&] {
            if (!writing_ || out) return;
            if (!writing_()) sawIdle = true;
            else if (sawIdle) out = Clock::now();
        };
        if (!ReadUntil(report, [&] { return report.lastDone >= first; }, watchOut)) return false;
        const Clock::time_point done = Clock::now();

        // Up to two more whole writes, then part of the next.
        const int64_t target = first + 1 + std::uniform_int_distribution<int64_t>(0, 2)(rng_);
        if (!ReadUntil(report, [&] { return report.lastBegun >= target; }, nothing)) return false;
        Clock::duration span = done - begun;
        if (out && round_ % 2 == 1) {
            span = done - *out;
            if (!ReadUntil(report, [&] { return report.lastDone >= target || writing_(); }, nothing)) return false;
        }
        const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(span).count();
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, us * 5 / 4)(rng_)));
        return true;
    }

    static std::nullopt_t Fail(const std::string& what) {
        ADD_FAILURE() << what;
        return std::nullopt;
    }

    std::mt19937 rng_;
    Writing writing_;
    int fd_ = -1;
    bool closed_ = false;
    int round_ = 0;
};
