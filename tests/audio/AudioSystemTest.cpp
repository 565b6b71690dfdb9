/*
 * Checks AudioSystem and AudioSource with the Headless, None and Offline outputs. The first group
 * builds its own systems in each test and looks at reported state and log lines; the second uses
 * the fixture's offline system and judges loudness from the samples it renders. Log is shared
 * between tests and cleared by the fixture before each one, which is why exact line counts hold.
 * AudioSystem::Current() is shared too and follows construction and destruction, so the order in
 * which systems live and die matters.
 */
#include <cmath>
#include <cstdlib>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "tests/audio/AudioTestKit.h"

namespace pf::test {
namespace {

// Leaves the other options at their defaults, so the 16 one-shot voices expected below are the
// default count.
AudioOptions Output(AudioOutput output) {
    AudioOptions options;
    options.output = output;
    return options;
}

using AudioSystemTest = AudioTest;

TEST_F(AudioSystemTest, HeadlessOpensOpenAlSoftNullBackend) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // OpenAL Soft picks its backend from this variable, so a value other than null could open
    // another device and the name checked below would not match. The pointer is tested first
    // because building a string from null is undefined.
    if (drivers && std::string(drivers) != "null") GTEST_SKIP() << "ALSOFT_DRIVERS asks for " << drivers;
    AudioSystem audio(Output(AudioOutput::Headless));
    ASSERT_TRUE(audio.hasDevice()) << FirstError();
    EXPECT_EQ(audio.mixing(), AudioMixing::RealTime);
    EXPECT_EQ(audio.deviceName(), "No Output");
    EXPECT_GT(audio.sampleRate(), 0);
    EXPECT_EQ(audio.oneShotVoices(), 16);
    EXPECT_EQ(Log::Count("audio: output 'No Output'"), 1);
    EXPECT_EQ(AudioSystem::Current(), &audio);
}

TEST_F(AudioSystemTest, HeadlessSourcePlaysStopsAndLayersOneShots) {
    AudioSystem audio(Output(AudioOutput::Headless));
    ASSERT_TRUE(audio.hasDevice()) << FirstError();
    // Mixing runs in real time here, between the statements too. Five seconds keeps the unlooped
    // blip sounding until the busy count is read.
    auto music = ToneClip(audio, 5.0);
    auto blip = ToneClip(audio, 5.0, 880.0);
    ASSERT_TRUE(music && music->loaded());
    AudioSource source(&audio);
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.PlayOneShot(*blip, 0.5f));
    EXPECT_TRUE(source.isPlaying()) << "a one-shot must not cut the main clip";
    EXPECT_EQ(audio.busyOneShots(), 1);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // Stop ends the one-shots along with the main clip: the blip has seconds left, yet the busy
    // count drops to 0.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.busyOneShots(), 0);
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSystemTest, MissingDeviceFallsBackToMixingOnTheFrameClock) {
    // Declared before audio, so it is destroyed after it. The system therefore has to be removed
    // at the end of the test, while both still exist.
    Engine engine;
    AudioOptions options = Output(AudioOutput::Headless);
    options.device = "no such device";
    AudioSystem audio(options);
    ASSERT_TRUE(audio.hasDevice()) << FirstError();
    EXPECT_EQ(audio.mixing(), AudioMixing::FrameClock);
    EXPECT_EQ(Log::Count("audio: no output device 'no such device'; mixing silently on the frame clock"), 1);
    EXPECT_EQ(Log::Lines().size(), 1u);
    engine.AddSystem(&audio);

    AudioSource source(&audio);
    source.SetClip(ToneClip(audio, 0.5));
    source.Play();
    // Four steps of 0.1 reach 0.4 s of a 0.5 s clip, so it still plays; the next 0.15 would reach
    // 0.55 and runs past the end.
    for (int i = 0; i < 4; ++i) engine.Step(0.1f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 0.01f) << "audio time follows the frames";
    engine.Step(0.15f);
    EXPECT_FALSE(source.isPlaying()) << "and the clip ends with them";

    source.Play();
    // Mixing all 5 seconds would have finished the 0.5 s clip. With the step cut to 0.25 s it is
    // half way through and still playing.
    engine.Step(5.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 0.01f) << "a long hitch mixes at most a quarter second";
    std::vector<int16_t> out(64);
    EXPECT_EQ(audio.Render(out), 0u) << "the frame clock owns the mixer";
    engine.RemoveSystem(&audio);
}

