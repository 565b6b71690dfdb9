#include "world/Chunk.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "world/BlockKinds.h"
#include "world/G_MapData.h"
#include "world/G_World.h"

namespace {
// Corners of each face in emission order (see the class comment for the cube's span).
struct FaceShape {
    glm::vec3 corner[4];
    glm::vec3 normal;
};
constexpr FaceShape kFaces[6] = {
    // Top (+y)
    {{{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}, {0, 1, 0}},
    // Bottom (-y)
    {{{0, -1, 0}, {1, -1, 0}, {1, -1, 1}, {0, -1, 1}}, {0, -1, 0}},
    // North (+z)
    {{{1, -1, 1}, {1, 0, 1}, {0, 0, 1}, {0, -1, 1}}, {0, 0, 1}},
    // East (+x)
    {{{1, -1, 0}, {1, 0, 0}, {1, 0, 1}, {1, -1, 1}}, {1, 0, 0}},
    // West (-x)
    {{{0, -1, 1}, {0, 0, 1}, {0, 0, 0}, {0, -1, 0}}, {-1, 0, 0}},
    // South (-z)
    {{{0, -1, 0}, {0, 0, 0}, {1, 0, 0}, {1, -1, 0}}, {0, 0, -1}},
};

// Faces per six-bit mask; a table, since a popcount instruction is not in the
// baseline instruction set we build for.
constexpr auto kFaceCount = [] {
    std::array<uint8_t, 64> t{};
    for (unsigned m = 0; m < 64; ++m) t[m] = uint8_t(((m >> 0) & 1) + ((m >> 1) & 1) + ((m >> 2) & 1) + ((m >> 3) & 1) +
                                                     ((m >> 4) & 1) + ((m >> 5) & 1));
    return t;
}();

// The eight cells in front of a face that ring the cell it looks into, as
// offsets in the padded grid with row length n: bit 2i is the cell diagonal to
// corner i, bit 2i + 1 the one along the edge from corner i to corner i + 1
// (corners go round the face, so neighbouring corners share that edge cell).
using FaceRing = std::array<std::array<ptrdiff_t, 8>, 6>;
constexpr FaceRing RingsInFront(int n) {
    const int stride[3] = {n * n, n, 1};
    FaceRing out{};
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 nf = kFaces[f].normal;
        const int normal[3] = {int(nf.x), int(nf.y), int(nf.z)};
        // Towards each corner along the two axes of the face; y spans -1..0, x and z 0..1.
        int toward[4][3] = {};
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 c = kFaces[f].corner[i];
            const int sign[3] = {c.x > 0.5f ? 1 : -1, c.y > -0.5f ? 1 : -1, c.z > 0.5f ? 1 : -1};
            for (int axis = 0; axis < 3; ++axis) toward[i][axis] = normal[axis] != 0 ? 0 : sign[axis];
        }
        for (int i = 0; i < 4; ++i) {
            const int* a = toward[i];
            const int* b = toward[(i + 1) % 4];
            ptrdiff_t diagonal = 0, edge = 0;
            for (int axis = 0; axis < 3; ++axis) {
                diagonal += ptrdiff_t(normal[axis] + a[axis]) * stride[axis];
                // The axis both corners lean the same way along.
                edge += ptrdiff_t(normal[axis] + (a[axis] == b[axis] ? a[axis] : 0)) * stride[axis];
            }
            out[size_t(f)][size_t(2 * i)] = diagonal;
            out[size_t(f)][size_t(2 * i + 1)] = edge;
        }
    }
    return out;
}

// The four corner shades packed in a word (corner 0 lowest) for each ring of
// solid cells: a corner counts its diagonal and its two edge cells, and both
// edges solid shade it fully.
constexpr auto kRingShade = [] {
    std::array<uint32_t, 256> t{};
    for (unsigned ring = 0; ring < 256; ++ring) {
        uint32_t packed = 0;
        for (unsigned i = 0; i < 4; ++i) {
            const unsigned d = (ring >> (2 * i)) & 1, next = (ring >> (2 * i + 1)) & 1,
                           previous = (ring >> ((2 * i + 7) % 8)) & 1;
            const unsigned level = (next & previous) ? 3 : d + next + previous;
            packed |= uint32_t(Chunk::kCornerShade[level]) << (8 * i);
        }
        t[ring] = packed;
    }
    return t;
}();

// The same as shade levels (0..3, two bits a corner, corner 0 lowest): a byte
// that keys the merge where the packed shades would take a word.
constexpr auto kRingLevels = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned ring = 0; ring < 256; ++ring) {
        unsigned packed = 0;
        for (unsigned i = 0; i < 4; ++i) {
            const unsigned d = (ring >> (2 * i)) & 1, next = (ring >> (2 * i + 1)) & 1,
                           previous = (ring >> ((2 * i + 7) % 8)) & 1;
            packed |= ((next & previous) ? 3 : d + next + previous) << (2 * i);
        }
        t[ring] = uint8_t(packed);
    }
    return t;
}();

// The order a cell's faces are listed in (its face mask's bits, lowest first).
constexpr HOUGAKU kOrder[6] = {HOUGAKU::Top, HOUGAKU::Bottom, HOUGAKU::East,
                               HOUGAKU::West, HOUGAKU::North, HOUGAKU::South};

// The ring of `RingsInFront` for the faces whose ring lies across three
// neighbouring rows of the padded grid (top and bottom: the rows at x - 1..x + 1
// one up or down; east and west: those at y - 1..y + 1 one east or west), read
// from those rows' solid bits: three bits z - 1..z + 1 of each, row k at bits
// 3k..3k + 2, give the ring. Indexed by the face's place in the emission order
// (top, bottom, east, west).
constexpr auto kRowRing = [] {
    std::array<std::array<uint8_t, 512>, 4> t{};
    constexpr HOUGAKU kFacesByRow[4] = {HOUGAKU::Top, HOUGAKU::Bottom, HOUGAKU::East, HOUGAKU::West};
    // A padded grid of rows 8 long, so a ring offset splits into its cell's steps.
    constexpr int n = 8;
    const FaceRing rings = RingsInFront(n);
    for (int k = 0; k < 4; ++k) {
        const int f = int(kFacesByRow[k]);
        const int rowAxis = f == int(HOUGAKU::Top) || f == int(HOUGAKU::Bottom) ? 0 : 1;
        for (unsigned pattern = 0; pattern < 512; ++pattern) {
            unsigned ring = 0;
            for (int i = 0; i < 8; ++i) {
                // Offsets are dx * n * n + dy * n + dz with each step in -1..1.
                const ptrdiff_t o = rings[size_t(f)][size_t(i)] + n * n + n + 1;
                const int d[3] = {int(o / (n * n)) - 1, int(o / n % n) - 1, int(o % n) - 1};
                if ((pattern >> (3 * (d[rowAxis] + 1) + (d[2] + 1))) & 1) ring |= 1u << i;
            }
            t[size_t(k)][pattern] = uint8_t(ring);
        }
    }
    return t;
}();

