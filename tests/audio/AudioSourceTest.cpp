/*
 * Drives audio sources on an offline device, where time passes only as the tests render it, so
 * positions and loudness can be checked without waiting or listening. A source has one main clip,
 * with its play, pause and stop state, and can put one-shots on top, which borrow voices from a
 * pool shared through the audio system. Most tests set a source up, render some seconds and then
 * compare its time, its state or the RMS level of the mix. The later ones cover ownership: moves,
 * destruction, and clips or sources that outlive what they were made on.
 */
#include <cmath>
#include <limits>

#include "tests/audio/AudioTestKit.h"

namespace pf::test {
namespace {

class AudioSourceTest : public OfflineAudioTest {
protected:
    // The clip and loop flag are set before Play, as Play on a source without a clip starts
    // nothing. The source is handed back by value while already playing, which relies on a move
    // not interrupting it.
    AudioSource Playing(const std::shared_ptr<AudioClip>& clip, bool loop = false) {
        AudioSource s(&system());
        s.SetClip(clip);
        s.SetLoop(loop);
        s.Play();
        return s;
    }
};

// The two renders add up to 0.55 s, just past the 0.5 s clip. Once ended, the source reports time
// 0 rather than the clip's length.
TEST_F(AudioSourceTest, ClipPlaysItsLengthAndEnds) {
    auto clip = ToneClip(system(), 0.5);
    AudioSource source = Playing(clip);
    EXPECT_TRUE(source.isPlaying());
    Render(0.25);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 0.01f);
    Render(0.3);
    EXPECT_FALSE(source.isPlaying()) << "a clip that is not looping ends by itself";
    EXPECT_EQ(source.time(), 0.0f);
}

// 1.6 s is three rounds of 0.5 s plus 0.1 s. After the further 0.1 s the source is 0.2 s into its
// round, so with looping off the 0.5 s render passes the remaining 0.3 s and the clip ends.
TEST_F(AudioSourceTest, LoopKeepsPlayingAndCanBeTurnedOffMidPlay) {
    auto clip = ToneClip(system(), 0.5);
    AudioSource source = Playing(clip, true);
    Render(1.6);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 0.01f) << "time wraps with the loop";
    EXPECT_GT(Render(0.1).Rms(), 1000.0) << "and it is still heard";
    source.SetLoop(false);
    Render(0.5);
    EXPECT_FALSE(source.isPlaying()) << "the last round ends it";
}

// The last render of 1.2 s is longer than the 1 s clip, so the final Play starts from a source
// that has ended by itself.
TEST_F(AudioSourceTest, PlayStartsOverFromAnyState) {
    auto clip = ToneClip(system(), 1.0);
    AudioSource source = Playing(clip);
    Render(0.4);
    source.Play();
    EXPECT_LT(source.time(), 0.01f) << "from playing";
    Render(0.3);
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.01f) << "from paused";
    Render(1.2);
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "from ended";
}

// The half second rendered while paused must not count: 0.3 s before it and 0.2 s after it make
// 0.5 s, not 1.0 s.
TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseGoesOn) {
    auto clip = ToneClip(system(), 1.0);
    AudioSource source = Playing(clip);
    Render(0.3);
    source.Pause();
    EXPECT_FALSE(source.isPlaying()) << "paused is not playing";
    EXPECT_TRUE(source.isPaused());
    Render(0.5);
    EXPECT_NEAR(source.time(), 0.3f, 0.01f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Render(0.2);
    EXPECT_NEAR(source.time(), 0.5f, 0.01f);
    source.Stop();
    source.UnPause();
    EXPECT_FALSE(source.isPlaying()) << "UnPause does not start a stopped source";
}

TEST_F(AudioSourceTest, SetTimeSeeksOnlyWhilePlayingOrPaused) {
    auto clip = ToneClip(system(), 1.0);
    AudioSource source(&system());
    source.SetClip(clip);
    source.SetTime(0.5f);
    source.Play();
    EXPECT_LT(source.time(), 0.01f) << "ignored while stopped";
    source.SetTime(0.6f);
    EXPECT_NEAR(source.time(), 0.6f, 0.01f);
    // Nine seconds lies far past the 1 s clip. The position is held just short of the end, so
    // seeking too far does not stop the source.
    source.SetTime(9.0f);  // held inside the clip
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(source.time(), 0.99f);
}

TEST_F(AudioSourceTest, SettingsRoundTripClamped) {
    struct Case {
        float set;
        float wantPitch;
        float wantVolume;
    };
    // One number is fed to both setters, so each row shows two ranges at once: 1.5 is a valid
    // pitch but becomes volume 1. Zero and negative pitches rise to kMinPitch, so a pitch cannot
    // stop or reverse a clip.
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.5f, 0.5f, 0.5f},  {1.5f, 1.5f, 1.0f},  {0.0f, AudioSource::kMinPitch, 0.0f},
        {-2.0f, AudioSource::kMinPitch, 0.0f}, {10.0f, AudioSource::kMaxPitch, 1.0f},
    };
    AudioSource source(&system());
    EXPECT_EQ(source.pitch(), 1.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_FALSE(source.loop());
    EXPECT_FALSE(source.mute());
    EXPECT_FALSE(source.spatial()) << "2-D unless asked";
    for (const Case& c : cases) {
        source.SetPitch(c.set);
        source.SetVolume(c.set);
        EXPECT_EQ(source.pitch(), c.wantPitch) << "pitch " << c.set;
        EXPECT_EQ(source.volume(), c.wantVolume) << "volume " << c.set;
    }
    // Values other than the defaults are set first, so that ignoring a bad value can be told from
    // resetting or clamping. Infinity clamped would give volume 1, not 0.75, and NaN fails every
    // ordered comparison, so a plain range check would not catch it.
    source.SetPitch(1.25f);
    source.SetVolume(0.75f);
    source.SetPitch(std::nanf(""));
    source.SetVolume(inf);
    EXPECT_EQ(source.pitch(), 1.25f) << "non-finite values are ignored";
    EXPECT_EQ(source.volume(), 0.75f);
    source.SetMute(true);
    EXPECT_TRUE(source.mute());
    EXPECT_EQ(source.volume(), 0.75f) << "mute leaves the volume alone";
}

