#pragma once
// --bench-frames N: lets the world settle, times N frames of the real loop, and
// prints the figures (frame time, frames per second, draw calls and triangles a
// frame, peak resident memory), and the CPU time the process spent a frame, all
// threads together (the driver's too): on a machine shared with other work that
// figure moves much less than the frame rate does.
#include <vector>

#include "platform/render/Renderer.h"
#include "world/ChunkCulling.h"

class BenchReport {
public:
    explicit BenchReport(int frames) : frames_(frames) {}
    bool active() const { return frames_ > 0; }
    // Feed every frame's wall-clock time; true once the measured frames are done.
    // `scene` is what the renderer drew that frame, `chunks` how many chunks stood,
    // were left out as unseen and lay out of view.
    bool Frame(float seconds, const pf::RenderStats& scene = {}, const ChunkCulling::Counts& chunks = {});
    // `view`: the view distance the frames were drawn at.
    void Print(float view) const;

    static long PeakResidentKb() { return StatusKb("VmHWM:"); }
    // A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), or -1.
    static long StatusKb(const char* field);

private:
    static constexpr int kSettleFrames = 120;
    int frames_;
    int seen_ = 0;
    std::vector<float> times_;
    double cpuAtStart_ = 0.0, cpuAtEnd_ = 0.0;  // seconds of the process's CPU time
    static double ProcessCpuSeconds();
    double drawCalls_ = 0.0, triangles_ = 0.0;  // sums over the measured frames
    double chunks_ = 0.0, hidden_ = 0.0, outside_ = 0.0;
};