// Each direction's four corners and its normal four times, as the floats of the
// mesh's lists (three to a corner), so a face is written a few words at a time.
struct FaceFloats {
    alignas(16) float corners[12];
    alignas(16) float normals[12];
};
constexpr auto kFaceFloats = [] {
    std::array<FaceFloats, 6> t{};
    for (int f = 0; f < 6; ++f) {
        for (int i = 0; i < 4; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                t[size_t(f)].corners[3 * i + axis] = kFaces[f].corner[i][axis];
                t[size_t(f)].normals[3 * i + axis] = kFaces[f].normal[axis];
            }
        }
    }
    return t;
}();

// A face's two triangles from its first vertex: 0 1 2 and 0 2 3.
inline void WriteTriangles(int32_t first, int32_t* tri) {
#if defined(__SSE2__)
    const __m128i f = _mm_set1_epi32(first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tri), _mm_add_epi32(f, _mm_setr_epi32(0, 1, 2, 0)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(tri + 4), _mm_add_epi32(f, _mm_setr_epi32(2, 3, 0, 0)));
#else
    tri[0] = first, tri[1] = first + 1, tri[2] = first + 2, tri[3] = first, tri[4] = first + 2, tri[5] = first + 3;
#endif
}

// One face of the chunk mesh at the cell whose low corner floats are `base`:
// corners, normals, the tile's uv (u grows from corner 3 to 0, v from 0 to 1)
// and the two triangles from vertex `first`.
inline void WriteFace(const FaceFloats& face, const float base[3], glm::vec2 tile, float t, int32_t first,
                      glm::vec3* v, glm::vec3* nrm, glm::vec2* uv, int32_t* tri) {
    float* vf = &v->x;
    float* nf = &nrm->x;
    float* uf = &uv->x;
    const float u0 = t * tile.x, v0 = t * tile.y;
#if defined(__SSE2__)
    const __m128 b0 = _mm_setr_ps(base[0], base[1], base[2], base[0]);
    const __m128 b1 = _mm_setr_ps(base[1], base[2], base[0], base[1]);
    const __m128 b2 = _mm_setr_ps(base[2], base[0], base[1], base[2]);
    _mm_storeu_ps(vf, _mm_add_ps(b0, _mm_load_ps(face.corners)));
    _mm_storeu_ps(vf + 4, _mm_add_ps(b1, _mm_load_ps(face.corners + 4)));
    _mm_storeu_ps(vf + 8, _mm_add_ps(b2, _mm_load_ps(face.corners + 8)));
    _mm_storeu_ps(nf, _mm_load_ps(face.normals));
    _mm_storeu_ps(nf + 4, _mm_load_ps(face.normals + 4));
    _mm_storeu_ps(nf + 8, _mm_load_ps(face.normals + 8));
    // Adding 0 leaves a (non-negative) coordinate as it was.
    const __m128 origin = _mm_setr_ps(u0, v0, u0, v0);
    _mm_storeu_ps(uf, _mm_add_ps(origin, _mm_setr_ps(t, 0.0f, t, t)));
    _mm_storeu_ps(uf + 4, _mm_add_ps(origin, _mm_setr_ps(0.0f, t, 0.0f, 0.0f)));
#else
    for (int i = 0; i < 12; ++i) {
        vf[i] = base[i % 3] + face.corners[i];
        nf[i] = face.normals[i];
    }
    uf[0] = u0 + t, uf[1] = v0, uf[2] = u0 + t, uf[3] = v0 + t;
    uf[4] = u0, uf[5] = v0 + t, uf[6] = u0, uf[7] = v0;
#endif
    WriteTriangles(first, tri);
}

// Which of the eight cells in front of a face are solid, one bit each in the
// order of `RingsInFront`. The offsets come from a table, not a switch on the
// face: faces follow each other in no order a branch predictor could learn.
inline unsigned Ring(const uint8_t* cell, const ptrdiff_t* ring) {
    unsigned solid = 0;
    for (int i = 0; i < 8; ++i) solid |= unsigned(cell[ring[i]] != 0) << i;
    return solid;
}

// How faces of one direction lie in their plane, for merging them: the axis
// along the normal (which slice a face is in) and the two across it (A along a
// row, B from row to row), each corner's offset from the low corner of its cell,
// and the cell uv of each corner: u grows from corner 3 to corner 0, v from
// corner 0 to 1.
struct FacePlane {
    int normal, a, b;
    int offset[4][3];
    int uAxis, vAxis;
    int u[4], v[4];
};
constexpr std::array<FacePlane, 6> kPlanes = [] {
    std::array<FacePlane, 6> out{};
    for (int f = 0; f < 6; ++f) {
        FacePlane& p = out[size_t(f)];
        const glm::vec3 nf = kFaces[f].normal;
        p.normal = nf.x != 0 ? 0 : nf.y != 0 ? 1 : 2;
        p.a = p.normal == 0 ? 2 : 0;
        p.b = p.normal == 1 ? 2 : 1;
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 c = kFaces[f].corner[i];
            p.offset[i][0] = int(c.x);
            p.offset[i][1] = int(c.y) + 1;  // cells span y - 1 .. y
            p.offset[i][2] = int(c.z);
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (p.offset[0][axis] != p.offset[3][axis]) p.uAxis = axis;
            if (p.offset[1][axis] != p.offset[0][axis]) p.vAxis = axis;
        }
        for (int i = 0; i < 4; ++i) {
            p.u[i] = p.offset[i][p.uAxis] != p.offset[3][p.uAxis] ? 1 : 0;
            p.v[i] = p.offset[i][p.vAxis] != p.offset[0][p.vAxis] ? 1 : 0;
        }
    }
    return out;
}();