// At double speed 0.25 s of output uses 0.5 s of clip. The next 0.26 s brings the total to 1.02 s,
// just past the end, so time is counted in the clip's seconds and not the output's.
TEST_F(AudioSourceTest, PitchChangesSpeed) {
    auto clip = ToneClip(system(), 1.0);
    AudioSource source = Playing(clip);
    source.SetPitch(2.0f);
    Render(0.25);
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);
    Render(0.26);
    EXPECT_FALSE(source.isPlaying()) << "a one-second clip at double speed lasts half a second";
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheMix) {
    auto clip = ToneClip(system(), 1.0);
    // Looped, so that the clip cannot run out during the several measurements and pass for a quiet
    // source.
    AudioSource source = Playing(clip, true);
    const double full = SettledRms();
    // Later checks divide by this level, so it has to be clearly audible first. Comparing ratios
    // keeps the test free of the mixer's absolute gain.
    ASSERT_GT(full, 1000.0);
    source.SetVolume(0.25f);
    EXPECT_NEAR(SettledRms() / full, 0.25, 0.02);
    source.SetMute(true);
    EXPECT_LT(SettledRms(), 1.0);
    EXPECT_TRUE(source.isPlaying()) << "muted still plays on";
    source.SetMute(false);
    EXPECT_NEAR(SettledRms() / full, 0.25, 0.02) << "unmuting restores the volume";
}

TEST_F(AudioSourceTest, TwoDSourcesIgnoreTheirPosition) {
    auto clip = ToneClip(system(), 1.0);
    AudioSource source = Playing(clip, true);
    source.SetPosition({50, 0, 0});
    const double centred = SettledRms();
    // The two arguments pick the output channels. Equal levels left and right show that the
    // position 50 units to one side has no effect on a source that is not spatial.
    EXPECT_NEAR(SettledRms(0) / SettledRms(1), 1.0, 0.01) << "heard in the middle";
    source.SetSpatial(true);
    EXPECT_LT(SettledRms(), centred / 10.0) << "a spatial source 50 units off is faint";
    source.SetSpatial(false);
    EXPECT_NEAR(SettledRms() / centred, 1.0, 0.01);
}

// The tones have different frequencies, so their powers add rather than their amplitudes: sqrt(1 +
// 1) is about 1.41 times one tone. The same tone twice could give anything from silence to double,
// depending on phase.
TEST_F(AudioSourceTest, OneShotPlaysOnTopOfTheMainClip) {
    auto music = ToneClip(system(), 1.0, 441.0, 8000.0);
    auto blip = ToneClip(system(), 0.2, 1323.0, 8000.0);
    AudioSource source = Playing(music, true);
    const double alone = SettledRms();
    const float before = source.time();
    EXPECT_TRUE(source.PlayOneShot(*blip));
    EXPECT_TRUE(source.isPlaying()) << "the main clip carries on";
    EXPECT_GT(source.time(), before - 0.001f) << "and is not restarted";
    EXPECT_EQ(system().busyOneShots(), 1);
    // Two tones of equal level together: about sqrt(2) the loudness of one.
    EXPECT_NEAR(Render(0.1).Rms() / alone, std::sqrt(2.0), 0.1);
    Render(0.2);
    EXPECT_EQ(system().busyOneShots(), 0) << "the one-shot ends by itself";
    EXPECT_TRUE(source.isPlaying());
}