TEST_F(AudioSystemTest, WithoutDeviceEveryCallIsANoOpWithSaneAnswers) {
    AudioSystem audio(Output(AudioOutput::None));
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.mixing(), AudioMixing::Off);
    EXPECT_EQ(audio.deviceName(), "");
    EXPECT_EQ(audio.sampleRate(), 0);
    EXPECT_EQ(Log::Count("audio: no device asked for; sound is off"), 1);
    EXPECT_EQ(Log::Lines().size(), 1u) << "one clear line, no more";

    // The clip object exists and knows its length, 11025 frames at 22050 Hz, but loaded() is
    // false. A non-null clip is no proof that it can sound.
    auto clip = ToneClip(audio, 0.5);
    ASSERT_TRUE(clip) << "a clip keeps its shape without a device";
    EXPECT_FALSE(clip->loaded());
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    AudioSource source;  // binds to Current(), which has no device
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetPitch(2.0f);
    source.SetVolume(0.25f);
    source.SetMute(true);
    source.SetSpatial(true);
    source.SetPosition({1, 2, 3});
    EXPECT_EQ(source.clip(), clip);
    EXPECT_TRUE(source.loop());
    EXPECT_EQ(source.pitch(), 2.0f);
    EXPECT_EQ(source.volume(), 0.25f);
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(source.spatial());
    EXPECT_EQ(source.position(), glm::vec3(1, 2, 3));

    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.PlayOneShot(*clip));
    source.Pause();
    EXPECT_FALSE(source.isPaused());
    source.UnPause();
    source.SetTime(0.2f);
    EXPECT_EQ(source.time(), 0.0f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    audio.SetMasterVolume(0.4f);
    EXPECT_EQ(audio.masterVolume(), 0.4f);
    audio.SetListener({5, 6, 7}, glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    EXPECT_EQ(audio.listenerPosition(), glm::vec3(5, 6, 7));
    // Filled with 7 rather than 0, so a buffer left alone can be told from one overwritten with
    // silence.
    std::vector<int16_t> out(64, 7);
    EXPECT_EQ(audio.Render(out), 0u);
    EXPECT_EQ(out[0], 7) << "nothing written";
    EXPECT_EQ(audio.busyOneShots(), 0);
    audio.EndFrame();
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(AudioSystemTest, MasterVolumeClampsToUnitRange) {
    struct Case {
        float set;
        float want;
    };
    const Case cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.2f, 0.0f}, {1.7f, 1.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    for (AudioOutput output : {AudioOutput::None, AudioOutput::Offline}) {
        AudioSystem audio(Output(output));
        EXPECT_EQ(audio.masterVolume(), 1.0f);
        for (const Case& c : cases) {
            audio.SetMasterVolume(c.set);
            EXPECT_EQ(audio.masterVolume(), c.want) << "set " << c.set;
        }
        // Set to 0.3 first: had NaN been clamped to either end, the result would be 0 or 1, not
        // the old value.
        audio.SetMasterVolume(0.3f);
        audio.SetMasterVolume(std::nanf(""));
        EXPECT_EQ(audio.masterVolume(), 0.3f) << "NaN is ignored";
    }
}

TEST_F(AudioSystemTest, ListenerTakesARotationAndIgnoresDegenerateInput) {
    AudioSystem audio(Output(AudioOutput::None));
    EXPECT_EQ(audio.listenerForward(), glm::vec3(0, 0, 1)) << "starts looking north";
    const glm::quat turnAround = glm::angleAxis(float(M_PI), glm::vec3(0, 1, 0));
    // A half turn about y takes +z to -z and leaves up alone. Pi is rounded in a float, hence a
    // tolerance instead of equality.
    audio.SetListener({1, 2, 3}, turnAround);
    EXPECT_NEAR(glm::distance(audio.listenerForward(), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(audio.listenerUp(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    // One bad argument rejects the whole call: the zero forward comes with a usable position of 9,
    // 9, 9, and that must not be taken over either.
    audio.SetListener({9, 9, 9}, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    audio.SetListener({9, 9, std::nanf("")}, glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    EXPECT_EQ(audio.listenerPosition(), glm::vec3(1, 2, 3));
    audio.SetListener({0, 0, 0}, glm::vec3(0, 0, 3), glm::vec3(0, 2, 0));
    EXPECT_EQ(audio.listenerForward(), glm::vec3(0, 0, 1)) << "directions are normalised";
}

TEST_F(AudioSystemTest, CurrentIsTheNewestLiveSystem) {
    auto first = std::make_unique<AudioSystem>(Output(AudioOutput::None));
    EXPECT_EQ(AudioSystem::Current(), first.get());
    {
        AudioSystem second(Output(AudioOutput::None));
        EXPECT_EQ(AudioSystem::Current(), &second);
    }
    // The first system is still alive at this point, but Current() goes to null instead of back to
    // it.
    EXPECT_EQ(AudioSystem::Current(), nullptr) << "never left pointing at a dead system";
    first.reset();
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

// --- offline: what the listener hears ----------------------------------------

using ListenerTest = OfflineAudioTest;

TEST_F(ListenerTest, GameFrameReachesOpenAlWithZFlipped) {
    // Left-handed game frame: facing north (+z), east (+x) is on the right.
    struct Case {
        const char* what;
        glm::vec3 source;
        glm::vec3 facing;
        int louder;  // 0 left, 1 right
    };
    // Right is up cross forward in a left-handed frame. Facing east that is (0, 1, 0) x (1, 0, 0)
    // = (0, 0, -1), so south is on the right and north on the left.
    const Case cases[] = {
        {"east of a listener facing north", {3, 0, 0}, {0, 0, 1}, 1},
        {"west of a listener facing north", {-3, 0, 0}, {0, 0, 1}, 0},
        {"east of a listener facing south", {3, 0, 0}, {0, 0, -1}, 0},
        {"north of a listener facing east", {0, 0, 3}, {1, 0, 0}, 0},
        {"south of a listener facing east", {0, 0, -3}, {1, 0, 0}, 1},
    };
    auto clip = ToneClip(system(), 1.0);
    for (const Case& c : cases) {
        system().SetListener({0, 0, 0}, c.facing, {0, 1, 0});
        AudioSource source(&system());
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetSpatial(true);
        source.SetPosition(c.source);
        source.Play();
        // Thrown away, so that gains still fading in do not blur the left and right levels
        // measured next.
        Render(0.02);
        const Mixed m = Render(0.1);
        const double near = m.Rms(c.louder);
        const double far = m.Rms(1 - c.louder);
        EXPECT_GT(near, 2.0 * far) << c.what;
    }
}

TEST_F(ListenerTest, SpatialSourcesFollowTheListenerPosition) {
    auto clip = ToneClip(system(), 1.0);
    AudioSource source(&system());
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetSpatial(true);
    source.SetPosition({10, 0, 20});
    source.Play();
    // The source stays straight ahead in both positions, at distance 20 - 19 = 1 and then 20 - 12
    // = 8, so only distance changes the level.
    system().SetListener({10, 0, 19}, glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const double close = SettledRms();
    system().SetListener({10, 0, 12}, glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const double far = SettledRms();
    // Inverse distance from 1 unit: 8 units away is about an eighth.
    EXPECT_NEAR(far / close, 1.0 / 8.0, 0.03);
}

TEST_F(ListenerTest, MasterVolumeScalesEverythingHeard) {
    auto clip = ToneClip(system(), 1.0);
    AudioSource source(&system());
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    const double full = SettledRms();
    // Guards the ratios below, which would mean nothing if the reference were near silence.
    ASSERT_GT(full, 1000.0);
    system().SetMasterVolume(0.5f);
    EXPECT_NEAR(SettledRms() / full, 0.5, 0.02);
    system().SetMasterVolume(0.0f);
    EXPECT_LT(SettledRms(), 1.0);
    system().SetMasterVolume(5.0f);  // clamped to 1
    EXPECT_NEAR(SettledRms() / full, 1.0, 0.02);
}

} // namespace
} // namespace pf::test