// What must match for two faces of one plane to merge: the four corner shade
// levels (lowest byte, see `kRingLevels`), the tile's column and row and the part.
inline uint32_t MergeKey(unsigned levels, glm::vec2 tile, uint8_t part) {
    return uint32_t(levels) | uint32_t(uint8_t(tile.x)) << 8 | uint32_t(uint8_t(tile.y)) << 16 | uint32_t(part) << 24;
}

// One merged face: the first cell (chunk-local), its size along A and B, its key.
// `seams`: which sides (bit 0 low A, 1 high A, 2 low B, 3 high B) run along
// faces of the same plane beyond them.
struct MergedFace {
    uint32_t key;
    uint8_t face, x, y, z, w, h, seams;
};

// How far a merged face reaches over a side that other faces of its plane meet.
// Where faces of one plane meet, a corner of one may lie in the middle of the
// other's side; rounded to the screen's grid, such a corner can leave a pinhole
// gap along the side, through which what lies behind shows. Overlapping by a
// hair closes it: the faces agree in depth and shade along the side, so the
// overlap only moves the border between two tiles by a 256th of a cell, and it
// always lies on another face, never out into the air.
constexpr float kSeamOverlap = 1.0f / 256.0f;

// How far each corner of a merged face of direction F moves for each set of
// seams (bits as in `MergedFace`), in position and in uv: the uv goes on with
// the position, so the tile stays where it was. A table, since whether a face
// has seams is as good as a coin toss for a branch.
struct SeamShift {
    float p[16][4][3];
    float uv[16][4][2];
};
template <int F>
constexpr SeamShift MakeSeamShift() {
    constexpr FacePlane pl = kPlanes[F];
    // u and v run along their axes or against them.
    constexpr float uSign = float(pl.offset[0][pl.uAxis] - pl.offset[3][pl.uAxis]);
    constexpr float vSign = float(pl.offset[1][pl.vAxis] - pl.offset[0][pl.vAxis]);
    SeamShift out{};
    for (int seams = 0; seams < 16; ++seams) {
        for (int i = 0; i < 4; ++i) {
            const bool highA = pl.offset[i][pl.a] != 0, highB = pl.offset[i][pl.b] != 0;
            const float da = (seams & (highA ? 2 : 1)) ? (highA ? kSeamOverlap : -kSeamOverlap) : 0.0f;
            const float db = (seams & (highB ? 8 : 4)) ? (highB ? kSeamOverlap : -kSeamOverlap) : 0.0f;
            out.p[seams][i][pl.a] = da;
            out.p[seams][i][pl.b] = db;
            out.uv[seams][i][0] = uSign * (pl.uAxis == pl.a ? da : db);
            out.uv[seams][i][1] = vSign * (pl.vAxis == pl.a ? da : db);
        }
    }
    return out;
}

// The four corner shades packed in a word for each byte of shade levels (see
// `kRingLevels`).
constexpr auto kLevelShades = [] {
    std::array<uint32_t, 256> t{};
    for (unsigned levels = 0; levels < 256; ++levels)
        for (unsigned i = 0; i < 4; ++i) t[levels] |= uint32_t(Chunk::kCornerShade[(levels >> (2 * i)) & 3]) << (8 * i);
    return t;
}();

// Which of a merged face's corners (three ints to a corner as the lists hold
// positions, two for uv) lie at the far end of its extent, as all-ones masks.
struct CornerMasks {
    alignas(16) int32_t position[12];
    alignas(16) int32_t uv[8];
};
template <int F>
constexpr CornerMasks MakeCornerMasks() {
    constexpr FacePlane pl = kPlanes[F];
    CornerMasks out{};
    for (int i = 0; i < 4; ++i) {
        for (int axis = 0; axis < 3; ++axis) out.position[3 * i + axis] = pl.offset[i][axis] ? -1 : 0;
        out.uv[2 * i] = pl.u[i] ? -1 : 0;
        out.uv[2 * i + 1] = pl.v[i] ? -1 : 0;
    }
    return out;
}

// Where the merged faces' vertices go, moved on as they are written.
struct MergedOut {
    glm::vec3* vertices;
    glm::vec3* normals;
    glm::vec2* uv;
    glm::vec2* tiles;
    uint8_t* shade;
    int32_t* triangles;
    uint8_t* submeshes;
    int32_t next = 0;  // the next face's first vertex
};

// The facing runs of one build, for each part and direction: a run holds the
// faces of one plane alone. A run of a whole direction would say only where its
// nearest plane lies, so an eye between its planes would draw all of it, the faces
// on planes behind the eye going to the GPU only for culling to throw them away.
// Cut at every change of plane, exactly the faces whose front the eye sees are
// drawn, and the seen runs of a direction still follow each other (the planes in
// front of the eye are the first or the last of the direction), so they go as one
// range.
using PartRuns = std::array<std::array<std::vector<pf::Mesh::FacingRun>, 6>, 2>;

PartRuns& RunScratch() {
    thread_local PartRuns runs;
    return runs;
}