// One-shots have no handle of their own, so volume, mute, pause and stop reach them through the
// source that played them. The source here has no main clip, which leaves the one-shot as the only
// sound measured.
TEST_F(AudioSourceTest, OneShotsFollowTheirSource) {
    auto blip = ToneClip(system(), 1.0, 441.0, 8000.0);
    AudioSource source(&system());
    ASSERT_TRUE(source.PlayOneShot(*blip, 0.5f));
    EXPECT_FALSE(source.isPlaying()) << "isPlaying counts the main clip only";
    const double half = SettledRms();
    ASSERT_GT(half, 500.0);
    // The source's volume multiplies the one-shot's own 0.5 scale instead of replacing it. The
    // measured level therefore halves again, to a quarter of full.
    source.SetVolume(0.5f);
    EXPECT_NEAR(SettledRms() / half, 0.5, 0.03) << "a later volume change reaches the one-shot";
    source.SetMute(true);
    EXPECT_LT(SettledRms(), 1.0);
    source.SetMute(false);
    source.Pause();
    Render(0.5);
    EXPECT_EQ(system().busyOneShots(), 1) << "paused, not ended";
    EXPECT_LT(Render(0.05).Rms(), 1.0);
    source.UnPause();
    EXPECT_GT(SettledRms(), 100.0);
    source.Stop();
    EXPECT_EQ(system().busyOneShots(), 0);
}

TEST_F(AudioSourceTest, OneShotVolumeScaleIsClamped) {
    auto blip = ToneClip(system(), 1.0, 441.0, 8000.0);
    AudioSource source(&system());
    source.PlayOneShot(*blip, 1.0f);
    const double full = SettledRms();
    // Stopping between the shots leaves one voice sounding at a time. Without it the second
    // reading would hold two one-shots and the ratio would say nothing about clamping.
    source.Stop();
    source.PlayOneShot(*blip, 4.0f);
    EXPECT_NEAR(SettledRms() / full, 1.0, 0.02);
    source.Stop();
    source.PlayOneShot(*blip, -1.0f);
    EXPECT_LT(SettledRms(), 1.0);
}

// The same fixture with room for just two one-shots, so that a third has to take over a voice in
// use.
class SmallPoolTest : public AudioSourceTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the system is made there with its pool size already
        // fixed.
        voices_ = 2;
        AudioSourceTest::SetUp();
    }
};

TEST_F(SmallPoolTest, FullPoolTakesTheOldestVoice) {
    ASSERT_EQ(system().oneShotVoices(), 2);
    auto blip = ToneClip(system(), 1.0, 441.0, 8000.0);
    AudioSource a(&system());
    AudioSource b(&system());
    a.PlayOneShot(*blip);
    // Rendering between the shots gives them clearly different ages, so there is no doubt which is
    // the oldest.
    Render(0.1);
    b.PlayOneShot(*blip);
    Render(0.1);
    b.PlayOneShot(*blip);  // takes a's voice, the oldest
    EXPECT_EQ(system().busyOneShots(), 2);
    // This tells whose voice was taken. Both are now b's, so stopping a changes nothing; had b's
    // earlier shot been replaced instead, the count would drop to 1 here.
    a.Stop();
    EXPECT_EQ(system().busyOneShots(), 2) << "a's one-shot was the one replaced";
    b.Stop();
    EXPECT_EQ(system().busyOneShots(), 0);
}

// A move carries over the playing state, volume, clip and running one-shots. The moved-from source
// is tied to nothing: Play on it must neither start a sound nor disturb the new owner.
TEST_F(AudioSourceTest, MovedSourceKeepsPlayingAndTheOldOneIsSilent) {
    auto clip = ToneClip(system(), 1.0);
    auto blip = ToneClip(system(), 1.0, 882.0);
    AudioSource first = Playing(clip, true);
    first.SetVolume(0.5f);
    first.PlayOneShot(*blip);
    AudioSource second(std::move(first));
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(second.volume(), 0.5f);
    EXPECT_EQ(second.clip(), clip);
    EXPECT_FALSE(first.isPlaying());  // NOLINT(bugprone-use-after-move): moved-from is defined silent
    first.Play();
    EXPECT_FALSE(first.isPlaying());
    second.Stop();
    EXPECT_EQ(system().busyOneShots(), 0) << "the one-shot moved with it";

    AudioSource third = Playing(clip);
    third.PlayOneShot(*blip);
    // Two things happen here: third's own playback and one-shot end, and it takes over second,
    // which was stopped above but still has its clip. That is why third is silent at first and can
    // then be played.
    third = std::move(second);  // the old third goes away with its one-shot
    EXPECT_EQ(system().busyOneShots(), 0);
    EXPECT_FALSE(third.isPlaying());
    third.Play();
    EXPECT_TRUE(third.isPlaying());
}

