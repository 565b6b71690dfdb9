/*
 * Checks the synthesised sounds at two levels: the finished 16-bit clips that SynthCatalog()
 * makes, and the song code beneath them, which parses note and drum lines and renders them to
 * float samples. The catalogue tests call make() afresh and measure length, loudness,
 * repeatability and clean ends, with the loops flag deciding whether a clip is held to a silent
 * end or to a smooth wrap. The song tests compare parsed steps and rendered samples with values
 * worked out by hand. The last test covers the random generator by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "sound/synth/ChipSong.h"
#include "sound/synth/SynthCatalog.h"
#include "sound/synth/SynthEffects.h"
#include "sound/synth/SynthMusic.h"
#include "sound/synth/XorShift32.h"

namespace {

// Reduces a clip to one number for comparing. The cast to unsigned comes before the shift, and the
// low byte goes first, so the result does not depend on the machine's byte order: a sample of -2
// is 0xFFFE and feeds in FE, then FF.
uint64_t Fnv1a(const std::vector<int16_t>& samples) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t s : samples) {
        for (int b = 0; b < 2; ++b) {
            h ^= uint8_t(uint16_t(s) >> (8 * b));
            h *= 1099511628211ull;
        }
    }
    return h;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// Takes a pointer and a count so that a stretch of a clip can be measured; n must be above 0.
double MeanAbs(const int16_t* begin, size_t n) {
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) sum += std::abs(int(begin[i]));
    return sum / double(n);
}

struct Documented {
    const char* name;
    size_t frames;
};
const Documented kDocumented[] = {
    {"title_music", kTitleMusicFrames}, {"play_music", kPlayMusicFrames}, {"pickup", kPickupFrames},
    {"claw_swing", kClawSwingFrames},   {"claw_impact", kClawImpactFrames}, {"boss_death", kBossDeathFrames},
    {"hurt", kHurtFrames},           {"block_break", kBlockBreakFrames}, {"step_dirt", kStepDirtFrames},
    {"step_stone", kStepStoneFrames}, {"step_wood", kStepWoodFrames},   {"step_leaves", kStepLeavesFrames},
    {"menu_click", kMenuClickFrames},
};

TEST(SynthClipTest, CatalogHoldsEveryClipAtItsDocumentedLength) {
    // Equal sizes, together with every name below being found, mean that the catalogue has no clip
    // missing from the table. A new clip needs a row here.
    ASSERT_EQ(SynthCatalog().size(), std::size(kDocumented));
    for (const Documented& d : kDocumented) {
        // The search and the check below compare iterators from separate SynthCatalog() calls,
        // which works only while each call returns the same container.
        const auto it = std::find_if(SynthCatalog().begin(), SynthCatalog().end(),
                                     [&](const SynthEntry& e) { return std::string(e.name) == d.name; });
        ASSERT_NE(it, SynthCatalog().end()) << d.name;
        const SynthClip clip = it->make();
        EXPECT_EQ(clip.sampleRate, kSynthRate) << d.name;
        EXPECT_EQ(clip.channels, 1) << d.name;
        EXPECT_EQ(clip.frames(), d.frames) << d.name;
    }
    // The lengths the headers promise, in seconds.
    EXPECT_NEAR(double(kTitleMusicFrames) / kSynthRate, 9.142857, 1e-6);
    // These lengths are short decimals and are compared almost exactly; 9.142857 above is itself
    // rounded, hence its tolerance.
    EXPECT_DOUBLE_EQ(double(kPlayMusicFrames) / kSynthRate, 12.8);
    EXPECT_DOUBLE_EQ(double(kPickupFrames) / kSynthRate, 0.2);
    EXPECT_DOUBLE_EQ(double(kBossDeathFrames) / kSynthRate, 2.4);
    EXPECT_DOUBLE_EQ(double(kHurtFrames) / kSynthRate, 0.28);
}

TEST(SynthClipTest, ClipsAreLoudButNeverClip) {
    for (const SynthEntry& e : SynthCatalog()) {
        const SynthClip clip = e.make();
        const int peak = Peak(clip.samples);
        // A clip driven into the limit would peak at 32767 or 32768, so 32000 leaves a small
        // margin below it. The lower bound of 8000 is about a quarter of full scale.
        EXPECT_LE(peak, 32000) << e.name << ": mixed too hot, the rails are hit or nearly";
        EXPECT_GE(peak, 8000) << e.name << ": too quiet to sit beside the others";
    }
}

TEST(SynthClipTest, SameClipEverySynthesis) {
    std::set<uint64_t> distinct;
    for (const SynthEntry& e : SynthCatalog()) {
        const uint64_t first = Fnv1a(e.make().samples);
        // Made a second time on purpose: noise that carried its generator state from one make() to
        // the next would change the hash.
        EXPECT_EQ(Fnv1a(e.make().samples), first) << e.name;
        distinct.insert(first);
    }
    EXPECT_EQ(distinct.size(), SynthCatalog().size()) << "no two clips alike";
}

TEST(SynthClipTest, EffectsStartAndEndInSilence) {
    // Whole samples in a millisecond, rounded down: a rate of 22050 would give 22. The clips are
    // mono, so samples and frames are the same count.
    const size_t ms = kSynthRate / 1000;
    for (const SynthEntry& e : SynthCatalog()) {
        if (e.loops) continue;
        const SynthClip clip = e.make();
        // A jump from or to silence is heard as a click, so the first sample must be exactly 0 and
        // the last within 8 of it. The average over the last 2 ms catches a clip that is cut off
        // while still loud but happens to end near zero.
        EXPECT_EQ(clip.samples.front(), 0) << e.name;
        EXPECT_LE(std::abs(int(clip.samples.back())), 8) << e.name;
        EXPECT_LT(MeanAbs(clip.samples.data() + clip.samples.size() - 2 * ms, 2 * ms), 100.0) << e.name;
        // Without this, a clip of pure silence would pass the checks above.
        EXPECT_GT(MeanAbs(clip.samples.data(), clip.samples.size()), 300.0) << e.name << " is nearly empty";
    }
}

// The loop must sound as if the song simply went round again: its samples equal
// the middle round of three rounds played back to back, tails and all.
TEST(SynthClipTest, MusicLoopsAreTheSongInSteadyPlay) {
    for (const ChipSong& song : {TitleMusicSong(), PlayMusicSong()}) {
        const std::vector<float> loop = RenderChipLoop(song);
        // The middle of three rounds is the one to compare: notes from the round before still ring
        // into it, while the first round starts from nothing. The size check below allows for
        // tails after the last round and keeps the index loop.size() + i in bounds.
        const std::vector<float> rounds = RenderChipSong(song, 3);
        ASSERT_GE(rounds.size(), 3 * loop.size());
        float worst = 0.0f;
        for (size_t i = 0; i < loop.size(); ++i) worst = std::max(worst, std::fabs(loop[i] - rounds[loop.size() + i]));
        EXPECT_LT(worst, 1e-5f);
    }
}

TEST(SynthClipTest, MusicSeamIsNoBiggerThanAnyStepInside) {
    for (const SynthEntry& e : SynthCatalog()) {
        if (!e.loops) continue;
        // Binding the reference to a data member keeps a clip returned by value alive until the
        // end of the loop body. That would no longer hold if samples became a function returning a
        // reference.
        const std::vector<int16_t>& s = e.make().samples;
        int biggest = 0;
        for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
        // When the clip loops, the last sample is followed by the first, so this is the step at
        // the wrap. It is held to the song's own largest step and also to a fixed limit.
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, biggest) << e.name;
        EXPECT_LT(seam, 4000) << e.name << ": an audible click where it wraps";
    }
}

TEST(SynthClipTest, SongLinesAreWellFormedAndOfEqualLength) {
    const struct {
        const char* name;
        ChipSong song;
        int steps;
    } songs[] = {{"title", TitleMusicSong(), 64}, {"play", PlayMusicSong(), 128}};
    for (const auto& s : songs) {
        EXPECT_EQ(ChipSongSteps(s.song), s.steps) << s.name;
        // The loop is exactly its steps long; tails that ring past the end must not lengthen it.
        EXPECT_EQ(size_t(s.steps) * size_t(s.song.samplesPerStep), RenderChipLoop(s.song).size()) << s.name;
        for (size_t t = 0; t < s.song.tracks.size(); ++t) {
            std::string bad;
            EXPECT_FALSE(ParseChipNotes(s.song.tracks[t].notes, &bad).empty());
            EXPECT_EQ(bad, "") << s.name << " track " << t;
            // Each track must fill the same number of steps as the song, or the parts would not
            // all come round together.
            EXPECT_EQ(ChipStepCount(s.song.tracks[t].notes), s.steps) << s.name << " track " << t;
        }
        std::string bad;
        ParseChipDrums(s.song.drums, &bad);
        EXPECT_EQ(bad, "") << s.name << " drums";
        EXPECT_EQ(ChipStepCount(s.song.drums), s.steps) << s.name << " drums";
    }
}

TEST(ChipSongTest, NoteLinesParseHoldsRestsAndAccidentals) {
    std::string bad;
    const std::vector<ChipNote> notes = ParseChipNotes("C5 - - | E5 . F#4 - Bb3 A4 - . -", &bad);
    EXPECT_EQ(bad, "");
    ASSERT_EQ(notes.size(), 5u);
    // Columns are start step, length in steps and MIDI number. The bar takes no step, so E5 starts
    // at 3. MIDI numbers are 12 * (octave + 1) plus the semitone: Bb3 is 48 + 10 = 58.
    const int want[][3] = {{0, 3, 72}, {3, 1, 76}, {5, 2, 66}, {7, 1, 58}, {8, 2, 69}};
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].step, want[i][0]) << i;
        EXPECT_EQ(notes[i].steps, want[i][1]) << i << ": a hold after a rest extends nothing";
        EXPECT_EQ(notes[i].midi, want[i][2]) << i;
    }
    // Rests and the hold after one still take up time: 12 tokens without the bar.
    EXPECT_EQ(ChipStepCount("C5 - - | E5 . F#4 - Bb3 A4 - . -"), 12);
}

TEST(ChipSongTest, BadTokensAreReportedAndKeepTheirStep) {
    const struct {
        const char* line;
        const char* bad;
    } cases[] = {{"C5 H5 E5", "H5"}, {"C5 C9 E5", "C9"}, {"C5 c5 E5", "c5"}, {"C5 C#", "C#"}};
    // In turn: no such letter, an octave out of range, a lower-case letter, and a missing octave.
    // If the bad token counted as a hold, the leading C5 would be 2 steps long, not 1.
    for (const auto& c : cases) {
        std::string bad;
        const std::vector<ChipNote> notes = ParseChipNotes(c.line, &bad);
        EXPECT_EQ(bad, c.bad) << c.line;
        EXPECT_EQ(notes.front().steps, 1) << c.line << ": a bad token is a rest, not a hold";
    }
    std::string bad;
    // The unknown x gives no hit but still uses step 2, which puts s at step 3.
    const std::vector<ChipHit> hits = ParseChipDrums("k . x s | h o", &bad);
    EXPECT_EQ(bad, "x");
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[1].step, 3);
    EXPECT_EQ(hits[1].kind, 's');
}

TEST(ChipSongTest, NotesSoundAtTheirPitch) {
    // One held A4 on a triangle: count upward zero crossings over a second.
    ChipSong song;
    ChipTrack track;
    track.wave = ChipWave::Triangle;
    track.sustain = 1.0f;
    track.notes = "A4 - - - - - - - - -";
    song.tracks.push_back(track);
    // Ten steps of a tenth of a second make the one second that the loop below reads.
    song.samplesPerStep = kSynthRate / 10;
    const std::vector<float> s = RenderChipSong(song, 1);
    int crossings = 0;
    // Counting only the rise from negative to non-negative gives one crossing per cycle, so A4
    // gives 440, with 1 to spare for a cycle cut at either end.
    for (size_t i = 1; i < size_t(kSynthRate); ++i) crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    EXPECT_NEAR(crossings, 440, 1);
}

TEST(XorShift32Test, FollowsMarsaglia13_17_5) {
    XorShift32 rng(1);
    // Worked by hand from seed 1: the shift left by 13 gives 8193, the shift right by 17 changes
    // nothing, and the shift left by 5 gives 8193 ^ 262176 = 270369.
    EXPECT_EQ(rng.Next(), 270369u);
    EXPECT_EQ(rng.Next(), 67634689u);
    EXPECT_EQ(rng.Next(), 2647435461u);
    EXPECT_EQ(rng.Next(), 307599695u);
    // Shifts and xors turn 0 into 0 for ever, so the constructor has to put another state in its
    // place.
    XorShift32 zero(0);
    EXPECT_NE(zero.Next(), 0u) << "a zero seed would stick";
    XorShift32 noise(7);
    double sum = 0.0;
    float lo = 1.0f, hi = -1.0f;
    for (int i = 0; i < 10000; ++i) {
        const float v = noise.Bipolar();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    EXPECT_GE(lo, -1.0f);
    // The range is half open: -1 may occur, 1 may not. The next two checks make sure that the
    // values reach almost to both ends.
    EXPECT_LT(hi, 1.0f);
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
    // The mean of 10000 even draws strays by about 0.006, so 0.03 is a wide margin; the fixed seed
    // makes the result the same on each run.
    EXPECT_NEAR(sum / 10000.0, 0.0, 0.03);
}

} // namespace
