/*
 * Holds the noise code to exact results, down to the last bit of each float. The helpers and
 * tables are checked first, then single samples against the plain transcription, then rows against
 * single samples, so a failure points to the stage that differs. A checksum over the terrain's own
 * samples ties both sides to a fixed number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include "tests/world/ReferenceTerrain.h"
#include "world/Noise.h"

namespace {

// Comparing bits tells 0.0 from -0.0, which == treats as equal, and lets equal not-a-number
// patterns match.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(Noise, FastFloorIsTruncationMinusOneAtOrBelowZero) {
    // The value is cut toward zero, then lowered by one if x is at or below zero. So -0.5 goes to
    // 0 and then -1, and the whole number -1.0 ends at -2, one lower than a true floor.
    struct Case {
        double x;
        int expected;
    } cases[] = {{0.0, -1}, {0.5, 0}, {-0.5, -1}, {-1.0, -2}, {-2.0, -3}, {1.0, 1}, {2.999, 2}, {-0.0, -1}, {1e-300, 0}};
    for (const Case& c : cases) EXPECT_EQ(Noise::fastfloor(c.x), c.expected) << c.x;
}

TEST(Noise, TablesAreThePermutationAndItsDoubling) {
    // Sorted, the table must read 0 to 255, which proves that each value occurs exactly once. The
    // order is checked separately below.
    std::vector<int> sorted(Noise::p.begin(), Noise::p.end());
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[size_t(i)], i);
    EXPECT_EQ((std::vector<int>(Noise::p.begin(), Noise::p.begin() + 6)), (std::vector<int>{151, 160, 137, 91, 90, 15}));
    EXPECT_EQ((std::vector<int>(Noise::p.end() - 4, Noise::p.end())), (std::vector<int>{215, 61, 156, 180}));
    // The largest index the transcription hashes is 255 + 1 + 255 = 511, so a doubled table can
    // serve such sums without a mask.
    for (int i = 0; i < 512; ++i) {
        ASSERT_EQ(Noise::perm[size_t(i)], Noise::p[size_t(i & 255)]);
        ASSERT_EQ(Noise::permMod12[size_t(i)], Noise::perm[size_t(i)] % 12);
        ASSERT_EQ(Noise::perm[size_t(i)], reference::Perm(i)) << "permutation differs at " << i;
    }
    EXPECT_EQ(Noise::grad3[4], (Noise::Gradient{1, 0, 1}));
    EXPECT_EQ(Noise::grad3[11], (Noise::Gradient{0, -1, -1}));
}

TEST(Noise, DotSumsLeftToRight) {
    // 1e16 + 1 - 1e16 is 0 summed left to right, 1 the other way round.
    EXPECT_EQ(Noise::dot({1, 1, -1}, 1e16, 1.0, 1e16), 0.0);
    EXPECT_EQ(Noise::dot({-1, 0, 1}, 2.5, 7.0, 4.0), 1.5);
}

TEST(Noise, OriginIsExactlyOneHalf) {
    // By the transcription's steps, the three floors give -1 and the offsets from the first corner
    // are 0.5. Three corners are then too far away to count, and the fourth lies on the point
    // itself, where the dot product is 0. The result is (0 * 32 + 1) / 2.
    EXPECT_EQ(Noise::GetNoise(0, 0, 0), 0.5f);
    float row[1];
    double z = 0;
    Noise::GetNoiseRow(0, 0, &z, row, 1);
    EXPECT_EQ(row[0], 0.5f);
}

// Samples the terrain takes (the three layers over the default grid) and random
// points, positive and negative, some on whole and half numbers where fastfloor and
// the simplex ranking meet their edges.
std::vector<std::array<double, 3>> SamplePoints() {
    std::vector<std::array<double, 3>> pts;
    const struct {
        double scale, y;
    } layers[] = {{10, 0}, {20, 300}, {50, 100}};
    for (const auto& l : layers) {
        for (int x = 0; x < 128; ++x)
            for (int z = 0; z < 128; ++z) pts.push_back({double(x) / l.scale, l.y / l.scale, double(z) / l.scale});
    }
    // The fixed seed repeats the same points from run to run, so a mismatch can be reproduced.
    std::mt19937_64 gen(5);
    std::uniform_real_distribution<double> any(-300.0, 300.0);
    std::uniform_int_distribution<int> half(-600, 600);
    for (int n = 0; n < 20000; ++n) pts.push_back({any(gen), any(gen), any(gen)});
    // Half steps from -300 to 300 often give equal coordinates, which exercise the tie cases of
    // the ranking.
    for (int n = 0; n < 20000; ++n) pts.push_back({half(gen) * 0.5, half(gen) * 0.5, half(gen) * 0.5});
    return pts;
}

TEST(Noise, MatchesThePlainTranscriptionBitForBit) {
    int mismatches = 0;
    for (const auto& p : SamplePoints()) {
        float expected = reference::GetNoise(p[0], p[1], p[2]);
        float got = Noise::GetNoise(p[0], p[1], p[2]);
        // The count goes up for each mismatch, but just the first four are printed, so a broad
        // failure does not flood the output.
        if (Bits(got) != Bits(expected) && ++mismatches < 5) {
            ADD_FAILURE() << "GetNoise(" << p[0] << ", " << p[1] << ", " << p[2] << ") = " << got << ", expected "
                          << expected;
        }
        // These also fail for not-a-number, since its comparisons are false.
        ASSERT_GE(got, 0.0f);
        ASSERT_LE(got, 1.0f);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Noise, RowsMatchSingleSamplesBitForBit) {
    // Rows of every length up to a few batches, so partial batches are covered too.
    std::mt19937_64 gen(9);
    std::uniform_real_distribution<double> any(-50.0, 50.0);
    for (int length : {1, 3, 4, 63, 64, 65, 128, 200}) {
        double pX = any(gen), pY = any(gen);
        std::vector<double> z(static_cast<size_t>(length));
        for (double& v : z) v = any(gen);
        if (length > 2) z[1] = -z[0];
        std::vector<float> row(static_cast<size_t>(length));
        Noise::GetNoiseRow(pX, pY, z.data(), row.data(), length);
        for (int n = 0; n < length; ++n) {
            ASSERT_EQ(Bits(row[size_t(n)]), Bits(Noise::GetNoise(pX, pY, z[size_t(n)])))
                << "length " << length << " sample " << n;
        }
    }
    int mismatches = 0;
    for (const auto& p : SamplePoints()) {
        float got = 0;
        // A row of one, with the point's own z as the input array, compared directly with the
        // transcription.
        Noise::GetNoiseRow(p[0], p[1], &p[2], &got, 1);
        mismatches += Bits(got) != Bits(reference::GetNoise(p[0], p[1], p[2]));
    }
    EXPECT_EQ(mismatches, 0);
}

// FNV-1a over the bit patterns of the terrain's 49,152 noise samples, layer by layer,
// x outer, z inner. A change in any rounding step moves it, even where the truncated
// terrain would not show it.
constexpr uint64_t kTerrainSamplesFnv = 13561574658944890013ull;

TEST(Noise, TerrainSamplesKeepTheirChecksum) {
    const struct {
        double scale, y;
    } layers[] = {{10, 0}, {20, 300}, {50, 100}};
    std::vector<uint8_t> expected, got;
    auto append = [](std::vector<uint8_t>& out, float f) {
        // Shifts put the low byte first whatever the machine's byte order, so the checksum does
        // not depend on it.
        uint32_t b = Bits(f);
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(b >> (8 * i)));
    };
    std::vector<double> z(128);
    std::vector<float> row(128);
    for (const auto& l : layers) {
        // One z row serves all 128 x values of a layer, as z changes only with the scale.
        for (int i = 0; i < 128; ++i) z[size_t(i)] = double(i) / l.scale;
        for (int x = 0; x < 128; ++x) {
            Noise::GetNoiseRow(double(x) / l.scale, l.y / l.scale, z.data(), row.data(), 128);
            for (int i = 0; i < 128; ++i) {
                append(expected, reference::GetNoise(double(x) / l.scale, l.y / l.scale, z[size_t(i)]));
                append(got, row[size_t(i)]);
            }
        }
    }
    // Both lists are checked against the constant, which shows whether the transcription, the
    // game's code or both have moved.
    EXPECT_EQ(reference::Fnv1a(expected), kTerrainSamplesFnv);
    EXPECT_EQ(reference::Fnv1a(got), kTerrainSamplesFnv);
}

} // namespace