TEST_F(AudioSourceTest, DestroyingASourceEndsItsOneShots) {
    auto blip = ToneClip(system(), 1.0);
    {
        AudioSource source(&system());
        source.PlayOneShot(*blip);
        EXPECT_EQ(system().busyOneShots(), 1);
    }
    EXPECT_EQ(system().busyOneShots(), 0);
}

TEST_F(AudioSourceTest, DroppingAClipEndsItsOneShotsCleanly) {
    AudioSource source(&system());
    {
        auto blip = ToneClip(system(), 1.0);
        source.PlayOneShot(*blip);
    }
    EXPECT_EQ(system().busyOneShots(), 0);
    Render(0.05);  // TearDown checks that OpenAL saw no bad buffer
}

TEST_F(AudioSourceTest, SetClipStopsTheMainClipButNotOneShots) {
    auto a = ToneClip(system(), 1.0);
    auto b = ToneClip(system(), 1.0, 882.0);
    AudioSource source = Playing(a, true);
    source.PlayOneShot(*b);
    // Changing the clip stops the main one and does not start the new one; a separate Play is
    // needed. Setting null leaves the source empty, and Play then does nothing.
    source.SetClip(b);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(system().busyOneShots(), 1);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(nullptr);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "nothing to play";
}

TEST_F(AudioSourceTest, ClipOfAnotherDeviceIsRefused) {
    AudioOptions options;
    options.output = AudioOutput::Offline;
    // A second system with its own device, alive at the same time as the fixture's. OpenAL buffers
    // belong to a device, so a clip made on this one cannot be played on the other.
    AudioSystem other(options);
    auto foreign = ToneClip(other, 0.5);
    AudioSource source(&system());
    source.SetClip(foreign);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.PlayOneShot(*foreign));
    // At least two refusals, one on the way through SetClip and Play and one from PlayOneShot. The
    // count is a lower limit, so Play may report it again.
    EXPECT_GE(Log::Count("was made on another audio device"), 2);
}

TEST_F(AudioSourceTest, SourcesAndClipsMayOutliveTheirSystem) {
    // The clip is a temporary, so after this line the source holds the only reference to it. That
    // it still plays below shows the source shares ownership of its main clip, unlike that of a
    // one-shot.
    AudioSource source = Playing(ToneClip(system(), 1.0), true);
    auto blip = ToneClip(system(), 0.5);
    system_.reset();
    // The device stays open for as long as something made on it lives.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.PlayOneShot(*blip));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DefaultSourceBindsToCurrentSystem) {
    auto clip = ToneClip(system(), 1.0);
    // No system is passed, so the source has to find the current one by itself. It must be the
    // fixture's, or the clip made there would be refused as foreign.
    AudioSource source;
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

// --- clips ------------------------------------------------------------------

TEST_F(AudioSourceTest, ClipsRejectMalformedSamples) {
    struct Case {
        const char* why;
        std::vector<int16_t> samples;
        int channels;
        int rate;
    };
    // Each row breaks one rule and keeps the others, so the reason logged is not a matter of check
    // order. Three samples in three channels are a whole frame, for instance, while three samples
    // in two channels leave half a frame over.
    const Case cases[] = {
        {"channels must be 1 or 2", {1, 2, 3}, 3, 22050},
        {"sample rate must be positive", {1, 2}, 1, 0},
        {"no samples", {}, 1, 22050},
        {"samples are not whole frames", {1, 2, 3}, 2, 22050},
    };
    for (const Case& c : cases) {
        Log::Clear();
        EXPECT_EQ(AudioClip::Create(&system(), "bad", c.samples, c.channels, c.rate), nullptr) << c.why;
        EXPECT_TRUE(Log::Contains(std::string("audio: clip 'bad': ") + c.why));
    }
}

TEST_F(AudioSourceTest, StereoClipsPlayAsTheyAre) {
    std::vector<int16_t> leftOnly = Tone(0.5, 441.0, 12000.0, 2);
    // Stereo samples alternate left and right, so the odd indexes are the right channel. Silencing
    // them makes any mixing down to mono show up as sound on the right, which the last check
    // limits to a fiftieth of the left.
    for (size_t i = 1; i < leftOnly.size(); i += 2) leftOnly[i] = 0;
    auto clip = AudioClip::Create(&system(), "left", leftOnly, 2, kToneRate);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "left");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), leftOnly.size() / 2);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    AudioSource source = Playing(clip);
    Render(0.02);
    const Mixed m = Render(0.1);
    EXPECT_GT(m.Rms(0), 1000.0);
    EXPECT_LT(m.Rms(1), m.Rms(0) / 50.0);
}

} // namespace
} // namespace pf::test
