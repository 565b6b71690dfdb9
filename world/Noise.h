#pragma once
// Deterministic 3-D simplex noise remapped to [0, 1]. There is no seed: the terrain
// is the same in every run, so every step below is rounded exactly as written
// (double where double, float where float, no contraction) and must stay so.
#include <array>
#include <cstdint>

namespace noise_tables {

// Ken Perlin's reference permutation of 0..255.
inline constexpr std::array<int, 256> kPermutation = {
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

constexpr std::array<int, 512> Doubled(const std::array<int, 256>& p) {
    std::array<int, 512> out{};
    for (int i = 0; i < 512; ++i) out[i] = p[i & 255];
    return out;
}

// perm[i] % 12, looked up instead of divided four times per sample.
constexpr std::array<uint8_t, 512> Mod12(const std::array<int, 512>& perm) {
    std::array<uint8_t, 512> out{};
    for (int i = 0; i < 512; ++i) out[i] = uint8_t(perm[i] % 12);
    return out;
}

} // namespace noise_tables

class Noise {
public:
    using Gradient = std::array<int, 3>;

    static constexpr std::array<Gradient, 12> grad3 = {{
        {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
        {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
        {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1},
    }};
    static constexpr std::array<int, 256> p = noise_tables::kPermutation;
    static constexpr std::array<int, 512> perm = noise_tables::Doubled(p);
    static constexpr std::array<uint8_t, 512> permMod12 = noise_tables::Mod12(perm);

    // In [0, 1]; GetNoise(0, 0, 0) is exactly 0.5. Inputs must fit an int once skewed.
    static float GetNoise(double pX, double pY, double pZ);

    // GetNoise(pX, pY, pZ[n]) for n < count, bit for bit, into out[n]. Faster for
    // whole rows: the steps run over arrays so the compiler can keep several samples
    // in flight in vector registers.
    static void GetNoiseRow(double pX, double pY, const double* pZ, float* out, int count);

    // Truncation toward zero, minus one for x <= 0: not a true floor (0 gives -1),
    // and the terrain depends on exactly this rule.
    static int fastfloor(double x) { return x > 0 ? int(x) : int(x) - 1; }

    static double dot(const Gradient& g, double x, double y, double z) {
        return double(g[0]) * x + double(g[1]) * y + double(g[2]) * z;
    }

private:
    // A corner's share: (t^2)^2 * dot when t = 0.6 - x^2 - y^2 - z^2 is not negative.
    // Computed in full and then selected, so there is no branch to mispredict.
    static double Corner(int gi, double x, double y, double z) {
        double t = 0.6 - x * x - y * y - z * z;
        double t2 = t * t;
        double share = t2 * t2 * dot(grad3[gi], x, y, z);
        return t < 0 ? 0.0 : share;
    }
};

// Defined here so the terrain loops can inline it.
inline float Noise::GetNoise(double pX, double pY, double pZ) {
    constexpr double F3 = 1.0 / 3.0;
    constexpr double G3 = 1.0 / 6.0;

    double s = (pX + pY + pZ) * F3;
    int i = fastfloor(pX + s);
    int j = fastfloor(pY + s);
    int k = fastfloor(pZ + s);
    double t = double(i + j + k) * G3;
    double x0 = pX - (double(i) - t);
    double y0 = pY - (double(j) - t);
    double z0 = pZ - (double(k) - t);

    // Which simplex holds the point, from the order of x0, y0, z0: the offsets of its
    // second corner (i1, j1, k1) and third corner (i2, j2, k2) are
    //   x0>=y0>=z0: 100 110    x0>=z0>y0: 100 101    z0>x0>=y0: 001 101
    //   z0>y0>x0:   001 011    y0>=z0>x0: 010 011    y0>x0>=z0: 010 110
    // Written as comparisons rather than branches: the order is random from one
    // sample to the next, and the offsets are the same integers either way.
    const int xy = x0 >= y0;
    const int yz = y0 >= z0;
    const int xz = x0 >= z0;
    const int i1 = xy & xz;
    const int j1 = (xy ^ 1) & yz;
    const int k1 = (xz ^ 1) & (yz ^ 1);
    const int i2 = xy | xz;
    const int j2 = (xy ^ 1) | yz;
    const int k2 = (yz & xz) ^ 1;

    double x1 = x0 - double(i1) + G3;
    double y1 = y0 - double(j1) + G3;
    double z1 = z0 - double(k1) + G3;
    double x2 = x0 - double(i2) + F3;
    double y2 = y0 - double(j2) + F3;
    double z2 = z0 - double(k2) + F3;
    double x3 = x0 - 1.0 + 0.5;
    double y3 = y0 - 1.0 + 0.5;
    double z3 = z0 - 1.0 + 0.5;

    int ii = i & 255;
    int jj = j & 255;
    int kk = k & 255;
    int gi0 = permMod12[ii + perm[jj + perm[kk]]];
    int gi1 = permMod12[ii + i1 + perm[jj + j1 + perm[kk + k1]]];
    int gi2 = permMod12[ii + i2 + perm[jj + j2 + perm[kk + k2]]];
    int gi3 = permMod12[ii + 1 + perm[jj + 1 + perm[kk + 1]]];

    double n = Corner(gi0, x0, y0, z0);
    n += Corner(gi1, x1, y1, z1);
    n += Corner(gi2, x2, y2, z2);
    n += Corner(gi3, x3, y3, z3);

    float sum = float(n);
    return (sum * 32.0f + 1.0f) * 0.5f;
}