// Writes the merged faces of direction F from `m` on (they come direction by
// direction, slice by slice) and tallies their runs; the direction known when
// compiling folds the corner tables into the code.
template <int F>
void EmitMerged(const MergedFace*& m, const MergedFace* end, float t, MergedOut& o, PartRuns& runs) {
    constexpr FacePlane pl = kPlanes[F];
    constexpr glm::vec3 normal = kFaces[F].normal;
    constexpr bool negative = normal[pl.normal] < 0.0f;
    for (auto& part : runs) part[F].clear();
    for (; m != end && m->face == F; ++m) {
        const int low[3] = {m->x, m->y - 1, m->z};
        const uint8_t part = uint8_t((m->key >> 24) & 1);
        std::vector<pf::Mesh::FacingRun>& pieces = runs[part][F];
        const float plane = float(low[pl.normal] + pl.offset[0][pl.normal]);
        if (pieces.empty() || pieces.back().bound != plane)
            pieces.push_back({part, uint8_t(pl.normal), negative, 0, plane});
        pieces.back().triangles += 2;
        int extent[3] = {1, 1, 1};
        extent[pl.a] = m->w;
        extent[pl.b] = m->h;
        const glm::vec2 tile{t * float(uint8_t(m->key >> 8)), t * float(uint8_t(m->key >> 16))};
        static constexpr SeamShift kShift = MakeSeamShift<F>();
        const float* dp = &kShift.p[m->seams][0][0];
        const float* duv = &kShift.uv[m->seams][0][0];
        float* vf = &o.vertices->x;
        float* uf = &o.uv->x;
        const uint32_t shades = kLevelShades[m->key & 0xffu];
        std::memcpy(o.shade, &shades, 4);  // corner 0 in the lowest byte
#if defined(__SSE2__)
        static constexpr CornerMasks kMask = MakeCornerMasks<F>();
        // The corners' whole-cell positions, three to a corner as the list holds
        // them, then moved by the seams' hair; the uv the same way.
        const __m128i l0 = _mm_setr_epi32(low[0], low[1], low[2], low[0]);
        const __m128i l1 = _mm_setr_epi32(low[1], low[2], low[0], low[1]);
        const __m128i l2 = _mm_setr_epi32(low[2], low[0], low[1], low[2]);
        const __m128i e0 = _mm_setr_epi32(extent[0], extent[1], extent[2], extent[0]);
        const __m128i e1 = _mm_setr_epi32(extent[1], extent[2], extent[0], extent[1]);
        const __m128i e2 = _mm_setr_epi32(extent[2], extent[0], extent[1], extent[2]);
        auto corner = [&](__m128i l, __m128i e, int k) {
            const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i*>(kMask.position + 4 * k));
            return _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(l, _mm_and_si128(e, mask))), _mm_loadu_ps(dp + 4 * k));
        };
        _mm_storeu_ps(vf, corner(l0, e0, 0));
        _mm_storeu_ps(vf + 4, corner(l1, e1, 1));
        _mm_storeu_ps(vf + 8, corner(l2, e2, 2));
        const __m128i uvExtent = _mm_setr_epi32(extent[pl.uAxis], extent[pl.vAxis], extent[pl.uAxis], extent[pl.vAxis]);
        for (int k = 0; k < 2; ++k) {
            const __m128i mask = _mm_load_si128(reinterpret_cast<const __m128i*>(kMask.uv + 4 * k));
            _mm_storeu_ps(uf + 4 * k, _mm_add_ps(_mm_cvtepi32_ps(_mm_and_si128(uvExtent, mask)), _mm_loadu_ps(duv + 4 * k)));
        }
        float* nf = &o.normals->x;
        for (int k = 0; k < 3; ++k) _mm_storeu_ps(nf + 4 * k, _mm_load_ps(kFaceFloats[F].normals + 4 * k));
        const __m128 tiles = _mm_setr_ps(tile.x, tile.y, tile.x, tile.y);
        _mm_storeu_ps(&o.tiles->x, tiles);
        _mm_storeu_ps(&o.tiles->x + 4, tiles);
#else
        for (int i = 0; i < 4; ++i) {
            for (int axis = 0; axis < 3; ++axis)
                vf[3 * i + axis] = float(low[axis] + pl.offset[i][axis] * extent[axis]) + dp[3 * i + axis];
            uf[2 * i] = float(pl.u[i] * extent[pl.uAxis]) + duv[2 * i];
            uf[2 * i + 1] = float(pl.v[i] * extent[pl.vAxis]) + duv[2 * i + 1];
            o.normals[i] = normal;
            o.tiles[i] = tile;
        }
#endif
        WriteTriangles(o.next, o.triangles);
        o.submeshes[0] = o.submeshes[1] = part;
        o.vertices += 4, o.normals += 4, o.uv += 4, o.tiles += 4, o.shade += 4, o.triangles += 6, o.submeshes += 2;
        o.next += 4;
    }
}

// Bit a set where key a equals key a + 1, for the n keys of a row (n <= 64;
// reads one key past the row, which the caller's space holds).
inline uint64_t SameAsNext(const uint32_t* k, int n) {
    uint64_t eq = 0;
    int a = 0;
#if defined(__SSE2__)
    for (; a + 4 <= n; a += 4) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k + a));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k + a + 1));
        eq |= uint64_t(unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(here, next))))) << a;
    }
#endif
    for (; a < n; ++a) eq |= uint64_t(k[a] == k[a + 1]) << a;
    return eq & ((uint64_t(1) << (n - 1)) - 1);  // the last key has no next
}

// Working space of the merge, for one build at a time on a thread: rows of face
// bits per direction, slice and row, the key of every cell's face, and the
// merged faces. Kept here rather than in every chunk, where it would add up to
// megabytes for nothing between builds.
struct MergeScratch {
    std::vector<uint64_t> rows;  // all zero between builds: a build clears what it set
    std::vector<uint64_t> usedRows;  // per direction and slice: its rows that hold faces
    std::array<uint64_t, 6> usedSlices{};  // per direction: its slices that hold faces
    std::vector<uint32_t> keys;
    std::vector<MergedFace> merged;
};
MergeScratch& Scratch() {
    thread_local MergeScratch s;
    return s;
}

// Bit i set where byte i of the n at `row` is not zero (n <= 64). Reads whole
// words, so up to 7 bytes past the row are read (and ignored).
inline uint64_t NonZeroBits(const uint8_t* row, int n) {
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    uint64_t bits = 0;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        bits |= uint64_t(~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) & 0xffffu) << i;
    }
#endif
    for (; i < n; i += 8) {
        uint64_t v;
        std::memcpy(&v, row + i, 8);
        const uint64_t high = (((v & kLow7) + kLow7) | v) & ~kLow7;  // the top bit of each byte not zero
        bits |= ((high >> 7) * 0x0102040810204080ull >> 56) << i;   // gathered, byte 0 lowest
    }
    return n == 64 ? bits : bits & ((uint64_t(1) << n) - 1);
}
} // namespace

