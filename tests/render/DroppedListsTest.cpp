// A mesh only the GPU draws lets its lists go once uploaded, and still draws, counts
// and culls as before; a rebuild brings the lists back and uploads again.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "tests/render/GlFixture.h"

using namespace pf;
using namespace pf::test;

namespace {

class DroppedListsTest : public GlFixture {
protected:
    Material unlit_ = [] {
        Material m;
        m.shading = Shading::Unlit;
        m.texture = std::make_shared<Texture>(Image(1, 1, Rgba{255, 128, 0, 255}));
        return m;
    }();
    bool DrawsQuad(Mesh& mesh) {
        const Image frame = Frame({{&mesh, &unlit_, At({0, 0, 3})}});
        return NearColour(frame.At(kViewW / 2, kViewH / 2), {1, 128 / 255.0f, 0});
    }
};

TEST_F(DroppedListsTest, ListsGoAfterTheUploadAndTheMeshStillDraws) {
    Mesh mesh = MakeQuad();
    mesh.SetSubmeshes(std::vector<uint8_t>{0, 0});
    mesh.SetDropListsOnUpload(true);
    ASSERT_TRUE(DrawsQuad(mesh));
    EXPECT_TRUE(mesh.listsDropped());
    EXPECT_TRUE(mesh.vertices().empty() && mesh.triangles().empty() && mesh.uv().empty());
    EXPECT_EQ(mesh.vertices().capacity(), 0u) << "the storage itself must go";
    // What the renderer asks of a mesh stays as it was.
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_TRUE(mesh.hasSubmeshList());
    EXPECT_EQ(renderer().stats().triangles, 2);
    // Drawn again from the GPU copy alone.
    EXPECT_TRUE(DrawsQuad(mesh));
    EXPECT_EQ(renderer().stats().triangles, 2);

    // A rebuild fills the lists again; the next upload takes them and lets them go.
    const uint64_t edits = mesh.editCount();
    mesh.CopyFrom(MakeQuad(0.5f));
    EXPECT_FALSE(mesh.listsDropped());
    EXPECT_GT(mesh.editCount(), edits);
    EXPECT_EQ(mesh.vertices().size(), 4u);
    EXPECT_TRUE(DrawsQuad(mesh));
    EXPECT_TRUE(mesh.listsDropped());
    EXPECT_EQ(mesh.vertexCount(), 4);
}

TEST_F(DroppedListsTest, AnOrdinaryMeshKeepsItsLists) {
    Mesh mesh = MakeQuad();
    ASSERT_TRUE(DrawsQuad(mesh));
    EXPECT_FALSE(mesh.listsDropped());
    EXPECT_EQ(mesh.vertices().size(), 4u);
}

} // namespace
