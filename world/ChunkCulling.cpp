/*
 * Hides the renderers of chunks the camera cannot see into, once per visibility pass. Start
 * registers Pass with the render system. Each call lets Refresh bring the links of changed chunks
 * up to date, floods the chunk grid from the eye, and writes the outcome to each chunk renderer's
 * hidden flag. known_ runs parallel to the world's chunk grid, so link and renderer lookups are
 * repeated only where a chunk or its mesh changed.
 */
#include "world/ChunkCulling.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "world/Chunk.h"
#include "world/G_World.h"

void ChunkCulling::Start() {
    if (pf::RenderSystem* render = pf::RenderSystem::Current()) {
        // The callback captures a bare this, so OnDestroy has to withdraw it before the component
        // goes.
        render->SetVisibilityPass(this, [this](const glm::mat4& clip, const glm::vec3& eye) { Pass(clip, eye); });
    }
}

void ChunkCulling::OnDestroy() {
    if (pf::RenderSystem* render = pf::RenderSystem::Current()) render->ClearVisibilityPass(this);
}

void ChunkCulling::SetEnabled(bool on) { enabled_ = on; }

void ChunkCulling::Refresh(G_World& world) {
    const ChunkGrid& chunks = world._chunks;
    const glm::ivec3 dims(chunks.sizeX, chunks.sizeY, chunks.sizeZ);
    if (dims != visibility_.size() || known_.size() != chunks.size()) {
        visibility_.Reset(dims, world._chunkSize);
        known_.reset(dims.x, dims.y, dims.z);
    }
    for (int x = 0; x < dims.x; ++x) {
        for (int y = 0; y < dims.y; ++y) {
            for (int z = 0; z < dims.z; ++z) {
                const size_t i = chunks.index(x, y, z);
                const Chunk* chunk = chunks.cells[i];
                Known& k = known_.cells[i];
                if (!chunk) {
                    // Nothing is drawn where no chunk stands, so it hides nothing.
                    if (k.chunk) visibility_.SetLinks({x, y, z}, ChunkLinks::Open());
                    k = Known{};
                    continue;
                }
                const pf::Mesh* mesh = chunk->mesh.get();
                const uint64_t edits = mesh ? mesh->editCount() : 0;
                // The edit count catches a mesh rebuilt in place, where both pointers stay equal;
                // without it the chunk would keep its old links.
                if (k.chunk == chunk && k.mesh == mesh && k.edits == edits) continue;
                if (k.chunk != chunk) k.renderer = chunk->gameObject()->GetComponent<pf::MeshRenderer>();
                k.chunk = chunk, k.mesh = mesh, k.edits = edits;
                // LinksOf wants the chunk's lowest cell: with 16 cells a side, chunk (2, 0, 1)
                // starts at cell (32, 0, 16).
                visibility_.SetLinks({x, y, z}, LinksOf(world._data, glm::ivec3(x, y, z) * world._chunkSize,
                                                        world._chunkSize));
            }
        }
    }
}

bool ChunkCulling::EyeInOpen(const G_World& world, glm::vec3 eyeCells) const {
    // The near plane lies 0.05 in front of the eye: every cell it may reach into
    // must be see-through, or what lies behind that cell's faces could show.
    constexpr float kReach = 0.1f;
    // Near a cell border this takes in both neighbours: 4.95 gives 4 to 5, while 4.5 gives just 4.
    const glm::ivec3 lo(glm::floor(eyeCells - kReach)), hi(glm::floor(eyeCells + kReach));
    for (int x = lo.x; x <= hi.x; ++x)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int z = lo.z; z <= hi.z; ++z)
                if (world._data.contains(x, y, z) && !SeeThroughCell(world.Block(x, y, z))) return false;
    return true;
}

void ChunkCulling::Pass(const glm::mat4& clipFromWorld, const glm::vec3& eye) {
    G_World* world = gameObject()->GetComponent<G_World>();
    if (!world) return;
    Refresh(*world);
    const int cs = world->_chunkSize;
    // Cells are centred on whole numbers: cell (x, y, z) spans x - 0.5 .. x + 0.5.
    const glm::vec3 eyeCells = eye + 0.5f;
    auto box = [cs](glm::ivec3 c) {
        // World space again, without the half-cell shift of eyeCells: with 16 cells a side, chunk
        // 1 spans 15.5 to 31.5 on an axis.
        const glm::vec3 low = glm::vec3(c * cs) - 0.5f;
        return pf::Bounds{low, low + float(cs)};
    };
    auto inView = [&](glm::ivec3 c) { return !pf::OutsideClip(clipFromWorld, box(c)); };
    // With culling off, or the eye against a solid cell, Flood marks every chunk seen, and the
    // loop below then hides only those out of view.
    visibility_.Flood(eyeCells, enabled_ && EyeInOpen(*world, eyeCells), inView);

    counts_ = Counts{};
    const glm::ivec3 dims = visibility_.size();
    for (int x = 0; x < dims.x; ++x) {
        for (int y = 0; y < dims.y; ++y) {
            for (int z = 0; z < dims.z; ++z) {
                Known& k = known_.at(x, y, z);
                if (!k.chunk || !k.renderer) continue;
                ++counts_.loaded;
                // Out of view the renderer would leave it out as well; counted apart.
                const bool outside = !inView({x, y, z});
                // The view is tested here as well because Flood marks the eye's own chunks, and in
                // its fallback all chunks, without asking inView.
                const bool hide = outside || !visibility_.Seen({x, y, z});
                k.renderer->hidden = hide;
                counts_.outside += outside;
                counts_.hidden += hide && !outside;
            }
        }
    }
}