void Chunk::Start() {
    _world = G_World::Ins();
    if (auto* mf = gameObject()->GetComponent<pf::MeshFilter>()) {
        if (!mf->sharedMesh) mf->SetMesh(std::make_shared<pf::Mesh>());
        mf->mesh();  // own it: every chunk has its own triangles
        mesh = mf->sharedMesh;
        filter_ = mf;
    }
    if (!mesh) mesh = std::make_shared<pf::Mesh>();
    col = gameObject()->GetComponent<pf::MeshCollider>();
    GenerateMesh();
}

void Chunk::LateUpdate() {
    if (!update) return;
    GenerateMesh();
    update = false;
}

uint8_t Chunk::Block(int x, int y, int z) const {
    return _world ? _world->Block(chunkX + x, chunkY + y, chunkZ + z) : uint8_t(1);
}

void Chunk::BeginLists() {
    newVertices.clear();
    newTriangles.clear();
    newUV.clear();
    faceCount = 0;
    // The registry's kinds never change once made, so the tiles learnt from it stay
    // good for as long as the same registry is the live one.
    G_MapData* registry = G_MapData::Ins();
    if (registry != mapData_ || !mapDataRef_) {
        mapData_ = registry;
        mapDataRef_ = registry;
        tileKnown_.fill(false);
    }
}

glm::vec2 Chunk::Tile(HOUGAKU face, uint8_t block) {
    // The registry answers once per kind and face for the whole build; an id it does
    // not know is asked every time, so its error shows as often as it is met.
    if (!mapData_) return {0, 0};
    if (!tileKnown_[block]) {
        if (!mapData_->getBlockFromID(block)) return mapData_->getTexUv(face, block);
        for (int f = 0; f < 6; ++f) tiles_[block][size_t(f)] = mapData_->getTexUv(HOUGAKU(f), block);
        tileKnown_[block] = true;
    }
    return tiles_[block][size_t(face)];
}

const std::array<glm::vec2, 6>* Chunk::KnownTiles(uint8_t block) {
    if (!tileKnown_[block]) Tile(HOUGAKU::Top, block);  // learns the kind if the registry has it
    return tileKnown_[block] ? &tiles_[block] : nullptr;
}

void Chunk::EmitFace(HOUGAKU face, int x, int y, int z, uint8_t block) {
    const FaceShape& s = kFaces[int(face)];
    const glm::vec3 base{float(x), float(y), float(z)};
    for (const glm::vec3& c : s.corner) {
        newVertices.push_back(base + c);
    }
    Cube(Tile(face, block));
}

void Chunk::CubeTop(int x, int y, int z, uint8_t block) { EmitFace(HOUGAKU::Top, x, y, z, block); }
void Chunk::CubeBot(int x, int y, int z, uint8_t block) { EmitFace(HOUGAKU::Bottom, x, y, z, block); }
void Chunk::CubeNorth(int x, int y, int z, uint8_t block) { EmitFace(HOUGAKU::North, x, y, z, block); }
void Chunk::CubeEast(int x, int y, int z, uint8_t block) { EmitFace(HOUGAKU::East, x, y, z, block); }
void Chunk::CubeSouth(int x, int y, int z, uint8_t block) { EmitFace(HOUGAKU::South, x, y, z, block); }
void Chunk::CubeWest(int x, int y, int z, uint8_t block) { EmitFace(HOUGAKU::West, x, y, z, block); }

void Chunk::Cube(glm::vec2 texturePos) {
    int32_t f = faceCount * 4;
    int32_t tri[6] = {f, f + 1, f + 2, f, f + 2, f + 3};
    newTriangles.insert(newTriangles.end(), tri, tri + 6);
    float u = tUnit * texturePos.x;
    float v = tUnit * texturePos.y;
    newUV.push_back({u + tUnit, v});
    newUV.push_back({u + tUnit, v + tUnit});
    newUV.push_back({u, v + tUnit});
    newUV.push_back({u, v});
    ++faceCount;
}

void Chunk::FillPadded() {
    // Rows along z are contiguous in the world grid, so the inside of each row is one
    // copy; rows outside the grid stay solid, as the world reads there.
    const int cs = chunkSize;
    const int n = cs + 2;
    // Eight bytes more than the grid: rows are read a word at a time.
    const size_t bytes = size_t(n) * size_t(n) * size_t(n) + 8;
    if (!_world) {
        padded_.assign(bytes, 1);
        return;
    }
    const BlockGrid& g = _world->_data;
    const bool rowsInside = chunkZ >= 0 && chunkZ + cs <= g.sizeZ;
    const bool lowEnd = chunkZ - 1 >= 0 && chunkZ - 1 < g.sizeZ;  // the cell before the row is in the world
    const bool highEnd = chunkZ + cs >= 0 && chunkZ + cs < g.sizeZ;
    // Every byte is written once below, so the grid is never cleared first.
    padded_.resize(bytes);
    for (int px = 0; px < n; ++px) {
        const int wx = chunkX + px - 1;
        const bool xInside = wx >= 0 && wx < g.sizeX;
        for (int py = 0; py < n; ++py) {
            const int wy = chunkY + py - 1;
            uint8_t* row = &padded_[(size_t(px) * size_t(n) + size_t(py)) * size_t(n)];
            if (!xInside || wy < 0 || wy >= g.sizeY) {
                std::memset(row, 1, size_t(n));
                continue;
            }
            // Where the row's cells along z start in the world grid (chunkZ may lie outside it).
            const ptrdiff_t at = ptrdiff_t((size_t(wx) * size_t(g.sizeY) + size_t(wy)) * size_t(g.sizeZ)) + chunkZ;
            if (rowsInside) {
                const uint8_t* from = g.cells.data() + at;
                if (cs == 16) {
                    std::memcpy(row + 1, from, 16);  // the usual size: two moves, no call
                } else {
                    std::memcpy(row + 1, from, size_t(cs));
                }
            } else {
                for (int z = 0; z < cs; ++z) row[z + 1] = _world->Block(wx, wy, chunkZ + z);
            }
            // The two ends: the neighbouring chunks' cells, or solid past the world's edge.
            row[0] = lowEnd ? g.cells[size_t(at - 1)] : uint8_t(1);
            row[n - 1] = highEnd ? g.cells[size_t(at + cs)] : uint8_t(1);
        }
    }
}

