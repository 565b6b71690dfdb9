#include "world/Chunk.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// The packed corner shades of face F of `cell`, given the ring's offsets.
inline uint32_t RingShade(const uint8_t* cell, const std::array<ptrdiff_t, 8>& ring) {
    unsigned solid = 0;
    for (int i = 0; i < 8; ++i) solid |= unsigned(cell[ring[size_t(i)]] != 0) << i;
    return kRingShade[solid];
}

// The same for the usual 16-cell chunk, with the offsets known when compiling.
constexpr FaceRing kRings18 = RingsInFront(18);
template <int F>
inline uint32_t RingShade18(const uint8_t* cell) {
    unsigned solid = 0;
    for (int i = 0; i < 8; ++i) solid |= unsigned(cell[kRings18[F][size_t(i)]] != 0) << i;
    return kRingShade[solid];
}

inline uint32_t FaceShade(int face, const uint8_t* cell, const FaceRing& rings, bool padded18) {
    if (padded18) {
        switch (face) {
        case 0: return RingShade18<0>(cell);
        case 1: return RingShade18<1>(cell);
        case 2: return RingShade18<2>(cell);
        case 3: return RingShade18<3>(cell);
        case 4: return RingShade18<4>(cell);
        default: return RingShade18<5>(cell);
        }
    }
    return RingShade(cell, rings[size_t(face)]);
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

// What must match for two faces of one plane to merge: the four corner shades
// (lowest 32 bits, corner 0 lowest), the tile's column and row and the part.
inline uint64_t MergeKey(uint32_t shades, glm::vec2 tile, uint8_t part) {
    return uint64_t(shades) | uint64_t(uint8_t(tile.x)) << 32 | uint64_t(uint8_t(tile.y)) << 40 |
           uint64_t(part) << 48;
}
inline uint8_t CornerShade(uint64_t key, int corner) { return uint8_t(key >> (8 * corner)); }

// One merged face: the first cell (chunk-local), its size along A and B, its key.
// `seams`: which sides (bit 0 low A, 1 high A, 2 low B, 3 high B) run along
// faces of the same plane beyond them.
struct MergedFace {
    uint64_t key;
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

// Writes the merged faces of direction F from `m` on (they come direction by
// direction) and tallies their runs; the direction known when compiling folds
// the corner tables into the code.
template <int F>
void EmitMerged(const MergedFace*& m, const MergedFace* end, float t, MergedOut& o,
                std::array<std::array<pf::Mesh::FacingRun, 6>, 2>& runs) {
    constexpr FacePlane pl = kPlanes[F];
    constexpr glm::vec3 normal = kFaces[F].normal;
    constexpr bool negative = normal[pl.normal] < 0.0f;
    for (uint8_t part = 0; part < 2; ++part) runs[part][F] = {part, uint8_t(pl.normal), negative, 0, 0.0f};
    for (; m != end && m->face == F; ++m) {
        const int low[3] = {m->x, m->y - 1, m->z};
        const uint8_t part = uint8_t(std::min<uint64_t>(m->key >> 48, 1));
        pf::Mesh::FacingRun& run = runs[part][F];
        const float plane = float(low[pl.normal] + pl.offset[0][pl.normal]);
        run.bound = run.triangles == 0 ? plane : negative ? std::max(run.bound, plane) : std::min(run.bound, plane);
        run.triangles += 2;
        int extent[3] = {1, 1, 1};
        extent[pl.a] = m->w;
        extent[pl.b] = m->h;
        const glm::vec2 tile{t * float(uint8_t(m->key >> 32)), t * float(uint8_t(m->key >> 40))};
        // u and v run along their axes or against them.
        constexpr float uSign = float(pl.offset[0][pl.uAxis] - pl.offset[3][pl.uAxis]);
        constexpr float vSign = float(pl.offset[1][pl.vAxis] - pl.offset[0][pl.vAxis]);
        for (int i = 0; i < 4; ++i) {
            glm::vec3 p(float(low[0] + pl.offset[i][0] * extent[0]), float(low[1] + pl.offset[i][1] * extent[1]),
                        float(low[2] + pl.offset[i][2] * extent[2]));
            glm::vec2 uv(float(pl.u[i] * extent[pl.uAxis]), float(pl.v[i] * extent[pl.vAxis]));
            if (m->seams) {
                const bool highA = pl.offset[i][pl.a] != 0, highB = pl.offset[i][pl.b] != 0;
                const float da = (m->seams & (highA ? 2 : 1)) ? (highA ? kSeamOverlap : -kSeamOverlap) : 0.0f;
                const float db = (m->seams & (highB ? 8 : 4)) ? (highB ? kSeamOverlap : -kSeamOverlap) : 0.0f;
                p[pl.a] += da;
                p[pl.b] += db;
                // The uv goes on with the position, so the tile stays where it was.
                uv.x += uSign * (pl.uAxis == pl.a ? da : db);
                uv.y += vSign * (pl.vAxis == pl.a ? da : db);
            }
            o.vertices[i] = p;
            o.normals[i] = normal;
            o.uv[i] = uv;
            o.tiles[i] = tile;
            o.shade[i] = CornerShade(m->key, i);
        }
        const int32_t f = o.next;
        o.triangles[0] = f, o.triangles[1] = f + 1, o.triangles[2] = f + 2;
        o.triangles[3] = f, o.triangles[4] = f + 2, o.triangles[5] = f + 3;
        o.submeshes[0] = o.submeshes[1] = part;
        o.vertices += 4, o.normals += 4, o.uv += 4, o.tiles += 4, o.shade += 4, o.triangles += 6, o.submeshes += 2;
        o.next += 4;
    }
}

// Working space of the merge, for one build at a time on a thread: rows of face
// bits per direction, slice and row, the key of every cell's face, and the
// merged faces. Kept here rather than in every chunk, where it would add up to
// megabytes for nothing between builds.
struct MergeScratch {
    std::vector<uint64_t> rows;
    std::vector<uint64_t> keys;
    std::vector<MergedFace> merged;
};
MergeScratch& Scratch() {
    thread_local MergeScratch s;
    return s;
}

// True when none of the 8 bytes is zero.
inline bool NoZeroByte(uint64_t v) { return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) == 0; }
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
    const int n = chunkSize + 2;
    padded_.assign(size_t(n) * size_t(n) * size_t(n), 1);
    if (!_world) return;
    const BlockGrid& g = _world->_data;
    bool rowsInside = chunkZ >= 0 && chunkZ + chunkSize <= g.sizeZ;
    for (int px = 0; px < n; ++px) {
        int wx = chunkX + px - 1;
        for (int py = 0; py < n; ++py) {
            int wy = chunkY + py - 1;
            uint8_t* row = &padded_[(size_t(px) * size_t(n) + size_t(py)) * size_t(n)];
            if (!g.contains(wx, wy, 0)) continue;  // outside: stays solid
            if (rowsInside) {
                std::memcpy(row + 1, &g.cells[g.index(wx, wy, chunkZ)], size_t(chunkSize));
            } else {
                for (int z = 0; z < chunkSize; ++z) row[z + 1] = _world->Block(wx, wy, chunkZ + z);
            }
            // The two ends: the neighbouring chunks' cells, or solid past the world's edge.
            row[0] = g.contains(wx, wy, chunkZ - 1) ? g.cells[g.index(wx, wy, chunkZ - 1)] : uint8_t(1);
            row[n - 1] = g.contains(wx, wy, chunkZ + chunkSize) ? g.cells[g.index(wx, wy, chunkZ + chunkSize)] : uint8_t(1);
        }
    }
}

