/*
 * Computes terrain cells from block coordinates in four stages. GetNoise finds the simplex around
 * a point, hashes its corners to gradients and sums their contributions; PerlinNoise scales a
 * sample and cuts it to a whole number; Terrain stacks stone and dirt from three such layers;
 * Fnv1a condenses the bytes for comparison. No function keeps state. The order of the
 * floating-point steps is part of the result, because the tests compare bits.
 */
#pragma once
// A slow, plain transcription of the terrain rules, kept apart from the game's
// optimised code so that tests can compare the two over whole grids: branches where
// the rules branch, `%` where they divide, one cell at a time.
#include <cmath>
#include <cstdint>
#include <vector>

namespace reference {

inline const int kGrad3[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1},
                                  {1, 0, -1}, {-1, 0, -1}, {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};

inline const int kP[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180,
};

// The mask wraps negative indexes too: -1 & 255 is 255.
inline int Perm(int i) { return kP[i & 255]; }

// x must fit an int, since converting a larger double is undefined. Zero and negative whole
// numbers land one lower than with std::floor.
inline int FastFloor(double x) {
    int t = (int)x;
    if (x <= 0) t = t - 1;
    return t;
}

inline double Dot(const int g[3], double x, double y, double z) { return g[0] * x + g[1] * y + g[2] * z; }

inline double Contribution(int gi, double x, double y, double z) {
    double t = 0.6 - x * x - y * y - z * z;
    // Without this exit, the two squarings below would turn a negative t positive, and distant
    // corners would add to the sum.
    if (t < 0) return 0.0;
    t = t * t;
    return t * t * Dot(kGrad3[gi], x, y, z);
}

inline float GetNoise(double pX, double pY, double pZ) {
    const double F3 = 1.0 / 3.0;
    const double G3 = 1.0 / 6.0;
    // Skews the point so that simplex cells line up with whole-number cubes; t undoes this for the
    // corner. For (0.5, 0.5, 0.5), s is 0.5, the corner is (1, 1, 1), t is 0.5 and the offsets are
    // 0.
    double s = (pX + pY + pZ) * F3;
    int i = FastFloor(pX + s);
    int j = FastFloor(pY + s);
    int k = FastFloor(pZ + s);
    double t = (i + j + k) * G3;
    double x0 = pX - (i - t);
    double y0 = pY - (j - t);
    double z0 = pZ - (k - t);
    // Ranks the offsets to find the path through the cube: step first along the largest, then also
    // along the second. Offsets 0.5, 0.3, 0.1 give steps (1, 0, 0) and (1, 1, 0). How ties fall
    // decides the corners, so >= and < are not interchangeable.
    int i1, j1, k1, i2, j2, k2;
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 1; k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 0; k2 = 1;
        } else {
            i1 = 0; j1 = 0; k1 = 1; i2 = 1; j2 = 0; k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0; j1 = 0; k1 = 1; i2 = 0; j2 = 1; k2 = 1;
        } else if (x0 < z0) {
            i1 = 0; j1 = 1; k1 = 0; i2 = 0; j2 = 1; k2 = 1;
        } else {
            i1 = 0; j1 = 1; k1 = 0; i2 = 1; j2 = 1; k2 = 0;
        }
    }
    // Each unit step taken adds back one sixth on all axes, hence 1/6, 1/3 and 1/2 for the second,
    // third and last corner.
    double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    double x2 = x0 - i2 + 1.0 / 3.0, y2 = y0 - j2 + 1.0 / 3.0, z2 = z0 - k2 + 1.0 / 3.0;
    double x3 = x0 - 1 + 0.5, y3 = y0 - 1 + 0.5, z3 = z0 - 1 + 0.5;
    // Makes the gradients repeat every 256 cells. Adding a step can reach 256 again, which Perm
    // wraps.
    int ii = i & 255, jj = j & 255, kk = k & 255;
    int gi0 = Perm(ii + Perm(jj + Perm(kk))) % 12;
    int gi1 = Perm(ii + i1 + Perm(jj + j1 + Perm(kk + k1))) % 12;
    int gi2 = Perm(ii + i2 + Perm(jj + j2 + Perm(kk + k2))) % 12;
    int gi3 = Perm(ii + 1 + Perm(jj + 1 + Perm(kk + 1))) % 12;
    double c0 = Contribution(gi0, x0, y0, z0);
    double c1 = Contribution(gi1, x1, y1, z1);
    double c2 = Contribution(gi2, x2, y2, z2);
    double c3 = Contribution(gi3, x3, y3, z3);
    // The sum is built in double and narrowed once, before scaling. Narrowing elsewhere could
    // change the last bits.
    float sum = (float)(((c0 + c1) + c2) + c3);
    float v = sum * 32.0f;
    v = v + 1.0f;
    return v / 2.0f;
}

inline int PerlinNoise(int x, int y, int z, float scale, float height, float power) {
    float n = GetNoise((double)x / (double)scale, (double)y / (double)scale, (double)z / (double)scale);
    float v = n * height;
    // A power of 0 means no power at all, not a result of 1.
    if (power != 0) v = std::pow(v, power);
    // A negative base with a fractional power gives not-a-number, and casting that to int is
    // undefined.
    if (std::isnan(v)) return 0;
    return (int)v;
}

// The cells of a new world before trees and the map part, in the grid's memory order.
inline std::vector<uint8_t> Terrain(int sx, int sy, int sz) {
    std::vector<uint8_t> cells((size_t)sx * sy * sz, 0);
    for (int x = 0; x < sx; ++x) {
        for (int z = 0; z < sz; ++z) {
            int a = PerlinNoise(x, 0, z, 10, 3, 1.2f);
            int b = PerlinNoise(x, 300, z, 20, 4, 0);
            int c = PerlinNoise(x, 100, z, 50, 3, 0);
            // With a = 3, b = 3 and c = 2, stone ends at 16 and dirt at 19. The added 1 guarantees
            // a dirt layer even where c is 0.
            int stoneTop = a + b + 10;
            int dirtTop = c + stoneTop + 1;
            for (int y = 0; y < sy; ++y) {
                uint8_t id = 0;
                if (y <= stoneTop) {
                    id = 2;
                } else if (y <= dirtTop) {
                    id = 1;
                }
                // z runs fastest, then y, then x. In a 128 by 32 by 128 grid, moving one step in x
                // skips 32 * 128 = 4096 cells.
                cells[((size_t)x * sy + y) * sz + z] = id;
            }
        }
    }
    return cells;
}

// FNV-1a over bytes.
inline uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) {
        h ^= b;
        // The product wraps at 64 bits, which is well defined for unsigned numbers.
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace reference
