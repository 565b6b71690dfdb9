// A dropped block shows its tile the way the block's own faces in the world show it:
// upright on every side, not mirrored, whichever way the face points.
#include <map>
#include <tuple>

#include "platform/render/Mesh.h"
#include "tests/items/ItemsFixture.h"
#include "world/BlockKinds.h"

namespace {

class DropLooks : public ItemsFixture {};

// For every corner of a cube mesh (four corners a face, in order): the corner of its
// tile that it samples (0 or 1 each way), keyed by the face's direction and the
// corner's place on the cube (0 or 1 each way).
using Corner = std::tuple<int, int, int, int, int, int>;
std::map<Corner, glm::ivec2> TileCorners(const pf::Mesh& mesh) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (glm::vec3 v : mesh.vertices()) lo = glm::min(lo, v), hi = glm::max(hi, v);
    std::map<Corner, glm::ivec2> out;
    const auto& uv = mesh.uv();
    for (size_t f = 0; f + 3 < mesh.vertices().size(); f += 4) {
        glm::vec2 origin = uv[f];
        for (size_t i = f; i < f + 4; ++i) origin = glm::min(origin, uv[i]);
        for (size_t i = f; i < f + 4; ++i) {
            const glm::ivec3 n = glm::ivec3(glm::round(mesh.normals()[i]));
            const glm::ivec3 at = glm::ivec3(glm::round((mesh.vertices()[i] - lo) / (hi - lo)));
            out[{n.x, n.y, n.z, at.x, at.y, at.z}] = glm::ivec2(glm::round((uv[i] - origin) * 16.0f));
        }
    }
    return out;
}

TEST_F(DropLooks, EveryFaceOfADropShowsItsTileAsTheBlocksOwnFaceDoes) {
    Chunk* chunk = nullptr;
    for (Chunk* c : world->_chunks.cells)
        if (c && !chunk) chunk = c;
    ASSERT_NE(chunk, nullptr);
    for (uint8_t id : {BlockDirt::kId, BlockStone::kId, BlockTree::kId}) {
        SCOPED_TRACE("block " + std::to_string(id));
        pf::Mesh block;
        chunk->CreateBox2(block, id);  // the block as the world's chunks draw it
        pf::GameObject* drop = G_DropItemUtil::DropItem(*handler->_dropItemTemplate, {64.0f, 40.0f, 64.0f}, id);
        ASSERT_NE(drop, nullptr);
        const auto want = TileCorners(block);
        const auto got = TileCorners(drop->GetComponent<pf::MeshFilter>()->mesh());
        ASSERT_EQ(want.size(), 24u);
        EXPECT_EQ(got, want);
        // And upright: on every side face the tile's top edge (v = 1) is the cube's top.
        for (const auto& [key, corner] : got) {
            const int ny = std::get<1>(key), y = std::get<4>(key);
            if (ny == 0) {
                EXPECT_EQ(corner.y, y);
            }
        }
        engine.Destroy(drop);
    }
}

} // namespace
