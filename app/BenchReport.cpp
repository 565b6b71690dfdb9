/*
 * Gathers frame times and running sums, then turns them into averages and percentiles. Frame takes
 * one call a frame until it returns true; Print then reads what it gathered. The CPU figure is the
 * difference of two readings at the edges of the measured stretch.
 */
#include "app/BenchReport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numeric>
#include <string>

#include <sys/resource.h>

bool BenchReport::Frame(float seconds, const pf::RenderStats& scene, const ChunkCulling::Counts& chunks) {
    ++seen_;
    // Read on the 120th frame, the last one dropped, so the CPU span starts where the timed frames
    // do, with the 121st.
    if (seen_ == kSettleFrames) cpuAtStart_ = ProcessCpuSeconds();
    if (seen_ <= kSettleFrames) return false;
    times_.push_back(seconds);
    drawCalls_ += scene.drawCalls;
    triangles_ += scene.triangles;
    chunks_ += chunks.loaded;
    hidden_ += chunks.hidden;
    outside_ += chunks.outside;
    const bool done = int(times_.size()) >= frames_;
    if (done) cpuAtEnd_ = ProcessCpuSeconds();
    return done;
}

double BenchReport::ProcessCpuSeconds() {
    rusage use{};
    if (getrusage(RUSAGE_SELF, &use) != 0) return 0.0;
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

long BenchReport::StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line)) {
        // atol skips the blanks after the name and stops at the unit: "VmHWM:  2048 kB" gives
        // 2048.
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n);
    }
    return -1;
}

void BenchReport::Print(float view) const {
    // Without a frame, the divisions and the percentile lookups below would have nothing to work
    // on.
    if (times_.empty()) {
        std::printf("bench: no frames measured\n");
        return;
    }
    std::vector<float> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    double total = std::accumulate(times_.begin(), times_.end(), 0.0);
    double mean = total / double(times_.size());
    float p50 = sorted[sorted.size() / 2];
    // With 200 frames this is index 190, so 190 sorted times come before it.
    float p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    const double frames = double(times_.size());
    std::printf("bench: frames %zu  mean %.2f ms  fps %.1f  p50 %.2f ms  p95 %.2f ms  draw_calls %.0f  triangles %.0f"
                "  peak_rss %.1f MB  view %.0f  cpu %.2f ms  chunks %.0f  hidden %.1f  outside %.1f\n",
                times_.size(), mean * 1000.0, 1.0 / mean, p50 * 1000.0f, p95 * 1000.0f, drawCalls_ / frames,
                triangles_ / frames, double(PeakResidentKb()) / 1024.0, double(view),
                (cpuAtEnd_ - cpuAtStart_) * 1000.0 / frames, chunks_ / frames, hidden_ / frames, outside_ / frames);
}
