#pragma once
// Leaves out of each frame the chunks the camera cannot see into (ChunkVisibility):
// behind solid rock, under the terrain, or reached only through chunks out of view.
// On the world's object; runs as the renderer's visibility pass, after every chunk
// has rebuilt its mesh for the frame, so an opening dug this frame shows this frame.
// A chunk's links are worked out again whenever its mesh was rebuilt (its cells
// changed) or it was loaded anew.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"
#include "world/ChunkVisibility.h"
#include "world/Grid3.h"

namespace pf {
class Mesh;
class MeshRenderer;
} // namespace pf
class G_World;

class ChunkCulling : public pf::ComponentT<ChunkCulling> {
public:
    void Start() override;
    void OnDestroy() override;

    // Off: every chunk in view is drawn, the hidden ones too (to compare pictures).
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }

    struct Counts {
        int loaded = 0;   // chunks standing
        int outside = 0;  // wholly out of view
        int hidden = 0;   // in view, but left out as unseen
    };
    const Counts& counts() const { return counts_; }

    // The pass itself, public for tests: `clipFromWorld` the view's, `eye` in world space.
    void Pass(const glm::mat4& clipFromWorld, const glm::vec3& eye);

private:
    struct Known {
        const Chunk* chunk = nullptr;
        const pf::Mesh* mesh = nullptr;
        uint64_t edits = 0;
        pf::MeshRenderer* renderer = nullptr;
    };
    void Refresh(G_World& world);
    bool EyeInOpen(const G_World& world, glm::vec3 eyeCells) const;

    bool enabled_ = true;
    Grid3<Known> known_;
    ChunkVisibility visibility_;
    Counts counts_;
};