int Chunk::MaskByBits() {
    // Each row of the padded grid as the bits of its solid cells: then the faces
    // of a whole row along z are a few word operations, one word per direction.
    const int cs = chunkSize;
    const int n = cs + 2;
    solid_.resize(size_t(n) * size_t(n));
    for (size_t r = 0; r < solid_.size(); ++r) solid_[r] = NonZeroBits(&padded_[r * size_t(n)], n);
    rowCells_.resize(size_t(cs) * size_t(cs));
    const uint64_t inside = ((uint64_t(1) << cs) - 1) << 1;
    int total = 0;
    for (int x = 0; x < cs; ++x) {
        for (int y = 0; y < cs; ++y) {
            const uint64_t* at = &solid_[size_t(x + 1) * size_t(n) + size_t(y + 1)];
            const uint64_t s = at[0] & inside;
            const size_t r = size_t(x) * size_t(cs) + size_t(y);
            if (!s) {  // all air, as most rows above the ground are
                rowCells_[r] = 0;
                continue;
            }
            // In emission order: air above, below, east, west, north, south.
            const uint64_t f0 = s & ~at[1], f1 = s & ~at[-1], f2 = s & ~at[n], f3 = s & ~at[-n];
            const uint64_t f4 = s & ~(at[0] >> 1), f5 = s & ~(at[0] << 1);
            const uint64_t any = f0 | f1 | f2 | f3 | f4 | f5;
            rowCells_[r] = any >> 1;
            uint8_t* m = &masks_[r * size_t(cs)];
            for (uint64_t left = any; left; left &= left - 1) {
                const int z = std::countr_zero(left);
                const unsigned bits = unsigned((f0 >> z) & 1) | unsigned((f1 >> z) & 1) << 1 |
                                      unsigned((f2 >> z) & 1) << 2 | unsigned((f3 >> z) & 1) << 3 |
                                      unsigned((f4 >> z) & 1) << 4 | unsigned((f5 >> z) & 1) << 5;
                m[z - 1] = uint8_t(bits);
                total += kFaceCount[bits];
            }
        }
    }
    return total;
}

int Chunk::MaskByBytes() {
    // Rows too long for a word: cell by cell.
    const int cs = chunkSize;
    const int n = cs + 2;
    const ptrdiff_t sy = n, sx = ptrdiff_t(n) * n;
    int total = 0;
    for (int x = 0; x < cs; ++x) {
        for (int y = 0; y < cs; ++y) {
            const uint8_t* row = &padded_[size_t((x + 1) * sx + (y + 1) * sy)];
            uint8_t* m = &masks_[(size_t(x) * size_t(cs) + size_t(y)) * size_t(cs)];
            for (int z = 0; z < cs; ++z) {
                const uint8_t* c = row + z + 1;
                if (*c == 0) {
                    m[z] = 0;
                    continue;
                }
                unsigned bits = unsigned(c[sy] == 0) | unsigned(c[-sy] == 0) << 1 | unsigned(c[sx] == 0) << 2 |
                                unsigned(c[-sx] == 0) << 3 | unsigned(c[1] == 0) << 4 | unsigned(c[-1] == 0) << 5;
                m[z] = uint8_t(bits);
                total += kFaceCount[bits];
            }
        }
    }
    return total;
}

