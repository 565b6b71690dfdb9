/*
 * Swaps the shared materials for private copies on first request, and registers or unregisters the
 * renderer with the current RenderSystem as it is enabled or disabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderSystem.h"

namespace pf {

std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    if (!ownMaterials_) {
        for (auto& m : sharedMaterials) m = std::make_shared<Material>(m ? *m : Material{});
        // material() reads slot 0, so an empty list gets one default entry.
        if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
        ownMaterials_ = true;
    }
    return sharedMaterials;
}

void MeshRenderer::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->Register(this);
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->Unregister(this);
}

} // namespace pf
