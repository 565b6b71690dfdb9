#pragma once
// How a mesh looks: colour, texture, shading and a few named vectors. Plain data;
// the Renderer reads it at draw time, so a change shows on the next frame.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace pf {

enum class Shading {
    // Sun, sky and ambient light, then distance fog into the sky colour.
    Lit,
    // Colour times texture, no light and no fog.
    Unlit,
    // Lit, but the texture is tiled by position instead of the mesh's uv, so the
    // texel size stays the same on faces of any size (the world's boundary wall).
    // The uv of a fragment is its object-space position projected on the face's
    // plane (the axis of the largest normal component is dropped), divided
    // component-wise by "_Scale".xyz and then by "_TileSize".x:
    //     uv = (p / _Scale) / _TileSize.x
    // "_Scale" is how many times the authored box was shrunk along each axis, so
    // p / _Scale is the position in world-sized units. For the 128-unit wall box
    // fitted to a 128 x 32 x 128 world, _Scale = (1, 4, 1, 1). "_TileSize".x is
    // the world units one copy of the texture covers. Missing vectors count as
    // _Scale = (1, 1, 1, 1) and _TileSize = (4, 4, 4, 4).
    WallTiled,
    // Unlit, alpha-blended over what is already drawn, no depth write, pulled a
    // little towards the camera so it sits on a coplanar face without fighting
    // it (crack overlays, in-world quads). Drawn last, far to near.
    Overlay,
};

class Material {
public:
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> texture;  // none samples as white
    Shading shading = Shading::Lit;
    // Fragments whose alpha (colour times texture) is below the cutoff are
    // discarded; 0 turns the test off. Alpha-tested materials draw after opaque.
    float alphaCutoff = 0.0f;
    // Draw both sides, lighting the back with the flipped normal (leaves, and
    // the wall box that is seen from inside).
    bool doubleSided = false;

    void SetVector(std::string_view name, const glm::vec4& value) {
        for (auto& [key, v] : vectors_) {
            if (key == name) {
                v = value;
                return;
            }
        }
        vectors_.emplace_back(std::string(name), value);
    }
    bool HasVector(std::string_view name) const { return Find(name) != nullptr; }
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const {
        const glm::vec4* v = Find(name);
        return v ? *v : fallback;
    }

private:
    // A material holds a handful of vectors at most: a flat list beats a map.
    const glm::vec4* Find(std::string_view name) const {
        for (const auto& [key, v] : vectors_)
            if (key == name) return &v;
        return nullptr;
    }

    std::vector<std::pair<std::string, glm::vec4>> vectors_;
};

} // namespace pf
