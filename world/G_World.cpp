#include "world/G_World.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"
#include "world/BlockKinds.h"
#include "world/CellCoord.h"
#include "world/G_MapPartLoader.h"
#include "world/Noise.h"
#include "world/PowerSteps.h"
#include "world/WorldFile.h"

namespace {

// The three noise layers of the terrain: stone a + b, then dirt c above it.
struct Layer {
    float scale, height, power;
    int y;
};
constexpr Layer kLayerA{10.0f, 3.0f, 1.2f, 0};
constexpr Layer kLayerB{20.0f, 4.0f, 0.0f, 300};
constexpr Layer kLayerC{50.0f, 3.0f, 0.0f, 100};
constexpr int kStoneBase = 10;
// The fill below forms the ids by bit arithmetic.
static_assert(BlockStone::kId == 2 && BlockDirt::kId == 1 && BlockAir::kId == 0);

// Noise times height, raised to power in single precision, truncated; NaN gives 0.
inline int32_t LayerValue(float noise, float height, float power) {
    float v = noise * height;
    if (power != 0.0f) v = std::pow(v, power);
    return TruncateFloat(v);
}

// x / scale for every x of an axis, each in double as PerlinNoise divides.
void Quotients(std::vector<double>& out, int count, float scale) {
    out.resize(size_t(count));
    for (int i = 0; i < count; ++i) out[size_t(i)] = double(i) / double(scale);
}

std::string SizeOf(int x, int y, int z) {
    return std::to_string(x) + " x " + std::to_string(y) + " x " + std::to_string(z);
}

} // namespace

int32_t G_World::PerlinNoise(int x, int y, int z, float scale, float height, float power) {
    float n = Noise::GetNoise(double(x) / double(scale), double(y) / double(scale), double(z) / double(scale));
    return LayerValue(n, height, power);
}

void G_World::creatNewWorld() {
    if (std::string e = WorldFile::CheckSize(_worldX, _worldY, _worldZ, _chunkSize); !e.empty()) {
        pf::Log::Error("world: cannot create a world: " + e);
        _data = BlockGrid();
        _chunks = ChunkGrid();
        return;
    }
    _data.reset(_worldX, _worldY, _worldZ);
    FillTerrain();
    if (_CreateTree) CreateTrees();
    G_MapPartLoader::Load(*this, kMapPartCenter, kMapPartName);
    ResetChunks();
}

void G_World::ResetChunks() {
    if (_chunkSize <= 0) {
        _chunks = ChunkGrid();
        return;
    }
    _chunks = ChunkGrid(_worldX / _chunkSize, _worldY / _chunkSize, _worldZ / _chunkSize);
}

void G_World::FillTerrain() {
    const int sx = _data.sizeX, sy = _data.sizeY, sz = _data.sizeZ;
    // Same quotients PerlinNoise would form, worked out once per axis value; the y
    // of each layer is a constant.
    std::vector<double> ax, az, bx, bz, cx, cz;
    Quotients(ax, sx, kLayerA.scale);
    Quotients(az, sz, kLayerA.scale);
    Quotients(bx, sx, kLayerB.scale);
    Quotients(bz, sz, kLayerB.scale);
    Quotients(cx, sx, kLayerC.scale);
    Quotients(cz, sz, kLayerC.scale);
    const double ay = double(kLayerA.y) / double(kLayerA.scale);
    const double by = double(kLayerB.y) / double(kLayerB.scale);
    const double cy = double(kLayerC.y) / double(kLayerC.scale);

    // Layer a's noise lies in [0, 1], so its power is taken on [0, height].
    const PowerSteps powerA(kLayerA.height, kLayerA.power);

    const size_t nz = size_t(sz);
    std::vector<float> na(nz), nb(nz), nc(nz);  // noise of the three layers along z
    std::vector<int32_t> stoneTop(nz), dirtTop(nz);
    uint8_t* cells = _data.cells.data();
    for (int x = 0; x < sx; ++x) {
        Noise::GetNoiseRow(ax[size_t(x)], ay, az.data(), na.data(), sz);
        Noise::GetNoiseRow(bx[size_t(x)], by, bz.data(), nb.data(), sz);
        Noise::GetNoiseRow(cx[size_t(x)], cy, cz.data(), nc.data(), sz);
        for (int z = 0; z < sz; ++z) {
            int32_t a = powerA(na[size_t(z)] * kLayerA.height);
            int32_t b = LayerValue(nb[size_t(z)], kLayerB.height, kLayerB.power);
            int32_t c = LayerValue(nc[size_t(z)], kLayerC.height, kLayerC.power);
            stoneTop[size_t(z)] = a + b + kStoneBase;
            dirtTop[size_t(z)] = c + stoneTop[size_t(z)] + 1;
        }
        // Rows in memory order: for this x, every y, then every z.
        for (int y = 0; y < sy; ++y) {
            uint8_t* row = cells + _data.index(x, y, 0);
            const int32_t* st = stoneTop.data();
            const int32_t* dt = dirtTop.data();
            // Stone 2 at or below the stone top, else dirt 1 at or below the dirt top, else
            // air 0; as bit arithmetic so the loop vectorises.
            for (int z = 0; z < sz; ++z) {
                int32_t stone = y <= st[z];
                int32_t dirt = y <= dt[z];
                row[z] = uint8_t((stone << 1) | (dirt & (stone ^ 1)));
            }
        }
    }
}