void Chunk::GenerateMesh() {
    BeginLists();
    FillPadded();
    const int cs = chunkSize;
    const int n = cs + 2;
    const ptrdiff_t sy = n, sx = ptrdiff_t(n) * n;
    const uint8_t* p = padded_.data();
    auto rowAt = [&](int px, int py) { return p + (px * sx + py * sy); };
    // A row whose cells are all solid and whose four side rows and two ends are too
    // shows nothing; an all-air row has nothing to show.
    auto solidRow = [&](const uint8_t* r) {
        uint64_t a, b;
        std::memcpy(&a, r + 1, 8);
        std::memcpy(&b, r + 9, 8);
        return NoZeroByte(a) && NoZeroByte(b);
    };
    auto airRow = [&](const uint8_t* r) {
        uint64_t a, b;
        std::memcpy(&a, r + 1, 8);
        std::memcpy(&b, r + 9, 8);
        return (a | b) == 0;
    };
    const bool rowTests = cs == 16;

    // First pass: which faces each cell shows, in the order they are emitted (top,
    // bottom, east, west, north, south), and how many there are in all. Knowing the
    // count, the lists are sized once and written straight through.
    masks_.resize(size_t(cs) * size_t(cs) * size_t(cs));
    int total = 0;
    for (int x = 0; x < cs; ++x) {
        for (int y = 0; y < cs; ++y) {
            const uint8_t* row = rowAt(x + 1, y + 1);
            uint8_t* m = &masks_[(size_t(x) * size_t(cs) + size_t(y)) * size_t(cs)];
            if (rowTests && (airRow(row) || (solidRow(row) && row[0] && row[n - 1] && solidRow(rowAt(x, y + 1)) &&
                                             solidRow(rowAt(x + 2, y + 1)) && solidRow(rowAt(x + 1, y)) &&
                                             solidRow(rowAt(x + 1, y + 2))))) {
                std::memset(m, 0, size_t(cs));
                continue;
            }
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
    const size_t cells = size_t(cs) * size_t(cs) * size_t(cs);
    if (merge) {
        scratch.rows.assign(size_t(6) * size_t(cs) * size_t(cs), 0);
        if (scratch.keys.size() < 6 * cells) scratch.keys.resize(6 * cells);
    }
    uint64_t* rows = scratch.rows.data();
    uint64_t* keys = scratch.keys.data();
    static constexpr HOUGAKU kOrder[6] = {HOUGAKU::Top,   HOUGAKU::Bottom, HOUGAKU::East,
                                          HOUGAKU::West,  HOUGAKU::North,  HOUGAKU::South};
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
    for (int x = 0; x < cs; ++x) {
        for (int y = 0; y < cs; ++y) {
            const uint8_t* m = &masks_[(size_t(x) * size_t(cs) + size_t(y)) * size_t(cs)];
            if (rowTests) {
                uint64_t a, b;
                std::memcpy(&a, m, 8);
                std::memcpy(&b, m + 8, 8);
                if ((a | b) == 0) continue;
            }
            const uint8_t* row = rowAt(x + 1, y + 1) + 1;
            for (int z = 0; z < cs; ++z) {
                unsigned bits = m[z];
                if (!bits) continue;
                const uint8_t id = row[z];
                const glm::vec3 base{float(x), float(y), float(z)};
                const std::array<glm::vec2, 6>* tiles = KnownTiles(id);
                const uint8_t part = id == BlockTreeLeave::kId ? 1 : 0;
                // The bounds cover the cubes of the cells that show a face: at most
                // one cell wider than the faces, which is all culling needs.
                if (faces == 0) {
                    lo = base + glm::vec3(0, -1, 0);
                    hi = base + glm::vec3(1, 0, 1);
                } else {
                    lo = glm::min(lo, base + glm::vec3(0, -1, 0));
                    hi = glm::max(hi, base + glm::vec3(1, 0, 1));
                }
                while (bits) {
                    const int k = std::countr_zero(bits);
                    bits &= bits - 1;
                    const HOUGAKU face = kOrder[k];
                    const FaceShape& s = kFaces[int(face)];
                    for (int i = 0; i < 4; ++i) {
                        v[i] = base + s.corner[i];
                        nrm[i] = s.normal;
                    }
                    const uint32_t corners = FaceShade(int(face), row + z, rings, n == 18);
                    std::memcpy(shade, &corners, 4);  // corner 0 in the lowest byte
                    const glm::vec2 tile = tiles ? (*tiles)[size_t(face)] : Tile(face, id);
                    const float u0 = t * tile.x, v0 = t * tile.y;
                    uv[0] = {u0 + t, v0};
                    uv[1] = {u0 + t, v0 + t};
                    uv[2] = {u0, v0 + t};
                    uv[3] = {u0, v0};
                    const int32_t f = faces * 4;
                    tri[0] = f, tri[1] = f + 1, tri[2] = f + 2, tri[3] = f, tri[4] = f + 2, tri[5] = f + 3;
                    sub[0] = sub[1] = part;
                    if (merge) {
                        const FacePlane& pl = kPlanes[size_t(face)];
                        const int c[3] = {x, y, z};
                        const size_t r = (size_t(face) * size_t(cs) + size_t(c[pl.normal])) * size_t(cs) + size_t(c[pl.b]);
                        rows[r] |= uint64_t(1) << c[pl.a];
                        keys[r * size_t(cs) + size_t(c[pl.a])] = MergeKey(corners, tile, part);
                    }
                    v += 4, nrm += 4, uv += 4, tri += 6, sub += 2, shade += 4;
                    ++faces;
                }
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

uint8_t Chunk::Seams(int face, const int* first, int w, int h) const {
    // A side is a seam when every cell beyond it, in this chunk or the next, shows
    // a face the same way: solid, with air in front.
    const FacePlane& pl = kPlanes[size_t(face)];
    const int n = chunkSize + 2;
    const ptrdiff_t stride[3] = {ptrdiff_t(n) * n, n, 1};
    const glm::vec3 nf = kFaces[face].normal;
    const ptrdiff_t front = ptrdiff_t(nf.x) * stride[0] + ptrdiff_t(nf.y) * stride[1] + ptrdiff_t(nf.z) * stride[2];
    const uint8_t* base = padded_.data() + (first[0] + 1) * stride[0] + (first[1] + 1) * stride[1] + (first[2] + 1);
    auto shows = [&](int da, int db) {
        const uint8_t* c = base + da * stride[pl.a] + db * stride[pl.b];
        return c[0] != 0 && c[front] == 0;
    };
    auto runA = [&](int da) {  // the cells beyond a side across A, all along B
        for (int db = 0; db < h; ++db)
            if (!shows(da, db)) return false;
        return true;
    };
    auto runB = [&](int db) {
        for (int da = 0; da < w; ++da)
            if (!shows(da, db)) return false;
        return true;
    };
    return uint8_t((runA(-1) ? 1 : 0) | (runA(w) ? 2 : 0) | (runB(-1) ? 4 : 0) | (runB(h) ? 8 : 0));
}

void Chunk::BuildDrawMesh(int faces) {
    // Greedy: from each face not yet taken, grow along the row while the next
    // face matches, then row by row while the whole span matches.
    MergeScratch& scratch = Scratch();
    const int cs = chunkSize;
    std::vector<MergedFace>& merged = scratch.merged;
    merged.clear();
    // Two faces that meet share the corners on their common edge, and a corner's
    // shade depends only on the cells around it: so faces with equal keys are
    // shaded the same along the way they merge, and the merged face looks as
    // its cells did.
    for (int f = 0; f < 6 && faces > 0; ++f) {
        const FacePlane& pl = kPlanes[size_t(f)];
        for (int s = 0; s < cs; ++s) {
            const size_t first = (size_t(f) * size_t(cs) + size_t(s)) * size_t(cs);
            uint64_t* rows = scratch.rows.data() + first;
            const uint64_t* keys = scratch.keys.data() + first * size_t(cs);  // row b at keys + b * cs
            for (int b = 0; b < cs; ++b) {
                const uint64_t* rowKeys = keys + size_t(b) * size_t(cs);
                while (rows[b]) {
                    const int a0 = std::countr_zero(rows[b]);
                    const uint64_t key = rowKeys[a0];
                    int w = 1;
                    while (a0 + w < cs && (rows[b] >> (a0 + w) & 1) && rowKeys[a0 + w] == key) ++w;
                    const uint64_t span = (w == 64 ? ~uint64_t(0) : (uint64_t(1) << w) - 1) << a0;
                    rows[b] &= ~span;
                    int h = 1;
                    for (int nb = b + 1; nb < cs && (rows[nb] & span) == span; ++nb) {
                        const uint64_t* next = keys + size_t(nb) * size_t(cs) + size_t(a0);
                        int same = 0;
                        while (same < w && next[same] == key) ++same;
                        if (same < w) break;
                        rows[nb] &= ~span;
                        ++h;
                    }
                    int c[3];
                    c[pl.normal] = s, c[pl.b] = b, c[pl.a] = a0;
                    const uint8_t seams = Seams(f, c, w, h);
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
    // The faces come direction by direction, so each part's triangles form one
    // run per direction: from behind a run's nearest plane none of it can be seen.
    std::array<std::array<pf::Mesh::FacingRun, 6>, 2> runs{};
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
    for (const auto& partRuns : runs) {
        for (const pf::Mesh::FacingRun& r : partRuns) {
            if (r.triangles > 0) facing.push_back(r);
        }
    }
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
