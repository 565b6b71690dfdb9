#include "art/GameAssets.h"

#include "art/PixelArt.h"

GameAssets& GameAssets::Get() {
    static GameAssets a = [] {
        GameAssets g;
        g.atlas = std::make_shared<pf::Texture>(pf::MakeBlockAtlas());
        g.wall = std::make_shared<pf::Texture>(pf::MakeWallTexture());
        auto cracks = pf::MakeCrackTextures();
        for (size_t i = 0; i < 3; ++i) {
            g.cracks[i] = std::make_shared<pf::Texture>(std::move(cracks[i]));
            auto m = std::make_shared<pf::Material>();
            m->texture = g.cracks[i];
            m->shading = pf::Shading::Overlay;
            g.crackMaterials[i] = m;
        }
        g.blockMaterial = std::make_shared<pf::Material>();
        g.blockMaterial->texture = g.atlas;
        g.cutoutMaterial = std::make_shared<pf::Material>();
        g.cutoutMaterial->texture = g.atlas;
        g.cutoutMaterial->alphaCutoff = 0.5f;
        g.wallMaterial = std::make_shared<pf::Material>();
        g.wallMaterial->texture = g.wall;
        g.wallMaterial->shading = pf::Shading::WallTiled;
        g.wallMaterial->doubleSided = true;
        return g;
    }();
    return a;
}

std::shared_ptr<pf::Mesh> MakeBoxMesh(glm::vec3 lo, glm::vec3 hi, bool inward, bool skipTop) {
    // Corners of each face so that (c1 - c0) x (c2 - c0) points out of the box.
    struct Face {
        glm::vec3 c[4];
    };
    const Face faces[6] = {
        {{{lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}}},  // top
        {{{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}},  // bottom
        {{{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}},  // east
        {{{lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}}},  // west
        {{{hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}}},  // north
        {{{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}}},  // south
    };
    const glm::vec2 uv[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> t;
    std::vector<int32_t> tri;
    for (int f = 0; f < 6; ++f) {
        if (skipTop && f == 0) continue;
        int32_t b = int32_t(v.size());
        for (int i = 0; i < 4; ++i) {
            v.push_back(faces[f].c[i]);
            t.push_back(uv[i]);
        }
        if (inward) tri.insert(tri.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
        else tri.insert(tri.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    auto m = std::make_shared<pf::Mesh>();
    m->SetVertices(v);
    m->SetUV(t);
    m->SetTriangles(tri);
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}
