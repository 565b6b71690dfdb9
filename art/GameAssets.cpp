/*
 * Builds one shared set of textures and materials from generated pixel art on first request, then
 * hands out that same object by reference.
 */
#include "art/GameAssets.h"

#include "art/PixelArt.h"
#include "platform/render/BoxMesh.h"

GameAssets& GameAssets::Get() {
    // The lambda runs once, on the first call; the language makes concurrent first callers wait
    // until it has finished.
    static GameAssets a = [] {
        GameAssets g;
        g.atlas = std::make_shared<pf::Texture>(pixel_art::MakeBlockAtlas());
        g.wall = std::make_shared<pf::Texture>(pixel_art::MakeWallTexture());
        auto cracks = pixel_art::MakeCrackTextures();
        for (size_t i = 0; i < 3; ++i) {
            // The picture is moved out, so the local cracks[i] must not be read after this.
            g.cracks[i] = std::make_shared<pf::Texture>(std::move(cracks[i]));
            auto m = std::make_shared<pf::Material>();
            m->texture = g.cracks[i];
            m->shading = pf::Shading::Overlay;
            g.crackMaterials[i] = m;
        }
        g.blockMaterial = std::make_shared<pf::Material>();
        g.blockMaterial->texture = g.atlas;
        g.cutoutMaterial = std::make_shared<pf::Material>();
        // Both materials point at one atlas texture, so a change to it shows in both.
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
    return pf::MakeBoxMesh(lo, hi, {.inward = inward, .skipTop = skipTop, .mirrorU = true});
}