void G_World::CreateTrees() {
    if (_worldX - 5 < 6) return;
    for (int x = 5; x < _worldX - 5; x += 5) {
        for (int z = 5; z < _worldZ - 5; z += 5) {
            if (pf::Random::Range(0, 3) == 1) CreateTree(glm::vec3(float(x), float(getHight(x, z)), float(z)));
        }
    }
}

void G_World::CreateTree(glm::vec3 vpos) {
    auto base = TruncateToCell(vpos);
    if (!base) return;
    const int bx = base->x, by = base->y, bz = base->z;
    // Block() reads outside cells as solid, so testing for air also keeps every write
    // inside the grid when a tree stands near an edge.
    auto plant = [this](int x, int y, int z, uint8_t id) {
        if (Block(x, y, z) == BlockAir::kId) _data.at(x, y, z) = id;
    };
    const int layers = std::min(6, _worldY);
    for (int i = 0; i < layers; ++i) {
        if (i <= 4) plant(bx, by + i, bz, BlockTree::kId);
        if (i >= 3) {
            const int r = std::min(6 - i, 2);
            for (int dx = -r; dx <= r; ++dx) {
                for (int dz = -r; dz <= r; ++dz) plant(bx + dx, by + i, bz + dz, BlockTreeLeave::kId);
            }
        }
    }
}

int32_t G_World::getHight(int x, int z) const {
    if (!_data.contains(x, 0, z)) return 0;
    for (int y = _data.sizeY - 1; y >= 0; --y) {
        if (_data.at(x, y, z) != BlockAir::kId) return y + 1;
    }
    return 0;
}

uint8_t G_World::SetBlock(glm::vec3 vpos, uint8_t blockID) {
    auto cell = TruncateToCell(vpos);
    if (!cell || !_data.contains(cell->x, cell->y, cell->z)) return 1;
    uint8_t& slot = _data.at(cell->x, cell->y, cell->z);
    uint8_t old = slot;
    slot = blockID;
    return old;
}

// --- world file ------------------------------------------------------------------------

std::string G_World::WorldFilePath() { return pf::Paths::Join(pf::Paths::DataDir(), "world.dat"); }

bool G_World::LoadSave(bool bLoad) { return LoadSave(bLoad, WorldFilePath()); }

bool G_World::Adopt(WorldFileResult&& result, const std::string& name) {
    if (!result.ok) {
        pf::Log::Error("world file " + name + ": " + result.error);
        return false;
    }
    // Chunks made for the old grid go; streaming builds new ones from the loaded cells.
    UnloadAllChunks();
    BlockGrid& grid = result.content.grid;
    _DataVersion = result.content.header.dataVersion;
    _worldX = grid.sizeX;
    _worldY = grid.sizeY;
    _worldZ = grid.sizeZ;
    _chunkSize = result.content.header.chunkSize;
    _data = std::move(grid);
    ResetChunks();
    pf::Log::Info("world file " + name + ": loaded " + SizeOf(_worldX, _worldY, _worldZ));
    return true;
}

