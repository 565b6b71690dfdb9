/*
 * Checks the WAV encoder byte by byte against a small hand-made clip, then writes the whole
 * catalog to disk and reads it back. EncodeWav is the reference for the file test, so its layout
 * has to be right for that comparison to mean anything.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "sound/synth/SynthCatalog.h"
#include "sound/synth/WavFile.h"

namespace {

// Builds the little-endian value from single bytes, so host byte order and alignment play no part.
// The caller must keep at + 3 inside the buffer.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

TEST(WavFileTest, EncodesCanonicalPcmHeader) {
    SynthClip clip;
    // The two bytes of 0x1234 differ, so a swap would show, and the negative values check that the
    // sign survives. Four samples make 8 data bytes.
    clip.samples = {1, -2, 0x1234, -32768};
    clip.channels = 2;
    clip.sampleRate = 44100;
    const std::vector<uint8_t> b = EncodeWav(clip);
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(Read32(b, 4), 36u + 8u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Read32(b, 16), 16u);
    EXPECT_EQ(Read16(b, 20), 1);      // PCM
    EXPECT_EQ(Read16(b, 22), 2);      // channels
    EXPECT_EQ(Read32(b, 24), 44100u);
    // Bytes per second: 2 channels of 2 bytes make 4 per frame.
    EXPECT_EQ(Read32(b, 28), 44100u * 4);
    EXPECT_EQ(Read16(b, 32), 4);      // block align
    EXPECT_EQ(Read16(b, 34), 16);     // bits
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(Read32(b, 40), 8u);
    EXPECT_EQ(int16_t(Read16(b, 44)), 1);
    EXPECT_EQ(int16_t(Read16(b, 46)), -2);
    EXPECT_EQ(Read16(b, 48), 0x1234);
    EXPECT_EQ(int16_t(Read16(b, 50)), -32768);
}

// Leaves every clip in the temp folder for a person to listen to.
TEST(WavFileTest, WritesEveryClipForListening) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cubeclaw-synth";
    std::filesystem::create_directories(dir);
    for (const SynthEntry& e : SynthCatalog()) {
        const SynthClip clip = e.make();
        const std::filesystem::path path = dir / (std::string(e.name) + ".wav");
        ASSERT_TRUE(WriteWav(path.string(), clip)) << path;
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(back, EncodeWav(clip)) << path;
    }
    std::cout << "synth clips written to " << dir.string() << "\n";
}

TEST(WavFileTest, UnwritablePathFails) {
    SynthClip clip;
    clip.samples = {0, 1};
    // Relies on the folder not existing: the failure must come back as false, not as a newly made
    // folder or an exception.
    EXPECT_FALSE(WriteWav("/nonexistent-dir/x.wav", clip));
}

} // namespace
