#pragma once
// Draws its object's MeshFilter mesh with its materials. A renderer with several
// material slots draws one part per slot: slot i shows parts[i] (parts[0] may be left
// empty to mean the MeshFilter's mesh). A slot without a part shows submesh i of a
// MeshFilter mesh that has a submesh list (so one mesh can carry an opaque and an
// alpha-tested part).
#include <memory>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pf {

class MeshRenderer : public ComponentT<MeshRenderer> {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::vector<std::shared_ptr<Mesh>> parts;  // optional extra meshes for slots 1..n
    bool visible = true;
    // Left out of this frame by the scene's visibility pass (RenderSystem), which
    // sets it every frame: unlike `visible`, no one else's to change.
    bool hidden = false;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o)
        : ComponentT<MeshRenderer>(o), sharedMaterials(o.sharedMaterials), parts(o.parts), visible(o.visible) {}

    // The object's own materials, copied from the shared ones the first time, so a
    // tint changes this object only.
    std::vector<std::shared_ptr<Material>>& materials();
    Material& material() { return *materials().at(0); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownMaterials_ = false;
};

} // namespace pf
