#pragma once
// Shared by the audio tests: tone clips, an offline system whose mixer only runs
// when a test renders, and loudness measures of what it mixed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

namespace pf::test {

inline constexpr int kToneRate = 22050;
inline constexpr int kMixRate = 44100;

// A steady sine, loud enough to measure and far from clipping.
inline std::vector<int16_t> Tone(double seconds, double hz = 441.0, double amplitude = 12000.0, int channels = 1) {
    const size_t frames = size_t(seconds * kToneRate);
    std::vector<int16_t> out(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i) {
        const auto v = int16_t(std::lround(amplitude * std::sin(2.0 * M_PI * hz * double(i) / kToneRate)));
        for (int c = 0; c < channels; ++c) out[i * size_t(channels) + size_t(c)] = v;
    }
    return out;
}

inline std::shared_ptr<AudioClip> ToneClip(AudioSystem& system, double seconds, double hz = 441.0,
                                           double amplitude = 12000.0) {
    return AudioClip::Create(&system, "tone", Tone(seconds, hz, amplitude), 1, kToneRate);
}

struct Mixed {
    std::vector<int16_t> stereo;
    // Root mean square of one channel (0 left, 1 right) or both (-1).
    double Rms(int channel = -1) const {
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = 0; i < stereo.size(); ++i) {
            if (channel >= 0 && int(i % 2) != channel) continue;
            sum += double(stereo[i]) * stereo[i];
            ++n;
        }
        return n ? std::sqrt(sum / double(n)) : 0.0;
    }
};

// Every test starts with a clean log and ends without an OpenAL error in it.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        EXPECT_EQ(Log::Count("OpenAL error"), 0) << FirstError();
        Log::SetEcho(true);
    }
    static std::string FirstError() {
        for (const LogLine& line : Log::Lines())
            if (line.level == LogLevel::Error) return line.text;
        return {};
    }
};

// An offline system: nothing moves until Render().
class OfflineAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        AudioOptions options;
        options.output = AudioOutput::Offline;
        options.offlineSampleRate = kMixRate;
        options.oneShotVoices = voices_;
        system_ = std::make_unique<AudioSystem>(options);
        if (!system_->hasDevice()) GTEST_SKIP() << "OpenAL Soft has no loopback device here";
    }
    void TearDown() override {
        system_.reset();
        AudioTest::TearDown();
    }

    Mixed Render(double seconds) {
        Mixed m;
        m.stereo.resize(size_t(seconds * kMixRate) * 2);
        EXPECT_EQ(system_->Render(m.stereo), m.stereo.size() / 2);
        return m;
    }
    // Lets gain changes settle (OpenAL Soft fades them in), then measures.
    double SettledRms(int channel = -1) {
        Render(0.05);
        return Render(0.1).Rms(channel);
    }

    AudioSystem& system() { return *system_; }

    int voices_ = 16;
    std::unique_ptr<AudioSystem> system_;
};

} // namespace pf::test