void Chunk::GenerateMesh() {
    BeginLists();
    FillPadded();
    const int cs = chunkSize;
    const int n = cs + 2;
    const ptrdiff_t sy = n, sx = ptrdiff_t(n) * n;
    const uint8_t* p = padded_.data();

    // First pass: which faces each cell shows, in the order they are emitted (top,
    // bottom, east, west, north, south), and how many there are in all. Knowing the
    // count, the lists are sized once and written straight through.
    const size_t cells = size_t(cs) * size_t(cs) * size_t(cs);
    masks_.resize(cells + 8);  // read a word at a time
    const bool bitRows = n <= 64;
    const int total = bitRows ? MaskByBits() : MaskByBytes();

    // The faces go straight into the mesh's own lists: no copy, and a list that is
    // already long enough is only cut to size, never cleared and refilled.
    if (!mesh) mesh = std::make_shared<pf::Mesh>();
    pf::Mesh::Lists out = mesh->EditLists();
    out.vertices.resize(size_t(total) * 4);
    out.normals.resize(size_t(total) * 4);
    out.uv.resize(size_t(total) * 4);
    out.triangles.resize(size_t(total) * 6);
    // Leaves go in submesh 1, drawn alpha-tested after the opaque rest.
    out.submeshes.resize(size_t(total) * 2);
    out.shade.resize(size_t(total) * 4);
    const FaceRing rings = RingsInFront(n);
    // Merging needs a row of cells to fit a word's bits.
    const bool merge = cs <= 64 && buildDrawMesh;
    MergeScratch& scratch = Scratch();
    if (merge) {
        if (scratch.rows.size() != size_t(6) * size_t(cs) * size_t(cs)) {
            scratch.rows.assign(size_t(6) * size_t(cs) * size_t(cs), 0);
            scratch.usedRows.assign(size_t(6) * size_t(cs), 0);
        }
        if (scratch.keys.size() < 6 * cells + 1) scratch.keys.resize(6 * cells + 1);
        scratch.usedSlices.fill(0);
    }
    uint64_t* rows = scratch.rows.data();
    uint64_t* usedRows = scratch.usedRows.data();
    uint64_t* usedSlices = scratch.usedSlices.data();
    uint32_t* keys = scratch.keys.data();
    glm::vec3* v = out.vertices.data();
    glm::vec3* nrm = out.normals.data();
    glm::vec2* uv = out.uv.data();
    int32_t* tri = out.triangles.data();
    uint8_t* sub = out.submeshes.data();
    uint8_t* shade = out.shade.data();
    const float t = tUnit;
    // Locals, not members: the compiler would otherwise reload them after every
    // store through the list pointers.
    int32_t faces = 0;
    glm::vec3 lo(0.0f), hi(0.0f);
    // For the ring from row bits (top, bottom, east, west): the middle of the
    // three rows from the cell's own, then the step from row to row.
    const uint64_t* solidRows = solid_.data();
    const ptrdiff_t rowRing[8] = {1, -1, n, -n, n, n, 1, 1};
    const size_t rowCount = size_t(cs) * size_t(cs);
    for (size_t row = 0; row < rowCount; ++row) {
        if (bitRows && !rowCells_[row]) continue;
        const int x = int(row / size_t(cs)), y = int(row % size_t(cs));
        const uint8_t* m = &masks_[row * size_t(cs)];
        const uint8_t* rowCells = p + ((x + 1) * sx + (y + 1) * sy + 1);
        const uint64_t* rowAt = bitRows ? solidRows + (x + 1) * n + (y + 1) : nullptr;
        // The cells that show a face, 64 at a time (only chunks wider than 62 have more).
        for (int z0 = 0; z0 < cs; z0 += 64) {
            uint64_t left = bitRows ? rowCells_[row] : NonZeroBits(m + z0, std::min(64, cs - z0));
            if (!left) continue;
            // The bounds cover the cubes of the cells that show a face: at most
            // one cell wider than the faces, which is all culling needs. Along
            // the row, only its first and last such cell count.
            const glm::vec3 first{float(x), float(y - 1), float(z0 + std::countr_zero(left))};
            const glm::vec3 last{float(x + 1), float(y), float(z0 + 64 - std::countl_zero(left))};
            lo = faces == 0 ? first : glm::min(lo, first);
            hi = faces == 0 ? last : glm::max(hi, last);
            for (; left; left &= left - 1) {
                const int z = z0 + std::countr_zero(left);
                unsigned bits = m[z];
                const uint8_t* cell = rowCells + z;
                const uint8_t id = *cell;
                const std::array<glm::vec2, 6>* tiles = KnownTiles(id);
                const uint8_t part = id == BlockTreeLeave::kId ? 1 : 0;
                const float at[3] = {float(x), float(y), float(z)};
                // One face of the cell; the direction known when compiling picks
                // the plane's axes and tables without a lookup.
                auto emit = [&]<int K>() {
                    constexpr HOUGAKU face = kOrder[K];
                    constexpr FacePlane pl = kPlanes[size_t(face)];
                    unsigned ring;
                    if (K < 4 && bitRows) {
                        const uint64_t* r = rowAt + rowRing[K];
                        const ptrdiff_t step = rowRing[K + 4];
                        ring = kRowRing[size_t(K < 4 ? K : 0)]
                                       [((r[-step] >> z) & 7) | ((r[0] >> z) & 7) << 3 | ((r[step] >> z) & 7) << 6];
                    } else {
                        ring = Ring(cell, rings[size_t(face)].data());
                    }
                    const uint32_t corners = kRingShade[ring];
                    std::memcpy(shade, &corners, 4);  // corner 0 in the lowest byte
                    const glm::vec2 tile = tiles ? (*tiles)[size_t(face)] : Tile(face, id);
                    WriteFace(kFaceFloats[size_t(face)], at, tile, t, faces * 4, v, nrm, uv, tri);
                    sub[0] = sub[1] = part;
                    if (merge) {
                        const int c[3] = {x, y, z};
                        const size_t slice = size_t(face) * size_t(cs) + size_t(c[pl.normal]);
                        const size_t r = slice * size_t(cs) + size_t(c[pl.b]);
                        rows[r] |= uint64_t(1) << c[pl.a];
                        usedRows[slice] |= uint64_t(1) << c[pl.b];
                        usedSlices[size_t(face)] |= uint64_t(1) << c[pl.normal];
                        keys[r * size_t(cs) + size_t(c[pl.a])] = MergeKey(kRingLevels[ring], tile, part);
                    }
                    v += 4, nrm += 4, uv += 4, tri += 6, sub += 2, shade += 4;
                    ++faces;
                };
                if (bits & 1) emit.template operator()<0>();
                if (bits & 2) emit.template operator()<1>();
                if (bits & 4) emit.template operator()<2>();
                if (bits & 8) emit.template operator()<3>();
                if (bits & 16) emit.template operator()<4>();
                if (bits & 32) emit.template operator()<5>();
            }
        }
    }
    boundsMin_ = lo;
    boundsMax_ = hi;
    mesh->SetBounds(faces > 0 ? pf::Bounds{lo, hi} : pf::Bounds{});
    GiveCollider();
    faceCount = 0;
    if (merge) {
        BuildDrawMesh(faces);
    } else {
        drawMesh_.reset();  // too wide to merge, or not wanted: the chunk's own mesh is drawn
    }
    if (filter_) filter_->drawMesh = drawMesh_;
}

bool Chunk::SideShows(int face, const int* first, int da, int db, bool alongA, int count) const {
    // Cells beyond the chunk's own: read in the padded grid, which holds the
    // neighbours' border cells.
    const FacePlane& pl = kPlanes[size_t(face)];
    const int n = chunkSize + 2;
    const ptrdiff_t stride[3] = {ptrdiff_t(n) * n, n, 1};
    const glm::vec3 nf = kFaces[face].normal;
    const ptrdiff_t front = ptrdiff_t(nf.x) * stride[0] + ptrdiff_t(nf.y) * stride[1] + ptrdiff_t(nf.z) * stride[2];
    const uint8_t* c = padded_.data() + (first[0] + 1) * stride[0] + (first[1] + 1) * stride[1] + (first[2] + 1) +
                       da * stride[pl.a] + db * stride[pl.b];
    const ptrdiff_t step = alongA ? stride[pl.a] : stride[pl.b];
    for (int i = 0; i < count; ++i, c += step)
        if (c[0] == 0 || c[front] != 0) return false;
    return true;
}

