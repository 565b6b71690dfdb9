/*
 * Turns a run length into a frame budget, samples resident memory on each frame, and compares the
 * closing sample with one taken at the settle point to get an exit code. The caller runs Frame()
 * until it returns true, then Finish(). Minute lines also read the live scene, but the verdict
 * rests on memory alone.
 */
#include "app/SoakReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/BenchReport.h"
#include "combat/SpawnEnemy.h"
#include "core/GAME_STATE.h"
#include "core/G_GameState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/Chunk.h"

SoakReport::SoakReport(double seconds, float dt) : dt_(dt) {
    // totalFrames_ stays 0 here, so active() is false.
    if (seconds <= 0.0 || dt <= 0.0f) return;
    totalFrames_ = std::max(1LL, std::llround(seconds / double(dt)));
    minuteFrames_ = std::max(1LL, std::llround(60.0 / double(dt)));
    // At 0.02 s a step, 180 s is 9000 frames and settles at 3000; 90 s is 4500 and settles at
    // 2250.
    settleFrames_ = totalFrames_ >= 2 * minuteFrames_ ? minuteFrames_ : totalFrames_ / 2;
}

bool SoakReport::Frame() {
    ++frames_;
    double mb = ResidentMb();
    peakMb_ = std::max(peakMb_, mb);
    // A one-frame run has settleFrames_ 0 while frames_ is already 1, so the floor still gets it a
    // sample.
    if (frames_ == std::max(1LL, settleFrames_)) settleMb_ = mb;
    if (frames_ % minuteFrames_ == 0) PrintMinute();
    return frames_ >= totalFrames_;
}

void SoakReport::PrintMinute() const {
    const pf::Engine& engine = pf::Engine::Get();
    size_t chunks = engine.FindObjectsOfType<Chunk>().size();
    const SpawnEnemy* spawner = engine.FindObjectOfType<SpawnEnemy>();
    int enemies = spawner ? spawner->transform().childCount() : 0;
    // Where the player got to: a soak that never leaves the spawn exercises little.
    glm::vec3 at(0.0f);
    if (const pf::GameObject* player = engine.FindWithTag("Player")) at = player->transform().position();
    std::printf("soak: t=%.0fs frames=%lld rss=%.1f MB chunks=%zu enemies=%d player=%.0f,%.0f,%.0f state=%s scene=%s\n",
                Seconds(), frames_, ResidentMb(), chunks, enemies, at.x, at.y, at.z,
                GameStateName(G_GameState::Instance()._GAME_STATE).c_str(), engine.sceneName().c_str());
    std::fflush(stdout);
}

int SoakReport::Finish() const {
    double end = ResidentMb();
    // Still negative means no settle sample was taken, which counts as no growth.
    double growth = settleMb_ < 0.0 ? 0.0 : end - settleMb_;
    double peak = std::max(peakMb_, double(BenchReport::PeakResidentKb()) / 1024.0);
    bool ok = growth <= kGrowthLimitMb;
    std::printf("soak: done t=%.0fs frames=%lld rss=%.1f MB peak_rss=%.1f MB growth_after_settle=%.1f MB (limit %.0f) %s\n",
                Seconds(), frames_, end, peak, growth, kGrowthLimitMb, ok ? "ok" : "GROWING");
    std::fflush(stdout);
    return ok ? 0 : 1;
}

double SoakReport::ResidentMb() {
    return double(BenchReport::StatusKb("VmRSS:")) / 1024.0;
}
