#pragma once
// The pictures and materials the scenes share, made once at start-up from the
// game's own generated pixel art.
#include <array>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

struct GameAssets {
    std::shared_ptr<pf::Texture> atlas;
    std::shared_ptr<pf::Texture> wall;
    std::array<std::shared_ptr<pf::Texture>, 3> cracks;
    // The atlas twice: opaque for solid blocks (no alpha test, so hidden pixels
    // are rejected before shading) and alpha-tested for leaves and drops.
    std::shared_ptr<pf::Material> blockMaterial;
    std::shared_ptr<pf::Material> cutoutMaterial;
    std::shared_ptr<pf::Material> wallMaterial;   // tiled by "_Scale", seen from inside
    std::array<std::shared_ptr<pf::Material>, 3> crackMaterials;

    static GameAssets& Get();  // made on first use
};

// A box from `min` to `max` with four vertices per face and uv 0..1 on each face;
// faces look outward (or inward with `inward`). `skipTop` leaves the +y face out.
// The game's boxes run u the other way from the platform's box models.
std::shared_ptr<pf::Mesh> MakeBoxMesh(glm::vec3 min, glm::vec3 max, bool inward = false, bool skipTop = false);
