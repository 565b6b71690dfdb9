/*
 * Builds box geometry and assembles models from child objects. BoxMesh bakes centre and size into
 * the vertices, while AddBox gives its boxes the one mesh from UnitCube and sizes them through the
 * child's local scale. Colored makes the materials that callers can hand to AddBox.
 */
#include "platform/fps/FPBoxModel.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace pf {

std::shared_ptr<Mesh> FPBoxModel::BoxMesh(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    // Corners in the order that makes (c1 - c0) x (c2 - c0) point out of the box.
    const glm::vec3 faces[6][4] = {
        {{lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}},  // +y
        {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}},  // -y
        {{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}},  // +x
        {{lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}},  // -x
        {{hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}},  // +z
        {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}},  // -z
    };
    const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> t;
    std::vector<int32_t> tri;
    for (const auto& face : faces) {
        // Faces share no vertices, which gives a box 24 of them and lets a corner carry a separate
        // uv and normal for each face it touches.
        int32_t b = int32_t(v.size());
        for (int i = 0; i < 4; ++i) {
            v.push_back(face[i]);
            t.push_back(uv[i]);
        }
        // Both triangles start at the face's first corner and keep the corner order, so they face
        // the same way. The second face has b = 4 and gets 4, 5, 6 and 4, 6, 7.
        tri.insert(tri.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(v);
    m->SetUV(t);
    m->SetTriangles(tri);
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

const std::shared_ptr<Mesh>& FPBoxModel::UnitCube() {
    // Built on the first call and kept for the life of the program. Changing this mesh would
    // change the boxes that share it.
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
    // The callback captures the local material by reference and moves out of it, so it has to run
    // once and before AddBox returns.
    box->AddComponent<MeshRenderer>([&](MeshRenderer& r) { r.sharedMaterials = {std::move(material)}; });
    return box;
}

std::shared_ptr<Material> FPBoxModel::Colored(const glm::vec4& color, Shading shading) {
    // A new material on each call lets one part be faded or recoloured without touching others,
    // unless the caller shares the pointer.
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shading = shading;
    return m;
}

} // namespace pf
