/*
 * Checks how drop models, single-block cubes and the end wall get their texture coordinates and
 * shape on top of the terrain fixture. Drop models share one static pattern, taken from the first
 * model and then reused to place a tile on each mesh. The cube and the wall are built by their
 * components during an engine step, so those tests add everything first, step once, then read the
 * mesh back.
 */
#include "tests/world/TerrainFixture.h"
#include "world/EndWallBoxSetting.h"
#include "world/SetUV.h"

namespace {

// The positions are all zero because only the uv matter here; there is one per uv so that the
// vertex arrays agree in length.
std::shared_ptr<pf::Mesh> Quad(std::vector<glm::vec2> uv) {
    auto m = std::make_shared<pf::Mesh>();
    std::vector<glm::vec3> v(uv.size(), glm::vec3(0));
    m->SetVertices(v);
    m->SetUV(uv);
    return m;
}

// The pattern is static and outlives a test, so it is dropped before and after each one; otherwise
// the first model would not be the one that sets it.
class AtlasUv : public TerrainFixture {
protected:
    void SetUp() override {
        TerrainFixture::SetUp();
        SetUV::_uvBackup.reset();
        terrain->setEnabled(false);
        engine.Step(0.0f);
    }
    void TearDown() override { SetUV::_uvBackup.reset(); }
    // Each call builds its own mesh, and the filter holds it before SetUV is added.
    SetUV* Model(std::vector<glm::vec2> uv) {
        pf::GameObject* o = engine.CreateObject("drop");
        o->AddComponent<pf::MeshFilter>([&](pf::MeshFilter& f) { f.sharedMesh = Quad(uv); });
        return o->AddComponent<SetUV>();
    }
};

// A pattern value of 0 goes to the tile's near edge and 1 to its far edge: for tile 8 of 16, x
// becomes 8/16 = 0.5 or 9/16 = 0.5625.
TEST_F(AtlasUv, SetupUvMapsTheWholeTilePatternOntoOneTile) {
    SetUV* s = Model({{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}});
    s->SetupUV(8, 0);
    const auto& uv = s->gameObject()->GetComponent<pf::MeshFilter>()->sharedMesh->uv();
    EXPECT_EQ(uv[0], glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(uv[1], glm::vec2(0.5625f, 0.0f));
    EXPECT_EQ(uv[2], glm::vec2(0.5625f, 0.0625f));
    EXPECT_EQ(uv[3], glm::vec2(0.0f, 0.0625f));  // 0.5 is no tile edge
}

// Both corners of the second model are (1, 1), so its own coordinates would put both at 10/16; the
// first corner landing on 9/16 shows that the first model's pattern was used.
TEST_F(AtlasUv, ThePatternIsTakenOnceAndSharedByLaterModels) {
    SetUV* first = Model({{0, 0}, {1, 1}});
    first->SetupUV(1, 0);
    SetUV* second = Model({{1, 1}, {1, 1}});  // its own coordinates are not the pattern
    second->SetupUV(9, 0);
    const auto& uv = second->gameObject()->GetComponent<pf::MeshFilter>()->sharedMesh->uv();
    EXPECT_EQ(uv[0], glm::vec2(9.0f / 16, 0));
    EXPECT_EQ(uv[1], glm::vec2(10.0f / 16, 1.0f / 16));
    first->SetupUV(2, 0);  // its mesh now holds tile uv, yet the pattern stays
    EXPECT_EQ(first->gameObject()->GetComponent<pf::MeshFilter>()->sharedMesh->uv()[1],
              glm::vec2(3.0f / 16, 1.0f / 16));
}

TEST_F(AtlasUv, SetBlockUvMakesAnIronCube) {
    Chunk* c = BuildChunk(0, 0, 0);
    pf::GameObject* o = engine.CreateObject("cube");
    o->AddComponent<pf::MeshFilter>();
    // The chunk is set in the initialiser, so it is there before the step that starts the
    // component.
    SetBlockUV* s = o->AddComponent<SetBlockUV>([&](SetBlockUV& b) { b._chunk = c; });
    engine.Step(0.0f);  // starts: a stone cube
    const pf::Mesh& stone = *o->GetComponent<pf::MeshFilter>()->sharedMesh;
    EXPECT_EQ(stone.vertexCount(), 24);
    EXPECT_NEAR(stone.uv()[0].x, 2.0f / 16, 1e-6f);
    s->SetBlockUV_(6);
    // Fetched again after the call, so the check holds whether the mesh was changed in place or
    // replaced.
    const pf::Mesh& iron = *o->GetComponent<pf::MeshFilter>()->sharedMesh;
    EXPECT_EQ(iron.triangles().size(), 36u);
    for (const glm::vec2& uv : iron.uv()) {
        EXPECT_GE(uv.x, 9.0f / 16);
        EXPECT_LE(uv.x, 10.0f / 16);
    }
}

TEST_F(AtlasUv, WallBoxFitsTheWorldAndItsTiling) {
    pf::GameObject* wall = engine.CreateObject("wall");
    auto box = std::make_shared<pf::Mesh>();
    // The far corner must drop from 128 to 32 in height only; the third vertex, at height 0 and
    // half depth, must not move.
    box->SetVertices(std::vector<glm::vec3>{{0, 0, 0}, {128, 128, 128}, {128, 0, 64}});
    box->SetUV(std::vector<glm::vec2>{{0, 0}, {1, 1}, {1, 0}});
    box->SetTriangles(std::vector<int32_t>{0, 1, 2});
    wall->AddComponent<pf::MeshFilter>([&](pf::MeshFilter& f) { f.sharedMesh = box; });
    wall->AddComponent<pf::MeshRenderer>([](pf::MeshRenderer& r) { r.sharedMaterials = {std::make_shared<pf::Material>()}; });
    wall->AddComponent<pf::MeshCollider>();
    wall->AddComponent<EndWallBoxSetting>();
    engine.Step(0.0f);  // fitted when it starts
    const pf::Mesh& fitted = *wall->GetComponent<pf::MeshFilter>()->sharedMesh;
    EXPECT_EQ(fitted.vertices()[1], glm::vec3(128, 32, 128));
    EXPECT_EQ(fitted.vertices()[2], glm::vec3(128, 0, 64));
    EXPECT_EQ(fitted.uv()[1], glm::vec2(1, 1));
    // The test never hands the collider a mesh, yet it must end up with the box's single triangle.
    EXPECT_EQ(wall->GetComponent<pf::MeshCollider>()->triangleCount(), 1);
    EXPECT_EQ(wall->GetComponent<pf::MeshRenderer>()->sharedMaterials[0]->GetVector("_Scale"), glm::vec4(1, 4, 1, 1));
    EXPECT_EQ(box->vertices()[1], glm::vec3(128, 128, 128));  // the authored box is untouched
}

} // namespace