void Chunk::BuildDrawMesh(int faces) {
    // Greedy: from each face not yet taken, grow along the row while the next
    // face matches, then row by row while the whole span matches.
    MergeScratch& scratch = Scratch();
    const int cs = chunkSize;
    std::vector<MergedFace>& merged = scratch.merged;
    merged.clear();
    // Per row of a slice: the faces shown, those not yet taken, and those whose
    // key is the next cell's along the row (both shown).
    uint64_t shown[64], left[64], same[64];
    // Two faces that meet share the corners on their common edge, and a corner's
    // shade depends only on the cells around it: so faces with equal keys are
    // shaded the same along the way they merge, and the merged face looks as
    // its cells did.
    for (int f = 0; f < 6 && faces > 0; ++f) {
        const FacePlane& pl = kPlanes[size_t(f)];
        for (uint64_t slices = scratch.usedSlices[size_t(f)]; slices; slices &= slices - 1) {
            const int s = std::countr_zero(slices);
            const size_t slice = size_t(f) * size_t(cs) + size_t(s);
            uint64_t* rows = scratch.rows.data() + slice * size_t(cs);
            const uint32_t* keys = scratch.keys.data() + slice * size_t(cs) * size_t(cs);  // row b at keys + b * cs
            const uint64_t used = scratch.usedRows[slice];
            scratch.usedRows[slice] = 0;
            // Rows without faces are only cleared; the rest are read once.
            for (int b = 0; b < cs; ++b) shown[b] = left[b] = same[b] = 0;
            for (uint64_t rest = used; rest; rest &= rest - 1) {
                const int b = std::countr_zero(rest);
                const uint64_t r = rows[b];
                rows[b] = 0;  // left as the next build expects it
                shown[b] = left[b] = r;
                if (r & (r >> 1)) same[b] = SameAsNext(keys + size_t(b) * size_t(cs), cs) & r & (r >> 1);
            }
            for (uint64_t rest = used; rest; rest &= rest - 1) {
                const int b = std::countr_zero(rest);
                const uint32_t* rowKeys = keys + size_t(b) * size_t(cs);
                while (left[b]) {
                    const int a0 = std::countr_zero(left[b]);
                    const uint32_t key = rowKeys[a0];
                    const int w = 1 + std::countr_one((same[b] & (left[b] >> 1)) >> a0);
                    const uint64_t span = (w == 64 ? ~uint64_t(0) : (uint64_t(1) << w) - 1) << a0;
                    const uint64_t inner = span & (span >> 1);  // each cell whose next is in the span
                    left[b] &= ~span;
                    uint64_t column = shown[b];  // the cells shown in every row of the face
                    int h = 1;
                    for (int nb = b + 1; nb < cs; ++nb) {
                        if ((left[nb] & span) != span || (same[nb] & inner) != inner ||
                            keys[size_t(nb) * size_t(cs) + size_t(a0)] != key)
                            break;
                        left[nb] &= ~span;
                        column &= shown[nb];
                        ++h;
                    }
                    int c[3];
                    c[pl.normal] = s, c[pl.b] = b, c[pl.a] = a0;
                    // A side is a seam when every cell beyond it, in this chunk or
                    // the next, shows a face the same way: solid, with air in front.
                    const bool lowA = a0 > 0 ? (column >> (a0 - 1)) & 1 : SideShows(f, c, -1, 0, false, h);
                    const bool highA = a0 + w < cs ? (column >> (a0 + w)) & 1 : SideShows(f, c, w, 0, false, h);
                    const bool lowB = b > 0 ? (shown[b - 1] & span) == span : SideShows(f, c, 0, -1, true, w);
                    const bool highB = b + h < cs ? (shown[b + h] & span) == span : SideShows(f, c, 0, h, true, w);
                    const uint8_t seams = uint8_t(int(lowA) | int(highA) << 1 | int(lowB) << 2 | int(highB) << 3);
                    merged.push_back(MergedFace{key, uint8_t(f), uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]),
                                                uint8_t(w), uint8_t(h), seams});
                }
            }
        }
    }

    if (!drawMesh_) drawMesh_ = std::make_shared<pf::Mesh>();
    pf::Mesh::Lists out = drawMesh_->EditLists();
    const size_t count = merged.size();
    out.vertices.resize(count * 4);
    out.normals.resize(count * 4);
    out.uv.resize(count * 4);
    out.tiles.resize(count * 4);
    out.shade.resize(count * 4);
    out.triangles.resize(count * 6);
    out.submeshes.resize(count * 2);
    const float t = tUnit;
    PartRuns& runs = RunScratch();
    MergedOut o{out.vertices.data(), out.normals.data(), out.uv.data(), out.tiles.data(),
                out.shade.data(), out.triangles.data(), out.submeshes.data()};
    const MergedFace* m = merged.data();
    const MergedFace* end = m + count;
    EmitMerged<0>(m, end, t, o, runs);
    EmitMerged<1>(m, end, t, o, runs);
    EmitMerged<2>(m, end, t, o, runs);
    EmitMerged<3>(m, end, t, o, runs);
    EmitMerged<4>(m, end, t, o, runs);
    EmitMerged<5>(m, end, t, o, runs);
    std::vector<pf::Mesh::FacingRun>& facing = drawMesh_->EditFacingRuns();
    facing.clear();
    for (const auto& partRuns : runs)
        for (const auto& pieces : partRuns) facing.insert(facing.end(), pieces.begin(), pieces.end());
    drawMesh_->SetTileUnit(t);
    drawMesh_->SetBounds(mesh->bounds());
}

void Chunk::GiveCollider() {
    // Emptied first, then given the new shape, so the collider always rebuilds.
    if (!col) return;
    col->SetMesh(nullptr);
    col->SetMesh(mesh);
}


void Chunk::UpdateMesh() {
    // Lists built face by face have no merged twin: the chunk's own mesh is drawn.
    drawMesh_.reset();
    if (filter_) filter_->drawMesh = nullptr;
    if (mesh) {
        mesh->Clear();
        mesh->SetVertices(newVertices);
        mesh->SetUV(newUV);
        mesh->SetTriangles(newTriangles);
        mesh->RecalculateNormals();
    }
    GiveCollider();
    newVertices.clear();
    newTriangles.clear();
    newUV.clear();
    faceCount = 0;
}

void Chunk::CreateBox2(pf::Mesh& refMesh, uint8_t blockID) {
    // The chunk's own mesh is untouched: the cube goes into refMesh.
    BeginLists();
    CubeTop(0, 0, 0, blockID);
    CubeBot(0, 0, 0, blockID);
    CubeEast(0, 0, 0, blockID);
    CubeWest(0, 0, 0, blockID);
    CubeNorth(0, 0, 0, blockID);
    CubeSouth(0, 0, 0, blockID);
    refMesh.Clear();
    refMesh.SetVertices(newVertices);
    refMesh.SetUV(newUV);
    refMesh.SetTriangles(newTriangles);
    refMesh.RecalculateNormals();
    refMesh.RecalculateBounds();
    newVertices.clear();
    newTriangles.clear();
    newUV.clear();
    faceCount = 0;
}