void G_World::UnloadAllChunks() {
    for (int cx = 0; cx < _chunks.sizeX; ++cx) {
        for (int cz = 0; cz < _chunks.sizeZ; ++cz) {
            for (int cy = 0; cy < _chunks.sizeY; ++cy) {
                if (_chunks.at(cx, cy, cz)) {
                    UnloadColumn(cx, cz);
                    break;
                }
            }
        }
    }
}

bool G_World::SaveCheck(const std::string& name) const {
    // Never write a file that the reader would refuse.
    std::string e = WorldFile::CheckWorld(_data, {_DataVersion, _chunkSize});
    if (e.empty()) return true;
    pf::Log::Error("world file " + name + ": not saved: " + e);
    return false;
}

bool G_World::LoadSave(bool bLoad, const std::string& path) {
    std::string error;
    if (bLoad) {
        std::vector<uint8_t> bytes;
        if (!WorldFile::ReadBytes(path, &bytes, &error)) {
            pf::Log::Error("world file " + path + ": " + error);
            return false;
        }
        return Adopt(WorldFile::Decode(bytes), path);
    }
    return SaveFile(path, nullptr);
}

bool G_World::SaveFile(const std::string& path, int* errorNumber) {
    if (errorNumber) *errorNumber = 0;
    if (!SaveCheck(path)) return false;
    std::string error;
    std::vector<uint8_t> bytes = WorldFile::Encode(_data, {_DataVersion, _chunkSize});
    if (bytes.empty() || !WorldFile::WriteAtomic(path, bytes, &error, errorNumber)) {
        pf::Log::Error("world file " + path + ": " + (error.empty() ? "compression failed" : error));
        return false;
    }
    pf::Log::Info("world file " + path + ": saved");
    return true;
}

namespace {

// Bytes left in the stream from where it stands, or nothing when it cannot seek.
std::optional<uint64_t> Remaining(std::iostream& st) {
    const std::streampos at = st.tellg();
    if (at == std::streampos(-1)) return std::nullopt;
    st.seekg(0, std::ios::end);
    const std::streampos end = st.tellg();
    st.seekg(at);
    if (end == std::streampos(-1) || !st) {
        st.clear();
        return std::nullopt;
    }
    return uint64_t(end - at);
}

} // namespace

bool G_World::LoadSaveCmp(bool bLoad, std::iostream& st, const std::string& name) {
    if (bLoad) {
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(st), std::istreambuf_iterator<char>()};
        return Adopt(WorldFile::Decode(bytes), name);
    }
    if (!SaveCheck(name)) return false;
    std::vector<uint8_t> bytes = WorldFile::Encode(_data, {_DataVersion, _chunkSize});
    st.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    st.flush();
    if (bytes.empty() || !st) {
        pf::Log::Error("world file " + name + ": write failed");
        return false;
    }
    return true;
}

bool G_World::LoadSave(bool bLoad, std::iostream& st, const std::string& name) {
    if (bLoad) {
        // Only as much as the header announces is taken from the stream.
        std::vector<uint8_t> content(WorldFile::kHeaderBytes);
        st.read(reinterpret_cast<char*>(content.data()), std::streamsize(content.size()));
        content.resize(size_t(st.gcount()));
        std::string error;
        size_t total = WorldFile::ContentSize(content, &error);
        if (total == 0) {
            pf::Log::Error("world file " + name + ": " + error);
            return false;
        }
        const size_t cells = total - WorldFile::kHeaderBytes;
        if (std::optional<uint64_t> left = Remaining(st); left && *left < cells) {
            pf::Log::Error("world file " + name + ": content ends after " + std::to_string(*left) + " of " +
                           std::to_string(cells) + " cells");
            return false;
        }
        // A stream that cannot tell its length grows the buffer only as bytes arrive.
        constexpr size_t kPiece = size_t(1) << 20;
        while (content.size() < total && st) {
            const size_t want = std::min(kPiece, total - content.size());
            const size_t had = content.size();
            content.resize(had + want);
            st.read(reinterpret_cast<char*>(content.data() + had), std::streamsize(want));
            content.resize(had + size_t(st.gcount()));
        }
        return Adopt(WorldFile::DecodeContent(content), name);
    }
    if (!SaveCheck(name)) return false;
    std::vector<uint8_t> content = WorldFile::EncodeContent(_data, {_DataVersion, _chunkSize});
    st.write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
    st.flush();
    if (!st) {
        pf::Log::Error("world file " + name + ": write failed");
        return false;
    }
    return true;
}
