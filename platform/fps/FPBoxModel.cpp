/*
 * Makes scene objects out of boxes. AddBox gives a box its size through the transform, so its
 * boxes draw one cube mesh and differ in scale and material; BoxMesh bakes the size into the
 * vertices instead.
 */
#include "platform/fps/FPBoxModel.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/BoxMesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace pf {

std::shared_ptr<Mesh> FPBoxModel::BoxMesh(const glm::vec3& center, const glm::vec3& size) {
    return MakeBoxMesh(center - size * 0.5f, center + size * 0.5f);
}

const std::shared_ptr<Mesh>& FPBoxModel::UnitCube() {
    // Built on the first call and kept until the program exits.
    static const std::shared_ptr<Mesh> cube = BoxMesh(glm::vec3(0.0f), glm::vec3(1.0f));
    return cube;
}

GameObject* FPBoxModel::AddBox(GameObject& parent, std::string name, const glm::vec3& center, const glm::vec3& size,
                               std::shared_ptr<Material> material) {
    GameObject* box = parent.engine().CreateObject(std::move(name), &parent);
    box->layer = parent.layer;
    box->transform().localPosition = center;
    box->transform().localScale = size;
    box->AddComponent<MeshFilter>([](MeshFilter& f) { f.sharedMesh = UnitCube(); });
    // The callback borrows the local `material` by reference and moves it out, so it must run
    // before AddBox returns and only once.
    box->AddComponent<MeshRenderer>([&](MeshRenderer& r) { r.sharedMaterials = {std::move(material)}; });
    return box;
}

std::shared_ptr<Material> FPBoxModel::Colored(const glm::vec4& color, Shading shading) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shading = shading;
    return m;
}

} // namespace pf
