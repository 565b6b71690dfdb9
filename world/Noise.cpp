#include "world/Noise.h"

#include <algorithm>
#include <bit>

// GetNoiseRow: the steps of GetNoise run pass by pass over a batch of samples, so
// that the compiler turns each pass into vector code. Every lane sees exactly the
// operations of GetNoise in the same order and precision, so it rounds the same;
// only the comparisons become sign-bit masks, which vectorise where branches and
// selects on doubles do not.
namespace {

constexpr int kBatch = 64;
constexpr double F3 = 1.0 / 3.0;
constexpr double G3 = 1.0 / 6.0;

// 1 when a >= b, else 0, for finite a and b: a - b is +0 or positive exactly then
// (rounding never flips the sign of a difference, and distinct doubles never
// subtract to zero).
inline uint64_t AtLeast(double a, double b) { return ~std::bit_cast<uint64_t>(a - b) >> 63; }

// `value` when bit is 1, +0.0 when it is 0.
inline double KeepIf(uint64_t bit, double value) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(value) & (0 - bit));
}

inline int FastFloor(double x) { return x > 0 ? int(x) : int(x) - 1; }

// grad3 as doubles: the same products as converting its ints each time.
constexpr std::array<std::array<double, 3>, 12> kGradients = [] {
    std::array<std::array<double, 3>, 12> g{};
    for (size_t i = 0; i < 12; ++i)
        for (size_t a = 0; a < 3; ++a) g[i][a] = double(Noise::grad3[i][a]);
    return g;
}();

// One batch, field by field, so that each pass is a plain loop over arrays.
struct Batch {
    double x0[kBatch], y0[kBatch], z0[kBatch];
    int i[kBatch], j[kBatch], k[kBatch];
    // Offsets of the second (o1) and third (o2) corner per axis, 0 or 1.
    uint64_t o1[3][kBatch], o2[3][kBatch];
    // Each corner's gradient, per axis.
    double g[4][3][kBatch];
    double sum[kBatch];
};

void Skew(Batch& b, double pX, double pY, const double* pZ, int count) {
    const double pXY = pX + pY;  // the first addition of (pX + pY + pZ)
    for (int n = 0; n < count; ++n) {
        double s = (pXY + pZ[n]) * F3;
        b.i[n] = FastFloor(pX + s);
        b.j[n] = FastFloor(pY + s);
        b.k[n] = FastFloor(pZ[n] + s);
    }
    for (int n = 0; n < count; ++n) {
        double t = double(b.i[n] + b.j[n] + b.k[n]) * G3;
        b.x0[n] = pX - (double(b.i[n]) - t);
        b.y0[n] = pY - (double(b.j[n]) - t);
        b.z0[n] = pZ[n] - (double(b.k[n]) - t);
    }
    // The simplex ranking of GetNoise.
    for (int n = 0; n < count; ++n) {
        uint64_t xy = AtLeast(b.x0[n], b.y0[n]);
        uint64_t yz = AtLeast(b.y0[n], b.z0[n]);
        uint64_t xz = AtLeast(b.x0[n], b.z0[n]);
        b.o1[0][n] = xy & xz;
        b.o1[1][n] = (xy ^ 1) & yz;
        b.o1[2][n] = (xz ^ 1) & (yz ^ 1);
        b.o2[0][n] = xy | xz;
        b.o2[1][n] = (xy ^ 1) | yz;
        b.o2[2][n] = (yz & xz) ^ 1;
    }
}

// The permutation look-ups, one sample at a time: there is no vector gather here.
void LookUpGradients(Batch& b, int count) {
    const auto& perm = Noise::perm;
    const auto& mod12 = Noise::permMod12;
    auto put = [&b](int c, int n, int gi) {
        for (int a = 0; a < 3; ++a) b.g[c][a][n] = kGradients[size_t(gi)][size_t(a)];
    };
    for (int n = 0; n < count; ++n) {
        int ii = b.i[n] & 255, jj = b.j[n] & 255, kk = b.k[n] & 255;
        int i1 = int(b.o1[0][n]), j1 = int(b.o1[1][n]), k1 = int(b.o1[2][n]);
        int i2 = int(b.o2[0][n]), j2 = int(b.o2[1][n]), k2 = int(b.o2[2][n]);
        put(0, n, mod12[ii + perm[jj + perm[kk]]]);
        put(1, n, mod12[ii + i1 + perm[jj + j1 + perm[kk + k1]]]);
        put(2, n, mod12[ii + i2 + perm[jj + j2 + perm[kk + k2]]]);
        put(3, n, mod12[ii + 1 + perm[jj + 1 + perm[kk + 1]]]);
    }
}

// Corner C's share added to each sum (corner 0 starts it). t < 0 gives +0.0, as in
// GetNoise; t is never -0.0, since 0.6 minus a positive value rounds to +0 at worst.
template <int C, class Offset>
void AddCorner(Batch& b, int count, Offset offset) {
    for (int n = 0; n < count; ++n) {
        double x, y, z;
        offset(b, n, x, y, z);
        double t = 0.6 - x * x - y * y - z * z;
        double t2 = t * t;
        double share = t2 * t2 * (b.g[C][0][n] * x + b.g[C][1][n] * y + b.g[C][2][n] * z);
        double add = KeepIf(AtLeast(t, 0.0), share);
        b.sum[n] = C == 0 ? add : b.sum[n] + add;
    }
}

void SumCorners(Batch& b, int count) {
    AddCorner<0>(b, count, [](const Batch& b, int n, double& x, double& y, double& z) {
        x = b.x0[n], y = b.y0[n], z = b.z0[n];
    });
    AddCorner<1>(b, count, [](const Batch& b, int n, double& x, double& y, double& z) {
        x = b.x0[n] - KeepIf(b.o1[0][n], 1.0) + G3;
        y = b.y0[n] - KeepIf(b.o1[1][n], 1.0) + G3;
        z = b.z0[n] - KeepIf(b.o1[2][n], 1.0) + G3;
    });
    AddCorner<2>(b, count, [](const Batch& b, int n, double& x, double& y, double& z) {
        x = b.x0[n] - KeepIf(b.o2[0][n], 1.0) + F3;
        y = b.y0[n] - KeepIf(b.o2[1][n], 1.0) + F3;
        z = b.z0[n] - KeepIf(b.o2[2][n], 1.0) + F3;
    });
    AddCorner<3>(b, count, [](const Batch& b, int n, double& x, double& y, double& z) {
        x = b.x0[n] - 1.0 + 0.5;
        y = b.y0[n] - 1.0 + 0.5;
        z = b.z0[n] - 1.0 + 0.5;
    });
}

} // namespace

void Noise::GetNoiseRow(double pX, double pY, const double* pZ, float* out, int count) {
    Batch b;
    for (int start = 0; start < count; start += kBatch) {
        const int n = std::min(kBatch, count - start);
        Skew(b, pX, pY, pZ + start, n);
        LookUpGradients(b, n);
        SumCorners(b, n);
        for (int m = 0; m < n; ++m) out[start + m] = (float(b.sum[m]) * 32.0f + 1.0f) * 0.5f;
    }
}
